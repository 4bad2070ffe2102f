/*
 * Checks the sentences that the recurrence rules build to describe themselves, character by
 * character, including doubled spaces and the \r between clauses. Each test gets a rule from the
 * fixture's Make, changes the values of its kind and compares the text, mostly with the shared
 * Tail added. One rule object is often changed several times within a test, so later expectations
 * depend on the values left by earlier calls.
 */
#include <gtest/gtest.h>

#include "RuleTestHelpers.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleOnce.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
// Bit n stands for day n with Monday as 1, so bit 0 is not used; months are numbered the same way
// from January.
constexpr TDaySet Mon = 1 << 1, Tue = 1 << 2, Fri = 1 << 5;
constexpr TMonthSet JanMar = 1 << 1 | 1 << 3;

class RecurrenceDescription : public ::testing::Test {
 protected:
  TFixedFormats Formats;
  const TDateTime Start = At(2026, 1, 5, 9, 0);
  const std::string Tail = "\r  Start at 01/05/2026 09:00:00 and doesn't end.";

  template <class T>
  T Make() {
    // The end kind keeps its default, which is the endless case that Tail spells out.
    T rule;
    rule.SetStartDate(Start);
    rule.SetEndDate(Start);
    return rule;
  }
};
}  // namespace

TEST_F(RecurrenceDescription, Hourly) {
  auto rule = Make<TTMRecurrenceRuleHourly>();
  rule.SetHours(2);
  rule.SetMinutes(15);
  EXPECT_EQ(rule.GetDescription(), "  Hourly, every 2 h and 15 min." + Tail);
  // The hours are printed as an unsigned 32-bit number, so -1 appears as 2^32 - 1.
  rule.SetHours(-1);
  EXPECT_EQ(rule.GetDescription(), "  Hourly, every 4294967295 h and 15 min." + Tail);
}

TEST_F(RecurrenceDescription, DailyWithRepeatsAndItsFinish) {
  auto rule = Make<TTMRecurrenceRuleDaily>();
  rule.SetEveryDays(3);
  rule.SetEndKind(RecurrenceEnd::AfterRepeats);
  // The start counts as the first repeat: January 5, 8, 11 and 14, which gives the finish date in
  // the text.
  rule.SetRepeatCount(4);
  EXPECT_EQ(rule.GetDescription(),
            "  Daily, every 3 day.\r  Start at 01/05/2026 09:00:00 and will be finished after 4 "
            "repeats(01/14/2026 09:00:00).");
}

TEST_F(RecurrenceDescription, WeeklyInEveryMode) {
  auto rule = Make<TTMRecurrenceRuleWeekly>();
  rule.SetEveryWeeks(2);
  rule.SetDaysOfWeek(Mon | Fri);
  rule.SetEndKind(RecurrenceEnd::OnDate);
  rule.SetEndDate(At(2026, 3, 1));
  EXPECT_EQ(rule.GetDescription(),
            "  Weekly, every 2 week.\r  Day(s) of week are  Monday, Friday.\r  Start at 01/05/2026 "
            "09:00:00 and will be finished on 03/01/2026.");
  // Back to an endless rule, so that Tail fits the remaining texts.
  rule.SetEndKind(RecurrenceEnd::Never);

  rule.SetWeekMode(WeekMode::EvenWeeks);
  rule.SetDaysOfWeek(AllDays);
  EXPECT_EQ(rule.GetDescription(),
            "  Weekly, every even week.\r  Day(s) of week are  Monday, Tuesday, Wednesday, Thursday, "
            "Friday, Saturday, Sunday." + Tail);

  rule.SetWeekMode(WeekMode::OddWeeks);
  // With no day chosen the whole clause about days is dropped.
  rule.SetDaysOfWeek(0);
  EXPECT_EQ(rule.GetDescription(), "  Weekly, every odd week." + Tail);

  rule.SetWeekMode(WeekMode::WeeksOfMonth);
  // Bit 5 reads as "Last" and not as a fifth week.
  rule.SetWeeksOfMonth(1 << 1 | 1 << 5);
  rule.SetMonths(JanMar);
  rule.SetDaysOfWeek(Mon | Fri);
  EXPECT_EQ(rule.GetDescription(),
            "  Weekly, every  1st, Last week of month.\r  In  January, March.\r  Day(s) of week are  "
            "Monday, Friday." + Tail);

  // Empty sets mean no restriction: the weeks turn into "Every week" and the month clause
  // disappears.
  rule.SetWeeksOfMonth(0);
  rule.SetMonths(0);
  EXPECT_EQ(rule.GetDescription(), "  Weekly, Every week.\r  Day(s) of week are  Monday, Friday." + Tail);

  // An unknown mode leaves its phrase out, but the days still follow.
  rule.SetWeekMode(9);
  rule.SetDaysOfWeek(Tue);
  EXPECT_EQ(rule.GetDescription(), "  Weekly, \r  Day(s) of week are  Tuesday." + Tail);
}

TEST_F(RecurrenceDescription, Monthly) {
  auto rule = Make<TTMRecurrenceRuleMonthly>();
  rule.SetDayOfMonth(5);
  rule.SetMonths(0);
  EXPECT_EQ(rule.GetDescription(), "  Monthly,  every months at 5." + Tail);
  rule.SetDayOfMonth(15);
  rule.SetMonths(JanMar);
  EXPECT_EQ(rule.GetDescription(), "  Monthly,  every  January, March month(s) at 15." + Tail);
}

TEST_F(RecurrenceDescription, AnnuallyOnceAndUnknownEndKinds) {
  auto annual = Make<TTMRecurrenceRuleAnnually>();
  annual.SetEveryYears(2);
  EXPECT_EQ(annual.GetDescription(), "  Annually, every 2 year(s)" + Tail);
  // An unknown end kind ends the text after the start moment, without a closing full stop.
  annual.SetEndKind(7);
  EXPECT_EQ(annual.GetDescription(), "  Annually, every 2 year(s)\r  Start at 01/05/2026 09:00:00");

  auto once = Make<TTMRecurrenceRuleOnce>();
  // A once rule has no series to end, so the end kind does not show in its text.
  once.SetEndKind(RecurrenceEnd::AfterRepeats);
  EXPECT_EQ(once.GetDescription(), "  Once, at 01/05/2026 09:00:00.");
  once.SetStartDate(At(2026, 1, 5));
  EXPECT_EQ(once.GetDescription(), "  Once, at 01/05/2026.");
}
