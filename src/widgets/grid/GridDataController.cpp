/*
 * Turns the records of a data source into the rows a grid shows. A rebuild filters the records,
 * sorts them by keys read once per column, cuts the sorted list into nested groups and lays out
 * the visible rows; expanding or collapsing a group repeats just the last step. A group is a range
 * of the sorted list, and a row is one integer: a record number, or -g-1 for group g. Changes to
 * grouping, sorting and filter go through RequestRebuild, which inside BeginUpdate and EndUpdate
 * puts the work off to the outermost end. Summaries run over the same sorted list and stay cached
 * until the next rebuild.
 */
#include "GridDataController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <cstring>

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>

#include "GridValue.h"

// ---- sort keys -----------------------------------------------------------
// One key column holds, per record, what the comparison needs: the raw value
// when the column has its own comparator, otherwise a number. Texts become
// numbers too: the rank of their case-folded form among the distinct texts,
// so the sort itself compares numbers only. Only records that pass the filter
// are filled.

struct TGridDataController::TKey {
  const TGridColumn* Column = nullptr;
  bool Descending = false;
  std::vector<QVariant> Raw;
  std::vector<double> Number;
  // Set for blank values. Compare and KeyText consult it just for columns without a comparator of
  // their own.
  std::vector<uint8_t> Null;
  std::vector<std::string> Texts;  // the folded text of each rank
  // With the column's own comparator: the distinct values, and per record the
  // index of its value; Number holds the value's rank.
  bool Ranked = false;
  std::vector<QVariant> Distinct;
  std::vector<int> DistinctOf;

