/*
 * Sets up the tree widget for either column layout and replaces its key search by one over all
 * items. The search text and the time of the last key are kept between key presses, so quick
 * typing extends one search.
 */
#include "TCategoryTreeView.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include "CategoryImages.h"

TCategoryTreeView::TCategoryTreeView(int columns, QWidget* parent) : QTreeWidget(parent) {
  setObjectName("CategoryTree");
  setAccessibleName(tr("Categories"));

  setColumnCount(columns);
  if (columns > 2) {
    setHeaderLabels({tr("Category"), QString(), tr("UnDone"), tr("Total")});

    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    header()->setSectionResizeMode(ColUndone, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(ColTotal, QHeaderView::ResizeToContents);
  } else {
    setHeaderHidden(true);
  }
  setColumnHidden(ColIndex, true);
  // Wide enough for the folder and category images side by side: 2 * 16 + 2 = 34 pixels.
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

void TCategoryTreeView::keyboardSearch(const QString& search) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // A pause longer than the interval starts anew: "w" and a quick "o" search for "wo", a late "o"
  // for "o" alone.
  FSearch = now - FLastKey > QApplication::keyboardInputInterval() ? search : FSearch + search;
  FLastKey = now;
  if (FSearch.isEmpty()) return;
  // Each search starts at the top, so the first match in tree order wins.
  for (QTreeWidgetItemIterator it(this); *it; ++it) {
    if (!(*it)->text(ColName).startsWith(FSearch, Qt::CaseInsensitive)) continue;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
    setCurrentItem(*it);
    scrollToItem(*it);
    return;
  }
}
