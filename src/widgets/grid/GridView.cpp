/*
 * Joins the group-by box, header, rows area, footer and filter bar into one grid widget over a
 * shared controller and model. Calls that change data, sorting, grouping or filters go to the
 * controller. When the model resets, SaveFocus notes focus and selection by record and group, and
 * RestoreFocus finds their new rows. Widths and visibility live in the column objects, and
 * SyncHeader copies them to the header. FSyncing is true while the code itself moves sections or
 * focus, which keeps the signal handlers from treating that as a user action.
 */
#include "GridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>

#include "GridHeaderView.h"
#include "GridMenus.h"
#include "GridModel.h"
#include "GridPanels.h"
#include "GridPopups.h"
#include "GridStyleSheets.h"
#include "GridTreeView.h"
#include "GridValue.h"

TGridView::TGridView(QWidget* parent) : QWidget(parent) {
  FModel = std::make_unique<TGridModel>(FController);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FGroupBox = new TGridGroupByBox(*this);
  FTree = new TGridTreeView(*this);
  FHeader = new TGridHeaderView(*this);
  FTree->setHeader(FHeader);
  // The selection model connected to below exists only once the tree has its model. Another
  // setModel call would replace it and leave those connections behind.
  FTree->setModel(FModel.get());
  FFooter = new TGridFooterBar(*this);
  FFilterBar = new TGridFilterBar(*this);
  layout->addWidget(FGroupBox);
  layout->addWidget(FTree, 1);
  layout->addWidget(FFooter);
  layout->addWidget(FFilterBar);
  FFooter->setVisible(false);
  FFilterBar->setVisible(false);
  setFocusProxy(FTree);

  // Rows can change in a reset, so positions are noted before it. setModel has already connected
  // the view's own reset to modelReset, and slots run in connection order, so RestoreFocus runs
  // after the view has dropped its current index and selection.
  connect(FModel.get(), &QAbstractItemModel::modelAboutToBeReset, this, &TGridView::SaveFocus);
  connect(FModel.get(), &QAbstractItemModel::modelReset, this, &TGridView::RestoreFocus);
  connect(FHeader, &TGridHeaderView::SectionClickedWith, this, &TGridView::SectionClicked);
  connect(FHeader, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    FFooter->update();
    // A resize made by the code stops here. That is what keeps stretched widths from
    // FitColumnsToWidth out of the column's stored Width.
    if (FSyncing) return;
    if (auto* c = Column(logical)) c->Width = size;
    if (FOptions.PreviewRow) FTree->InvalidateHeights();
    UserChangedLayout();
  });
  connect(FHeader, &QHeaderView::sectionMoved, this, [this] {
    FFooter->update();
    FTree->viewport()->update();
    if (!FSyncing) UserChangedLayout();
  });
  connect(FTree->horizontalScrollBar(), &QScrollBar::valueChanged, FFooter,
          qOverload<>(&QWidget::update));
  connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (FSyncing) return;
            // currentChanged also fires when only the column changes, so this can report the same
            // row again. FLastFocusedRecord limits FocusedRecordChanged to a different record.
            emit FocusedRowChanged(current.row());
            const int record = FController.RecordOfRow(current.isValid() ? current.row() : -1);
            if (record != FLastFocusedRecord) {
              FLastFocusedRecord = record;
              emit FocusedRecordChanged(record);
            }
          });
  connect(FTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!FSyncing) emit SelectionChanged();
  });
}

// Members are destroyed before the QWidget base deletes its children, so a tree left to the base
// would outlive FModel and FController.
TGridView::~TGridView() {
  delete FTree;  // before the model and the controller it shows
  FTree = nullptr;
}

// ---- data ---------------------------------------------------------------------

void TGridView::SetDataSource(IGridDataSource* source) { FController.SetDataSource(source); }

void TGridView::DataChanged() { FController.Refresh(); }

// Row numbers lose their meaning in a reset, so focus and selection are kept as record indexes and
// group keys. With no current cell the earlier saved column stays, ready for the next row that
// gets focus.
void TGridView::SaveFocus() {
  const QModelIndex current = FTree->currentIndex();
  FSavedFocusColumn = current.isValid() ? current.column() : FSavedFocusColumn;
  FSavedFocusRecord = FController.RecordOfRow(current.isValid() ? current.row() : -1);
  const int group = FController.GroupOfRow(current.isValid() ? current.row() : -1);
  FSavedFocusGroup = group >= 0 ? FController.Group(group).Key : QString();
  FSavedSelection = SelectedRecords();
  QStringList groups;
  for (int row : SelectedRows())
    if (const int g = FController.GroupOfRow(row); g >= 0) groups << FController.Group(g).Key;
  // The keys are packed into one string, and RestoreFocus splits it at the same character.
  FSavedSelectedGroups = groups.join(QChar(0x1e));
}

