/*
 * Declares the factory that builds a rule from its kind code.
 */
#pragma once
#include "ITMRecurrenceRuleFactory.h"

class TTMRecurrenceRuleFactory : public ITMRecurrenceRuleFactory {
 public:
  std::unique_ptr<ITMRecurrenceRule> CreateRule(int kind) const override;
};
