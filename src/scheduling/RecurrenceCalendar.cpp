#include "RecurrenceCalendar.h"

#include <cmath>

namespace {
// Rounding noise of day-based doubles stays far below this fraction of a
// minute (about 0.6 ms), while moments held to the millisecond never get
// closer to a whole minute than it without being on it.
constexpr double MinuteNoise = 1e-5;
}  // namespace

int CompareByMinute(TDateTime a, TDateTime b) {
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

