#include "TCategoryTreeView.h"

#include <QHeaderView>

#include "CategoryImages.h"

TCategoryTreeView::TCategoryTreeView(int columns, QWidget* parent) : QTreeWidget(parent) {
  setObjectName("CategoryTree");
  setColumnCount(columns);
  if (columns > 2) {
    setHeaderLabels({"Category", QString(), "UnDone", "Total"});
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    header()->setSectionResizeMode(ColUndone, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(ColTotal, QHeaderView::ResizeToContents);
  } else {
    setHeaderHidden(true);
  }
  setColumnHidden(ColIndex, true);
  setIconSize(QSize(2 * CategoryImages::Size + 2, CategoryImages::Size));
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ExtendedSelection);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setAllColumnsShowFocus(true);
}
