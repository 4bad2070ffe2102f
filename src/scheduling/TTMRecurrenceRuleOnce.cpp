/*
 * Implements a rule whose one match is its start, so the search ignores its argument and returns
 * SafeStart().
 */
#include "TTMRecurrenceRuleOnce.h"


TDateTime TTMRecurrenceRuleOnce::FindNextMatch(TDateTime) const { return SafeStart(); }

std::string TTMRecurrenceRuleOnce::GetDescription() const {
  return "  Once, at " + MomentText(GetStartDate()) + ".";
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleOnce::Create() const {
  return std::make_unique<TTMRecurrenceRuleOnce>();
}
