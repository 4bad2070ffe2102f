/*
 * Holds the filter's categories, done kind, date and due-date kind, and tells listeners when they
 * change. Single setters skip values that are already set, while Reset and the list operations
 * raise FSuppress, reuse the single-item methods and then send one notification. SetState bypasses
 * all of this and stays silent.
 */
#include "TTMFilter.h"

#include <cmath>

#include "Errors.h"
#include "TMTextCompare.h"

namespace {
// Holds notifications back for the lifetime of a scope.
class TSuppress {
 public:
  // A count rather than a flag, so scopes can nest and only the end of the outermost lets
  // notifications through.
  explicit TSuppress(int& count) : FCount(count) { ++FCount; }
  ~TSuppress() { --FCount; }

 private:
  int& FCount;
};

// Drops the time of day: 45000.75 becomes 45000, so setting another time on the same day is no
// change.
TDateTime WholeDays(TDateTime date) { return std::trunc(date); }
}  // namespace

void TTMFilter::Notify() {
  if (FSuppress > 0) return;
  FListeners.Notify([](IFilterEventListener& l) { l.OnFilterChanged(); });
}

void TTMFilter::SetDoneFilter(uint8_t kind) {
  if (kind == FDoneFilter) return;
  FDoneFilter = kind;
  Notify();
}

void TTMFilter::SetFilterDate(TDateTime date) {
  const TDateTime day = WholeDays(date);
  if (day == FFilterDate) return;
  FFilterDate = day;
  Notify();
}

void TTMFilter::SetDueDateFilter(uint8_t kind) {
  if (kind == FDueDateFilter) return;
  FDueDateFilter = kind;
  Notify();
}

std::string TTMFilter::GetCategory(int index) const {
  if (index < 0 || index >= GetCategoryCount())
    throw EPlenvarError("List index out of bounds (" + std::to_string(index) + ")");
  return FCategories[static_cast<size_t>(index)];
}

void TTMFilter::Reset() {
  {
    // One notification for the whole reset.
    TSuppress suppress(FSuppress);
    ClearCategories();
    FDoneFilter = 0;
    FFilterDate = 0;
    FDueDateFilter = 0;
  }
  // Sent even when the filter was already at its defaults.
  Notify();
}

void TTMFilter::ClearCategories() {
  if (FCategories.empty()) return;
  FCategories.clear();
  Notify();
}

void TTMFilter::AddCategory(const std::string& identifier) {
  if (IndexOfCategory(identifier) >= 0) return;
  FCategories.push_back(identifier);
  Notify();
}

void TTMFilter::AddCategories(const std::vector<std::string>& identifiers) {
  {
    // Adding "a", "A" and "b" to an empty list stores "a" and "b" and notifies once, after the
    // scope.
    TSuppress suppress(FSuppress);
    for (const std::string& identifier : identifiers) AddCategory(identifier);
  }
  Notify();
}

void TTMFilter::RemoveCategories(const std::vector<std::string>& identifiers) {
  {
    TSuppress suppress(FSuppress);
    // The index is looked up afresh for each identifier because every erase shifts the later ones.
    // An unknown identifier gives -1, which RemoveCategoryAt ignores.
    for (const std::string& identifier : identifiers) RemoveCategoryAt(IndexOfCategory(identifier));
  }
  Notify();
}

void TTMFilter::RemoveCategoryAt(int index) {
  if (index < 0 || index >= GetCategoryCount()) return;
  FCategories.erase(FCategories.begin() + index);
  Notify();
}

bool TTMFilter::HasCategory(const std::string& identifier) const { return IndexOfCategory(identifier) >= 0; }

int TTMFilter::IndexOfCategory(const std::string& identifier) const {
  // Compares without regard to case, which is what keeps "Abc" and "ABC" from both being listed.
  for (size_t i = 0; i < FCategories.size(); ++i)
    if (TMText::SameText(FCategories[i], identifier)) return static_cast<int>(i);
  return -1;
}

void TTMFilter::SetState(const std::vector<std::string>& categories, uint8_t doneFilter, TDateTime filterDate,
                         uint8_t dueDateFilter) {
  FCategories.clear();
  for (const std::string& identifier : categories)
    if (IndexOfCategory(identifier) < 0) FCategories.push_back(identifier);
  FDoneFilter = doneFilter;
  FFilterDate = WholeDays(filterDate);
  FDueDateFilter = dueDateFilter;
}