// Finds the new rows of what SaveFocus noted. A focused record goes before a focused group, and
// groups are not expanded to reach a record: what has no row now is left out.
void TGridView::RestoreFocus() {
  FSyncing = true;
  FTree->InvalidateHeights();
  int row = -1;
  if (FSavedFocusRecord >= 0 && FSavedFocusRecord < FController.RecordCount())
    row = FController.RowOfRecord(FSavedFocusRecord, false);
  else if (!FSavedFocusGroup.isEmpty())
    row = FController.RowOfGroup(FController.GroupOfKey(FSavedFocusGroup));
  // NoUpdate moves the focus without touching the selection, which is rebuilt separately below.
  // The column is clamped in case there are fewer columns than before.
  if (row >= 0)
    FTree->selectionModel()->setCurrentIndex(FModel->index(row, std::min(FSavedFocusColumn, ColumnCount() - 1)),
                                             QItemSelectionModel::NoUpdate);
  // Selection by record index, merged into ranges.
  std::vector<int> rows;
  for (int record : FSavedSelection)
    if (record < FController.RecordCount())
      if (const int r = FController.RowOfRecord(record, false); r >= 0) rows.push_back(r);
  if (!FSavedSelectedGroups.isEmpty())
    for (const QString& key : FSavedSelectedGroups.split(QChar(0x1e)))
      if (const int r = FController.RowOfGroup(FController.GroupOfKey(key)); r >= 0) rows.push_back(r);
  // The merge needs sorted rows. Rows 7, 2, 3, 3 become 2, 3, 3, 7 and give the ranges 2 to 3 and
  // 7 to 7; the test with <= lets a duplicate join its range.
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  const int lastColumn = ColumnCount() - 1;
  for (size_t i = 0; i < rows.size();) {
    size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
    // Each range runs from the first to the last column, so whole rows are selected.
    selection.select(FModel->index(rows[i], 0), FModel->index(rows[j], lastColumn));
    i = j + 1;
  }
  if (!selection.isEmpty()) FTree->selectionModel()->select(selection, QItemSelectionModel::Select);
  // The handlers were silent up to here, so a changed record is reported once by hand, after focus
  // and selection are both in place.
  FSyncing = false;
  const int record = FocusedRecordIndex();
  if (record != FLastFocusedRecord) {
    FLastFocusedRecord = record;
    emit FocusedRecordChanged(record);
  }
  FHeader->viewport()->update();
  FGroupBox->updateGeometry();
  FGroupBox->update();
  FFooter->update();
  SyncFilterBar();
}

// ---- columns -------------------------------------------------------------------

TGridColumn* TGridView::AddColumn(int itemId, const QString& caption, TGridValueType type,
                                  const QString& name) {
  // The controller has the new column before the model announces it, so focus is noted while both
  // still agree. SyncHeader comes last because it addresses a header section for each column.
  SaveFocus();
  auto* column = FController.AddColumn(itemId, caption, type, name);
  FModel->ColumnsChanged();
  SyncHeader();
  return column;
}

// Call this after writing to a column object directly, for example to Visible or Width: the header
// learns of such changes only through SyncHeader.
void TGridView::UpdateColumns() {
  SyncHeader();
  FTree->viewport()->update();
  FFooter->update();
}

// Pushes Visible and Width from the columns to the header, never the other way. FSyncing stops
// sectionResized from storing the sizes back or reporting a layout change.
void TGridView::SyncHeader() {
  FSyncing = true;
  for (int i = 0; i < ColumnCount(); ++i) {
    const auto* c = Column(i);
    FHeader->setSectionHidden(i, !c->Visible);
    // A hidden section has size 0, so its width is left alone until the column is shown.
    if (c->Visible && FHeader->sectionSize(i) != c->Width) FHeader->resizeSection(i, c->Width);
  }
  FSyncing = false;
  // Stretching starts after the guard is released because FitColumnsToWidth sets and clears
  // FSyncing itself.
  if (FOptions.ColumnAutoWidth) FitColumnsToWidth();
  FHeader->viewport()->update();
  FTree->InvalidateHeights();
  FFooter->update();
  if (FChooser && FChooser->isVisible()) FChooser->Refill();
}

// A column is the model's index, a position is the place on screen from the left. With column 2
// dragged to the front, ColumnPosition(2) is 0 and ColumnAtPosition(0) is 2. Values out of range
// give -1.
int TGridView::ColumnPosition(int column) const {
  return column >= 0 && column < ColumnCount() ? FHeader->visualIndex(column) : -1;
}

