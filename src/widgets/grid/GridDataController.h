#pragma once
// The non-visual heart of a grid view: the columns, the filter, the sorting and
// the grouping over a data source, and the list of rows they produce.
//
// Rows are kept as one flat vector (a record index, or a group); the records
// that pass the filter are kept sorted in one index vector, and each group is a
// range of it. A re-read (Refresh) fetches only the values of the columns that
// filter, sort or group, once per record, so its cost and memory grow linearly
// with the record count. Display values are read from the source on demand.
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include <QSet>
#include <vector>

#include "GridColumn.h"
#include "GridDataSource.h"
#include "GridFilter.h"

struct TFilterStep;

struct TGridGroup {
  int Level = 0;
  int Column = -1;       // the grouped column (index in the controller)
  int Begin = 0;         // range in SortedRecords()
  int End = 0;
  int Parent = -1;       // enclosing group, -1 at the top
  int SubtreeEnd = 0;    // the first group after this group's nested groups
  int FirstRecord = -1;  // a record of the group (its value is the group's)
  QString Key;           // identifies the group across re-reads
  int RecordCount() const { return End - Begin; }
};

class TGridDataController : public IGridSourceObserver {
 public:
  TGridDataController();
  ~TGridDataController() override;
  TGridDataController(const TGridDataController&) = delete;
  TGridDataController& operator=(const TGridDataController&) = delete;

  // Called around every rebuild of the row list (the item model resets there).
  std::function<void()> OnRowsAboutToChange;
  std::function<void()> OnRowsChanged;

  void SetDataSource(IGridDataSource* source);
  IGridDataSource* DataSource() const { return FSource; }

  // ---- columns
  TGridColumn* AddColumn(int itemId, const QString& caption,
                         TGridValueType type = TGridValueType::String, const QString& name = {});
  int ColumnCount() const { return int(FColumns.size()); }
  TGridColumn* Column(int index) const;
  int ColumnIndex(const QString& name) const;  // -1 when absent
  int ColumnIndexOfItem(int itemId) const;

  // ---- grouping: level order is GroupIndex order
  void GroupBy(int column, int level = -1);  // level -1: append as the innermost level
  void Ungroup(int column);
  void ClearGrouping();
  int GroupLevelCount() const;
  std::vector<int> GroupedColumns() const;
  // After writing GroupIndex of columns directly: numbers the levels 0..n-1
  // in the order of the written indexes and rebuilds.
  void NormalizeGrouping();

  // ---- sorting
  // Sorts by the column. With add, the column joins (or stays in) the sorting
  // list; without, it becomes the only sorted column besides the grouped ones.
  void SetSortOrder(int column, TGridSortOrder order, bool add = false);
  // Removes the sorting of every column; grouped columns keep their order.
  void ClearSorting(bool keepGrouping = true);
  int SortedColumnCount() const;           // sorted columns that are not grouped
  std::vector<int> SortedColumns() const;  // every column with an order, by priority

  // ---- filtering
  const TGridFilter& Filter() const { return FFilter; }
  void SetFilter(const TGridFilter& filter);
  void SetFilterActive(bool active);
  // Programmatic changes by column.
  void AddFilterCondition(int column, TGridFilterOperator op, const QVariant& value,
                          const QString& displayText = {}, const QVariant& value2 = {});
  void AddFilterPeriod(int column, TGridDatePeriod period, const QString& displayText = {});
  void AddFilterGroup(int column, const std::vector<TGridFilterCondition>& orConditions);
  void RemoveFilterConditions(int column);
  QString FilterText() const;
  // A further test every shown record must pass besides the filter (none:
  // all pass); call Refresh after changing what it answers.
  std::function<bool(int record)> RecordFilter;

  // ---- re-reading
  void Refresh();  // re-reads the record count and every value
  void BeginUpdate();
  void EndUpdate();  // rebuilds once when something changed inside
  bool IsUpdating() const { return FUpdateCount > 0; }

