// Next occurrences of long series: the grid asks every task's due date on
// every refresh, and the editor allows a calendar rule ending after 100 000
// repeats.
#include <benchmark/benchmark.h>

#include "Moment.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
// Times single queries on recurrence rules whose answers lie near the start, far along the series
// or beyond its last repeat, so a search that walks the series step by step shows up as a slow
// case. Each benchmark builds its rule before the timed loop and then asks the same question over
// and over. The answer goes to DoNotOptimize, without which the compiler could drop the call. All
// moments are fixed, so the work does not depend on the day of the run.
const TDateTime Start = EncodeDateTime(2026, 1, 5, 9, 0);
const TDateTime TenYearsAgo = EncodeDateTime(2016, 12, 15, 9, 0);
// A Tuesday afternoon off both the 9:00 and the quarter-hour marks, so a query from here never
// starts exactly on an occurrence.
const TDateTime Now = EncodeDateTime(2026, 12, 15, 14, 37);

// Monday, Wednesday and Friday of every week, ending after 100 000 repeats
// (about 640 years).
TTMRecurrenceRuleWeekly WeeklyRule(uint8_t days = 1 << 1 | 1 << 3 | 1 << 5, int everyWeeks = 1) {
  TTMRecurrenceRuleWeekly rule;
  rule.SetStartDate(Start);
  // Bit 1 stands for Monday, so the default mask is 2 + 8 + 32 = 42.
  rule.SetDaysOfWeek(days);
  rule.SetEveryWeeks(everyWeeks);
  rule.SetEndKind(RecurrenceEnd::AfterRepeats);
  // At three repeats a week this is about 33 333 weeks, which puts the finish near the year 2664;
  // the query dates below lie on either side of it.
  rule.SetRepeatCount(100000);
  return rule;
}

void BM_Weekly100000_DueDate(benchmark::State& state) {
  const auto rule = WeeklyRule();
  // Asking from 8:59, one minute early, lets the first occurrence itself be the answer.
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(Start - OneMinute));
}
BENCHMARK(BM_Weekly100000_DueDate);

void BM_Weekly100000_Now(benchmark::State& state) {
  const auto rule = WeeklyRule();
  // Now is 49 weeks and a day after the start, so 49 * 3 + 1 = 148 occurrences have passed and the
  // next is Wednesday at 9:00.
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(Now));
}
BENCHMARK(BM_Weekly100000_Now);

void BM_Weekly100000_Midway(benchmark::State& state) {
  const auto rule = WeeklyRule();
  // About 50 150 of the 100 000 repeats lie before this date.
  const TDateTime midway = EncodeDate(2346, 6, 1);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(midway));
}
BENCHMARK(BM_Weekly100000_Midway)->Unit(benchmark::kMicrosecond);

void BM_Weekly100000_PastTheEnd(benchmark::State& state) {
  const auto rule = WeeklyRule();
  // More than two centuries after the finish, so no occurrence is left to find.
  const TDateTime past = EncodeDate(2900, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(past));
}
BENCHMARK(BM_Weekly100000_PastTheEnd)->Unit(benchmark::kMicrosecond);

void BM_Weekly100000_FinishDate(benchmark::State& state) {
  const auto rule = WeeklyRule();
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetFinishDate());
}
BENCHMARK(BM_Weekly100000_FinishDate)->Unit(benchmark::kMicrosecond);

// Mondays of every second week: 100 000 repeats walk about 1.4 million days.
void BM_WeeklyEvery2Weeks100000_PastTheEnd(benchmark::State& state) {
  const auto rule = WeeklyRule(1 << 1, 2);
  // The series ends near the year 5860, well before this date.
  const TDateTime past = EncodeDate(9000, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(past));
}
BENCHMARK(BM_WeeklyEvery2Weeks100000_PastTheEnd)->Unit(benchmark::kMicrosecond);

// For comparison: the finish found by 100 000 separate searches, each one
// starting afresh from the previous occurrence.
void BM_Weekly100000_FinishBySeparateSearches(benchmark::State& state) {
  const auto rule = WeeklyRule();
  for (auto _ : state) {
    // One day before the start, so the first search lands on the start itself and the last one on
    // the final repeat.
    TDateTime x = Start - 1;
    for (int i = 0; i < 100000; ++i) x = rule.FindNextMatch(x);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_Weekly100000_FinishBySeparateSearches)->Unit(benchmark::kMicrosecond);

void BM_DailyNoEndStartedTenYearsAgo(benchmark::State& state) {
  TTMRecurrenceRuleDaily rule;
  rule.SetStartDate(TenYearsAgo);
  // The start lies 3 652 days back, so stepping day by day from it would make this far slower than
  // the due date case below.
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(Now));
}
BENCHMARK(BM_DailyNoEndStartedTenYearsAgo);

void BM_DailyNoEndStartedTenYearsAgo_DueDate(benchmark::State& state) {
  TTMRecurrenceRuleDaily rule;
  rule.SetStartDate(TenYearsAgo);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(rule.GetStartDate() - OneMinute));
}
BENCHMARK(BM_DailyNoEndStartedTenYearsAgo_DueDate);

void BM_HourlyEvery15MinStartedTenYearsAgo(benchmark::State& state) {
  TTMRecurrenceRuleHourly rule;
  rule.SetStartDate(TenYearsAgo);
  // With zero hours the step is a quarter hour: about 350 600 steps lie between the start and Now,
  // and the next one falls at 14:45.
  rule.SetHours(0);
  rule.SetMinutes(15);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(Now));
}
BENCHMARK(BM_HourlyEvery15MinStartedTenYearsAgo);

void BM_Monthly100000_PastTheEnd(benchmark::State& state) {
  TTMRecurrenceRuleMonthly rule;
  rule.SetStartDate(Start);
  rule.SetDayOfMonth(31);
  rule.SetEndKind(RecurrenceEnd::AfterRepeats);
  rule.SetRepeatCount(100000);
  const TDateTime past = EncodeDate(9999, 12, 31);
  for (auto _ : state) benchmark::DoNotOptimize(rule.GetNextOccurrence(past));
}
BENCHMARK(BM_Monthly100000_PastTheEnd)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
