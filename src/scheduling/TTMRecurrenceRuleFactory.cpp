/*
 * Turns a kind code into a new rule with default settings and shares one factory through
 * RecurrenceRuleFactory; the rule list then fills the rule by Assign or LoadFromArchive.
 */
#include "TTMRecurrenceRuleFactory.h"

#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleOnce.h"
#include "TTMRecurrenceRuleWeekly.h"

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleFactory::CreateRule(int kind) const {
  switch (kind) {
    case RecurrenceKind::Hourly:
      return std::make_unique<TTMRecurrenceRuleHourly>();
    case RecurrenceKind::Daily:
      return std::make_unique<TTMRecurrenceRuleDaily>();
    case RecurrenceKind::Weekly:
      return std::make_unique<TTMRecurrenceRuleWeekly>();
    case RecurrenceKind::Monthly:
      return std::make_unique<TTMRecurrenceRuleMonthly>();
    case RecurrenceKind::Annually:
      return std::make_unique<TTMRecurrenceRuleAnnually>();
    case RecurrenceKind::Once:
      return std::make_unique<TTMRecurrenceRuleOnce>();
    default:
      // The code may come from a file; the list's MakeRule turns this null into a read error.
      return nullptr;
  }
}

ITMRecurrenceRuleFactory& RecurrenceRuleFactory() {
  // Built on the first call and kept by this function, so callers must not delete it.
  static TTMRecurrenceRuleFactory factory;
  return factory;
}
