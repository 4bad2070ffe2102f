#pragma once
// TGridView: a data grid fed by an IGridDataSource (GridDataSource.h).
//
// Set-up: create the view, add columns (AddColumn binds a column to an item id
// of the source and returns the TGridColumn, whose hooks - Compare,
// DisplayText, SummaryText, Image - and flags the caller may set; call
// UpdateColumns() after changing them), then SetDataSource. Whenever the
// source's data change, call the source's DataChanged() (or the view's): the
// view re-reads everything and keeps the focused record and the selection by
// record index. Bracket batches with BeginUpdate/EndUpdate: one re-read.
//
// Rows and records: a row is a line of the view (a data row or a group row); a
// record is an index of the data source. RecordOfRow / RowOfRecord map between
// them (group rows have no record). Focus, selection, sorting (header click,
// Shift+click adds a column, Ctrl+click removes one), grouping (group-by box,
// header menu), filtering (header drop-downs, filter bar, programmatic
// conditions by column), footers, group footers, preview rows, incremental
// search, hints for cut-off texts, drag of the selected rows (TGridModel's
// mime type, RecordsOfMime) and drops with a hit test (DragOver / Dropped set
// TGridDragInfo::Accept) are built in.
//
// The parts of the view (rows area, headers, bars, menus, pop-ups, exporters)
// reach it through IGridHost (GridHost.h), which it implements.
//
// Around it: GridFilter.h (conditions, periods, stream form), GridOptions.h
// (view options, column state for layouts), GridMenus.h (header and footer
// menus, TGridColumnMenuCtrl), GridExport.h (spreadsheet, HTML, text, XML of
// grids and trees), GridPrinter.h (print and preview of grids, trees, rich
// text), GridStyleSheets.h (named colour schemes).
//
// Signals tell about the user's actions only (LayoutChanged, FilterChanged);
// programmatic changes are silent.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GridDataController.h"
#include "GridHitInfo.h"
#include "GridHost.h"
#include "GridOptions.h"

class QHeaderView;
class QSettings;
class QTreeView;
class TGridTreeView;
class TGridHeaderView;
class TGridGroupByBox;
class TGridFooterBar;
class TGridFilterBar;
class TGridFieldChooser;
class TGridModel;
struct TGridStyleSheet;

class TGridView : public QWidget, public IGridHost {
  Q_OBJECT
 public:
  explicit TGridView(QWidget* parent = nullptr);
  ~TGridView() override;

  // ---- data
  void SetDataSource(IGridDataSource* source);
  IGridDataSource* DataSource() const { return FController.DataSource(); }
  void DataChanged();  // re-reads the source
  TGridDataController& Controller() override { return FController; }
  const TGridDataController& Controller() const override { return FController; }

  // ---- columns (index = the order columns were added in; position = where
  // the column is shown, hidden columns included)
  TGridColumn* AddColumn(int itemId, const QString& caption,
                         TGridValueType type = TGridValueType::String, const QString& name = {});
  int ColumnCount() const override { return FController.ColumnCount(); }
  TGridColumn* Column(int index) const override { return FController.Column(index); }
  int ColumnIndex(const QString& name) const { return FController.ColumnIndex(name); }
  int ColumnPosition(int column) const;
  int ColumnAtPosition(int position) const override;
  void MoveColumn(int column, int position) override;
  void SetColumnVisible(int column, bool visible) override;
  void SetColumnWidth(int column, int width);
  void SetColumnAlignment(int column, Qt::Alignment alignment) override;
  void UpdateColumns() override;  // after changing captions or hooks of columns directly
  void BestFit(int column) override;
  void BestFitAll() override;
  // The width a column needs to show its whole caption with its sort mark and
  // filter button, and to show a text in a cell.
  int CaptionWidth(int column) const;
  int TextWidth(int column, const QString& text) const;
  // A width that fits the caption and each of the sample texts.
  void FitColumnWidth(int column, const QStringList& samples);

