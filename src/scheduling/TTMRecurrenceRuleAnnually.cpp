#include "TTMRecurrenceRuleAnnually.h"

#include "Archive.h"
#include "RecurrenceCalendar.h"
#include "Translate.h"

namespace {
// The date (year, month, day); 29 February falls on 28 February in common
// years. Years past the last supported one give the first day after it, which
// stands for "later than everything".
TDateTime DateInYear(int64_t year, int month, int day) {
  if (year > 9999) return MaxRuleMoment;
  const int y = static_cast<int>(year);
  const int dim = DaysInMonth(y, month);
  return EncodeDate(y, month, day > dim ? dim : day);
}
}  // namespace

TDateTime TTMRecurrenceRuleAnnually::FindNextMatch(TDateTime after) const {
  const TDateTime start = SafeStart();
  after = ClampRuleMoment(after);
  if (IsEarlierByMinute(after, start)) return start;
  // An interval of zero years or less never moves on from the start.
  if (FEveryYears <= 0) return start;
  const TDateParts s = DecodeDate(start);
  const int64_t afterYear = DecodeDate(after).Year;
  // The series year in or before the year of `after`, then the next one when
  // that year's date is not later than `after`.
  int64_t year = s.Year;
  if (afterYear > year) year += (afterYear - year) / FEveryYears * FEveryYears;
  TDateTime match = DateInYear(year, s.Month, s.Day) + TimeOf(start);
  if (!IsLaterByMinute(match, after)) match = DateInYear(year + FEveryYears, s.Month, s.Day) + TimeOf(start);
  return match;
}

std::string TTMRecurrenceRuleAnnually::GetDescription() const {
  return "  " + PlTrArgs(PlTr("Recurrence", "Annually, every %1 year(s)"), {std::to_string(static_cast<uint32_t>(FEveryYears))}) +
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
