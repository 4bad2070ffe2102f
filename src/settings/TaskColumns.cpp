#include "TaskColumns.h"

#include <algorithm>

#include "Translate.h"

namespace {
// The alignments, indexed by identifier 0..25 (captions below).
const TTaskColumnAlignment Alignments[TaskColumnIdCount] = {
    taCenter,  // 0 ID
    taLeft,    // 1 Name
    taLeft,    // 2 Note
    taCenter,  // 3 Priority
    taCenter,  // 4 Due Date&Time
    taCenter,  // 5 Done
    taLeft,    // 6 Category
    taLeft,    // 7  grid only
    taLeft,    // 8  grid only
    taLeft,    // 9  grid only
    taLeft,    // 10 not used
    taRight,   // 11 Complete
    taRight,   // 12 Time Left
    taCenter,  // 13 Status
    taLeft,    // 14 Hyperlink
    taCenter,  // 15 Date Created
    taCenter,  // 16 Date Opened
    taCenter,  // 17 Date Completed
    taCenter,  // 18 Date Last Modified
    taLeft,    // 19 Resource(s)
    taLeft,    // 20 Resource Department(s)
    taCenter,  // 21 State
    taCenter,  // 22 Due Date
    taRight,   // 23 Days Left
    taCenter,  // 24 Estimated Time
    taCenter,  // 25 Actual Time
};
}  // namespace

std::string TaskColumnCaption(int32_t columnId) {
  switch (columnId) {
    case 0: return PlTr("TaskColumns", "ID");
    case 1: return PlTr("TaskColumns", "Name");
    case 2: return PlTr("TaskColumns", "Note");
    case 3: return PlTr("TaskColumns", "Priority");
    case 4: return PlTr("TaskColumns", "Due Date&Time");
    case 5: return PlTr("TaskColumns", "Done");
    case 6: return PlTr("TaskColumns", "Category");
    case 11: return PlTr("TaskColumns", "Complete");
    case 12: return PlTr("TaskColumns", "Time Left");
    case 13: return PlTr("TaskColumns", "Status");
    case 14: return PlTr("TaskColumns", "Hyperlink");
    case 15: return PlTr("TaskColumns", "Date Created");
    case 16: return PlTr("TaskColumns", "Date Opened");
    case 17: return PlTr("TaskColumns", "Date Completed");
    case 18: return PlTr("TaskColumns", "Date Last Modified");
    case 19: return PlTr("TaskColumns", "Resource(s)");
    case 20: return PlTr("TaskColumns", "Resource Department(s)");
    case 21: return PlTr("TaskColumns", "State");
    case 22: return PlTr("TaskColumns", "Due Date");
    case 23: return PlTr("TaskColumns", "Days Left");
    case 24: return PlTr("TaskColumns", "Estimated Time");
    case 25: return PlTr("TaskColumns", "Actual Time");
    default: return {};
  }
}

TTaskColumnAlignment TaskColumnDefaultAlignment(int32_t columnId) {
  if (columnId < 0 || columnId >= TaskColumnIdCount) return taLeft;
  return Alignments[columnId];
}

// Built at the first call and kept until the program ends, so the reference stays valid. For a
// default list, the first three visibility characters belong to tcID, tcDone and tcState.
const std::vector<int32_t>& TTaskColumnList::DefaultOrder() {
  static const std::vector<int32_t> order = {
      tcID,        tcDone,         tcState,        tcName,         tcPriority,         tcEstimatedTime,
      tcActualTime, tcDueDateTime, tcTimeLeft,     tcStatus,       tcComplete,         tcResources,
      tcResourceDepartments, tcCategory, tcHyperlink, tcDateCreated, tcDateOpened, tcDateCompleted,
      tcDateLastModified, tcNote, tcDueDate, tcDaysLeft};
  return order;
}

TTaskColumnList::TTaskColumnList() { ResetDefaults(); }

TTaskColumnList::TTaskColumnList(const TTaskColumnList& other) { *this = other; }

// Copies the entries themselves, so the two lists share none. The copy is complete before it
// replaces the old entries; if an allocation throws, this list is unchanged. Pointers taken
// earlier from this list dangle afterwards, except on self-assignment.
TTaskColumnList& TTaskColumnList::operator=(const TTaskColumnList& other) {
  if (this == &other) return *this;
  std::vector<std::unique_ptr<TTaskColumn>> copy;
  copy.reserve(other.FColumns.size());
  for (const auto& c : other.FColumns) copy.push_back(std::make_unique<TTaskColumn>(*c));
  FColumns = std::move(copy);
  return *this;
}

TTaskColumnList::~TTaskColumnList() = default;

TTaskColumn* TTaskColumnList::AddColumn() {
  FColumns.push_back(std::make_unique<TTaskColumn>());
  return FColumns.back().get();
}

// Later columns move down one index but keep their addresses. A caller deleting several by index
// should go from the highest down.
void TTaskColumnList::DeleteColumn(int index) {
  if (index < 0 || index >= Count()) return;
  FColumns.erase(FColumns.begin() + index);
}

TTaskColumn* TTaskColumnList::GetColumn(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return FColumns[static_cast<size_t>(index)].get();
}

const TTaskColumn* TTaskColumnList::GetColumn(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FColumns[static_cast<size_t>(index)].get();
}

// Destroys the present entries, so column pointers obtained before the call become invalid.
void TTaskColumnList::ResetDefaults() {
  ClearColumns();
  for (int32_t id : DefaultOrder()) {
    TTaskColumn* c = AddColumn();
    c->ColumnId = id;
    c->Caption = TaskColumnCaption(id);
    c->Visible = true;
    c->Alignment = TaskColumnDefaultAlignment(id);
  }
}

void TTaskColumnList::ClearColumns() { FColumns.clear(); }

std::string TTaskColumnList::GetVisibility() const {
  std::string text;
  text.reserve(FColumns.size());
  for (const auto& c : FColumns) text += c->Visible ? '1' : '0';
  return text;
}

// With "101" on the default 22 columns, the first and third become visible, the second hidden, and
// the other 19 keep their state.
void TTaskColumnList::SetVisibility(const std::string& visibility) {
  const size_t n = std::min(visibility.size(), FColumns.size());
  for (size_t i = 0; i < n; ++i) FColumns[i]->Visible = visibility[i] == '1';
}
