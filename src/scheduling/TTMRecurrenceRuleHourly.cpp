/*
 * Turns a step of hours and minutes into a fraction of a day for the interval base class, and
 * describes, stores and copies the two numbers.
 */
#include "TTMRecurrenceRuleHourly.h"

#include "Archive.h"
#include "Translate.h"

double TTMRecurrenceRuleHourly::IntervalDays() const {
  // The sign is judged on the sum, so 2 h and -30 min still gives a step of 90 minutes, or 0.0625
  // days. In 64 bits the product cannot overflow.
  const int64_t minutes = static_cast<int64_t>(FHours) * 60 + FMinutes;
  if (minutes <= 0) return 0.0;
  return FHours / 24.0 + FMinutes / 1440.0;
}

std::string TTMRecurrenceRuleHourly::GetDescription() const {
  return "  " + PlTrArgs(PlTr("Recurrence", "Hourly, every %1 h and %2 min."),
                  {std::to_string(static_cast<uint32_t>(FHours)), std::to_string(static_cast<uint32_t>(FMinutes))}) +
         DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleHourly::Create() const {
  return std::make_unique<TTMRecurrenceRuleHourly>();
}

void TTMRecurrenceRuleHourly::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  // Hours come first, as in SaveToArchive; swapped, 1 h 0 min would load as 0 h 1 min.
  FHours = archive.ReadInteger();
  FMinutes = archive.ReadInteger();
}

void TTMRecurrenceRuleHourly::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FHours);
  archive.WriteInteger(FMinutes);
}

void TTMRecurrenceRuleHourly::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleHourly*>(&source)) {
    FHours = same->FHours;
    FMinutes = same->FMinutes;
  }
}