  // The arrays are sized for all records and indexed by record number, not by position in the
  // records list, so Compare can look up both sides directly. Entries of records the filter
  // dropped keep their defaults and are not read by the sort.
  void Fill(const IGridDataSource& source, int recordCount, const std::vector<int>& records) {
    const auto type = Column->ValueType;
    Null.assign(size_t(recordCount), 0);
    if (Column->Compare) {
      // When FillRanks declines, Ranked is still false and its lists are empty again, so Compare
      // takes the branch that calls the comparator on Raw for every pair.
      if (FillRanks(source, recordCount, records)) return;
      Raw.resize(size_t(recordCount));
      for (int r : records) {
        Raw[size_t(r)] = source.Value(r, Column->ItemId);
        Null[size_t(r)] = GridValue::IsBlank(Raw[size_t(r)]);
      }
      return;
    }
    Number.assign(size_t(recordCount), 0.0);
    if (type != TGridValueType::String) {
      for (int r : records) {
        const QVariant v = source.Value(r, Column->ItemId);
        Null[size_t(r)] = GridValue::IsBlank(v);
        Number[size_t(r)] = GridValue::ToDouble(v);
      }
      return;
    }
    // Sorted by the first 16 bytes of the folded UTF-8 text as two numbers,
    // the rest of the text only for ties: few comparisons touch the strings.
    struct TEntry {
      uint64_t P0, P1;
      int Record;
    };
    std::vector<std::string> folded(static_cast<size_t>(recordCount));
    std::vector<TEntry> entries;
    entries.reserve(records.size());
    for (int r : records) {
      const QVariant v = source.Value(r, Column->ItemId);
      if (GridValue::IsBlank(v)) {
        Null[size_t(r)] = 1;
        continue;
      }
      std::string& text = folded[size_t(r)];
      text = v.toString().toCaseFolded().toStdString();
      // The zero padding puts a short text before its own extensions: "ab" starts 61 62 00 and
      // "abc" starts 61 62 63. Reading the bytes as big-endian makes the first byte the most
      // significant, so comparing the two integers gives the same order as comparing the bytes.
      unsigned char prefix[16] = {};
      std::memcpy(prefix, text.data(), std::min<size_t>(16, text.size()));
      entries.push_back({qFromBigEndian<uint64_t>(prefix), qFromBigEndian<uint64_t>(prefix + 8), r});
    }
    // The part of the text not held in P0 and P1, empty up to 16 bytes. The min is needed because
    // substr throws when its start lies past the end.
    auto tail = [&](int r) {
      const std::string& t = folded[size_t(r)];
      return std::string_view(t).substr(std::min<size_t>(16, t.size()));
    };
    auto sameText = [&](const TEntry& a, const TEntry& b) {
      return a.P0 == b.P0 && a.P1 == b.P1 && tail(a.Record) == tail(b.Record);
    };
    std::sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
      if (a.P0 != b.P0) return a.P0 < b.P0;
      if (a.P1 != b.P1) return a.P1 < b.P1;
      const int c = tail(a.Record).compare(tail(b.Record));
      if (c != 0) return c < 0;
      // The record number as last resort makes the order total, so the unstable std::sort still
      // gives the same result each time.
      return a.Record < b.Record;
    });
    int rank = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i == 0 || !sameText(entries[i - 1], entries[i])) {
        ++rank;
        Texts.push_back(std::move(folded[size_t(entries[i].Record)]));
      }
      Number[size_t(entries[i].Record)] = rank;
    }
  }

  // A comparator column whose values are texts, numbers or blanks (any
  // column in practice): records with equal values share one entry, the
  // entries are ordered with the comparator once, and the sort compares ranks.
  // Equal values compare equal whatever their records. False for other values.
  bool FillRanks(const IGridDataSource& source, int recordCount, const std::vector<int>& records) {
    // Both maps lead from a value to its index in Distinct, with -1 until entry assigns one.
    // Numbers are kept apart by type because true and the integer 1 have the same bits but are
    // different values to the comparator.
    QHash<QString, int> texts;
    std::map<int, std::unordered_map<uint64_t, int>> numbers;  // by type
    int blank = -1;
    std::vector<int> first;  // a record of each distinct value
    DistinctOf.assign(size_t(recordCount), -1);
    // The slot is a reference into one of the maps, so an index stored here is found by the next
    // equal value. Texts "b", "a", "b" in records 0, 1, 2 give Distinct {b, a}, first {0, 1} and
    // DistinctOf {0, 1, 0}.
    auto entry = [&](int& slot, int r, QVariant&& v) {
      if (slot < 0) {
        slot = int(Distinct.size());
        Distinct.push_back(std::move(v));
        first.push_back(r);
      }
      DistinctOf[size_t(r)] = slot;
    };
    for (int r : records) {
      QVariant v = source.Value(r, Column->ItemId);
      Null[size_t(r)] = GridValue::IsBlank(v);
      const int typeId = v.typeId();
      uint64_t bits = 0;
      switch (typeId) {
        // The continue leaves the switch and the loop body together, so blanks and texts skip the
        // lookup by number below.
        case QMetaType::UnknownType: entry(blank, r, std::move(v)); continue;
        case QMetaType::QString: {
          auto it = texts.find(*static_cast<const QString*>(v.constData()));
          if (it == texts.end()) it = texts.insert(*static_cast<const QString*>(v.constData()), -1);
          entry(it.value(), r, std::move(v));
          continue;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        // The bits serve to recognise a value, not to order it, so a negative integer may wrap to
        // a huge one here; the order comes from the comparator later.
        case QMetaType::ULongLong: bits = uint64_t(v.toULongLong()); break;
        case QMetaType::Double: {
          const double d = v.toDouble();
          // Keyed by bit pattern, a NaN finds its own entry again, which comparing with == would
          // not allow. 0.0 and -0.0 become two entries, which the comparator can still rank alike.
          std::memcpy(&bits, &d, sizeof bits);
          break;
        }
        default:
          // Other types, QDateTime among them, have no key here. The lists are emptied so that the
          // caller starts over with Raw.
          Distinct.clear();
          DistinctOf.clear();
          return false;
      }
      auto [it, inserted] = numbers[typeId].try_emplace(bits, -1);
      entry(it->second, r, std::move(v));
    }
    std::vector<int> order(Distinct.size());
    std::iota(order.begin(), order.end(), 0);
    // The first record seen with each value stands in for all records that share it, which is why
    // the comparator must not let its answer depend on the record.
    auto compare = [&](int a, int b) { return Column->Compare(Distinct[size_t(a)], Distinct[size_t(b)], first[size_t(a)], first[size_t(b)]); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(a, b) < 0; });
    // Values the comparator calls equal get the same rank, so they tie here and the next sort key
    // decides. If the middle two of four ordered values compare equal, the ranks are 0, 1, 1, 2.
    std::vector<double> rank(Distinct.size(), 0.0);
    for (size_t i = 1; i < order.size(); ++i)
      rank[size_t(order[i])] = rank[size_t(order[i - 1])] + (compare(order[i - 1], order[i]) != 0 ? 1 : 0);
    Number.assign(size_t(recordCount), 0.0);
    for (int r : records) Number[size_t(r)] = rank[size_t(DistinctOf[size_t(r)])];
    // Set last, once Number and DistinctOf are complete, since Compare and KeyText choose their
    // branch by it.
    Ranked = true;
    return true;
  }

  int Compare(int a, int b) const {
    int c;
    if (Ranked) {
      const double x = Number[size_t(a)], y = Number[size_t(b)];
      c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (Column->Compare) {
      c = Column->Compare(Raw[size_t(a)], Raw[size_t(b)], a, b);
    } else {
      const bool na = Null[size_t(a)], nb = Null[size_t(b)];
      if (na || nb) {
        // Blanks come before other values and tie with each other. With a descending order the
        // sign is turned below, so they go last. Where the column has a comparator, it decides
        // about blanks itself.
        c = na == nb ? 0 : (na ? -1 : 1);
      } else {
        const double x = Number[size_t(a)], y = Number[size_t(b)];
        c = x < y ? -1 : (x > y ? 1 : 0);
      }
    }
    return Descending ? -c : c;
  }

  // Names the record's value within a group key. It is built from the value and not from the rank,
  // because ranks shift when records come and go while the expanded state is remembered by key
  // across rebuilds.
  QString KeyText(int r) const {
    if (Ranked) return Distinct[size_t(DistinctOf[size_t(r)])].toString();
    if (Column->Compare) return Raw[size_t(r)].toString();
    // A control character marks a blank, so its key cannot equal that of a number.
    if (Null[size_t(r)]) return QStringLiteral("\x01");
    // For a text column the number is an index into Texts. The list is filled for text columns
    // alone, so a non-empty one also tells the two kinds apart.
    if (!Texts.empty()) return QString::fromStdString(Texts[size_t(Number[size_t(r)])]);
    // Seventeen significant digits are enough to tell any two doubles apart, so different numbers
    // do not share a key.
    return QString::number(Number[size_t(r)], 'g', 17);
  }
};

// One filter group made ready for a pass over the records: the column is looked up and the
// conditions are turned into matchers once, not again for every record.
struct TFilterStep {
  int Column = -1;
  const TGridColumn* Col = nullptr;
  std::vector<GridFilter::TMatcher> Matchers;
};

// ---- set-up ---------------------------------------------------------------

TGridDataController::TGridDataController() = default;

// Takes the controller off the source's observers, or the source would go on notifying a destroyed
// object.
TGridDataController::~TGridDataController() {
  if (FSource) FSource->RemoveObserver(this);
}

