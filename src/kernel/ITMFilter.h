#pragma once
// Which tasks the task list shows: categories, done filter and due-date filter.
// Operations are listed in their fixed order.
#include <cstdint>
#include <string>
#include <vector>

#include "Moment.h"
#include "TMListeners.h"

// Done filter values.
enum : uint8_t { DoneFilterAll = 0, DoneFilterDone = 1, DoneFilterUndone = 2 };

// Due-date filter kinds.
enum : uint8_t {
  DueDateAtMost = 0,
  DueDateEquals = 1,
  DueDateAtLeast = 2,
  DueDateYesterday = 3,
  DueDateToday = 4,
  DueDateTomorrow = 5,
  DueDateLastWeek = 6,
  DueDateLastMonth = 7,
  DueDateLastYear = 8,
  DueDateThisWeek = 9,
  DueDateThisMonth = 10,
  DueDateThisYear = 11,
  DueDateNextWeek = 12,
  DueDateNextMonth = 13,
  DueDateNextYear = 14,
  DueDateKindCount = 15
};

class ITMFilter {
 public:
  virtual ~ITMFilter() = default;

  virtual void SetDoneFilter(uint8_t kind) = 0;
  // Keeps the whole days of `date`.
  virtual void SetFilterDate(TDateTime date) = 0;
  virtual void SetDueDateFilter(uint8_t kind) = 0;
  // A bad index raises EPlenvarError.
  virtual std::string GetCategory(int index) const = 0;
  virtual int GetCategoryCount() const = 0;
  virtual uint8_t GetDoneFilter() const = 0;
  virtual TDateTime GetFilterDate() const = 0;
  virtual uint8_t GetDueDateFilter() const = 0;
  virtual void AddListener(IFilterEventListener* listener) = 0;
  virtual void RemoveListener(IFilterEventListener* listener) = 0;
  virtual void Reset() = 0;
  virtual void ClearCategories() = 0;
  virtual void AddCategory(const std::string& identifier) = 0;
  virtual void AddCategories(const std::vector<std::string>& identifiers) = 0;
  virtual void RemoveCategories(const std::vector<std::string>& identifiers) = 0;
  virtual void RemoveCategoryAt(int index) = 0;
  virtual bool HasCategory(const std::string& identifier) const = 0;
  // Position in the list without regard to case, or -1.
  virtual int IndexOfCategory(const std::string& identifier) const = 0;
};