  // ---- rows, focus and selection
  int RowCount() const { return FController.RowCount(); }
  TGridRowKind RowKind(int row) const { return FController.RowKind(row); }
  int RecordOfRow(int row) const { return FController.RecordOfRow(row); }
  int RowOfRecord(int record, bool expandGroups = false);
  int GroupLevelCount() const override { return FController.GroupLevelCount(); }
  int SortedColumnCount() const { return FController.SortedColumnCount(); }
  int FocusedRow() const;
  void SetFocusedRow(int row);  // focuses without changing the selection
  int FocusedRecordIndex() const;  // -1 when no data row is focused
  void SetFocusedRecordIndex(int record);  // expands its groups; ignores unknown records
  int FocusedColumn() const;
  bool IsRowSelected(int row) const;
  void SelectRow(int row);
  void DeselectRow(int row);
  void SelectAll();
  void ClearSelection();
  std::vector<int> SelectedRows() const override;     // in selection order
  std::vector<int> SelectedRecords() const;  // of the selected data rows, in selection order
  int SelectedRowCount() const;
  // Brackets a batch of changes: the view re-reads and repaints once at the end.
  void BeginUpdate() override;
  void EndUpdate() override;

  // ---- sorting and grouping
  void SetSortOrder(int column, TGridSortOrder order, bool add = false) override;
  void ClearSorting(bool keepGrouping = true);
  // (column position, order) in sort priority order.
  std::vector<std::pair<int, TGridSortOrder>> SortingList() const;
  void GroupBy(int column, int level = -1) override;
  void Ungroup(int column) override;
  void ClearGrouping();
  void ExpandRow(int row, bool recursive = false) override;
  void CollapseRow(int row, bool recursive = false) override;
  void ExpandAll();
  void CollapseAll();
  void SetAlwaysExpanded(bool on);
  bool AlwaysExpanded() const { return FController.AlwaysExpanded(); }

  // ---- filtering
  const TGridFilter& Filter() const override { return FController.Filter(); }
  void SetFilter(const TGridFilter& filter);
  void SetFilterActive(bool active) override;
  bool FilterActive() const override { return FController.Filter().Active; }
  void AddFilterCondition(int column, TGridFilterOperator op, const QVariant& value,
                          const QString& displayText = {}, const QVariant& value2 = {}) override;
  void AddFilterPeriod(int column, TGridDatePeriod period, const QString& displayText = {});
  void AddFilterGroup(int column, const std::vector<TGridFilterCondition>& orConditions) override;
  void RemoveFilterConditions(int column) override;
  void ClearFilter() override;
  QString FilterText() const override { return FController.FilterText(); }
  QByteArray FilterBytes() const { return FController.Filter().ToBytes(); }
  // Restores the conditions; absent or damaged bytes clear the filter (false).
  bool SetFilterBytes(const QByteArray& bytes);
  void ShowFilterDropDown(int column) override;

  // ---- options
  TGridViewOptions Options() const;
  void SetOptions(const TGridViewOptions& options);
  void SetFooterVisible(bool on) override;
  bool FooterVisible() const override { return FOptions.Footer; }
  void SetGroupByBoxVisible(bool on) override;
  bool GroupByBoxVisible() const override { return FOptions.GroupByBox; }
  void SetGroupFootersVisible(bool on) override;
  bool GroupFootersVisible() const override { return FOptions.GroupFooters; }
  void SetColumnAutoWidth(bool on);
  bool ColumnAutoWidth() const { return FOptions.ColumnAutoWidth; }
  void SetPreviewVisible(bool on);
  bool PreviewVisible() const override { return FOptions.PreviewRow; }
  void SetPreviewColumn(int column);  // the column whose text the preview row shows
  int PreviewColumn() const override { return FPreviewColumn; }
  void SetPreviewMaxLines(int lines);  // 0: no limit, the preview grows with its text
  int PreviewMaxLines() const override { return FPreviewMaxLines; }
  void SetRowHeight(int pixels);  // 0: fit the content
  int RowHeight() const override { return FRowHeight; }
  void SaveOptions(QSettings& settings, const QString& prefix) const;
  void RestoreOptions(QSettings& settings, const QString& prefix);
  // The column state (order, widths, visibility, grouping, sorting) kept
  // between runs; nothing stored leaves the view as it is.
  void SaveState(QSettings& settings, const QString& prefix) const;
  void RestoreState(QSettings& settings, const QString& prefix);

  // ---- column layouts
  TGridLayoutState CaptureState() const;
  void ApplyState(const TGridLayoutState& state);

  // ---- drawing
  // Called for every data cell before it is drawn.
  std::function<void(int record, int column, TGridCellStyle& style)> CellStyle;
  void SetStyleSheetName(const QString& name);  // "System" or a name of GridStyleSheets
  QString StyleSheetName() const;
  const TGridStyleSheet* CurrentStyleSheet() const override { return FStyleSheet.get(); }