// Null is allowed and leaves the grid without records. Setting the current source again does
// nothing, not even a refresh.
void TGridDataController::SetDataSource(IGridDataSource* source) {
  if (FSource == source) return;
  if (FSource) FSource->RemoveObserver(this);
  FSource = source;
  if (FSource) FSource->AddObserver(this);
  Refresh();
}

// The pointer is dropped without RemoveObserver, as the source is going away. The refresh then
// finds no source and empties the rows, at once or at the end of an open update.
void TGridDataController::SourceDestroyed() {
  FSource = nullptr;
  Refresh();
}

// The controller owns the column. The returned pointer stays good when more columns are added,
// since the list holds pointers and not the columns themselves. No rebuild is requested here.
TGridColumn* TGridDataController::AddColumn(int itemId, const QString& caption,
                                            TGridValueType type, const QString& name) {
  auto column = std::make_unique<TGridColumn>();
  column->ItemId = itemId;
  column->Caption = caption;
  column->ValueType = type;
  column->ShowCheckBox = type == TGridValueType::Boolean;
  if (type != TGridValueType::String && type != TGridValueType::Boolean)
    column->Alignment = Qt::AlignRight | Qt::AlignVCenter;
  // The number is the count before this column is added, so an unnamed first column becomes
  // "Column0". Filters find their column by this name.
  column->Name = name.isEmpty() ? QStringLiteral("Column%1").arg(FColumns.size()) : name;
  FColumns.push_back(std::move(column));
  return FColumns.back().get();
}

TGridColumn* TGridDataController::Column(int index) const {
  return index >= 0 && index < ColumnCount() ? FColumns[size_t(index)].get() : nullptr;
}

int TGridDataController::ColumnIndex(const QString& name) const {
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[size_t(i)]->Name == name) return i;
  return -1;
}

int TGridDataController::ColumnIndexOfItem(int itemId) const {
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[size_t(i)]->ItemId == itemId) return i;
  return -1;
}

// ---- grouping -----------------------------------------------------------

std::vector<int> TGridDataController::GroupedColumns() const {
  // The place in the result is the group level, even where the GroupIndex values have gaps.
  // Columns with equal indexes keep their column order.
  std::vector<int> result;
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[size_t(i)]->GroupIndex >= 0) result.push_back(i);
  std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
    return FColumns[size_t(a)]->GroupIndex < FColumns[size_t(b)]->GroupIndex;
  });
  return result;
}

int TGridDataController::GroupLevelCount() const { return int(GroupedColumns().size()); }

// The level counts places after the column has been taken out of the list; a negative or too large
// one means innermost. With A, B, C grouped, moving A to level 1 gives B, A, C.
void TGridDataController::GroupBy(int column, int level) {
  if (!Column(column)) return;
  auto grouped = GroupedColumns();
  grouped.erase(std::remove(grouped.begin(), grouped.end(), column), grouped.end());
  if (level < 0 || level > int(grouped.size())) level = int(grouped.size());
  grouped.insert(grouped.begin() + level, column);
  for (size_t i = 0; i < grouped.size(); ++i) FColumns[size_t(grouped[i])]->GroupIndex = int(i);
  // Group keys are chains of the values of all levels, so keys remembered under the old nesting
  // would not fit the new groups.
  FExpandExceptions.clear();
  RequestRebuild(false);
}

void TGridDataController::Ungroup(int column) {
  auto* c = Column(column);
  if (!c || c->GroupIndex < 0) return;
  c->GroupIndex = -1;
  // A column that had a direction just for its grouping loses it, or SortedColumns would pick it
  // up and the records would go on being sorted by it.
  if (c->SortIndex < 0) c->SortOrder = TGridSortOrder::None;
  const auto grouped = GroupedColumns();
  for (size_t i = 0; i < grouped.size(); ++i) FColumns[size_t(grouped[i])]->GroupIndex = int(i);
  FExpandExceptions.clear();
  RequestRebuild(false);
}

// Closes gaps in GroupIndex values set directly on the columns: 2 and 5 become 0 and 1.
void TGridDataController::NormalizeGrouping() {
  const auto grouped = GroupedColumns();
  for (size_t i = 0; i < grouped.size(); ++i) FColumns[size_t(grouped[i])]->GroupIndex = int(i);
  FExpandExceptions.clear();
  RequestRebuild(false);
}

void TGridDataController::ClearGrouping() {
  for (auto& c : FColumns) c->GroupIndex = -1;
  FExpandExceptions.clear();
  RequestRebuild(false);
}

// ---- sorting --------------------------------------------------------------

std::vector<int> TGridDataController::SortedColumns() const {
  // Includes grouped columns that have a direction; Rebuild skips them here because their keys are
  // already in place as group levels.
  std::vector<int> result;
  for (int i = 0; i < ColumnCount(); ++i)
    if (FColumns[size_t(i)]->SortOrder != TGridSortOrder::None) result.push_back(i);
  std::stable_sort(result.begin(), result.end(), [&](int a, int b) {
    return FColumns[size_t(a)]->SortIndex < FColumns[size_t(b)]->SortIndex;
  });
  return result;
}

// Counts just the columns that sort inside the groups, unlike SortedColumns.
int TGridDataController::SortedColumnCount() const {
  int n = 0;
  for (auto& c : FColumns)
    if (c->SortOrder != TGridSortOrder::None && c->GroupIndex < 0) ++n;
  return n;
}

