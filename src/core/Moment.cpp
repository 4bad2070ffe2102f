/*
 * Converts between calendar dates, clock times and fractional day numbers, and does calendar
 * arithmetic on them. Decoding goes through Split, which rounds to a millisecond before separating
 * day from time, so the date and time parts agree near midnight. The civil-date helpers count from
 * 1970 and EpochOffset moves their result to the 1899 base. Comparisons skip Split and round to
 * whole minutes instead.
 */
#include "Moment.h"

#include <cmath>

namespace {
// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years run from March here, which puts the leap day last; January and February count with the
  // year before.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted first to round down:
  // year -1 falls in era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days before the month, with March as month 0: April gives (153 * 1 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that the last day of a leap year does not spill into
  // the next one.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t EpochOffset = -25569;

// Splits a moment into whole days and milliseconds of the day, rounding to the
// nearest millisecond so that 0.99999999 does not read as 23:59:59.999.
void Split(TDateTime value, int64_t& days, int64_t& ms) {
  // Converting NaN or infinity to an integer is undefined, so these read as midnight of day 0.
  if (!std::isfinite(value)) {
    days = 0;
    ms = 0;
    return;
  }
  const double total = std::round(value * SecondsPerDay * 1000.0);
  const int64_t msTotal = static_cast<int64_t>(total);
  const int64_t perDay = 86400000;
  days = msTotal / perDay;
  ms = msTotal % perDay;
  // The remainder takes the sign of the dividend. For -0.25 the division gives day 0 and -21600000
  // ms, which becomes day -1 at 18:00.
  if (ms < 0) {
    ms += perDay;
    --days;
  }
}
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int64_t DayNumber(int year, int month, int day) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - EpochOffset;
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DayNumber(year, month, day));
}

TDateTime EncodeTime(int hour, int minute, int second, int milliSecond) {
  // The sum is made in whole milliseconds, which a double holds exactly, so only the final
  // division rounds.
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + milliSecond) / (SecondsPerDay * 1000.0);
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int milliSecond) {
  return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, milliSecond);
}

TDateParts DecodeDate(TDateTime value) {
  int64_t days, ms;
  Split(value, days, ms);
  TDateParts parts;
  CivilFromDays(days + EpochOffset, parts.Year, parts.Month, parts.Day);
  return parts;
}

TTimeParts DecodeTime(TDateTime value) {
  int64_t days, ms;
  Split(value, days, ms);
  TTimeParts t;
  t.Hour = static_cast<int>(ms / 3600000);
  t.Minute = static_cast<int>(ms / 60000 % 60);
  t.Second = static_cast<int>(ms / 1000 % 60);
  t.MilliSecond = static_cast<int>(ms % 1000);
  return t;
}

TDateTime DateOf(TDateTime value) {
  int64_t days, ms;
  Split(value, days, ms);
  return static_cast<double>(days);
}

TDateTime TimeOf(TDateTime value) {
  int64_t days, ms;
  Split(value, days, ms);
  return static_cast<double>(ms) / (SecondsPerDay * 1000.0);
}

int IsoDayOfWeek(TDateTime value) {
  int64_t days, ms;
  Split(value, days, ms);
  // Day 0 (1899-12-30) was a Saturday (ISO 6).
  int64_t r = (days + 5) % 7;
  // Days before the epoch can leave a negative remainder: day -6 gives -1, which becomes 6 and so
  // Sunday (7).
  if (r < 0) r += 7;
  return static_cast<int>(r) + 1;
}

int DayOfWeekSundayFirst(TDateTime value) { return IsoDayOfWeek(value) % 7 + 1; }

// For Friday 2021-01-01 the Thursday is 2020-12-31, so the ISO year is 2020; it lies 365 days
// after 1 January, and 365 / 7 + 1 gives week 53.
int IsoWeekOfYear(TDateTime value, int* isoYear) {
  const double date = DateOf(value);
  // The Thursday of this ISO week decides the year.
  const double thursday = date - IsoDayOfWeek(date) + 4;
  const int year = DecodeDate(thursday).Year;
  if (isoYear) *isoYear = year;
  const double firstDay = EncodeDate(year, 1, 1);
  return static_cast<int>((thursday - firstDay) / 7) + 1;
}

int64_t MinuteOf(TDateTime value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int64_t>(std::llround(value * MinutesPerDay));
}

TDateTime FromMinute(int64_t minute) { return static_cast<double>(minute) / MinutesPerDay; }

int CompareMoments(TDateTime a, TDateTime b) {
  const int64_t ma = MinuteOf(a), mb = MinuteOf(b);
  return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

TDateTime IncMinute(TDateTime value, int64_t minutes) { return value + minutes / MinutesPerDay; }

TDateTime IncDay(TDateTime value, int64_t days) { return value + static_cast<double>(days); }

TDateTime IncMonth(TDateTime value, int months) {
  const TDateParts d = DecodeDate(value);
  // Months are counted from year 0 so that year carries fall out of the division. 31 January 2024
  // plus 1 gives 24289, hence February 2024, and the day is cut to 29.
  int64_t total = static_cast<int64_t>(d.Year) * 12 + (d.Month - 1) + months;
  int year = static_cast<int>(total / 12);
  int month = static_cast<int>(total % 12) + 1;
  // A negative total leaves a remainder of zero or below after the + 1: total -1 gives year 0,
  // month 0, corrected to December of year -1.
  if (month <= 0) {
    month += 12;
    --year;
  }
  int day = d.Day;
  const int dim = DaysInMonth(year, month);
  if (day > dim) day = dim;
  return EncodeDate(year, month, day) + TimeOf(value);
}

TDateTime IncYear(TDateTime value, int years) { return IncMonth(value, years * 12); }
