/*
 * Lets the user show and hide columns through a list of the hidden ones, and turns a click in a
 * column's value list into that column's filter. List items carry the data they stand for, a
 * column index or a filter value, so handlers work from the item and not from its row. A column
 * index also travels in drag data, which is how a header dropped on the list gets its column
 * hidden. Changes go to the grid host first and are then reported as made by the user; the list of
 * hidden columns itself shows them only after its next refill.
 */
#include "GridPopups.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include "GridHeaderView.h"
#include "GridValue.h"
#include "GridHost.h"

// ---- field chooser -----------------------------------------------------------

TGridFieldList::TGridFieldList(IGridHost& grid, QWidget* parent) : QListWidget(parent), FGrid(grid) {
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

QStringList TGridFieldList::mimeTypes() const { return {QString::fromLatin1(GridColumnMime::Type)}; }

// The drag format holds one column index together with its grid, so just the first item is taken.
QMimeData* TGridFieldList::mimeData(const QList<QListWidgetItem*>& items) const {
  // Qt starts no drag when it gets no mime data.
  if (items.isEmpty()) return nullptr;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(GridColumnMime::Type),
                GridColumnMime::Encode(&FGrid, items.first()->data(Qt::UserRole).toInt()));
  return mime;
}

void TGridFieldList::dragEnterEvent(QDragEnterEvent* event) {
  // Drags from this list are refused because its columns are hidden already. Others must decode to
  // an index of 0 or more for this grid.
  if (event->source() != this &&
      GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type))) >= 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

void TGridFieldList::dragMoveEvent(QDragMoveEvent* event) {
  // The data was checked when the drag entered, so here the source is enough.
  if (event->source() != this) event->acceptProposedAction();
  else event->ignore();
}

void TGridFieldList::dropEvent(QDropEvent* event) {
  // A header dropped here is hidden.
  const int column =
      GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type)));
  const auto* c = FGrid.Column(column);
  // Refill leaves out columns with HiddenFromCustomization, so hiding one here would give the user
  // no entry to bring it back with.
  if (!c || c->HiddenFromCustomization) return;
  FGrid.SetColumnVisible(column, false);
  FGrid.UserChangedLayout();
  event->acceptProposedAction();
}

TGridFieldChooser::TGridFieldChooser(IGridHost& grid) : QDialog(grid.HostWidget(), Qt::Tool), FGrid(grid) {
  setWindowTitle(tr("Customize"));
  auto* layout = new QVBoxLayout(this);
  FList = new TGridFieldList(grid, this);
  layout->addWidget(FList);
  resize(180, 260);
  connect(FList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int column = item->data(Qt::UserRole).toInt();
    FGrid.SetColumnVisible(column, true);
    FGrid.UserChangedLayout();
  });
}

// Walks the columns by position, so the entries follow the header's order, but stores the column
// index that SetColumnVisible and Column expect. Clearing first keeps repeated calls from adding
// entries twice.
void TGridFieldChooser::Refill() {
  FList->clear();
  for (int v = 0; v < FGrid.ColumnCount(); ++v) {
    const int column = FGrid.ColumnAtPosition(v);
    const auto* c = FGrid.Column(column);
    if (!c || c->Visible || c->HiddenFromCustomization) continue;
    auto* item = new QListWidgetItem(c->Caption, FList);
    item->setData(Qt::UserRole, column);
  }
}

// ---- filter drop-down --------------------------------------------------------

namespace {
// The fixed entries have negative kinds, because 0 marks an ordinary value of the column.
enum : int { EntryAll = -1, EntryBlanks = -2, EntryNonBlanks = -3 };
constexpr int KindRole = Qt::UserRole + 1;
}  // namespace

TGridFilterPopup::TGridFilterPopup(IGridHost& grid, int column)
    : QFrame(grid.HostWidget(), Qt::Popup), FGrid(grid), FColumn(column) {
  // Closing deletes the popup, so it has to live on the heap, and pointers to it are dead after a
  // plain click, which ends in close().
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  FList = new QListWidget(this);
  layout->addWidget(FList);
  const auto* c = grid.Column(column);
  auto add = [this](const QString& text, int kind, const QVariant& value) {
    auto* item = new QListWidgetItem(text, FList);
    item->setData(KindRole, kind);
    item->setData(Qt::UserRole, value);
  };
  add(TGridFilterPopup::tr("(All)"), EntryAll, {});
  add(TGridFilterPopup::tr("(Blanks)"), EntryBlanks, {});
  add(TGridFilterPopup::tr("(NonBlanks)"), EntryNonBlanks, {});
  // Mark the values the column's filter holds now.
  QList<QVariant> chosen;
  for (const auto& g : grid.Filter().Groups)
    if (g.ColumnName == c->Name)
      for (const auto& cond : g.Conditions)
        if (cond.Operator == TGridFilterOperator::Equal) chosen << cond.Value;
  for (const QVariant& v : grid.Controller().DistinctValues(column)) {
    add(GridValue::Text(*c, v, -1, TGridTextContext::Cell), 0, v);
    for (const auto& x : chosen)
      if (GridValue::Compare(c->ValueType, x, v) == 0) FList->item(FList->count() - 1)->setSelected(true);
  }
  // In this mode a click toggles its own entry and leaves the others alone, so Choose can read the
  // wanted set from isSelected.
  FList->setSelectionMode(QAbstractItemView::MultiSelection);
  connect(FList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Choose(FList->row(item), QApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  // At least 160 pixels wide: a column of 90 gives 160, one of 220 gives 220.
  resize(std::max(160, grid.Header()->sectionSize(column)), 240);
}

// Replaces the column's conditions with what the entry stands for. After BeginUpdate each branch
// must run on to EndUpdate, so the checks that return early come before it.
void TGridFilterPopup::Choose(int row, bool toggle) {
  auto* item = FList->item(row);
  const auto* c = FGrid.Column(FColumn);
  if (!item || !c) return;
  const int kind = item->data(KindRole).toInt();
  FGrid.BeginUpdate();
  if (kind == EntryAll) {
    FGrid.RemoveFilterConditions(FColumn);
  } else if (kind == EntryBlanks || kind == EntryNonBlanks) {
    FGrid.RemoveFilterConditions(FColumn);
    FGrid.AddFilterCondition(FColumn, kind == EntryBlanks ? TGridFilterOperator::Blanks
                                                          : TGridFilterOperator::NonBlanks,
                             {});
  } else {
    std::vector<TGridFilterCondition> conditions;
    if (toggle) {
      for (int i = 0; i < FList->count(); ++i) {
        auto* it = FList->item(i);
        const bool on = it == item ? it->isSelected() : it->isSelected();
        // The fixed entries can be selected too, but they are no values to compare with.
        if (on && it->data(KindRole).toInt() == 0)
          conditions.push_back({TGridFilterOperator::Equal, it->data(Qt::UserRole), {}, TGridDatePeriod::None,
                                it->text()});
      }
    } else {
      conditions.push_back({TGridFilterOperator::Equal, item->data(Qt::UserRole), {}, TGridDatePeriod::None,
                            item->text()});
    }
    FGrid.RemoveFilterConditions(FColumn);
    // When the last value has been clicked off, nothing is added and the column stays unfiltered.
    if (!conditions.empty()) FGrid.AddFilterGroup(FColumn, conditions);
  }
  // A new choice takes effect even if the filter was switched off before.
  FGrid.SetFilterActive(true);
  FGrid.EndUpdate();
  FGrid.UserChangedFilter();
  // With Ctrl the popup stays open for further values.
  if (!toggle) close();
}
