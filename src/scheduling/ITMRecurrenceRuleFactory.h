#pragma once
// Makes default rules by kind code.
#include <memory>

#include "ITMRecurrenceRule.h"

class ITMRecurrenceRuleFactory {
 public:
  virtual ~ITMRecurrenceRuleFactory() = default;
  // A new rule of that kind with every default, or nullptr for any other code.
  virtual std::unique_ptr<ITMRecurrenceRule> CreateRule(int kind) const = 0;
};

// The program's one factory instance.
ITMRecurrenceRuleFactory& RecurrenceRuleFactory();
