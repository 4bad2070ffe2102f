#pragma once
// Moments: day numbers since 30 December 1899, the fraction being the time of
// day. Durations use the same unit (1 = one day, 1/1440 = one minute).
#include <cstdint>

using TDateTime = double;

inline constexpr double MinutesPerDay = 1440.0;
inline constexpr double SecondsPerDay = 86400.0;
inline constexpr double OneMinute = 1.0 / 1440.0;

struct TDateParts {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
};

struct TTimeParts {
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int MilliSecond = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
int DaysInYear(int year);
bool IsValidDate(int year, int month, int day);

// Whole day number of a calendar date (no range check beyond the arithmetic).
int64_t DayNumber(int year, int month, int day);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second = 0, int milliSecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second = 0,
                         int milliSecond = 0);
TDateParts DecodeDate(TDateTime value);
TTimeParts DecodeTime(TDateTime value);

// The date part (midnight of that day) and the time part of a moment.
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

// ISO day of the week: 1 = Monday … 7 = Sunday.
int IsoDayOfWeek(TDateTime value);
// Day of the week counted from Sunday: 1 = Sunday … 7 = Saturday.
int DayOfWeekSundayFirst(TDateTime value);
// ISO 8601 week of the year (1..53) and the ISO year the week belongs to.
int IsoWeekOfYear(TDateTime value, int* isoYear = nullptr);

// Whole minutes since the epoch, rounded to the nearest minute; the unit the
// scheduling rules compare moments in.
int64_t MinuteOf(TDateTime value);
TDateTime FromMinute(int64_t minute);
// -1, 0 or 1 comparing two moments at whole-minute granularity.
int CompareMoments(TDateTime a, TDateTime b);

TDateTime IncMinute(TDateTime value, int64_t minutes);
TDateTime IncDay(TDateTime value, int64_t days);
// Adds months keeping the day, clamped to the last day of the target month.
TDateTime IncMonth(TDateTime value, int months);
TDateTime IncYear(TDateTime value, int years);