// Without add, the other ungrouped columns lose their sorting. With add, the column joins as the
// last key.
void TGridDataController::SetSortOrder(int column, TGridSortOrder order, bool add) {
  auto* target = Column(column);
  if (!target) return;
  auto sorted = SortedColumns();
  if (!add) {
    // Only the grouped columns keep their order.
    std::vector<int> kept;
    for (int c : sorted)
      if (FColumns[size_t(c)]->GroupIndex >= 0 || c == column) kept.push_back(c);
    for (int c : sorted)
      if (std::find(kept.begin(), kept.end(), c) == kept.end()) {
        FColumns[size_t(c)]->SortOrder = TGridSortOrder::None;
        FColumns[size_t(c)]->SortIndex = -1;
      }
    sorted = kept;
  }
  // Taken out first and appended again, so a column already sorted moves to the end: with A, B
  // sorted, adding A gives B, A. With the order None it simply drops out.
  sorted.erase(std::remove(sorted.begin(), sorted.end(), column), sorted.end());
  target->SortOrder = order;
  if (order != TGridSortOrder::None) sorted.push_back(column);
  else target->SortIndex = -1;
  for (size_t i = 0; i < sorted.size(); ++i) FColumns[size_t(sorted[i])]->SortIndex = int(i);
  RequestRebuild(false);
}

void TGridDataController::ClearSorting(bool keepGrouping) {
  for (auto& c : FColumns) {
    if (keepGrouping && c->GroupIndex >= 0) continue;
    c->SortOrder = TGridSortOrder::None;
    c->SortIndex = -1;
  }
  // Grouped columns that kept their direction are numbered anew from 0, closing the gaps the
  // cleared ones left.
  const auto sorted = SortedColumns();
  for (size_t i = 0; i < sorted.size(); ++i) FColumns[size_t(sorted[i])]->SortIndex = int(i);
  RequestRebuild(false);
}

// ---- filtering -----------------------------------------------------------

void TGridDataController::SetFilter(const TGridFilter& filter) {
  FFilter = filter;
  RequestRebuild(false);
}

// Switches filtering without touching the conditions, so they are there again when it is turned
// back on.
void TGridDataController::SetFilterActive(bool active) {
  if (FFilter.Active == active) return;
  FFilter.Active = active;
  RequestRebuild(false);
}

void TGridDataController::AddFilterCondition(int column, TGridFilterOperator op,
                                             const QVariant& value, const QString& displayText,
                                             const QVariant& value2) {
  if (auto* c = Column(column)) {
    // The condition is stored under the column's name, not its index; PrepareFilter looks the name
    // up again at each pass.
    FFilter.AddCondition(c->Name, op, value, displayText, value2);
    RequestRebuild(false);
  }
}

void TGridDataController::AddFilterPeriod(int column, TGridDatePeriod period,
                                          const QString& displayText) {
  if (auto* c = Column(column)) {
    FFilter.AddPeriod(c->Name, period, displayText);
    RequestRebuild(false);
  }
}

void TGridDataController::AddFilterGroup(int column,
                                         const std::vector<TGridFilterCondition>& orConditions) {
  if (auto* c = Column(column)) {
    FFilter.AddGroup({c->Name, orConditions});
    RequestRebuild(false);
  }
}

void TGridDataController::RemoveFilterConditions(int column) {
  if (auto* c = Column(column))
    if (FFilter.RemoveColumn(c->Name) > 0) RequestRebuild(false);
}

QString TGridDataController::FilterText() const {
  return GridFilter::Text(
      FFilter,
      [&](const QString& name) {
        // An unknown name gives index -1, which Column turns into null; the text then falls back
        // to the stored name and the plain value.
        const auto* c = Column(ColumnIndex(name));
        return c ? c->Caption : name;
      },
      [&](const QString& name, const QVariant& v) {
        const auto* c = Column(ColumnIndex(name));
        // A filter value belongs to no record, so the text hook gets -1.
        return c ? GridValue::Text(*c, v, -1, TGridTextContext::Cell) : v.toString();
      });
}

// The conditions of skipColumn are left out, which DistinctValues needs; -1 leaves out none. An
// empty result lets every record pass.
std::vector<TFilterStep> TGridDataController::PrepareFilter(int skipColumn) const {
  std::vector<TFilterStep> steps;
  if (!FFilter.Active) return steps;
  for (const auto& g : FFilter.Groups) {
    const int column = ColumnIndex(g.ColumnName);
    // A group without conditions is dropped, because it would have no matcher to accept a value
    // and so would reject every record.
    if (column < 0 || column == skipColumn || g.Conditions.empty()) continue;  // unknown columns do not filter
    TFilterStep step;
    step.Column = column;
    step.Col = Column(column);
    for (const auto& c : g.Conditions) step.Matchers.emplace_back(c, step.Col->ValueType);
    steps.push_back(std::move(step));
  }
  return steps;
}

// Every step must accept the record, and within a step one matching condition is enough. Needs a
// source whenever there are steps; the callers see to that.
bool TGridDataController::PassesFilter(int record, const std::vector<TFilterStep>& steps) const {
  for (const auto& step : steps) {
    const QVariant v = FSource->Value(record, step.Col->ItemId);
    bool any = false;
    for (const auto& m : step.Matchers)
      if (m.Matches(v)) {
        any = true;
        break;
      }
    if (!any) return false;
  }
  return true;
}

// Answers for the last rebuild, not for a change still pending. Records that RecordFilter turned
// away count as not passing too.
bool TGridDataController::RecordPassesFilter(int record) const {
  return record >= 0 && record < int(FRecordPos.size()) && FRecordPos[size_t(record)] >= 0;
}

// ---- rebuilding -----------------------------------------------------------

void TGridDataController::Refresh() { RequestRebuild(true); }

void TGridDataController::BeginUpdate() {
  // Brackets may nest; the outermost one takes the snapshot that EndUpdate compares with.
  if (FUpdateCount++ == 0) FShapeAtBegin = Shape();
}

