/*
 * Describes, stores and copies a rule that repeats every FEveryDays days; the date search stays in
 * the interval base class, which asks IntervalDays for the step.
 */
#include "TTMRecurrenceRuleDaily.h"

#include "Archive.h"
#include "Translate.h"

std::string TTMRecurrenceRuleDaily::GetDescription() const {
  return "  " + PlTrArgs(PlTr("Recurrence", "Daily, every %1 day."), {std::to_string(static_cast<uint32_t>(FEveryDays))}) +
         DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleDaily::Create() const {
  return std::make_unique<TTMRecurrenceRuleDaily>();
}

void TTMRecurrenceRuleDaily::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  // Read after the common fields, in the order SaveToArchive writes them.
  FEveryDays = archive.ReadInteger();
}

void TTMRecurrenceRuleDaily::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FEveryDays);
}

void TTMRecurrenceRuleDaily::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  // A source of another kind passes on the common fields alone, and FEveryDays stays.
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleDaily*>(&source)) {
    FEveryDays = same->FEveryDays;
  }
}
