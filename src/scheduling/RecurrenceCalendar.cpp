#include "RecurrenceCalendar.h"

#include <cmath>

namespace {
// Moments are day-based doubles: two moments a whole minute apart can differ
// by a hair less than a minute (a third of the minutes of a day, built as
// date + m/1440, do). The rounding noise stays far below this fraction of a
// minute (about 0.6 ms), while moments held to the millisecond never get
// closer to a whole minute than it without being on it.
constexpr double MinuteNoise = 1e-5;
}  // namespace

int CompareByMinute(TDateTime a, TDateTime b) {
  // Whole minutes of the difference, truncated after the rounding noise.
  const double diff = std::fabs(a - b) * MinutesPerDay;
  // Not-a-number differences compare as the same minute.
  if (!(diff + MinuteNoise >= 1.0)) return 0;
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

