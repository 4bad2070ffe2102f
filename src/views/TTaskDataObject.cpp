/*
 * Supplies the defaults of a task copy and fills gaps in its rule list before a rule is looked up
 * by kind.
 */
#include "TTaskDataObject.h"

#include "Clock.h"
#include "ITMRecurrenceRuleFactory.h"
#include "TTMRecurrenceRuleList.h"

TTaskDataObject::TTaskDataObject() : RecurrenceRules(std::make_unique<TTMRecurrenceRuleList>()) {
  // Read once so that the three moments are identical.
  const TDateTime now = Clock::Now();
  DueDate = now;
  ReminderTime = now;
  ReminderDate = now;
  RecurrenceRules->CreateAllKinds();
}

TTaskDataObject::~TTaskDataObject() = default;

ITMRecurrenceRule* TTaskDataObject::CurrentRule() const {
  CompleteKinds();
  return RecurrenceRules->FindByKind(RecurrenceKind);
}

ITMRecurrenceRule* TTaskDataObject::OnceRule() const {
  CompleteKinds();
  return RecurrenceRules->FindByKind(::RecurrenceKind::Once);
}

// Can be const because only the list behind the pointer changes; both lookups call it first, as
// the list may have been replaced since.
void TTaskDataObject::CompleteKinds() const {
  // A list read from a damaged or old file may lack a kind: add a default one.
  for (int kind = 0; kind < ::RecurrenceKind::Count; ++kind)
    if (!RecurrenceRules->FindByKind(static_cast<uint8_t>(kind)))
      RecurrenceRules->Add(RecurrenceRuleFactory().CreateRule(kind));
}
