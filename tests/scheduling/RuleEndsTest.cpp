// Where a series ends: the minute comparison every end check goes through,
// and interval series whose end cannot be reached from their start.
#include <gtest/gtest.h>

#include "RecurrenceCalendar.h"
#include "RuleTestHelpers.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"

// A minute short only by the rounding of day-based moments is a minute; a
// real shortfall of seconds is the same minute.
TEST(MinuteComparison, RoundingNoiseIsNoShortfallSecondsAre) {
  const TDateTime t = At(2026, 1, 5, 9, 0);
  EXPECT_EQ(CompareByMinute(t + OneMinute * (1 - 5e-6), t), 1);
  EXPECT_EQ(CompareByMinute(t, t + OneMinute * (1 - 5e-6)), -1);
  EXPECT_EQ(CompareByMinute(t + OneMinute * 0.5, t), 0);
}

// An end less than a minute before an occurrence is in its minute: the
// occurrence is kept.
TEST(MinuteComparison, AnEndSecondsBeforeAnOccurrenceKeepsIt) {
  TTMRecurrenceRuleDaily daily;
  daily.SetStartDate(At(2026, 1, 5));
  daily.SetEndKind(RecurrenceEnd::OnDate);
  daily.SetEndDate(At(2026, 1, 7) - OneMinute * 0.5);
  EXPECT_FALSE(daily.NeverOccurs());
  EXPECT_SAME_MINUTE(daily.GetNextOccurrence(At(2026, 1, 6, 12, 0)), At(2026, 1, 7));
}

TEST(IntervalSeriesEnd, AnEndThatCannotBeReachedLeavesTheStart) {
  const TDateTime start = At(2026, 1, 5, 8, 0);
  struct {
    const char* Name;
    int EndKind;
    TDateTime EndDate;
    int Repeats;
  } ends[] = {
      {"end on a date before the start", RecurrenceEnd::OnDate, start - 1, 10},
      {"an end kind no editor writes", 3, start + 30, 10},
      {"the largest end kind a file can hold", 255, start + 30, 10},
  };
  for (const auto& e : ends) {
    TTMRecurrenceRuleHourly hourly;
    TTMRecurrenceRuleDaily daily;
    hourly.SetHours(1);
    ITMRecurrenceRule* rules[] = {&hourly, &daily};
    for (ITMRecurrenceRule* rule : rules) {
      rule->SetStartDate(start);
      rule->SetEndKind(static_cast<uint8_t>(e.EndKind));
      rule->SetEndDate(e.EndDate);
      rule->SetRepeatCount(e.Repeats);
      for (TDateTime after : {start - OneMinute, start, start + 3.5})
        EXPECT_SAME_MINUTE(rule->GetNextOccurrence(after), start) << e.Name << ", kind " << int(rule->GetKind())
                                                                  << ", after " << Show(after);
    }
  }
}
