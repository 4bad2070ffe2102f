#pragma once
// Days of the month picked by a monthly RRULE (BYDAY with or without a
// position, BYMONTHDAY) and by the week-of-month mode of the weekly rule
// (chosen days of the week in chosen Monday-to-Sunday rows of the month).
// Both depend only on the shape of the month: the day of the week of its 1st
// and its length. There are 28 shapes, so two patterns that pick the same
// days in every shape pick the same days in every month of every year.
#include <utility>
#include <vector>

#include "RecurrenceSets.h"

struct TMonthDayPattern {
  // (position, ISO day): position 0 for every such day of the month, n for
  // the n-th, -n for the n-th from the end.
  std::vector<std::pair<int, int>> ByDay;
  // Days of the month, negative ones counted from its end.
  std::vector<int> ByMonthDay;
};

namespace IcsMonthShapes {
// True when the pattern picks, in every month, the days of the week `days`
// that lie in the rows `weeks` (5 = the fifth row or the month's last).
bool SameDays(const TMonthDayPattern& pattern, TDaySet days, TWeekOfMonthSet weeks);
// The rows that, with the days of the week the pattern names, pick the same
// days as the pattern in every month; false when no set of rows does.
bool FindWeeks(const TMonthDayPattern& pattern, TDaySet& days, TWeekOfMonthSet& weeks);
// A pattern that picks the same days as the rows `weeks` of the days `days`:
// positioned days ("2SU") where they say it, else the days of the week with
// the days of the month each row can hold. False when neither does.
bool PatternOf(TDaySet days, TWeekOfMonthSet weeks, TMonthDayPattern& pattern);
}  // namespace IcsMonthShapes
