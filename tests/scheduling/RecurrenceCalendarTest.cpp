#include <gtest/gtest.h>

#include <cmath>

#include "RecurrenceCalendar.h"
#include "RuleTestHelpers.h"

TEST(CompareByMinute, WholeMinutesOfTheDifference) {
  const TDateTime base = At(2026, 3, 14, 10, 0, 0);
  EXPECT_EQ(CompareByMinute(base + 59.0 / SecondsPerDay, base), 0);
  EXPECT_EQ(CompareByMinute(base, base + 59.0 / SecondsPerDay), 0);
  EXPECT_EQ(CompareByMinute(base + 61.0 / SecondsPerDay, base), 1);
  EXPECT_EQ(CompareByMinute(base, base + 61.0 / SecondsPerDay), -1);
  EXPECT_EQ(CompareByMinute(base + OneMinute, base), 1);
  // Minutes are counted from the difference, not from the clock: 10:00:50
  // and 10:01:10 are in different clock minutes but the same minute here.
  EXPECT_EQ(CompareByMinute(At(2026, 3, 14, 10, 1, 10), At(2026, 3, 14, 10, 0, 50)), 0);
  EXPECT_EQ(CompareByMinute(base, base), 0);
}

TEST(CompareByMinute, NotANumberIsTheSameMinute) {
  EXPECT_EQ(CompareByMinute(std::nan(""), 1.0), 0);
  EXPECT_EQ(CompareByMinute(1.0, std::nan("")), 0);
}

namespace {
// WeekOfMonth exactly as the loop describes it: the first Monday after the
// 1st, then a week more for every Monday up to the day.
int WeekOfMonthByLoop(TDateTime x) {
  const TDateParts d = DecodeDate(x);
  const TDateTime day = EncodeDate(d.Year, d.Month, d.Day);
  const TDateTime first = EncodeDate(d.Year, d.Month, 1);
  TDateTime monday = first + (8 - IsoDayOfWeek(first));
  int w = 1;
  while (monday <= day) {
    ++w;
    monday += 7;
  }
  return w;
}
}  // namespace

TEST(WeekOfMonth, MonthStartingOnMonday) {
  // June 2026 begins on a Monday.
  ASSERT_EQ(IsoDayOfWeek(At(2026, 6, 1)), 1);
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(WeekOfMonth(At(2026, 6, d, 15)), 1) << d;
  EXPECT_EQ(WeekOfMonth(At(2026, 6, 8)), 2);
  EXPECT_EQ(WeekOfMonth(At(2026, 6, 30)), 5);
  EXPECT_EQ(WeeksInMonth(At(2026, 6, 12)), 5);
  // February 2021 begins on a Monday and has exactly four weeks.
  EXPECT_EQ(WeeksInMonth(At(2021, 2, 1)), 4);
}

TEST(WeekOfMonth, MonthStartingOnSunday) {
  // March 2026 begins on a Sunday: the 1st alone is week 1 and 31 days reach week 6.
  ASSERT_EQ(IsoDayOfWeek(At(2026, 3, 1)), 7);
  EXPECT_EQ(WeekOfMonth(At(2026, 3, 1, 23, 59)), 1);
  EXPECT_EQ(WeekOfMonth(At(2026, 3, 2)), 2);
  EXPECT_EQ(WeekOfMonth(At(2026, 3, 8)), 2);
  EXPECT_EQ(WeekOfMonth(At(2026, 3, 9)), 3);
  EXPECT_EQ(WeekOfMonth(At(2026, 3, 30)), 6);
  EXPECT_EQ(WeeksInMonth(At(2026, 3, 1)), 6);
  // February 2026 also begins on a Sunday; 28 days give five weeks.
  EXPECT_EQ(WeeksInMonth(At(2026, 2, 14)), 5);
}

TEST(WeekOfMonth, AgreesWithTheMondayLoopOverThirtyYears) {
  for (TDateTime x = At(2000, 1, 1); x < At(2030, 1, 1); x += 1.0) {
    ASSERT_EQ(WeekOfMonth(x), WeekOfMonthByLoop(x)) << Show(x);
  }
}

TEST(RuleMoments, ClampKeepsSearchesInTheCalendar) {
  EXPECT_EQ(ClampRuleMoment(std::nan("")), 0.0);
  EXPECT_EQ(ClampRuleMoment(1e300), MaxRuleMoment);
  EXPECT_EQ(ClampRuleMoment(-1e300), MinRuleMoment);
  EXPECT_EQ(ClampRuleMoment(45000.5), 45000.5);
  EXPECT_EQ(DecodeDate(MaxRuleMoment).Year, 10000);
  EXPECT_EQ(DecodeDate(MinRuleMoment).Year, 1);
}

// Moments one minute apart must compare as one minute apart. A plain
// truncation of the floating-point difference turns about a third of these
// into "the same minute" (a series would then skip an occurrence or a due date
// its first one).
TEST(CompareByMinute, OneMinuteApartIsNeverTheSameMinute) {
  int sameMinute = 0;
  for (int year : {1950, 2026, 2100})
    for (int day = 0; day < 10; ++day)
      for (int minute = 0; minute < 1440; ++minute) {
        const TDateTime date = EncodeDate(year, 1, 1) + day;
        const TDateTime t = date + minute / MinutesPerDay;
        const TDateTime next = date + (minute + 1) / MinutesPerDay;
        if (CompareByMinute(next, t) != 1 || CompareByMinute(t, next) != -1) ++sameMinute;
        if (CompareByMinute(t - OneMinute, t) != -1) ++sameMinute;
      }
  EXPECT_EQ(sameMinute, 0);
}
