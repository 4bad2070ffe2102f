/*
 * Answers by arithmetic on start + k * IntervalDays() instead of walking the series; the inherited
 * GetNextOccurrence calls back into the FindNextMatch, WalkSeries and LastMatchUpTo given here.
 */
#include "TTMRecurrenceRuleInterval.h"

#include "RecurrenceCalendar.h"
#include "RuleStepping.h"

TDateTime TTMRecurrenceRuleInterval::GetFinishDate() const {
  switch (GetEndKind()) {
    case RecurrenceEnd::AfterRepeats:
      // The start counts as the first repeat: ten daily repeats finish nine days after it.
      return RuleStepping::IntervalNth(SafeStart(), IntervalDays(), GetRepeatCount());
    case RecurrenceEnd::OnDate:
      return SafeEnd();
    default:
      return 0.0;
  }
}

TDateTime TTMRecurrenceRuleInterval::GetNextOccurrence(TDateTime after) const {
  switch (GetEndKind()) {
    case RecurrenceEnd::Never:
    case RecurrenceEnd::AfterRepeats:
      break;
    case RecurrenceEnd::OnDate:
      // Without this check LastMatchUpTo would answer one interval after the start.
      if (IsEarlierByMinute(SafeEnd(), SafeStart())) return SafeStart();
      break;
    default:
      return SafeStart();
  }
  return TTMRecurrenceRuleBase::GetNextOccurrence(after);
}

TDateTime TTMRecurrenceRuleInterval::FindNextMatch(TDateTime after) const {
  return RuleStepping::IntervalNext(SafeStart(), IntervalDays(), after);
}

TDateTime TTMRecurrenceRuleInterval::WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const {
  const TDateTime last = RuleStepping::IntervalNth(SafeStart(), IntervalDays(), count);
  // Comparing with the last repeat is enough, since the moments before it need no visit.
  if (reached) *reached = CompareByMinute(stopAt, last) <= 0;
  return last;
}

TDateTime TTMRecurrenceRuleInterval::LastMatchUpTo(TDateTime finish) const {
  return RuleStepping::IntervalLastUpTo(SafeStart(), IntervalDays(), finish);
}