int TGridView::ColumnAtPosition(int position) const {
  return position >= 0 && position < ColumnCount() ? FHeader->logicalIndex(position) : -1;
}

void TGridView::MoveColumn(int column, int position) {
  if (!Column(column) || position < 0 || position >= ColumnCount()) return;
  // The sectionMoved handler still repaints the footer and the rows but does not report a user
  // change.
  FSyncing = true;
  FHeader->moveSection(FHeader->visualIndex(column), position);
  FSyncing = false;
}

void TGridView::SetColumnVisible(int column, bool visible) {
  if (auto* c = Column(column)) {
    c->Visible = visible;
    SyncHeader();
  }
}

void TGridView::SetColumnWidth(int column, int width) {
  if (auto* c = Column(column)) {
    // No column gets narrower than 8 pixels, the same floor FitColumnsToWidth uses.
    c->Width = std::max(8, width);
    SyncHeader();
  }
}

void TGridView::SetColumnAlignment(int column, Qt::Alignment alignment) {
  if (auto* c = Column(column)) {
    // Only the horizontal part is taken from the caller; cells stay centred vertically.
    c->Alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    UpdateColumns();
  }
}

int TGridView::CaptionWidth(int column) const {
  const auto* c = Column(column);
  return c ? FHeader->CaptionWidth(*c) : 0;
}

int TGridView::TextWidth(int column, const QString& text) const {
  const auto* c = Column(column);
  if (!c) return 0;
  return FTree->fontMetrics().horizontalAdvance(text) + (c->Image ? 28 : 12);
}

// Sizes a column from sample texts without reading a record. For an unknown column both steps do
// nothing.
void TGridView::FitColumnWidth(int column, const QStringList& samples) {
  int width = CaptionWidth(column);
  for (const QString& sample : samples) width = std::max(width, TextWidth(column, sample));
  SetColumnWidth(column, width);
}

// Measures the cell text of each record that has a row at present, so the time grows with the row
// count. Group rows have no record and are skipped.
void TGridView::BestFit(int column) {
  auto* c = Column(column);
  if (!c) return;
  const QFontMetrics fm(FTree->font());
  int width = std::max(CaptionWidth(column), QFontMetrics(FHeader->font()).horizontalAdvance(c->Caption) + 40);
  if (c->ShowCheckBox) width = std::max(width, 24);
  for (int row = 0; row < RowCount(); ++row) {
    const int record = RecordOfRow(row);
    // Check box columns are sized by the caption and the minimum of 24 alone; their texts do not
    // count.
    if (record < 0 || c->ShowCheckBox) continue;
    width = std::max(width, fm.horizontalAdvance(FController.RecordText(record, column, TGridTextContext::Cell)) +
                                (c->Image ? 28 : 10));
  }
  SetColumnWidth(column, width);
}

void TGridView::BestFitAll() {
  // SetColumnWidth syncs the header for each column; the update block keeps the rows area from
  // painting the steps between.
  BeginUpdate();
  for (int i = 0; i < ColumnCount(); ++i)
    if (Column(i)->Visible) BestFit(i);
  EndUpdate();
}

// Stretches the visible columns to the viewport. Widths 100 and 50 in 250 pixels leave 100 over:
// the first gets 100 * 100 / 150 = 66, the last the remaining 34, so they become 166 and 84. The
// sum starts from the stored widths, not the present section sizes, so repeated calls do not add
// up.
void TGridView::FitColumnsToWidth() {
  const int available = FTree->viewport()->width();
  std::vector<int> visible;
  int total = 0;
  for (int v = 0; v < ColumnCount(); ++v) {
    const int logical = ColumnAtPosition(v);
    if (Column(logical)->Visible) {
      visible.push_back(logical);
      total += std::max(1, Column(logical)->Width);
    }
  }
  if (visible.empty() || available <= 0 || total <= 0) return;
  // Room left over is shared in proportion to the widths; a column never gets
  // narrower than its width: the rows area scrolls horizontally instead.
  const int extra = std::max(0, available - total);
  FSyncing = true;
  int given = 0;
  for (size_t i = 0; i < visible.size(); ++i) {
    const int width = std::max(1, Column(visible[i])->Width);
    // The last visible column takes what integer division left over, so no gap remains. The 64-bit
    // product cannot overflow for int widths.
    const int share = i + 1 == visible.size() ? extra - given : int(int64_t(width) * extra / total);
    FHeader->resizeSection(visible[i], std::max(8, width + share));
    given += share;
  }
  FSyncing = false;
}

void TGridView::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