  // ---- rows
  // Row numbers are those of the last rebuild: inside an update bracket they
  // do not yet show the changes made in it.
  int RowCount() const { return int(FRows.size()); }
  TGridRowKind RowKind(int row) const;
  int RecordOfRow(int row) const;  // -1 for group rows and invalid rows
  int GroupOfRow(int row) const;   // -1 for data rows
  int RowLevel(int row) const;     // nesting depth: group rows their level, data rows the level count
  // The row showing the record; -1 when filtered out or inside a collapsed
  // group (unless expandGroups, which opens the groups around it).
  int RowOfRecord(int record, bool expandGroups = false);
  int RecordCount() const { return FRecordCount; }
  int FilteredRecordCount() const { return int(FSorted.size()); }
  const std::vector<int>& SortedRecords() const { return FSorted; }
  bool RecordPassesFilter(int record) const;
  int GroupCount() const { return int(FGroups.size()); }
  const TGridGroup& Group(int group) const { return FGroups[size_t(group)]; }
  // The groups whose footer follows the row (innermost first); only groups
  // that are expanded have a footer.
  std::vector<int> GroupFootersAfterRow(int row) const;
  int RowOfGroup(int group) const;
  int GroupOfKey(const QString& key) const;  // -1 when no group has that key

  // ---- expanding groups
  bool IsGroupExpanded(int group) const;
  void SetGroupExpanded(int group, bool expanded, bool recursive = false);
  void ExpandAll();
  void CollapseAll();
  void SetAlwaysExpanded(bool on);
  bool AlwaysExpanded() const { return FAlwaysExpanded; }
  // Rows as they would be with every group expanded (exports, printing).
  std::vector<int> AllExpandedRows() const;
  // Row codes: a value >= 0 is a record, a value < 0 is group -(value + 1).
  static bool IsGroupCode(int code) { return code < 0; }
  static int GroupOfCode(int code) { return -code - 1; }

  // ---- values and texts
  QVariant Value(int record, int column) const;
  QString CellText(int row, int column) const;
  QString RecordText(int record, int column, TGridTextContext context) const;
  QString GroupText(int group) const;  // "Caption: value (count)"
  QString GroupValueText(int group) const;
  // The column's distinct values among the records that pass the filters on
  // the other columns, sorted.
  std::vector<QVariant> DistinctValues(int column) const;

  // ---- summaries; group -1 means every record that passes the filter
  QVariant Summary(int column, TGridSummaryKind kind, int group = -1) const;
  QString SummaryText(int column, bool groupFooter, int group = -1) const;

 private:
  struct TKey;
  // What decides the rows besides the records: an update bracket that ends
  // with the shape it began with and read nothing anew keeps its rows.
  struct TShape {
    std::vector<std::tuple<int, TGridSortOrder, int>> Columns;  // group index, order, sort index
    TGridFilter Filter;
    bool AlwaysExpanded = false;
    bool DefaultExpanded = false;
    QSet<QString> ExpandExceptions;
    bool operator==(const TShape&) const = default;
  };
  TShape Shape() const;
  void SourceDataChanged() override { Refresh(); }
  void SourceDestroyed() override;
  void Rebuild(bool reread);
  void RequestRebuild(bool reread);
  void BuildRows();
  void RebuildRows();
  bool PassesFilter(int record, const std::vector<TFilterStep>& steps) const;
  std::vector<TFilterStep> PrepareFilter(int skipColumn) const;

  IGridDataSource* FSource = nullptr;
  std::vector<std::unique_ptr<TGridColumn>> FColumns;
  TGridFilter FFilter;
  int FUpdateCount = 0;
  bool FPending = false;
  bool FPendingReread = false;
  TShape FShapeAtBegin;  // at the start of the outermost update bracket
  bool FAlwaysExpanded = false;
  bool FDefaultExpanded = false;
  QSet<QString> FExpandExceptions;  // keys whose state differs from the default

  int FRecordCount = 0;
  std::vector<int> FSorted;      // filtered records in display order
  std::vector<int> FRecordPos;   // record -> position in FSorted, -1 when filtered out
  std::vector<int> FRecordGroup; // record -> innermost group
  std::vector<TGridGroup> FGroups;
  std::vector<uint8_t> FExpanded; // per group
  std::vector<int> FRows;         // row codes
  std::vector<int> FRecordRow;    // record -> row, -1 when not shown
  std::vector<int> FGroupRow;     // group -> row, -1 when not shown
  std::vector<std::pair<int, int>> FFooters;  // (row, group) sorted by row
  mutable std::map<std::tuple<int, int, int>, QVariant> FSummaryCache;
};