// Gathers the settings that decide the rows, apart from the source's data. RecordFilter and the
// columns' comparators are not in it, so changing just those inside a bracket takes Refresh to
// have an effect.
TGridDataController::TShape TGridDataController::Shape() const {
  TShape shape;
  shape.Columns.reserve(FColumns.size());
  for (const auto& c : FColumns) shape.Columns.emplace_back(c->GroupIndex, c->SortOrder, c->SortIndex);
  shape.Filter = FFilter;
  shape.AlwaysExpanded = FAlwaysExpanded;
  shape.DefaultExpanded = FDefaultExpanded;
  shape.ExpandExceptions = FExpandExceptions;
  return shape;
}

void TGridDataController::EndUpdate() {
  // An end without a begin is ignored before the counter could go below zero, and inner ends just
  // count down.
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FPending) return;
  if (!FPendingReread && Shape() == FShapeAtBegin) {
    FPending = false;  // changed and changed back: the rows stand
    return;
  }
  Rebuild(FPendingReread);
}

void TGridDataController::RequestRebuild(bool reread) {
  if (FUpdateCount > 0) {
    FPending = true;
    // Once a reread has been asked for in a bracket it stays asked for, whatever lighter requests
    // follow. It makes EndUpdate skip the comparison of shapes, which cannot see changed data.
    FPendingReread = FPendingReread || reread;
    return;
  }
  Rebuild(reread);
}

void TGridDataController::Rebuild(bool) {
  FPending = false;
  FPendingReread = false;
  // Called while the old rows and groups still stand, so a listener can note its position by them.
  if (OnRowsAboutToChange) OnRowsAboutToChange();
  // Cached results are keyed by group index and cover ranges of FSorted, and both are replaced
  // below.
  FSummaryCache.clear();
  FRecordCount = FSource ? std::max(0, FSource->RecordCount()) : 0;
  const size_t n = size_t(FRecordCount);

  // 1. Filter.
  FSorted.clear();
  FSorted.reserve(n);
  const auto steps = FSource ? PrepareFilter(-1) : std::vector<TFilterStep>{};
  if (steps.empty() && !RecordFilter) {
    FSorted.resize(n);
    std::iota(FSorted.begin(), FSorted.end(), 0);
  } else {
    for (int r = 0; r < FRecordCount; ++r)
      if ((steps.empty() || PassesFilter(r, steps)) && (!RecordFilter || RecordFilter(r))) FSorted.push_back(r);
  }

  // 2. Sort: grouped columns first (in level order), then the sorted columns.
  const auto grouped = GroupedColumns();
  // Key l belongs to group level l for every grouped column. Step 3 relies on this when it
  // compares neighbours level by level.
  std::vector<TKey> keys;
  for (int c : grouped) {
    TKey k;
    k.Column = Column(c);
    // A grouped column without a direction is still sorted, in ascending order, since groups are
    // cut from neighbouring records.
    k.Descending = k.Column->SortOrder == TGridSortOrder::Descending;
    keys.push_back(std::move(k));
  }
  for (int c : SortedColumns()) {
    if (Column(c)->GroupIndex >= 0) continue;
    TKey k;
    k.Column = Column(c);
    k.Descending = k.Column->SortOrder == TGridSortOrder::Descending;
    keys.push_back(std::move(k));
  }
  // A view without a source (yet) has no records to read the keys of.
  if (FSource)
    for (auto& k : keys) k.Fill(*FSource, FRecordCount, FSorted);
  if (!keys.empty())
    std::stable_sort(FSorted.begin(), FSorted.end(), [&](int a, int b) {
      // The first key that tells two records apart decides. Full ties keep the source's order,
      // because FSorted starts out ascending and the sort is stable.
      for (const auto& k : keys) {
        const int c = k.Compare(a, b);
        if (c != 0) return c < 0;
      }
      return false;
    });
  // The reverse of FSorted: the position of each record, -1 for those filtered out.
  FRecordPos.assign(n, -1);
  for (size_t i = 0; i < FSorted.size(); ++i) FRecordPos[size_t(FSorted[i])] = int(i);

  // 3. Groups, in preorder; each one a range of the sorted records.
  FGroups.clear();
  FRecordGroup.assign(grouped.empty() ? 0 : n, -1);
  const int levels = int(grouped.size());
  if (levels > 0) {
    // The index of the group now open on each level, -1 for none; openKey holds the matching chain
    // of values.
    std::vector<int> open(static_cast<size_t>(levels), -1);
    std::vector<QString> openKey(static_cast<size_t>(levels));
    // End is one past the group's last position and SubtreeEnd one past its last descendant in
    // FGroups. Both hold because this runs before the next group is added.
    auto close = [&](int fromLevel, int pos) {
      for (int l = levels - 1; l >= fromLevel; --l)
        if (open[size_t(l)] >= 0) {
          auto& g = FGroups[size_t(open[size_t(l)])];
          g.End = pos;
          g.SubtreeEnd = int(FGroups.size());
          open[size_t(l)] = -1;
        }
    };
    for (int pos = 0; pos < int(FSorted.size()); ++pos) {
      const int rec = FSorted[size_t(pos)];
      // The outermost level on which the record differs from the one before; from there inward all
      // groups start anew. For (A,x), (A,y), (B,y) the groups are 0 A, 1 A/x, 2 A/y, 3 B, 4 B/y: y
      // reopens under B although its value did not change. Group 0 ends at position 2 with
      // SubtreeEnd 3.
      int first = 0;
      if (pos > 0) {
        const int prev = FSorted[size_t(pos - 1)];
        first = levels;
        for (int l = 0; l < levels; ++l)
          if (keys[size_t(l)].Compare(prev, rec) != 0) {
            first = l;
            break;
          }
      }
      if (first < levels) close(first, pos);
      for (int l = first; l < levels; ++l) {
        TGridGroup g;
        g.Level = l;
        g.Column = grouped[size_t(l)];
        g.Begin = pos;
        // Levels are opened from the outside in, so the parent's index is already in place.
        g.Parent = l > 0 ? open[size_t(l - 1)] : -1;
        g.FirstRecord = rec;
        // The parent's key and a separator come first, so the same value under two parents gives
        // two keys, each with its own expanded state.
        openKey[size_t(l)] = (l > 0 ? openKey[size_t(l - 1)] + QChar(0x1f) : QString()) +
                             keys[size_t(l)].KeyText(rec);
        g.Key = openKey[size_t(l)];
        open[size_t(l)] = int(FGroups.size());
        FGroups.push_back(std::move(g));
      }
      FRecordGroup[size_t(rec)] = open[size_t(levels - 1)];
    }
    // The groups still open after the last record end here.
    close(0, int(FSorted.size()));
  }
  FExpanded.assign(FGroups.size(), 0);
  // A remembered key means the opposite of the default: with groups expanded by default, a key in
  // the exceptions is collapsed. As keys outlive the rebuild, so do the user's choices.
  for (size_t g = 0; g < FGroups.size(); ++g)
    FExpanded[g] = FDefaultExpanded != FExpandExceptions.contains(FGroups[g].Key);

  BuildRows();
  if (OnRowsChanged) OnRowsChanged();
}

