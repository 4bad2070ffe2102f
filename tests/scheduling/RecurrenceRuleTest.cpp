/*
 * Checks how recurrence rules choose their next occurrence, their finish date and whether they
 * occur at all, against moments written out by hand. The builder functions give a rule its start
 * and kind-specific settings, and the two ending wrappers take that rule over and add a repeat
 * count or an end date. Most moments are compared by the minute, because times of day are
 * floating-point fractions of a day. An answer that is not later than the moment asked about means
 * there is no further occurrence, and many expectations rest on that convention.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "ITMRecurrenceRuleFactory.h"
#include "PinnedClock.h"
#include "RecurrenceCalendar.h"
#include "RuleTestHelpers.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleOnce.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
// Bit n stands for ISO day n, with Monday as 1, so bit 0 stays unused and days combine with |.
constexpr TDaySet Mon = 1 << 1, Tue = 1 << 2, Wed = 1 << 3, Thu = 1 << 4, Fri = 1 << 5;
// Bit 5 selects the fifth week and also the last week of a month with four or six weeks.
constexpr TWeekOfMonthSet LastWeek = 1 << 5;
constexpr TMonthSet June = 1 << 6;

// Sets both dates explicitly because a new rule takes them from the clock. The end kind stays at
// its default of no end, so the end date has no effect until EndingOn changes the kind.
template <class T>
std::unique_ptr<T> Rule(TDateTime start) {
  auto rule = std::make_unique<T>();
  rule->SetStartDate(start);
  rule->SetEndDate(start);
  return rule;
}

// The interval is the sum of both parts, so 1 and 30 mean 90 minutes.
std::unique_ptr<TTMRecurrenceRuleHourly> Hourly(TDateTime start, int hours, int minutes) {
  auto r = Rule<TTMRecurrenceRuleHourly>(start);
  r->SetHours(hours);
  r->SetMinutes(minutes);
  return r;
}
std::unique_ptr<TTMRecurrenceRuleDaily> Daily(TDateTime start, int every) {
  auto r = Rule<TTMRecurrenceRuleDaily>(start);
  r->SetEveryDays(every);
  return r;
}
// Mode 0 counts weeks with every, 1 takes even ISO weeks, 2 takes odd ones, 3 selects by month and
// week of the month, and other values test the days alone. The every argument matters in mode 0
// only.
std::unique_ptr<TTMRecurrenceRuleWeekly> Weekly(TDateTime start, TDaySet days, uint8_t mode = 0,
                                                int every = 1) {
  auto r = Rule<TTMRecurrenceRuleWeekly>(start);
  r->SetDaysOfWeek(days);
  r->SetWeekMode(mode);
  r->SetEveryWeeks(every);
  return r;
}
// A day past the end of a month falls on that month's last day, so 31 gives 28 February in 2026.
std::unique_ptr<TTMRecurrenceRuleMonthly> Monthly(TDateTime start, int day, TMonthSet months = AllMonths) {
  auto r = Rule<TTMRecurrenceRuleMonthly>(start);
  r->SetDayOfMonth(day);
  r->SetMonths(months);
  return r;
}
std::unique_ptr<TTMRecurrenceRuleAnnually> Annually(TDateTime start, int every = 1) {
  auto r = Rule<TTMRecurrenceRuleAnnually>(start);
  r->SetEveryYears(every);
  return r;
}
// Takes ownership of the rule and hands it back, so that builders nest in one expression. The
// count includes the first occurrence.
template <class T>
std::unique_ptr<T> EndingAfter(std::unique_ptr<T> rule, int count) {
  rule->SetEndKind(RecurrenceEnd::AfterRepeats);
  rule->SetRepeatCount(count);
  return rule;
}
// Replaces the end date that Rule set equal to the start. The end is a moment, so a date without a
// time means midnight at the beginning of that day.
template <class T>
std::unique_ptr<T> EndingOn(std::unique_ptr<T> rule, TDateTime end) {
  rule->SetEndKind(RecurrenceEnd::OnDate);
  rule->SetEndDate(end);
  return rule;
}

// Holds a maker rather than a rule, so that a case builds its rule inside the loop, under the
// trace that carries its name.
struct TNextCase {
  const char* Name;
  std::function<std::unique_ptr<ITMRecurrenceRule>()> Make;
  TDateTime After;
  TDateTime Expected;
};
}  // namespace

TEST(RecurrenceRule, NewRulesTakeTheDefaults) {
  const TDateTime now = At(2026, 12, 15, 4, 30, 12);
  // The clock has to be pinned before the first rule is made, because a new rule takes both its
  // dates from it and they are compared exactly.
  TPinnedClock clock(now);
  for (int kind = 0; kind < RecurrenceKind::Count; ++kind) {
    auto rule = RecurrenceRuleFactory().CreateRule(kind);
    ASSERT_TRUE(rule) << kind;
    EXPECT_EQ(rule->GetKind(), kind);
    EXPECT_EQ(rule->GetStartDate(), now);
    EXPECT_EQ(rule->GetEndDate(), now);
    EXPECT_EQ(rule->GetEndKind(), RecurrenceEnd::Never);
    EXPECT_EQ(rule->GetRepeatCount(), 10);
    EXPECT_FALSE(rule->HasEnd());
    EXPECT_EQ(rule->Create()->GetKind(), kind);
  }
  TTMRecurrenceRuleHourly hourly;
  EXPECT_EQ(hourly.GetHours(), 1);
  EXPECT_EQ(hourly.GetMinutes(), 0);
  EXPECT_EQ(TTMRecurrenceRuleDaily().GetEveryDays(), 1);
  TTMRecurrenceRuleWeekly weekly;
  EXPECT_EQ(weekly.GetEveryWeeks(), 1);
  EXPECT_EQ(weekly.GetWeekMode(), 0);
  // Bits 1 to 12 are set, one per month. The day set below uses bits 1 to 7 in the same way, and
  // the week set bits 1 to 5.
  EXPECT_EQ(weekly.GetMonths(), 0x1FFE);
  EXPECT_EQ(weekly.GetDaysOfWeek(), 0xFE);
  EXPECT_EQ(weekly.GetWeeksOfMonth(), 0x3E);
  TTMRecurrenceRuleMonthly monthly;
  EXPECT_EQ(monthly.GetDayOfMonth(), 1);
  EXPECT_EQ(monthly.GetMonths(), 0x1FFE);
  EXPECT_EQ(TTMRecurrenceRuleAnnually().GetEveryYears(), 1);
  // A number that names no kind must give a null pointer, not a rule of some default kind.
  for (int bad : {-1, 6, 255, INT_MIN}) EXPECT_FALSE(RecurrenceRuleFactory().CreateRule(bad)) << bad;
}

TEST(RecurrenceRule, NextOccurrenceOfEveryKind) {
  const TDateTime mon = At(2026, 1, 5, 9, 0);  // a Monday in ISO week 2
  // The week cases below hold only for a Monday in week 2, so a wrong calendar function stops the
  // test here instead of failing a row of cases.
  ASSERT_EQ(IsoDayOfWeek(mon), 1);
  ASSERT_EQ(IsoWeekOfYear(mon), 2);
  // In mode 0 a week matches when (week - start week + 1) is divisible by the interval. With the
  // start in week 2 and an interval of 2, the start's own week gives 1 and is skipped, week 3
  // gives 2 (12 January) and week 5 gives 4 (26 January). With an interval of 3, week 4 gives 3,
  // hence Friday 23 January. The annual series counts from the start year instead: 2020, 2023,
  // 2026.
  const TNextCase cases[] = {
      {"hourly 1h30 after 09:00", [] { return Hourly(At(2026, 1, 5, 8, 0), 1, 30); }, At(2026, 1, 5, 9, 0), At(2026, 1, 5, 9, 30)},
      {"hourly 1h30 after 09:30", [] { return Hourly(At(2026, 1, 5, 8, 0), 1, 30); }, At(2026, 1, 5, 9, 30), At(2026, 1, 5, 11, 0)},
      {"hourly before its start", [] { return Hourly(At(2026, 1, 5, 8, 0), 1, 30); }, At(2026, 1, 5, 7, 59), At(2026, 1, 5, 8, 0)},
      {"hourly 45 min, a year on", [] { return Hourly(At(2026, 1, 5, 8, 0), 0, 45); }, At(2027, 1, 5, 8, 10), At(2027, 1, 5, 8, 45)},
      {"daily every 2 days", [] { return Daily(At(2026, 1, 5, 9, 0), 2); }, At(2026, 1, 6, 12, 0), At(2026, 1, 7, 9, 0)},
      {"daily, ten years on", [] { return Daily(At(2016, 1, 5, 9, 0), 1); }, At(2026, 1, 5, 9, 0, 30), At(2026, 1, 6, 9, 0)},
      {"weekly Mon+Thu after Monday", [mon] { return Weekly(mon, Mon | Thu); }, mon, At(2026, 1, 8, 9, 0)},
      {"weekly Mon+Thu after Thu 10:00", [mon] { return Weekly(mon, Mon | Thu); }, At(2026, 1, 8, 10, 0), At(2026, 1, 12, 9, 0)},
      {"weekly Mon+Thu before the start", [mon] { return Weekly(mon, Mon | Thu); }, mon - OneMinute, mon},
      {"every 2 weeks: not the start's week", [mon] { return Weekly(mon, Mon, 0, 2); }, mon - OneMinute, At(2026, 1, 12, 9, 0)},
      {"every 2 weeks: odd distance", [mon] { return Weekly(mon, Mon, 0, 2); }, At(2026, 1, 12, 9, 0), At(2026, 1, 26, 9, 0)},
      {"every 3 weeks", [mon] { return Weekly(mon, Fri, 0, 3); }, mon, At(2026, 1, 23, 9, 0)},
      {"even weeks", [mon] { return Weekly(mon, Mon, 1); }, mon, At(2026, 1, 19, 9, 0)},
      {"even weeks include the start", [mon] { return Weekly(mon, Mon, 1); }, mon - OneMinute, mon},
      {"odd weeks", [mon] { return Weekly(mon, Mon, 2); }, mon - OneMinute, At(2026, 1, 12, 9, 0)},
      {"unknown week mode: days alone", [mon] { return Weekly(mon, Wed, 200); }, mon, At(2026, 1, 7, 9, 0)},
      {"monthly 31st in February", [] { return Monthly(At(2026, 1, 31, 9, 0), 31); }, At(2026, 2, 15), At(2026, 2, 28, 9, 0)},
      {"monthly 31st after 31 Jan 10:00", [] { return Monthly(At(2026, 1, 31, 9, 0), 31); }, At(2026, 1, 31, 10, 0), At(2026, 2, 28, 9, 0)},
      {"monthly 31st in a leap February", [] { return Monthly(At(2028, 1, 31, 9, 0), 31); }, At(2028, 1, 31, 10, 0), At(2028, 2, 29, 9, 0)},
      {"monthly 31st in April", [] { return Monthly(At(2026, 1, 31, 9, 0), 31); }, At(2026, 3, 31, 9, 0), At(2026, 4, 30, 9, 0)},
      {"monthly 10th of June only", [] { return Monthly(At(2026, 1, 1, 9, 0), 10, June); }, At(2026, 6, 11), At(2027, 6, 10, 9, 0)},
      {"monthly 10th of June, before it", [] { return Monthly(At(2026, 1, 1, 9, 0), 10, June); }, At(2026, 6, 9), At(2026, 6, 10, 9, 0)},
      {"monthly into the next year", [] { return Monthly(At(2026, 1, 1, 9, 0), 5); }, At(2026, 12, 5, 9, 0), At(2027, 1, 5, 9, 0)},
      {"annual: before the start", [] { return Annually(At(2020, 6, 15, 9, 0)); }, At(2020, 6, 14), At(2020, 6, 15, 9, 0)},
      {"annual: later the same year", [] { return Annually(At(2020, 6, 15, 9, 0)); }, At(2021, 3, 1), At(2021, 6, 15, 9, 0)},
      {"annual: on the day", [] { return Annually(At(2020, 6, 15, 9, 0)); }, At(2021, 6, 15, 9, 0), At(2022, 6, 15, 9, 0)},
      {"annual every 3 years", [] { return Annually(At(2020, 6, 15, 9, 0), 3); }, At(2021, 1, 1), At(2023, 6, 15, 9, 0)},
      {"annual every 3 years, late in a series year", [] { return Annually(At(2020, 6, 15, 9, 0), 3); }, At(2023, 7, 1), At(2026, 6, 15, 9, 0)},
      {"once: later", [] { return Rule<TTMRecurrenceRuleOnce>(At(2026, 1, 5, 9, 0)); }, At(2030, 1, 1), At(2026, 1, 5, 9, 0)},
      {"once: earlier", [] { return Rule<TTMRecurrenceRuleOnce>(At(2026, 1, 5, 9, 0)); }, At(2020, 1, 1), At(2026, 1, 5, 9, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The answer must lie in a later minute than the moment asked about, not just at a later
    // second: the daily case asked at 09:00:30 has to skip 09:00 of the same day.
    EXPECT_SAME_MINUTE(c.Make()->GetNextOccurrence(c.After), c.Expected);
  }
}

// The due date of a task is the next occurrence after one minute before the
// start; it must be the start itself whenever the start is an occurrence.
TEST(RecurrenceRule, DueDateIsTheStartAtAnyTimeOfDay) {
  // 7 and 60 share no factor, so the 206 starts reach every minute of the hour. At minute 0 the
  // moment asked about lies on the previous day.
  for (int minute = 0; minute < 1440; minute += 7) {
    // Most of these fractions have no exact binary form, and rounding must not make the minute
    // before the start look like the start itself.
    const TDateTime start = At(2026, 1, 5) + minute / MinutesPerDay;
    EXPECT_EQ(CompareByMinute(Hourly(start, 1, 0)->GetNextOccurrence(start - OneMinute), start), 0) << Show(start);
    EXPECT_EQ(CompareByMinute(Weekly(start, AllDays)->GetNextOccurrence(start - OneMinute), start), 0) << Show(start);
    // The day is 5 to match the start's date; with another day the start would not be an
    // occurrence.
    EXPECT_EQ(CompareByMinute(Monthly(start, 5)->GetNextOccurrence(start - OneMinute), start), 0) << Show(start);
  }
}

TEST(RecurrenceRuleEnd, HourlyAfterThreeRepeatsReachesItsFinish) {
  // The start is the first repeat, so the finish lies two intervals later: 08:00 plus 2 hours is
  // 10:00.
  const auto rule = EndingAfter(Hourly(At(2026, 1, 5, 8, 0), 1, 0), 3);
  EXPECT_SAME_MINUTE(rule->GetFinishDate(), At(2026, 1, 5, 10, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 5, 7, 0)), At(2026, 1, 5, 8, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 5, 8, 0)), At(2026, 1, 5, 9, 0));
  // The third repeat is the finish itself and is an occurrence.
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 5, 9, 0)), At(2026, 1, 5, 10, 0));
  // Past the finish the answer is not later than `after`: no further occurrence.
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 5, 10, 0)), At(2026, 1, 5, 10, 0));
  // However late the question, the answer stays at the last occurrence.
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 6)), At(2026, 1, 5, 10, 0));
}

TEST(RecurrenceRuleEnd, FinishDatesOfEveryKind) {
  const TDateTime mon = At(2026, 1, 5, 9, 0);
  // Four repeats are three steps of two days: 5, 7, 9 and 11 January.
  EXPECT_SAME_MINUTE(EndingAfter(Daily(mon, 2), 4)->GetFinishDate(), At(2026, 1, 11, 9, 0));
  EXPECT_SAME_MINUTE(EndingAfter(Daily(mon, 2), 1)->GetFinishDate(), mon);
  // A negative count gives the same finish as a single repeat, not a date before the start.
  EXPECT_SAME_MINUTE(EndingAfter(Daily(mon, 2), -5)->GetFinishDate(), mon);
  // The repeats are Monday 5, Thursday 8 and Monday 12 January.
  EXPECT_SAME_MINUTE(EndingAfter(Weekly(mon, Mon | Thu), 3)->GetFinishDate(), At(2026, 1, 12, 9, 0));
  // The start's own day does not count when it is not a chosen day.
  EXPECT_SAME_MINUTE(EndingAfter(Weekly(mon, Thu), 2)->GetFinishDate(), At(2026, 1, 15, 9, 0));
  // Unlike the daily rule, a weekly one counts matches from one day before the start, so zero
  // repeats take no step and leave that day as the finish.
  EXPECT_SAME_MINUTE(EndingAfter(Weekly(mon, Mon), 0)->GetFinishDate(), mon - 1.0);
  // The repeats are 31 January, 28 February and 31 March: the short month counts as a repeat, and
  // the day returns to 31 after it.
  EXPECT_SAME_MINUTE(EndingAfter(Monthly(At(2026, 1, 31, 9, 0), 31), 3)->GetFinishDate(), At(2026, 3, 31, 9, 0));
  EXPECT_SAME_MINUTE(EndingAfter(Annually(mon, 2), 3)->GetFinishDate(), At(2030, 1, 5, 9, 0));
  // A rule that occurs once ignores the repeat count.
  EXPECT_SAME_MINUTE(EndingAfter(Rule<TTMRecurrenceRuleOnce>(mon), 5)->GetFinishDate(), mon);
  // The end date comes back as given, although 1 March 2026 is a Sunday and the rule takes
  // Mondays.
  EXPECT_SAME_MINUTE(EndingOn(Weekly(mon, Mon), At(2026, 3, 1))->GetFinishDate(), At(2026, 3, 1));
  // Zero stands for no finish, so callers must look at the end kind before comparing with it.
  EXPECT_EQ(Weekly(mon, Mon)->GetFinishDate(), 0.0);
}

TEST(RecurrenceRuleEnd, CalendarSeriesStopsAtItsFinish) {
  const TDateTime mon = At(2026, 1, 5, 9, 0);
  const auto rule = EndingAfter(Weekly(mon, AllDays), 3);  // Mon, Tue, Wed
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 6, 12, 0)), At(2026, 1, 7, 9, 0));
  // The next match, 8 January, lies past the finish, so the last occurrence up to the finish is
  // the answer. It equals the moment asked about, which signals the end.
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 1, 7, 9, 0)), At(2026, 1, 7, 9, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2027, 1, 1)), At(2026, 1, 7, 9, 0));
  // One repeat on the start's day: past it the first match after the start answers.
  EXPECT_SAME_MINUTE(EndingAfter(Weekly(mon, AllDays), 1)->GetNextOccurrence(mon), At(2026, 1, 6, 9, 0));
  // Ending on a date between two occurrences.
  const auto monthly = EndingOn(Monthly(At(2026, 1, 10, 9, 0), 10), At(2026, 4, 1));
  EXPECT_SAME_MINUTE(monthly->GetNextOccurrence(At(2026, 2, 10, 9, 0)), At(2026, 3, 10, 9, 0));
  // The next match would be 10 April, after the end date, so the answer stays at 10 March and not
  // at the end date itself.
  EXPECT_SAME_MINUTE(monthly->GetNextOccurrence(At(2026, 3, 10, 9, 0)), At(2026, 3, 10, 9, 0));
}

// Completing a task advances its rule the way the task manager does: the
// repeat count goes down by one and the start moves to the next occurrence; a
// rule ending on a date ends once its end date is not later than the next
// occurrence. Every kind must give each occurrence once and then end.
TEST(RecurrenceRuleEnd, SeriesAdvancedLikeCompletedTasks) {
  // Changes the rule it is given: start and count are moved on as tasks complete, and the due
  // dates are collected on the way.
  auto dueDates = [](ITMRecurrenceRule& rule) {
    std::vector<TDateTime> dues;
    // The bound keeps a rule that fails to end from looping forever; the size check then reports
    // the surplus.
    for (int guard = 0; guard < 50; ++guard) {
      // Asking from a minute before the start lets the start itself be the due date when it is an
      // occurrence.
      const TDateTime due = rule.GetNextOccurrence(rule.GetStartDate() - OneMinute);
      dues.push_back(due);
      if (rule.GetEndKind() == RecurrenceEnd::AfterRepeats) {
        // The due date is already recorded here, so a count of 1 still yields one task.
        if (rule.GetRepeatCount() <= 1) break;
        rule.SetRepeatCount(rule.GetRepeatCount() - 1);
      } else if (rule.GetEndKind() == RecurrenceEnd::OnDate) {
        // With the daily rule ending 7 January 23:59, the next occurrence is 7 January on the
        // second task, which continues, and 8 January on the third, which ends the series.
        if (CompareByMinute(rule.GetEndDate(), rule.GetNextOccurrence(due)) <= 0) break;
      }
      // The count has already gone down here. In the hourly series the second task leaves a count
      // of 1 and a start of 09:00, so the finish is 09:00 too; the rule still answers 10:00, the
      // first match after its start, and the third task depends on that.
      rule.SetStartDate(rule.GetNextOccurrence(rule.GetStartDate()));
    }
    return dues;
  };
  const TDateTime mon = At(2026, 1, 5, 8, 0);
  auto expectSeries = [&](ITMRecurrenceRule& rule, std::vector<TDateTime> expected) {
    const auto dues = dueDates(rule);
    // Sizes are checked first because the loop indexes both vectors. A failed assertion leaves
    // only this lambda, so the remaining series still run.
    ASSERT_EQ(dues.size(), expected.size()) << rule.GetDescription();
    for (size_t i = 0; i < dues.size(); ++i) EXPECT_SAME_MINUTE(dues[i], expected[i]) << i;
  };
  expectSeries(*EndingAfter(Hourly(mon, 1, 0), 3), {mon, At(2026, 1, 5, 9, 0), At(2026, 1, 5, 10, 0)});
  expectSeries(*EndingAfter(Daily(mon, 1), 3), {mon, mon + 1, mon + 2});
  expectSeries(*EndingAfter(Weekly(mon, Mon | Wed), 3), {mon, mon + 2, mon + 7});
  expectSeries(*EndingOn(Daily(mon, 1), At(2026, 1, 7, 23, 59)), {mon, mon + 1, mon + 2});
  expectSeries(*EndingOn(Weekly(mon, Mon | Wed), At(2026, 1, 12, 23, 59)), {mon, mon + 2, mon + 7});
}

TEST(RecurrenceRule, NeverOccurs) {
  const TDateTime mon = At(2026, 1, 5, 9, 0);
  // The end lies a day before the first possible occurrence.
  EXPECT_TRUE(EndingOn(Daily(mon, 1), mon - 1)->NeverOccurs());
  EXPECT_TRUE(EndingOn(Rule<TTMRecurrenceRuleOnce>(mon), mon - 1)->NeverOccurs());
  EXPECT_FALSE(EndingOn(Daily(mon, 1), At(2026, 1, 5, 23, 59))->NeverOccurs());
  // A Friday-only rule started on a Monday and ending on the Wednesday.
  EXPECT_TRUE(EndingOn(Weekly(mon, Fri), At(2026, 1, 7, 23, 59))->NeverOccurs());
  // Friday 9 January at 09:00 falls before this end, so one occurrence exists.
  EXPECT_FALSE(EndingOn(Weekly(mon, Fri), At(2026, 1, 9, 23, 59))->NeverOccurs());
  auto open = Daily(mon, 1);
  // The end date lies before the start but the end kind is still none, so it must be ignored.
  open->SetEndDate(mon - 10);
  EXPECT_FALSE(open->NeverOccurs());
  // A count of zero is not reported as never occurring, even though it allows no repeats.
  EXPECT_FALSE(EndingAfter(Daily(mon, 1), 0)->NeverOccurs());
}

TEST(RecurrenceRule, TwentyNinthOfFebruaryInCommonYears) {
  const auto rule = Annually(At(2024, 2, 29, 10, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2024, 2, 29, 10, 0)), At(2025, 2, 28, 10, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2025, 2, 28, 10, 0)), At(2026, 2, 28, 10, 0));
  // The day comes from the start and not from the previous occurrence, so the series returns to
  // the 29th in a leap year after three years on the 28th.
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2027, 3, 1)), At(2028, 2, 29, 10, 0));
  // The repeats fall in 2024, 2025 and 2026, so moved dates count like the others.
  EXPECT_SAME_MINUTE(EndingAfter(Annually(At(2024, 2, 29, 10, 0)), 3)->GetFinishDate(), At(2026, 2, 28, 10, 0));
  // 2100 is not a leap year.
  EXPECT_SAME_MINUTE(Annually(At(2096, 2, 29), 4)->GetNextOccurrence(At(2096, 3, 1)), At(2100, 2, 28));
  EXPECT_FALSE(rule->GetDescription().empty());
}

TEST(RecurrenceRule, WeekOfMonthModeWithTheLastWeek) {
  // Last week of the month, Fridays, every month.
  const auto make = [] {
    // Mode 3 is the one that reads the month and week sets; months keep their default of all
    // twelve.
    auto r = Weekly(At(2026, 2, 1, 9, 0), Fri, 3);
    r->SetWeeksOfMonth(LastWeek);
    return r;
  };
  // February 2026: the last week is week 5 (23rd to 28th), Friday the 27th.
  EXPECT_SAME_MINUTE(make()->GetNextOccurrence(At(2026, 2, 1, 10, 0)), At(2026, 2, 27, 9, 0));
  // March 2026 has six weeks: Friday the 27th is in week 5, which "Last" also takes.
  EXPECT_SAME_MINUTE(make()->GetNextOccurrence(At(2026, 2, 27, 9, 0)), At(2026, 3, 27, 9, 0));
  // June 2026 ends with a week of Monday and Tuesday: no Friday, no occurrence;
  // July's fifth week holds Friday the 31st.
  EXPECT_SAME_MINUTE(make()->GetNextOccurrence(At(2026, 5, 29, 9, 0)), At(2026, 7, 31, 9, 0));
  auto firstMondays = Weekly(At(2026, 1, 1, 9, 0), Mon, 3);
  firstMondays->SetWeeksOfMonth(1 << 1);
  firstMondays->SetMonths(June);
  // Week 1 holds a Monday only when the 1st is one: 1 June 2026, then 2037.
  EXPECT_SAME_MINUTE(firstMondays->GetNextOccurrence(At(2026, 1, 1)), At(2026, 6, 1, 9, 0));
  // The search has to cross 4018 days, exactly 574 weeks, without giving up.
  EXPECT_SAME_MINUTE(firstMondays->GetNextOccurrence(At(2026, 6, 1, 9, 0)), At(2037, 6, 1, 9, 0));
}

// Week numbers of different years are used as they are: 2026 has 53 weeks, so
// an every-2-weeks rule started in week 52 takes weeks 53 and 1 in a row.
TEST(RecurrenceRule, EveryTwoWeeksAcrossAYearEnd) {
  const TDateTime start = At(2026, 12, 21, 9, 0);
  ASSERT_EQ(IsoWeekOfYear(start), 52);
  ASSERT_EQ(IsoWeekOfYear(At(2026, 12, 28)), 53);
  ASSERT_EQ(IsoWeekOfYear(At(2027, 1, 4)), 1);
  // The start's week gives 52 - 52 + 1 = 1 and does not match. Week 53 gives 2, week 1 gives 1 -
  // 52 + 1 = -50 and week 3 gives -48, all divisible by 2, whereas week 2 gives -49.
  const auto rule = Weekly(start, Mon, 0, 2);
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(start), At(2026, 12, 28, 9, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2026, 12, 28, 9, 0)), At(2027, 1, 4, 9, 0));
  EXPECT_SAME_MINUTE(rule->GetNextOccurrence(At(2027, 1, 4, 9, 0)), At(2027, 1, 18, 9, 0));
  // 2020 ends in week 53 and 3 January 2021 is still in it.
  EXPECT_SAME_MINUTE(Weekly(At(2020, 12, 28, 9, 0), Mon | Fri, 2)->GetNextOccurrence(At(2020, 12, 28, 9, 0)),
                     At(2021, 1, 1, 9, 0));
}

TEST(RecurrenceRule, EmptySetsLeaveTheRuleAtItsStartOrWithoutOccurrence) {
  const TDateTime mon = At(2026, 1, 5, 9, 0);
  // Without any day no match can exist, and the start, being earlier than the moment asked about,
  // says so.
  EXPECT_SAME_MINUTE(Weekly(mon, 0)->GetNextOccurrence(At(2026, 3, 1)), mon);
  // Mode 3 is needed here, since the other modes do not look at months or weeks.
  auto noMonths = Weekly(mon, Mon, 3);
  noMonths->SetMonths(0);
  EXPECT_SAME_MINUTE(noMonths->GetNextOccurrence(At(2026, 3, 1)), mon);
  auto noWeeks = Weekly(mon, Mon, 3);
  noWeeks->SetWeeksOfMonth(0);
  EXPECT_SAME_MINUTE(noWeeks->GetNextOccurrence(mon - 1), mon);
  // A monthly rule without months answers zero instead of its start, so the kinds differ in how
  // they report that nothing matches.
  EXPECT_EQ(Monthly(mon, 5, 0)->FindNextMatch(At(2026, 3, 1)), 0.0);
  EXPECT_EQ(Monthly(mon, 5, 0)->GetNextOccurrence(At(2026, 3, 1)), 0.0);
}

// Values only a damaged or hand-made file holds: every search ends, and a
// rule that cannot move on answers its start (no further occurrence).
TEST(RecurrenceRule, DegenerateRulesTerminate) {
  const TDateTime start = At(2026, 1, 5, 9, 0);
  const TDateTime later = At(2026, 6, 1);
  // The maker returns the base class so that the ending wrappers accept the result of every row,
  // and each wrapped check consumes a rule of its own.
  struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TTMRecurrenceRuleBase>()> Make;
  };
  // The 100-week row must start in ISO week 1: the tested sum is then the week number itself, 1 to
  // 53, and never divisible by 100. From week 2, week 1 would give 0 and match. In the second row
  // 1 hour and -60 minutes cancel to an interval of zero.
  const TCase stuck[] = {
      {"hourly 0 h 0 min", [&] { return Hourly(start, 0, 0); }},
      {"hourly 1 h -60 min", [&] { return Hourly(start, 1, -60); }},
      {"hourly negative", [&] { return Hourly(start, INT_MIN, INT_MIN); }},
      {"daily 0", [&] { return Daily(start, 0); }},
      {"daily negative", [&] { return Daily(start, INT_MIN); }},
      {"weekly 0 weeks", [&] { return Weekly(start, AllDays, 0, 0); }},
      {"weekly negative weeks", [&] { return Weekly(start, AllDays, 0, INT_MIN); }},
      {"weekly 100 weeks from week 1", [&] { return Weekly(At(2026, 1, 1, 9, 0), AllDays, 0, 100); }},
      {"monthly day 0", [&] { return Monthly(start, 0); }},
      {"monthly day negative", [&] { return Monthly(start, INT_MIN); }},
      {"annual 0 years", [&] { return Annually(start, 0); }},
      {"annual negative", [&] { return Annually(start, -3); }},
  };
  for (const auto& c : stuck) {
    SCOPED_TRACE(c.Name);
    // Read from the rule because the 100-week row has a start of its own.
    const TDateTime s = c.Make()->GetStartDate();
    EXPECT_SAME_MINUTE(c.Make()->GetNextOccurrence(s - OneMinute), s);
    EXPECT_SAME_MINUTE(c.Make()->GetNextOccurrence(later), s);
    // With a repeat count this large, a search that cannot move on has to stop early instead of
    // trying every repeat.
    EXPECT_SAME_MINUTE(EndingAfter(c.Make(), INT_MAX)->GetNextOccurrence(later), s);
    EXPECT_SAME_MINUTE(EndingAfter(c.Make(), INT_MAX)->GetFinishDate(), s);
    EXPECT_SAME_MINUTE(EndingOn(c.Make(), At(9999, 1, 1))->GetNextOccurrence(later), s);
    // The start lies before the end date, so a stuck rule still counts as occurring.
    EXPECT_FALSE(EndingOn(c.Make(), At(9999, 1, 1))->NeverOccurs());
    EXPECT_FALSE(c.Make()->GetDescription().empty());
  }
}

TEST(RecurrenceRule, ExtremeValuesTerminate) {
  const TDateTime start = At(2026, 1, 5, 9, 0);
  std::vector<std::unique_ptr<TTMRecurrenceRuleBase>> rules;
  // These hours expressed in minutes do not fit in an int.
  rules.push_back(Hourly(start, INT_MAX, INT_MAX));
  rules.push_back(Hourly(start, 0, 1));
  rules.push_back(Daily(start, INT_MAX));
  rules.push_back(Weekly(start, AllDays, 0, INT_MAX));
  rules.push_back(Weekly(start, Fri, 200));
  rules.push_back(Monthly(start, INT_MAX));
  rules.push_back(Annually(start, INT_MAX));
  rules.push_back(Annually(start, 1));
  rules.push_back(Rule<TTMRecurrenceRuleOnce>(start));
  for (auto& rule : rules) {
    SCOPED_TRACE(rule->GetDescription());
    // 3 and 255 are no known end kinds; a rule must cope with them as well.
    for (uint8_t endKind : {0, 1, 2, 3, 255}) {
      rule->SetEndKind(endKind);
      rule->SetRepeatCount(INT_MAX);
      rule->SetEndDate(1e300);
      // NaN makes every ordered comparison false, so a loop waiting for a comparison to turn true
      // would not end; 1e300 lies far beyond any calendar date.
      for (TDateTime after : {start, At(9999, 12, 31), std::nan(""), -1e300, 1e300, MinRuleMoment}) {
        const TDateTime next = rule->GetNextOccurrence(after);
        // The value itself is not checked: returning at all, with a real number, is the
        // requirement here.
        EXPECT_FALSE(std::isnan(next));
      }
      rule->NeverOccurs();
      rule->GetDescription();
    }
    // Comes last because it destroys the start. With the count still at INT_MAX, the finish now
    // has to be worked out from NaN.
    rule->SetStartDate(std::nan(""));
    rule->SetEndKind(RecurrenceEnd::AfterRepeats);
    EXPECT_FALSE(std::isnan(rule->GetNextOccurrence(start)));
  }
  // A one-minute interval far from its start is found at once.
  EXPECT_SAME_MINUTE(Hourly(At(1900, 1, 1), 0, 1)->GetNextOccurrence(At(9000, 1, 1, 12, 0, 0)),
                     At(9000, 1, 1, 12, 1));
}

TEST(RecurrenceRule, DumpOccurrencesWritesOnlyInDebugBuilds) {
  const auto rule = Weekly(At(2026, 1, 5, 9, 0), Mon | Thu);
  ::testing::internal::CaptureStderr();
  // Must run between starting and reading the capture, or its text would go to the real error
  // stream.
  rule->DumpOccurrences();
  const std::string out = ::testing::internal::GetCapturedStderr();
#ifdef NDEBUG
  EXPECT_TRUE(out.empty());
#else
  EXPECT_NE(out.find("2026-01-05 09:00 1"), std::string::npos) << out;
  EXPECT_NE(out.find("2005-11-25 09:00:00 - "), std::string::npos) << out;
  // An upper limit, not an exact count, so the dump must stay bounded although the rule has no
  // end.
  EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 103);
#endif
}