// Fitting depends on the viewport's width, which also changes when a vertical scroll bar comes or
// goes while the grid keeps its size.
void TGridView::RowsAreaResized() {
  if (FOptions.ColumnAutoWidth) FitColumnsToWidth();
  if (FOptions.PreviewRow) FTree->InvalidateHeights();
}

// ---- rows, focus, selection -------------------------------------------------------

int TGridView::RowOfRecord(int record, bool expandGroups) {
  return FController.RowOfRecord(record, expandGroups);
}

int TGridView::FocusedRow() const {
  const QModelIndex current = FTree->currentIndex();
  return current.isValid() ? current.row() : -1;
}

int TGridView::FocusedColumn() const {
  const QModelIndex current = FTree->currentIndex();
  return current.isValid() ? current.column() : -1;
}

void TGridView::SetFocusedRow(int row) {
  // A row out of range clears the focus instead of being ignored; the selection stays as it is.
  if (row < 0 || row >= RowCount()) {
    FTree->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    return;
  }
  int column = FocusedColumn();
  // With nothing focused the leftmost column is used. max turns the -1 of a grid without columns
  // into 0.
  if (column < 0) column = std::max(0, ColumnAtPosition(0));
  const QModelIndex index = FModel->index(row, column);
  FTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  FTree->scrollTo(index);
}

int TGridView::FocusedRecordIndex() const { return FController.RecordOfRow(FocusedRow()); }

// Unlike SetFocusedRow, this ignores an index out of range. It asks for the groups around the
// record to be expanded, so the row number is valid only after that call.
void TGridView::SetFocusedRecordIndex(int record) {
  if (record < 0 || record >= FController.RecordCount()) return;
  const int row = FController.RowOfRecord(record, true);
  if (row >= 0) SetFocusedRow(row);
}

bool TGridView::IsRowSelected(int row) const {
  return row >= 0 && row < RowCount() && FTree->selectionModel()->isRowSelected(row, {});
}