// Lays out FRows from the standing groups and fills the reverse lists, where -1 means the record
// or group has no visible row.
void TGridDataController::BuildRows() {
  FRows.clear();
  FFooters.clear();
  FRecordRow.assign(size_t(FRecordCount), -1);
  FGroupRow.assign(FGroups.size(), -1);
  if (FGroups.empty()) {
    FRows = FSorted;
    for (size_t i = 0; i < FRows.size(); ++i) FRecordRow[size_t(FRows[i])] = int(i);
    return;
  }
  const int levels = FGroups.empty() ? 0 : GroupLevelCount();
  std::vector<int> openStack;  // expanded groups whose rows are being emitted
  // Closes expanded groups from the inside out and notes each one's footer under the last row
  // added so far. With the five groups above all expanded, the footers are (2,1), (4,2), (4,0),
  // (7,4), (7,3) as row and group. Collapsed groups are not on the stack and get none.
  auto closeTo = [&](int level) {
    while (!openStack.empty() && FGroups[size_t(openStack.back())].Level >= level) {
      FFooters.emplace_back(int(FRows.size()) - 1, openStack.back());
      openStack.pop_back();
    }
  };
  size_t g = 0;
  while (g < FGroups.size()) {
    const auto& group = FGroups[g];
    closeTo(group.Level);
    FGroupRow[g] = int(FRows.size());
    // The extra -1 keeps group 0 apart from record 0: group 0 is stored as -1, group 1 as -2.
    FRows.push_back(-int(g) - 1);
    if (IsGroupExpanded(int(g))) {
      openStack.push_back(int(g));
      // Records are added at the innermost level alone; outer groups cover the same records
      // through their children.
      if (group.Level == levels - 1)
        for (int pos = group.Begin; pos < group.End; ++pos) {
          const int rec = FSorted[size_t(pos)];
          FRecordRow[size_t(rec)] = int(FRows.size());
          FRows.push_back(rec);
        }
      ++g;
    } else {
      // Jumps past all descendants, which are next to each other in preorder; their group rows
      // stay -1.
      g = size_t(group.SubtreeEnd);
    }
  }
  closeTo(0);
}

// ---- rows ------------------------------------------------------------------

TGridRowKind TGridDataController::RowKind(int row) const {
  if (row < 0 || row >= RowCount()) return TGridRowKind::None;
  return FRows[size_t(row)] < 0 ? TGridRowKind::Group : TGridRowKind::Data;
}

int TGridDataController::RecordOfRow(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  const int code = FRows[size_t(row)];
  return code >= 0 ? code : -1;
}

int TGridDataController::GroupOfRow(int row) const {
  if (row < 0 || row >= RowCount()) return -1;
  const int code = FRows[size_t(row)];
  return code < 0 ? GroupOfCode(code) : -1;
}

// Data rows lie one level below the innermost group, so with two group levels they have level 2. A
// row out of range gets the same answer.
int TGridDataController::RowLevel(int row) const {
  const int g = GroupOfRow(row);
  if (g >= 0) return FGroups[size_t(g)].Level;
  return FGroups.empty() ? 0 : GroupLevelCount();
}

// Gives -1 for a record that is filtered out, or hidden in a collapsed group unless expandGroups
// is set. Inside an update bracket the rows are not laid out yet, so the answer may be -1 even
// after expanding.
int TGridDataController::RowOfRecord(int record, bool expandGroups) {
  if (record < 0 || record >= int(FRecordRow.size())) return -1;
  if (FRecordRow[size_t(record)] >= 0 || !expandGroups || FRecordPos[size_t(record)] < 0)
    return FRecordRow[size_t(record)];
  bool changed = false;
  // Each expansion lays out the rows again but leaves FGroups alone, so walking up by Parent stays
  // valid.
  for (int g = FRecordGroup[size_t(record)]; g >= 0; g = FGroups[size_t(g)].Parent)
    if (!FExpanded[size_t(g)]) {
      SetGroupExpanded(g, true);
      changed = true;
    }
  (void)changed;
  return FRecordRow[size_t(record)];
}

