#pragma once
// IGridHost: what the parts of a grid view use of the view they belong to -
// the rows area and its delegate (GridTreeView.h), the column headers
// (GridHeaderView.h), the group-by box and the footer and filter bars
// (GridPanels.h), the header and footer menus (GridMenus.h), the field chooser
// and the filter drop-down (GridPopups.h) and the exporters (GridExport.h).
// TGridView (GridView.h) is the host; the parts include this header, never the
// view's own, so the view can change without them. The members mean what the
// view's members of the same names mean (see GridView.h).
#include <QPoint>
#include <QString>
#include <QVariant>
#include <vector>

#include "GridDataController.h"
#include "GridHitInfo.h"

class QWidget;
class TGridTreeView;
class TGridHeaderView;
struct TGridStyleSheet;

class IGridHost {
 public:
  // ---- the view as a widget: the parent of its pop-ups and bars
  virtual QWidget* HostWidget() = 0;

  // ---- data and columns
  virtual TGridDataController& Controller() = 0;
  virtual const TGridDataController& Controller() const = 0;
  virtual int ColumnCount() const = 0;
  virtual TGridColumn* Column(int index) const = 0;
  virtual int ColumnAtPosition(int position) const = 0;
  virtual void MoveColumn(int column, int position) = 0;
  virtual void SetColumnVisible(int column, bool visible) = 0;
  virtual void SetColumnAlignment(int column, Qt::Alignment alignment) = 0;
  virtual void UpdateColumns() = 0;
  virtual void BestFit(int column) = 0;
  virtual void BestFitAll() = 0;

  // ---- rows
  virtual int GroupLevelCount() const = 0;
  virtual std::vector<int> SelectedRows() const = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;

  // ---- sorting and grouping
  virtual void SetSortOrder(int column, TGridSortOrder order, bool add = false) = 0;
  virtual void GroupBy(int column, int level = -1) = 0;
  virtual void Ungroup(int column) = 0;
  virtual void ExpandRow(int row, bool recursive = false) = 0;
  virtual void CollapseRow(int row, bool recursive = false) = 0;

  // ---- filtering
  virtual const TGridFilter& Filter() const = 0;
  virtual void SetFilterActive(bool active) = 0;
  virtual bool FilterActive() const = 0;
  virtual void AddFilterCondition(int column, TGridFilterOperator op, const QVariant& value,
                                  const QString& displayText = {}, const QVariant& value2 = {}) = 0;
  virtual void AddFilterGroup(int column, const std::vector<TGridFilterCondition>& orConditions) = 0;
  virtual void RemoveFilterConditions(int column) = 0;
  virtual void ClearFilter() = 0;
  virtual QString FilterText() const = 0;

  // ---- options
  virtual void SetFooterVisible(bool on) = 0;
  virtual bool FooterVisible() const = 0;
  virtual void SetGroupByBoxVisible(bool on) = 0;
  virtual bool GroupByBoxVisible() const = 0;
  virtual void SetGroupFootersVisible(bool on) = 0;
  virtual bool GroupFootersVisible() const = 0;
  virtual bool PreviewVisible() const = 0;
  virtual int PreviewColumn() const = 0;
  virtual int PreviewMaxLines() const = 0;
  virtual int RowHeight() const = 0;

  // ---- drawing
  virtual const TGridStyleSheet* CurrentStyleSheet() const = 0;
  // Fills the look of a data cell through the view's CellStyle hook; false
  // (nothing filled) when the view has none.
  virtual bool StyleCell(int record, int column, TGridCellStyle& style) const = 0;

  // ---- parts, menus and pop-ups
  virtual TGridTreeView* TreeView() const = 0;
  virtual TGridHeaderView* Header() const = 0;
  virtual void ShowFieldChooser() = 0;
  virtual void ShowFilterDropDown(int column) = 0;
  virtual void ShowHeaderMenu(int column, const QPoint& globalPos) = 0;
  virtual void ShowFooterMenu(int column, int group, const QPoint& globalPos) = 0;

  // ---- what the parts report: the view tells its users (its signals)
  virtual void UserChangedLayout() = 0;
  virtual void UserChangedFilter() = 0;
  virtual void RowsAreaResized() = 0;
  virtual void ReportMouseDown(const TGridHitInfo& hit, Qt::MouseButton button) = 0;
  virtual void ReportMouseUp(const TGridHitInfo& hit, Qt::MouseButton button) = 0;
  virtual void ReportCellClicked(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
  virtual void ReportDoubleClick(const TGridHitInfo& hit) = 0;
  virtual void ReportContextMenu(const TGridHitInfo& hit, const QPoint& globalPos) = 0;
  // A drag over the rows area (`drop`: its drop); `info` holds the source, the
  // data, the position in the view and the hit. The host fills in the grid
  // the drag came from and lets its users set Accept.
  virtual void ReportDrag(TGridDragInfo& info, bool drop) = 0;

 protected:
  ~IGridHost() = default;
};
