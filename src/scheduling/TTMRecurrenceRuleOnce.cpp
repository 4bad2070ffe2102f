/*
 * Answers a search with the rule's own start whatever moment is asked about, so a single
 * occurrence needs no stepping through days.
 */
#include "TTMRecurrenceRuleOnce.h"

#include "Translate.h"


TDateTime TTMRecurrenceRuleOnce::FindNextMatch(TDateTime) const { return SafeStart(); }

std::string TTMRecurrenceRuleOnce::GetDescription() const {
  return "  " + PlTrArgs(PlTr("Recurrence", "Once, at %1."), {MomentText(GetStartDate())});
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleOnce::Create() const {
  return std::make_unique<TTMRecurrenceRuleOnce>();
}
