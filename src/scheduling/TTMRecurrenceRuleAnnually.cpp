#include "TTMRecurrenceRuleAnnually.h"

#include "Archive.h"
#include "RecurrenceCalendar.h"

TDateTime TTMRecurrenceRuleAnnually::FindNextMatch(TDateTime after) const {
  const TDateTime start = SafeStart();
  if (IsEarlierByMinute(after, start)) return start;
  // An interval of zero years or less never moves on from the start.
  if (FEveryYears <= 0) return start;
  const TDateParts s = DecodeDate(start);
  const int64_t afterYear = DecodeDate(after).Year;
  int64_t year = s.Year;
  if (afterYear >= year) year += ((afterYear - year) / FEveryYears + 1) * FEveryYears;
  // Beyond the last supported year there is nothing to find; the first day
  // past it stands for "later than everything".
  if (year > 9999) return MaxRuleMoment + TimeOf(start);
  int day = s.Day;
  // A series started on 29 February falls on 28 February in common years.
  const int dim = DaysInMonth(static_cast<int>(year), s.Month);
  if (day > dim) day = dim;
  return EncodeDate(static_cast<int>(year), s.Month, day) + TimeOf(start);
}

std::string TTMRecurrenceRuleAnnually::GetDescription() const {
  return "  Annually, every " + std::to_string(static_cast<uint32_t>(FEveryYears)) + " year(s)" +
         DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleAnnually::Create() const {
  return std::make_unique<TTMRecurrenceRuleAnnually>();
}

void TTMRecurrenceRuleAnnually::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  FEveryYears = archive.ReadInteger();
}

void TTMRecurrenceRuleAnnually::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FEveryYears);
}

void TTMRecurrenceRuleAnnually::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&source)) {
    FEveryYears = same->FEveryYears;
  }
}
