#pragma once
// Calendar helpers of the recurrence rules. The general ones (ISO day of the
// week and week of the year, days in a month, date parts) live in Moment.h.
#include <cmath>
#include <cstdint>

#include "Moment.h"

// -1, 0 or 1 comparing two moments by whole minutes of their difference: two
// moments less than a minute apart are the same minute. Differences a hair
// below a whole minute, which are only rounding noise of the day-based
// doubles, count as that whole minute.
int CompareByMinute(TDateTime a, TDateTime b);

inline bool IsLaterByMinute(TDateTime a, TDateTime b) { return CompareByMinute(a, b) > 0; }
inline bool IsEarlierByMinute(TDateTime a, TDateTime b) { return CompareByMinute(a, b) < 0; }

// Week of the month, Monday to Sunday weeks: week 1 runs from the 1st to the
// first Sunday, so a month has 4 to 6 weeks.
int WeekOfMonth(TDateTime value);
// The same from the day of the month and the ISO day of the week of the 1st.
constexpr int WeekOfMonthOf(int dayOfMonth, int isoDayOfFirst) {
  return 1 + (dayOfMonth + isoDayOfFirst - 2) / 7;
}
// WeekOfMonth of the last day of the value's month.
int WeeksInMonth(TDateTime value);

// The span of moments the rules compute in: 1 January 0001 up to (not
// including) 1 January 10000. Searches stop once they pass the upper bound, and
// values read from a file are brought into the span before they are used.
inline constexpr TDateTime MinRuleMoment = -693593.0;
inline constexpr TDateTime MaxRuleMoment = 2958466.0;
// Not-a-number becomes 0; anything else is clamped to the span.
inline TDateTime ClampRuleMoment(TDateTime value) {
  if (std::isnan(value)) return 0.0;
  if (value < MinRuleMoment) return MinRuleMoment;
  if (value > MaxRuleMoment) return MaxRuleMoment;
  return value;
}