void TGridView::SelectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  // The Rows flag widens the single cell to its whole row, in line with the full-width ranges
  // RestoreFocus builds.
  FTree->selectionModel()->select(FModel->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TGridView::DeselectRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  FTree->selectionModel()->select(FModel->index(row, 0),
                                  QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void TGridView::SelectAll() { FTree->selectAll(); }

void TGridView::ClearSelection() { FTree->selectionModel()->clearSelection(); }

// Several ranges can cover different columns of one row, so seen keeps each row once. The result
// follows the order of the ranges and is not sorted by row.
std::vector<int> TGridView::SelectedRows() const {
  std::vector<int> rows;
  QSet<int> seen;
  for (const QItemSelectionRange& range : FTree->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row)
      if (!seen.contains(row)) {
        seen.insert(row);
        rows.push_back(row);
      }
  return rows;
}

// Selected group rows have no record and drop out, so this can be shorter than SelectedRows.
std::vector<int> TGridView::SelectedRecords() const {
  std::vector<int> records;
  for (int row : SelectedRows())
    if (const int record = FController.RecordOfRow(row); record >= 0) records.push_back(record);
  return records;
}

int TGridView::SelectedRowCount() const { return int(SelectedRows().size()); }

// Calls nest: only the outermost one stops painting, while the controller is told of each level
// and so gets as many EndUpdate calls as BeginUpdate calls.
void TGridView::BeginUpdate() {
  if (FUpdateCount++ == 0) FTree->setUpdatesEnabled(false);
  FController.BeginUpdate();
}

void TGridView::EndUpdate() {
  // A surplus call ends here and does not upset the controller's count.
  if (FUpdateCount == 0) return;
  FController.EndUpdate();
  if (--FUpdateCount == 0) {
    // The controller finishes first, so painting resumes on its new state, and the header then
    // takes over column changes made during the block.
    FTree->setUpdatesEnabled(true);
    SyncHeader();
  }
}

// ---- sorting and grouping ----------------------------------------------------------

void TGridView::SetSortOrder(int column, TGridSortOrder order, bool add) {
  FController.SetSortOrder(column, order, add);
}

void TGridView::ClearSorting(bool keepGrouping) { FController.ClearSorting(keepGrouping); }

// Pairs hold screen positions, not column indexes, so a stored list can be read back only once the
// columns stand in the stored order. ApplyState depends on this.
std::vector<std::pair<int, TGridSortOrder>> TGridView::SortingList() const {
  std::vector<std::pair<int, TGridSortOrder>> list;
  for (int c : FController.SortedColumns()) list.emplace_back(ColumnPosition(c), Column(c)->SortOrder);
  return list;
}

// Ctrl takes the column out of the sorting. Shift, or a click on a grouped column, flips its
// direction and keeps the other sort columns. A plain click sorts by this column alone.
void TGridView::SectionClicked(int logical, Qt::KeyboardModifiers modifiers) {
  auto* c = Column(logical);
  if (!c) return;
  const auto flip = [](TGridSortOrder o) {
    return o == TGridSortOrder::Ascending ? TGridSortOrder::Descending : TGridSortOrder::Ascending;
  };
  if (modifiers & Qt::ControlModifier) {
    FController.SetSortOrder(logical, TGridSortOrder::None, true);
  } else if (modifiers & Qt::ShiftModifier || c->GroupIndex >= 0) {
    FController.SetSortOrder(logical, flip(c->SortOrder), true);
  } else {
    // A plain click flips only the sole sort column: ascending turns to descending. If two columns
    // were sorted, it starts this one at ascending.
    const bool only = c->SortOrder != TGridSortOrder::None && FController.SortedColumnCount() == 1;
    FController.SetSortOrder(logical, only ? flip(c->SortOrder) : TGridSortOrder::Ascending, false);
  }
  UserChangedLayout();
}

void TGridView::GroupBy(int column, int level) {
  FController.GroupBy(column, level);
  FGroupBox->updateGeometry();
}

void TGridView::Ungroup(int column) {
  FController.Ungroup(column);
  FGroupBox->updateGeometry();
}

void TGridView::ClearGrouping() {
  FController.ClearGrouping();
  FGroupBox->updateGeometry();
}

void TGridView::ExpandRow(int row, bool recursive) {
  FController.SetGroupExpanded(FController.GroupOfRow(row), true, recursive);
}

void TGridView::CollapseRow(int row, bool recursive) {
  FController.SetGroupExpanded(FController.GroupOfRow(row), false, recursive);
}

void TGridView::ExpandAll() { FController.ExpandAll(); }
void TGridView::CollapseAll() { FController.CollapseAll(); }
void TGridView::SetAlwaysExpanded(bool on) { FController.SetAlwaysExpanded(on); }

// ---- filtering ---------------------------------------------------------------------

void TGridView::SetFilter(const TGridFilter& filter) { FController.SetFilter(filter); }

void TGridView::SetFilterActive(bool active) {
  // The controller holds the state in force; Options reads the flag from there because SetFilter
  // can change it without passing through here.
  FController.SetFilterActive(active);
  FOptions.FilterActive = active;
  SyncFilterBar();
}

void TGridView::AddFilterCondition(int column, TGridFilterOperator op, const QVariant& value,
                                   const QString& displayText, const QVariant& value2) {
  FController.AddFilterCondition(column, op, value, displayText, value2);
}

void TGridView::AddFilterPeriod(int column, TGridDatePeriod period, const QString& displayText) {
  FController.AddFilterPeriod(column, period, displayText);
}

void TGridView::AddFilterGroup(int column, const std::vector<TGridFilterCondition>& orConditions) {
  FController.AddFilterGroup(column, orConditions);
}

void TGridView::RemoveFilterConditions(int column) { FController.RemoveFilterConditions(column); }

void TGridView::ClearFilter() {
  TGridFilter empty;
  // Clearing the conditions keeps the on or off state, so a filter switched off does not come back
  // on.
  empty.Active = FController.Filter().Active;
  FController.SetFilter(empty);
}

bool TGridView::SetFilterBytes(const QByteArray& bytes) {
  TGridFilter filter;
  const bool ok = filter.FromBytes(bytes);
  FController.SetFilter(filter);
  return ok;
}

void TGridView::SyncFilterBar() {
  // The bar follows the presence of conditions, not whether the filter is active, so a filter
  // switched off keeps its bar.
  FFilterBar->setVisible(!FController.Filter().IsEmpty());
  FFilterBar->Sync();
  FHeader->viewport()->update();
}

void TGridView::ShowFilterDropDown(int column) {
  if (!Column(column)) return;
  auto* popup = new TGridFilterPopup(*this, column);
  // The popup opens at the column's left edge, just under the header.
  const QPoint at(FHeader->sectionViewportPosition(column), FHeader->height());
  popup->move(FHeader->mapToGlobal(at));
  popup->show();
}

// ---- options ---------------------------------------------------------------------

TGridViewOptions TGridView::Options() const {
  TGridViewOptions o = FOptions;
  o.FilterActive = FController.Filter().Active;
  return o;
}

// The five setters after SetFilterActive each emit OptionsChanged, so handlers run several times
// and can see a half-applied set of options.
void TGridView::SetOptions(const TGridViewOptions& options) {
  SetFilterActive(options.FilterActive);
  SetFooterVisible(options.Footer);
  SetGroupByBoxVisible(options.GroupByBox);
  SetGroupFootersVisible(options.GroupFooters);
  SetColumnAutoWidth(options.ColumnAutoWidth);
  SetPreviewVisible(options.PreviewRow);
}

void TGridView::SetFooterVisible(bool on) {
  FOptions.Footer = on;
  FFooter->setVisible(on);
  emit OptionsChanged();
}

void TGridView::SetGroupByBoxVisible(bool on) {
  FOptions.GroupByBox = on;
  FGroupBox->setVisible(on);
  emit OptionsChanged();
}

void TGridView::SetGroupFootersVisible(bool on) {
  FOptions.GroupFooters = on;
  FTree->InvalidateHeights();
  emit OptionsChanged();
}

void TGridView::SetColumnAutoWidth(bool on) {
  FOptions.ColumnAutoWidth = on;
  // A tree's header stretches its last section by default, which would compete with the widths set
  // here.
  FTree->header()->setStretchLastSection(false);
  // Switching off brings back the stored widths, which stretching never changed.
  if (on) FitColumnsToWidth();
  else SyncHeader();
  emit OptionsChanged();
}

void TGridView::SetPreviewVisible(bool on) {
  FOptions.PreviewRow = on;
  FTree->InvalidateHeights();
  emit OptionsChanged();
}

void TGridView::SetPreviewColumn(int column) {
  // An unknown column is stored as -1, meaning no preview column.
  FPreviewColumn = Column(column) ? column : -1;
  FTree->InvalidateHeights();
}

void TGridView::SetPreviewMaxLines(int lines) {
  FPreviewMaxLines = std::max(0, lines);
  FTree->InvalidateHeights();
}

void TGridView::SetRowHeight(int pixels) {
  FRowHeight = std::max(0, pixels);
  FTree->InvalidateHeights();
}

void TGridView::SaveOptions(QSettings& settings, const QString& prefix) const {
  const auto o = Options();
  settings.setValue(prefix + QStringLiteral("/FilterActive"), o.FilterActive);
  settings.setValue(prefix + QStringLiteral("/Footer"), o.Footer);
  settings.setValue(prefix + QStringLiteral("/GroupByBox"), o.GroupByBox);
  settings.setValue(prefix + QStringLiteral("/GroupFooters"), o.GroupFooters);
  settings.setValue(prefix + QStringLiteral("/ColumnAutoWidth"), o.ColumnAutoWidth);
  settings.setValue(prefix + QStringLiteral("/PreviewRow"), o.PreviewRow);
}

void TGridView::RestoreOptions(QSettings& settings, const QString& prefix) {
  const auto o = Options();  // missing keys keep the present state
  TGridViewOptions r;
  auto read = [&](const char* key, bool current) {
    return settings.value(prefix + '/' + QLatin1String(key), current).toBool();
  };
  r.FilterActive = read("FilterActive", o.FilterActive);
  r.Footer = read("Footer", o.Footer);
  r.GroupByBox = read("GroupByBox", o.GroupByBox);
  r.GroupFooters = read("GroupFooters", o.GroupFooters);
  r.ColumnAutoWidth = read("ColumnAutoWidth", o.ColumnAutoWidth);
  r.PreviewRow = read("PreviewRow", o.PreviewRow);
  SetOptions(r);
}

// Columns are written from left to right as name, width, visible and group index, for example
// "Name,120,1,-1". Sorting is written as position and order: "2:1" is the column at position 2,
// ascending. Columns go by name, so the entries do not depend on the order in which columns were
// added.
void TGridView::SaveState(QSettings& settings, const QString& prefix) const {
  const TGridLayoutState state = CaptureState();
  QStringList columns, sorting;
  for (const auto& c : state.Columns)
    columns << QStringLiteral("%1,%2,%3,%4").arg(c.Name).arg(c.Width).arg(int(c.Visible)).arg(c.GroupIndex);
  for (const auto& [position, order] : state.Sorting) sorting << QStringLiteral("%1:%2").arg(position).arg(int(order));
  settings.setValue(prefix + QStringLiteral("/Columns"), columns);
  settings.setValue(prefix + QStringLiteral("/Sorting"), sorting);
}

void TGridView::RestoreState(QSettings& settings, const QString& prefix) {
  const QStringList columns = settings.value(prefix + QStringLiteral("/Columns")).toStringList();
  // Without stored columns the present layout, sorting included, stays untouched.
  if (columns.isEmpty()) return;
  TGridLayoutState state;
  for (const QString& entry : columns) {
    const QStringList f = entry.split(',');
    // Entries without exactly four fields are skipped. A width that is no number reads as 0, which
    // ApplyState ignores.
    if (f.size() != 4) continue;
    state.Columns.push_back({f[0], f[1].toInt(), f[2] == QLatin1String("1"), f[3].toInt()});
  }
  for (const QString& entry : settings.value(prefix + QStringLiteral("/Sorting")).toStringList()) {
    const QStringList f = entry.split(':');
    // A malformed entry gets order 0, which is None, and fails the test below; so does any number
    // outside the two directions.
    const int order = f.size() == 2 ? f[1].toInt() : 0;
    if (order == int(TGridSortOrder::Ascending) || order == int(TGridSortOrder::Descending))
      state.Sorting.emplace_back(f[0].toInt(), TGridSortOrder(order));
  }
  ApplyState(state);
}

// ---- column layouts ----------------------------------------------------------------

TGridLayoutState TGridView::CaptureState() const {
  TGridLayoutState state;
  for (int v = 0; v < ColumnCount(); ++v) {
    const auto* c = Column(ColumnAtPosition(v));
    state.Columns.push_back({c->Name, c->Width, c->Visible, c->GroupIndex});
  }
  state.Sorting = SortingList();
  return state;
}

// Works in a fixed order: move the columns, set their properties, settle the grouping, then sort.
// Sort entries name positions, so they would hit other columns before the moves are done.
void TGridView::ApplyState(const TGridLayoutState& state) {
  BeginUpdate();
  int position = 0;
  for (const auto& stored : state.Columns) {
    const int column = ColumnIndex(stored.Name);
    if (column < 0) continue;  // the view no longer has it
    // The position advances only for columns that still exist: stored A, X, B without X puts A at
    // 0 and B at 1. Columns the state does not name end up behind these.
    MoveColumn(column, std::min(position++, ColumnCount() - 1));
  }
  for (const auto& stored : state.Columns) {
    const int column = ColumnIndex(stored.Name);
    if (column < 0) continue;
    auto* c = Column(column);
    c->GroupIndex = stored.GroupIndex < 0 ? -1 : stored.GroupIndex;
    c->Visible = stored.Visible;
    if (stored.Width > 0) c->Width = stored.Width;
  }
  // Group indexes were written straight into the columns, past GroupBy, so the controller has to
  // normalize them before sorting starts.
  FController.NormalizeGrouping();
  FController.ClearSorting(true);
  for (const auto& [pos, order] : state.Sorting) {
    const int column = ColumnAtPosition(pos);
    // Adding keeps the entries before it, so the first stored column remains the main sort key.
    if (column >= 0 && order != TGridSortOrder::None) FController.SetSortOrder(column, order, true);
  }
  // Visibility and widths reach the header only now, through the SyncHeader call in the outermost
  // EndUpdate.
  EndUpdate();
  FGroupBox->updateGeometry();
}

// ---- drawing ------------------------------------------------------------------------

void TGridView::SetStyleSheetName(const QString& name) {
  const auto sheet = GridStyleSheets::Find(name);
  // The grid keeps its own copy of the sheet. An unknown name leaves none, and the tree then
  // returns to the default palette below.
  FStyleSheet = sheet ? std::make_unique<TGridStyleSheet>(*sheet) : nullptr;
  QPalette palette = QWidget::palette();
  if (FStyleSheet) {
    palette.setColor(QPalette::Base, FStyleSheet->Content);
    palette.setColor(QPalette::AlternateBase, FStyleSheet->ContentOdd);
    palette.setColor(QPalette::Text, FStyleSheet->Text);
    palette.setColor(QPalette::Highlight, FStyleSheet->Selection);
    palette.setColor(QPalette::HighlightedText, FStyleSheet->SelectionText);
    FTree->setPalette(palette);
  } else {
    FTree->setPalette(QPalette());
  }
  FTree->viewport()->update();
  FHeader->viewport()->update();
  FGroupBox->update();
  FFooter->update();
}

// After an unknown name was set this returns the system name, not the name that was asked for.
QString TGridView::StyleSheetName() const {
  return FStyleSheet ? FStyleSheet->Name : GridStyleSheets::SystemName;
}

// ---- hit tests ------------------------------------------------------------------------

TGridHitInfo TGridView::HitTest(const QPoint& pos) const {
  TGridHitInfo hit;
  auto inside = [&](const QWidget* w) {
    // Hidden widgets are left out because they keep their old geometry and could claim points they
    // no longer cover.
    return w->isVisible() && QRect(w->mapTo(this, QPoint(0, 0)), w->size()).contains(pos);
  };
  if (inside(FGroupBox)) {
    hit.Kind = TGridHitKind::GroupByBox;
    hit.Column = FGroupBox->ColumnAt(FGroupBox->mapFrom(this, pos));
  } else if (inside(FHeader)) {
    hit.Kind = TGridHitKind::Header;
    hit.Column = FHeader->logicalIndexAt(FHeader->mapFrom(this, pos));
  } else if (inside(FTree->viewport())) {
    hit = FTree->HitTestViewport(FTree->viewport()->mapFrom(this, pos));
  } else if (inside(FFooter)) {
    hit.Kind = TGridHitKind::Footer;
    hit.Column = FFooter->ColumnAt(FFooter->mapFrom(this, pos));
  } else if (inside(FFilterBar)) {
    hit.Kind = TGridHitKind::FilterBar;
  }
  return hit;
}

QRect TGridView::CellRect(int row, int column) const {
  const QModelIndex index = FModel->index(row, column);
  QRect r = FTree->visualRect(index);
  if (!r.isValid()) return {};
  // The visual rect spans the whole row; cutting it to the cells' height leaves out the preview
  // and the group footers.
  r.setHeight(FTree->Parts(row).Cells);
  return QRect(FTree->viewport()->mapTo(this, r.topLeft()), r.size());
}

// Asks for the hint at the cell's centre. CellRect answers in grid coordinates, so the point is
// mapped back to the viewport for HintAt.
QString TGridView::CellHint(int row, int column) const {
  const QRect r = CellRect(row, column);
  if (!r.isValid()) return {};
  return FTree->HintAt(FTree->viewport()->mapFrom(this, r.center()));
}

QString TGridView::SearchText() const { return FTree->SearchText(); }

TGridFieldChooser* TGridView::FieldChooser() {
  // Created at the first request and reused afterwards, so other methods must test FChooser before
  // using it.
  if (!FChooser) FChooser = new TGridFieldChooser(*this);
  return FChooser;
}

void TGridView::ShowFieldChooser() {
  FieldChooser()->Refill();
  FChooser->show();
  FChooser->raise();
}

// A false result means that no hook is set and the style is unchanged.
bool TGridView::StyleCell(int record, int column, TGridCellStyle& style) const {
  if (!CellStyle) return false;
  CellStyle(record, column, style);
  return true;
}

void TGridView::ReportMouseDown(const TGridHitInfo& hit, Qt::MouseButton button) { emit MouseDown(hit, button); }

void TGridView::ReportMouseUp(const TGridHitInfo& hit, Qt::MouseButton button) { emit MouseUp(hit, button); }

void TGridView::ReportCellClicked(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  emit CellClicked(row, column, button, modifiers);
}

void TGridView::ReportDoubleClick(const TGridHitInfo& hit) { emit DoubleClicked(hit); }

void TGridView::ReportContextMenu(const TGridHitInfo& hit, const QPoint& globalPos) {
  emit ContextMenuRequested(hit, globalPos);
}

void TGridView::ReportDrag(TGridDragInfo& info, bool drop) {
  // The source grid is filled in before the signal, so a handler can tell rows of its own grid
  // from those of another. Handlers get a pointer: what a directly connected one writes is in the
  // caller's info after the emit.
  info.SourceGrid = FromDragSource(info.Source);
  if (drop)
    emit Dropped(&info);
  else
    emit DragOver(&info);
}

// The drag source is the rows area, and its parent widget is the grid. Any other source, or null,
// gives null.
TGridView* TGridView::FromDragSource(QObject* source) {
  if (auto* tree = qobject_cast<TGridTreeView*>(source)) return qobject_cast<TGridView*>(tree->parentWidget());
  return nullptr;
}

// ---- menus ----------------------------------------------------------------------------

void TGridView::ShowHeaderMenu(int column, const QPoint& globalPos) {
  TGridHeaderMenu menu(*this, column, this);
  // exec blocks until the menu closes, so the menu can live on the stack.
  menu.exec(globalPos);
}

void TGridView::ShowFooterMenu(int column, int group, const QPoint& globalPos) {
  TGridFooterMenu menu(*this, column, group >= 0, this);
  menu.exec(globalPos);
}

// Ends the changes a user makes by clicking, dragging or resizing a header section. SetColumnWidth
// and MoveColumn resize and move under FSyncing and do not get here, so LayoutChanged is not sent
// for them.
void TGridView::UserChangedLayout() {
  FGroupBox->updateGeometry();
  FGroupBox->update();
  FHeader->viewport()->update();
  if (FChooser && FChooser->isVisible()) FChooser->Refill();
  emit LayoutChanged();
}

void TGridView::UserChangedFilter() {
  SyncFilterBar();
  emit FilterChanged();
}
