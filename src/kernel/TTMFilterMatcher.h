#pragma once
// Decides whether a task passes a filter's whole state: the categories that
// still exist (OR over the list), the done filter and the due-date kind, all
// combined with AND. The periods of the relative kinds are taken from the day
// given at construction (normally Clock::Today()); weeks begin on the first day
// of the week of the format settings.
#include <string>
#include <unordered_set>

#include "ITMFilter.h"
#include "Moment.h"

class ITMCategoryManager;
class ITMTask;

class TTMFilterMatcher {
 public:
  // Takes a snapshot of the filter's state; `categories` resolves the listed
  // identifiers (none: every listed identifier counts as unknown).
  TTMFilterMatcher(const ITMFilter& filter, const ITMCategoryManager* categories);
  TTMFilterMatcher(const ITMFilter& filter, const ITMCategoryManager* categories, TDateTime today,
                   int firstDayOfWeek);

  bool Passes(const ITMTask& task) const;

  // Whether the state filters by category / by due date at all.
  bool HasCategoryCriterion() const { return !FCategories.empty(); }
  bool HasDueDateCriterion() const { return FDueActive; }

  // The due-date rule alone for a task that has a due date.
  static bool DueDatePasses(uint8_t kind, TDateTime filterDate, TDateTime dueDate, TDateTime today,
                            int firstDayOfWeek);
  // Whether a state with this kind and filter date has a due-date criterion.
  static bool DueDateCriterionActive(uint8_t kind, TDateTime filterDate);

 private:
  void Init(const ITMFilter& filter, const ITMCategoryManager* categories, TDateTime today, int firstDayOfWeek);

  std::unordered_set<std::string> FCategories;  // upper-case identifiers that name a category
  uint8_t FDone = 0;
  bool FDueActive = false;
  // Due dates pass from the start of FDueFrom up to, not including, FDueTo.
  TDateTime FDueFrom = 0;
  TDateTime FDueTo = 0;
};

// One task against the filter, today and the locale's first day of the week.
bool TaskPassesFilter(const ITMFilter& filter, const ITMCategoryManager* categories, const ITMTask& task);
