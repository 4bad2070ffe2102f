/*
 * Turns a filter into a set of upper-case category identifiers, a done kind and one half-open
 * range of due dates, then tests tasks against them. Init does the conversion once through
 * PeriodOf, so Passes only compares values, and later filter changes or a new day need a new
 * matcher. Dates are day numbers with the time as the fraction, which is why adding 1 moves to the
 * next day.
 */
#include "TTMFilterMatcher.h"

#include <cmath>
#include <limits>

#include "Clock.h"
#include "FormatSettings.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMTask.h"
#include "TMTextCompare.h"

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A period of whole days: from the start of `From` up to, not including, the
// start of `To`. A due date passes when From <= due < To, so the last second of
// the last day (and any fraction of it) still belongs to the period.
struct TPeriod {
  double From;
  double To;
};

TDateTime WeekStart(TDateTime today, int firstDayOfWeek) {
  // An out-of-range setting falls back to 7, Sunday in ISO numbering.
  if (firstDayOfWeek < 1 || firstDayOfWeek > 7) firstDayOfWeek = 7;
  // Adding 7 keeps the remainder from going negative. On a Wednesday (3) with weeks starting on
  // Sunday (7), (3 - 7 + 7) % 7 = 3 days back; with Monday (1) it is 2.
  const int offset = (IsoDayOfWeek(today) - firstDayOfWeek + 7) % 7;
  return today - offset;
}

TDateTime MonthStart(TDateTime today, int monthDelta) {
  const TDateParts d = DecodeDate(today);
  // Goes to the first of the month before shifting, so a day such as the 31st cannot be clipped in
  // a shorter month.
  return IncMonth(EncodeDate(d.Year, d.Month, 1), monthDelta);
}

TDateTime YearStart(TDateTime today, int yearDelta) {
  const TDateParts d = DecodeDate(today);
  return EncodeDate(d.Year + yearDelta, 1, 1);
}

// False for a kind that has no rule.
bool PeriodOf(uint8_t kind, TDateTime filterDate, TDateTime today, int firstDayOfWeek, TPeriod& period) {
  const TDateTime day = std::trunc(filterDate);
  // The relative kinds build on this day and ignore the filter date.
  const TDateTime now = DateOf(today);
  switch (kind) {
    // With filter date 45000 the end is 45001, so a task due at 45000.9 still passes.
    case DueDateAtMost: period = {-kInfinity, day + 1}; return true;
    case DueDateEquals: period = {day, day + 1}; return true;
    case DueDateAtLeast: period = {day, kInfinity}; return true;
    case DueDateYesterday: period = {now - 1, now}; return true;
    case DueDateToday: period = {now, now + 1}; return true;
    case DueDateTomorrow: period = {now + 1, now + 2}; return true;
    case DueDateLastWeek:
    case DueDateThisWeek:
    case DueDateNextWeek: {
      const int delta = kind == DueDateLastWeek ? -1 : kind == DueDateThisWeek ? 0 : 1;
      const TDateTime start = WeekStart(now, firstDayOfWeek) + 7 * delta;
      period = {start, start + 7};
      return true;
    }
    case DueDateLastMonth:
    case DueDateThisMonth:
    case DueDateNextMonth: {
      const int delta = kind == DueDateLastMonth ? -1 : kind == DueDateThisMonth ? 0 : 1;
      // The end is the start of the following month, so month lengths need no handling; in
      // December it is January 1 of the next year.
      period = {MonthStart(now, delta), MonthStart(now, delta + 1)};
      return true;
    }
    case DueDateLastYear:
    case DueDateThisYear:
    case DueDateNextYear: {
      const int delta = kind == DueDateLastYear ? -1 : kind == DueDateThisYear ? 0 : 1;
      period = {YearStart(now, delta), YearStart(now, delta + 1)};
      return true;
    }
    default: return false;
  }
}
}  // namespace

TTMFilterMatcher::TTMFilterMatcher(const ITMFilter& filter, const ITMCategoryManager* categories) {
  Init(filter, categories, Clock::Today(), Format::Settings().FirstDayOfWeek);
}

TTMFilterMatcher::TTMFilterMatcher(const ITMFilter& filter, const ITMCategoryManager* categories, TDateTime today,
                                   int firstDayOfWeek) {
  Init(filter, categories, today, firstDayOfWeek);
}

void TTMFilterMatcher::Init(const ITMFilter& filter, const ITMCategoryManager* categories, TDateTime today,
                            int firstDayOfWeek) {
  // Only the listed identifiers that name a category take part.
  const int count = filter.GetCategoryCount();
  for (int i = 0; i < count; ++i) {
    const std::string identifier = filter.GetCategory(i);
    // Unknown identifiers are dropped. If none is left, the set is empty and Passes applies no
    // category test, instead of hiding every task.
    if (categories && categories->FindByIdentifier(identifier)) FCategories.insert(TMText::UpperCase(identifier));
  }
  FDone = filter.GetDoneFilter();
  const uint8_t kind = filter.GetDueDateFilter();
  const TDateTime filterDate = filter.GetFilterDate();
  TPeriod period{0, 0};
  // A kind without a rule leaves the criterion inactive. The zero period is then stored, but
  // Passes does not look at it.
  FDueActive = DueDateCriterionActive(kind, filterDate) && PeriodOf(kind, filterDate, today, firstDayOfWeek, period);
  FDueFrom = period.From;
  FDueTo = period.To;
}

bool TTMFilterMatcher::DueDateCriterionActive(uint8_t kind, TDateTime filterDate) {
  // Kinds up to DueDateAtLeast need a filter date, and 0 means none is set; the kinds above it are
  // relative to today and apply without one. New kinds must keep to this numbering.
  return filterDate > 0 || kind > DueDateAtLeast;
}

bool TTMFilterMatcher::DueDatePasses(uint8_t kind, TDateTime filterDate, TDateTime dueDate, TDateTime today,
                                     int firstDayOfWeek) {
  TPeriod period{0, 0};
  // A kind without a rule restricts nothing, in line with Init.
  if (!PeriodOf(kind, filterDate, today, firstDayOfWeek, period)) return true;
  return dueDate >= period.From && dueDate < period.To;
}

bool TTMFilterMatcher::Passes(const ITMTask& task) const {
  if (!FCategories.empty()) {
    const ITMCategory* category = task.GetCategory();
    if (!category || !FCategories.count(TMText::UpperCase(category->GetIdentifier()))) return false;
  }
  // Any other done kind lets both finished and unfinished tasks through.
  if (FDone == DoneFilterDone && !task.GetCompleted()) return false;
  if (FDone == DoneFilterUndone && task.GetCompleted()) return false;
  if (FDueActive) {
    // A task without a due date fails every due-date criterion.
    if (!task.GetHasDueDate()) return false;
    const TDateTime due = task.GetDueDate();
    if (!(due >= FDueFrom && due < FDueTo)) return false;
  }
  return true;
}

bool TaskPassesFilter(const ITMFilter& filter, const ITMCategoryManager* categories, const ITMTask& task) {
  // Builds a new matcher on each call; for a whole list, one shared matcher avoids that and judges
  // every task by the same day.
  return TTMFilterMatcher(filter, categories).Passes(task);
}
