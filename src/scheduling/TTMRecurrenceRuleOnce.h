#pragma once
// A single occurrence at the start.
#include "TTMRecurrenceRuleBase.h"

class TTMRecurrenceRuleOnce : public TTMRecurrenceRuleBase {
 public:
  TTMRecurrenceRuleOnce() : TTMRecurrenceRuleBase(RecurrenceKind::Once) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleOnce(TDateTime moment) : TTMRecurrenceRuleBase(RecurrenceKind::Once, moment) {}

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  TDateTime FindNextMatch(TDateTime after) const override;
};
