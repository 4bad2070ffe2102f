/*
 * Maps task column identifiers to captions and alignments through one fixed table, and implements
 * the ordered list that holds the columns themselves. A new list fills itself by walking the
 * default order and looking up each identifier in that table. The visibility text carries no
 * identifiers, only positions, so it fits a list only while the columns keep the order they had
 * when it was made.
 */
#include "TaskColumns.h"

#include <algorithm>

namespace {
// A row's position in the table is its identifier, so the blank rows 7 to 10 must stay: dropping
// one would shift the captions and alignments of all later identifiers.
struct TColumnInfo {
  const char* Caption;
  TTaskColumnAlignment Alignment;
};

// Indexed by identifier 0..25.
const TColumnInfo Columns[TaskColumnIdCount] = {
    {"ID", taCenter},                    // 0
    {"Name", taLeft},                    // 1
    {"Note", taLeft},                    // 2
    {"Priority", taCenter},              // 3
    {"Due Date&Time", taCenter},         // 4
    {"Done", taCenter},                  // 5
    {"Category", taLeft},                // 6
    {"", taLeft},                        // 7  grid only
    {"", taLeft},                        // 8  grid only
    {"", taLeft},                        // 9  grid only
    {"", taLeft},                        // 10 not used
    {"Complete", taRight},               // 11
    {"Time Left", taRight},              // 12
    {"Status", taCenter},                // 13
    {"Hyperlink", taLeft},               // 14
    {"Date Created", taCenter},          // 15
    {"Date Opened", taCenter},           // 16
    {"Date Completed", taCenter},        // 17
    {"Date Last Modified", taCenter},    // 18
    {"Resource(s)", taLeft},             // 19
    {"Resource Department(s)", taLeft},  // 20
    {"State", taCenter},                 // 21
    {"Due Date", taCenter},              // 22
    {"Days Left", taRight},              // 23
    {"Estimated Time", taCenter},        // 24
    {"Actual Time", taCenter},           // 25
};
}  // namespace

std::string TaskColumnCaption(int32_t columnId) {
  if (columnId < 0 || columnId >= TaskColumnIdCount) return {};
  return Columns[columnId].Caption;
}

TTaskColumnAlignment TaskColumnDefaultAlignment(int32_t columnId) {
  if (columnId < 0 || columnId >= TaskColumnIdCount) return taLeft;
  return Columns[columnId].Alignment;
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