  // ---- hit tests, hints, widgets
  TGridHitInfo HitTest(const QPoint& pos) const;  // pos in the view's coordinates
  QRect CellRect(int row, int column) const;      // in the view's coordinates
  QString CellHint(int row, int column) const;    // the text when it does not fit, else empty
  QString SearchText() const;
  TGridTreeView* TreeView() const override { return FTree; }
  TGridHeaderView* Header() const override { return FHeader; }
  TGridModel* Model() const { return FModel.get(); }
  TGridGroupByBox* GroupByBox() const { return FGroupBox; }
  TGridFooterBar* FooterBar() const { return FFooter; }
  TGridFilterBar* FilterBar() const { return FFilterBar; }
  TGridFieldChooser* FieldChooser();
  void ShowFieldChooser() override;
  // The grid view a drag came from (QDragMoveEvent::source()), or none.
  static TGridView* FromDragSource(QObject* source);

  // ---- menus (built afresh for every popup)
  void ShowHeaderMenu(int column, const QPoint& globalPos) override;
  void ShowFooterMenu(int column, int group, const QPoint& globalPos) override;

  // The view's own parts report user actions through these (they emit
  // LayoutChanged / FilterChanged).
  void UserChangedLayout() override;
  void UserChangedFilter() override;
  void RowsAreaResized() override;

 signals:
  void FocusedRecordChanged(int record);
  void FocusedRowChanged(int row);
  void SelectionChanged();
  // Presses and releases of a mouse button on the rows area, with what lies
  // under the pointer (a release on no cell: Kind Empty).
  void MouseDown(const TGridHitInfo& hit, Qt::MouseButton button);
  void MouseUp(const TGridHitInfo& hit, Qt::MouseButton button);
  // A click (press and release) on a data cell or a group row.
  void CellClicked(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void DoubleClicked(const TGridHitInfo& hit);
  void ContextMenuRequested(const TGridHitInfo& hit, const QPoint& globalPos);
  void DragOver(TGridDragInfo* info);
  void Dropped(TGridDragInfo* info);
  // The user moved or resized a column, changed grouping or sorting, shown or
  // hidden columns, or used a header or footer menu.
  void LayoutChanged();
  void FilterChanged();
  void OptionsChanged();

 private:
  // IGridHost: the rest of what the view's parts use of it.
  QWidget* HostWidget() override { return this; }
  bool StyleCell(int record, int column, TGridCellStyle& style) const override;
  void ReportMouseDown(const TGridHitInfo& hit, Qt::MouseButton button) override;
  void ReportMouseUp(const TGridHitInfo& hit, Qt::MouseButton button) override;
  void ReportCellClicked(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
  void ReportDoubleClick(const TGridHitInfo& hit) override;
  void ReportContextMenu(const TGridHitInfo& hit, const QPoint& globalPos) override;
  void ReportDrag(TGridDragInfo& info, bool drop) override;

  void SaveFocus();
  void RestoreFocus();
  void SyncHeader();
  void SyncFilterBar();
  void FitColumnsToWidth();
  void SectionClicked(int logical, Qt::KeyboardModifiers modifiers);
  void resizeEvent(QResizeEvent* event) override;

  TGridDataController FController;
  std::unique_ptr<TGridModel> FModel;
  TGridTreeView* FTree = nullptr;
  TGridHeaderView* FHeader = nullptr;
  TGridGroupByBox* FGroupBox = nullptr;
  TGridFooterBar* FFooter = nullptr;
  TGridFilterBar* FFilterBar = nullptr;
  TGridFieldChooser* FChooser = nullptr;
  std::unique_ptr<TGridStyleSheet> FStyleSheet;
  TGridViewOptions FOptions;
  int FPreviewColumn = -1;
  int FPreviewMaxLines = 0;
  int FRowHeight = 0;
  int FUpdateCount = 0;
  bool FSyncing = false;
  // Kept across a re-read.
  int FSavedFocusRecord = -1;
  QString FSavedFocusGroup;
  int FSavedFocusColumn = 0;
  std::vector<int> FSavedSelection;
  QString FSavedSelectedGroups;
  int FLastFocusedRecord = -2;
};
