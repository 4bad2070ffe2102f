#pragma once
// Rules that repeat at a fixed interval from the start (hourly, daily): the
// series arithmetic is shared, the kinds differ only in how they spell the interval.
#include "TTMRecurrenceRuleBase.h"

class TTMRecurrenceRuleInterval : public TTMRecurrenceRuleBase {
 public:
  using TTMRecurrenceRuleBase::TTMRecurrenceRuleBase;

  TDateTime GetFinishDate() const override;
  TDateTime FindNextMatch(TDateTime after) const override;
  // A series whose end lies before its start, or whose end kind is none of
  // the three, stays at its start.
  TDateTime GetNextOccurrence(TDateTime after) const override;

  // The interval in days; zero or less leaves the rule at its start.
  virtual double IntervalDays() const = 0;

 protected:
  TDateTime WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const override;
  TDateTime LastMatchUpTo(TDateTime finish) const override;
};
