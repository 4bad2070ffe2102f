#include "RecurrenceCalendar.h"

#include <cmath>

int CompareByMinute(TDateTime a, TDateTime b) {
  // Whole minutes of the difference, truncated: two moments a minute apart
  // whose difference rounds to just under one minute are the same minute.
  const double diff = std::fabs(a - b) * MinutesPerDay;
  // Not-a-number differences compare as the same minute.
  if (!(diff >= 1.0)) return 0;
  return a > b ? 1 : -1;
}

int WeekOfMonth(TDateTime value) {
  const TDateParts d = DecodeDate(value);
  const int dayOfFirst = IsoDayOfWeek(EncodeDate(d.Year, d.Month, 1));
  return WeekOfMonthOf(d.Day, dayOfFirst);
}

int WeeksInMonth(TDateTime value) {
  const TDateParts d = DecodeDate(value);
  const int dayOfFirst = IsoDayOfWeek(EncodeDate(d.Year, d.Month, 1));
  return WeekOfMonthOf(DaysInMonth(d.Year, d.Month), dayOfFirst);
}

