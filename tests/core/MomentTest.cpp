/*
 * Pins the day-number arithmetic of Moment.h, where the whole part of a value counts days from 30
 * December 1899 and the fraction is the time of day, with cases at year ends, short months and
 * rounding limits.
 */
#include <gtest/gtest.h>

#include "Moment.h"

TEST(Moment, EpochAndKnownDays) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  const TDateParts d = DecodeDate(45000.75);
  EXPECT_EQ(d.Year, 2023);
  EXPECT_EQ(d.Month, 3);
  EXPECT_EQ(d.Day, 15);
  // The fraction 0.75 of a day is 0.75 * 24 = 18 hours.
  EXPECT_EQ(DecodeTime(45000.75).Hour, 18);
}

TEST(Moment, TimeRoundsToMillisecondsNotDown) {
  // The added 1e-10 day is about 9 microseconds, so rounding must stay at .999 and not carry into
  // the next day.
  const TDateTime t = EncodeDateTime(2024, 2, 29, 23, 59, 59, 999) + 1e-10;
  const TTimeParts p = DecodeTime(t);
  EXPECT_EQ(p.Hour, 23);
  EXPECT_EQ(p.Second, 59);
  EXPECT_EQ(DecodeDate(EncodeDate(2024, 3, 1) - 1e-12).Day, 1);
}

TEST(Moment, IsoWeekAcrossYearEnds) {
  struct Case { int y, m, d, week, isoYear; };
  const Case cases[] = {
      {2020, 12, 31, 53, 2020}, {2021, 1, 3, 53, 2020}, {2021, 1, 4, 1, 2021},
      {2024, 12, 30, 1, 2025},  {2026, 1, 1, 1, 2026},  {2027, 1, 1, 53, 2026},
  };
  for (const auto& c : cases) {
    int year = 0;
    EXPECT_EQ(IsoWeekOfYear(EncodeDate(c.y, c.m, c.d), &year), c.week) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(year, c.isoYear);
  }
  EXPECT_EQ(IsoDayOfWeek(EncodeDate(2026, 12, 15)), 2);  // a Tuesday
  EXPECT_EQ(DayOfWeekSundayFirst(EncodeDate(2026, 12, 13)), 1);
}

TEST(Moment, MinuteComparisonAndMonthArithmetic) {
  const TDateTime a = EncodeDateTime(2025, 5, 1, 10, 0, 0);
  // Both moments lie in the minute 10:00, yet 40 seconds already count as later, so the seconds
  // are not simply cut off.
  EXPECT_EQ(CompareMoments(a, a + 20.0 / SecondsPerDay), 0);
  EXPECT_EQ(CompareMoments(a, a + 40.0 / SecondsPerDay), -1);
  EXPECT_EQ(DecodeDate(IncMonth(EncodeDate(2025, 1, 31), 1)).Day, 28);
  EXPECT_EQ(DecodeDate(IncYear(EncodeDate(2024, 2, 29), 1)).Day, 28);
  EXPECT_EQ(DecodeDate(IncMonth(EncodeDate(2025, 1, 15), -1)).Year, 2024);
}