std::vector<int> TGridDataController::GroupFootersAfterRow(int row) const {
  std::vector<int> result;
  // BuildRows adds the footers in rising row order, which the binary search needs. Several groups
  // may end under one row; they come out innermost first.
  auto it = std::lower_bound(FFooters.begin(), FFooters.end(), std::make_pair(row, -1),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
  for (; it != FFooters.end() && it->first == row; ++it) result.push_back(it->second);
  return result;
}

// Gives -1 also for a group inside a collapsed parent.
int TGridDataController::RowOfGroup(int group) const {
  return group >= 0 && group < int(FGroupRow.size()) ? FGroupRow[size_t(group)] : -1;
}

// Group indexes change with a rebuild while keys are made of values, so a key finds the same group
// again afterwards.
int TGridDataController::GroupOfKey(const QString& key) const {
  for (size_t g = 0; g < FGroups.size(); ++g)
    if (FGroups[g].Key == key) return int(g);
  return -1;
}

// ---- expanding --------------------------------------------------------------

bool TGridDataController::IsGroupExpanded(int group) const {
  if (group < 0 || group >= GroupCount()) return false;
  // The override leaves FExpanded as it is, so the earlier state returns when it is turned off.
  return FAlwaysExpanded || FExpanded[size_t(group)];
}

void TGridDataController::SetGroupExpanded(int group, bool expanded, bool recursive) {
  if (group < 0 || group >= GroupCount()) return;
  // Descendants directly follow their group in preorder, so one index range covers the whole
  // subtree.
  const int end = recursive ? FGroups[size_t(group)].SubtreeEnd : group + 1;
  for (int g = group; g < end; ++g) {
    FExpanded[size_t(g)] = expanded;
    const QString& key = FGroups[size_t(g)].Key;
    // Just departures from the default are remembered, so a group set back to the default leaves
    // no entry.
    if (expanded == FDefaultExpanded) FExpandExceptions.remove(key);
    else FExpandExceptions.insert(key);
  }
  RebuildRows();
}

void TGridDataController::ExpandAll() {
  // Changing the default, not just the present groups, makes groups that appear in later rebuilds
  // start expanded too.
  FDefaultExpanded = true;
  FExpandExceptions.clear();
  std::fill(FExpanded.begin(), FExpanded.end(), 1);
  RebuildRows();
}

void TGridDataController::CollapseAll() {
  FDefaultExpanded = false;
  FExpandExceptions.clear();
  std::fill(FExpanded.begin(), FExpanded.end(), 0);
  RebuildRows();
}

void TGridDataController::SetAlwaysExpanded(bool on) {
  if (FAlwaysExpanded == on) return;
  FAlwaysExpanded = on;
  RebuildRows();
}

// The order, the groups and the cached summaries do not depend on what is expanded, so the rows
// alone are made again.
void TGridDataController::RebuildRows() {
  // Inside an update bracket the rows are rebuilt once at its end.
  if (FUpdateCount > 0) {
    FPending = true;
    return;
  }
  if (OnRowsAboutToChange) OnRowsAboutToChange();
  BuildRows();
  if (OnRowsChanged) OnRowsChanged();
}

// The rows as they would be with every group open, in the coding of FRows, without changing what
// is expanded.
std::vector<int> TGridDataController::AllExpandedRows() const {
  if (FGroups.empty()) return FSorted;
  std::vector<int> rows;
  rows.reserve(FSorted.size() + FGroups.size());
  const int levels = GroupLevelCount();
  for (size_t g = 0; g < FGroups.size(); ++g) {
    rows.push_back(-int(g) - 1);
    if (FGroups[g].Level == levels - 1)
      for (int pos = FGroups[g].Begin; pos < FGroups[g].End; ++pos) rows.push_back(FSorted[size_t(pos)]);
  }
  return rows;
}

// ---- values and texts -------------------------------------------------------

QVariant TGridDataController::Value(int record, int column) const {
  const auto* c = Column(column);
  // The source's present count is checked as well, because it may have shrunk since the last
  // rebuild, for instance while an update is open.
  if (!c || !FSource || record < 0 || record >= FRecordCount || record >= FSource->RecordCount())
    return {};
  return FSource->Value(record, c->ItemId);
}

QString TGridDataController::RecordText(int record, int column, TGridTextContext context) const {
  const auto* c = Column(column);
  if (!c) return {};
  return GridValue::Text(*c, Value(record, column), record, context);
}

QString TGridDataController::CellText(int row, int column) const {
  // A group row has one text, whatever the column asked for.
  const int g = GroupOfRow(row);
  if (g >= 0) return GroupText(g);
  return RecordText(RecordOfRow(row), column, TGridTextContext::Cell);
}

QString TGridDataController::GroupValueText(int group) const {
  if (group < 0 || group >= GroupCount()) return {};
  const auto& g = FGroups[size_t(group)];
  // The first record of the group supplies the value, so the text is spelled as in that record.
  return RecordText(g.FirstRecord, g.Column, TGridTextContext::GroupRow);
}

QString TGridDataController::GroupText(int group) const {
  if (group < 0 || group >= GroupCount()) return {};
  const auto& g = FGroups[size_t(group)];
  // A group row reads like "Priority: High (3)". The arg call applies to the last literal alone,
  // so a percent sign in a caption or value is left as it is.
  return Column(g.Column)->Caption + QStringLiteral(": ") + GroupValueText(group) +
         QStringLiteral(" (%1)").arg(g.RecordCount());
}

std::vector<QVariant> TGridDataController::DistinctValues(int column) const {
  std::vector<QVariant> values;
  const auto* c = Column(column);
  if (!c || !FSource) return values;
  // The column's own conditions are left out, so its list also offers values that they now
  // exclude.
  const auto steps = PrepareFilter(column);
  for (int r = 0; r < FRecordCount; ++r)
    if (steps.empty() || PassesFilter(r, steps)) values.push_back(FSource->Value(r, c->ItemId));
  const auto type = c->ValueType;
  auto less = [&](const QVariant& a, const QVariant& b) {
    // Values are compared without their records here, so the comparator gets -1 for both.
    return c->Compare ? c->Compare(a, b, -1, -1) < 0 : GridValue::Compare(type, a, b) < 0;
  };
  // Sorting must come first, since std::unique compares neighbours alone. Values of which neither
  // is less count as one, and the first in source order is kept.
  std::stable_sort(values.begin(), values.end(), less);
  values.erase(std::unique(values.begin(), values.end(),
                           [&](const QVariant& a, const QVariant& b) { return !less(a, b) && !less(b, a); }),
               values.end());
  values.erase(std::remove_if(values.begin(), values.end(), GridValue::IsBlank), values.end());
  return values;
}

// ---- summaries -----------------------------------------------------------

QVariant TGridDataController::Summary(int column, TGridSummaryKind kind, int group) const {
  const auto* c = Column(column);
  if (!c || !FSource || kind == TGridSummaryKind::None) return {};
  const auto key = std::make_tuple(column, int(kind), group);
  if (auto it = FSummaryCache.find(key); it != FSummaryCache.end()) return it->second;
  int begin = 0, end = int(FSorted.size());
  // An index that is no group, such as -1, leaves the range at all sorted records.
  if (group >= 0 && group < GroupCount()) {
    begin = FGroups[size_t(group)].Begin;
    end = FGroups[size_t(group)].End;
  }
  QVariant result;
  // Counts records, blank ones included; the other kinds pass over blanks.
  if (kind == TGridSummaryKind::Count) {
    result = end - begin;
  } else {
    double sum = 0;
    int count = 0;
    QVariant best;
    for (int pos = begin; pos < end; ++pos) {
      const int rec = FSorted[size_t(pos)];
      const QVariant v = FSource->Value(rec, c->ItemId);
      if (GridValue::IsBlank(v)) continue;
      if (kind == TGridSummaryKind::Min || kind == TGridSummaryKind::Max) {
        const int cmp = best.isValid()
                            ? (c->Compare ? c->Compare(v, best, rec, -1)
                                          : GridValue::Compare(c->ValueType, v, best))
                            : 0;
        // The first value is taken as it comes. Later ones must be strictly better, so among
        // equals the earliest in sorted order stays.
        if (!best.isValid() || (kind == TGridSummaryKind::Min ? cmp < 0 : cmp > 0)) best = v;
      } else {
        bool ok = false;
        const double d = GridValue::ToDouble(v, &ok);
        // A value that does not convert is left out of both sum and count. For 10, a blank and 20
        // the average is 30 / 2 = 15, not 10.
        if (ok) {
          sum += d;
          ++count;
        }
      }
    }
    // With nothing to add up, a sum is 0, while average, minimum and maximum are invalid values.
    if (kind == TGridSummaryKind::Sum) result = count > 0 ? QVariant(sum) : QVariant(0.0);
    else if (kind == TGridSummaryKind::Average) result = count > 0 ? QVariant(sum / count) : QVariant();
    else result = best;
  }
  FSummaryCache.emplace(key, result);
  return result;
}

QString TGridDataController::SummaryText(int column, bool groupFooter, int group) const {
  const auto* c = Column(column);
  if (!c) return {};
  const auto kind = groupFooter ? c->GroupFooterKind : c->FooterKind;
  if (kind == TGridSummaryKind::None) return {};
  const QVariant value = Summary(column, kind, group);
  // The column's own hook goes first and gets blank results too; then comes the number pattern,
  // then the grid's own text.
  if (c->SummaryText) return c->SummaryText(kind, value, groupFooter);
  // The pattern needs a number: a count is one whatever the column's type, other kinds are for
  // numeric columns. A blank result, such as the minimum of no values, goes on to the grid's own
  // text.
  if (!c->FooterFormat.isEmpty() && !GridValue::IsBlank(value) &&
      (kind == TGridSummaryKind::Count || c->ValueType == TGridValueType::Integer ||
       c->ValueType == TGridValueType::Float))
    return GridValue::FormatNumber(c->FooterFormat, GridValue::ToDouble(value));
  QString text;
  switch (kind) {
    case TGridSummaryKind::Count: return QCoreApplication::translate("TGridDataController", "COUNT=%1").arg(value.toInt());
    case TGridSummaryKind::Sum:
      text = QCoreApplication::translate("TGridDataController", "SUM=%1");
      break;
    case TGridSummaryKind::Min:
      text = QCoreApplication::translate("TGridDataController", "MIN=%1");
      break;
    case TGridSummaryKind::Max:
      text = QCoreApplication::translate("TGridDataController", "MAX=%1");
      break;
    case TGridSummaryKind::Average:
      // The average of whole numbers can have a fraction, so it is shown as Float; the average of
      // dates is shown as a date.
      return QCoreApplication::translate("TGridDataController", "AVG=%1")
          .arg(GridValue::DefaultText(
              c->ValueType == TGridValueType::DateTime ? TGridValueType::DateTime : TGridValueType::Float, value));
    case TGridSummaryKind::None: break;
  }
  // The sum of an integer column is held as a double and takes the Float text. Minimum and maximum
  // are values of the column and keep its type.
  const auto type = kind == TGridSummaryKind::Sum && c->ValueType != TGridValueType::DateTime
                        ? (c->ValueType == TGridValueType::Integer ? TGridValueType::Float : c->ValueType)
                        : c->ValueType;
  return text.arg(GridValue::DefaultText(type, value));
}
