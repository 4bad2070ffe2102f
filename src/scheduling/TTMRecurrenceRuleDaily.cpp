#include "TTMRecurrenceRuleDaily.h"

#include "Archive.h"
#include "RecurrenceCalendar.h"
#include "RuleStepping.h"

TDateTime TTMRecurrenceRuleDaily::GetFinishDate() const {
  switch (GetEndKind()) {
    case RecurrenceEnd::AfterRepeats:
      return RuleStepping::IntervalNth(SafeStart(), IntervalDays(), GetRepeatCount());
    case RecurrenceEnd::OnDate:
      return SafeEnd();
    default:
      return 0.0;
  }
}

TDateTime TTMRecurrenceRuleDaily::FindNextMatch(TDateTime after) const {
  return RuleStepping::IntervalNext(SafeStart(), IntervalDays(), after);
}

TDateTime TTMRecurrenceRuleDaily::WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const {
  const TDateTime last = RuleStepping::IntervalNth(SafeStart(), IntervalDays(), count);
  if (reached) *reached = CompareByMinute(stopAt, last) <= 0;
  return last;
}

TDateTime TTMRecurrenceRuleDaily::LastMatchUpTo(TDateTime finish) const {
  return RuleStepping::IntervalLastUpTo(SafeStart(), IntervalDays(), finish);
}

std::string TTMRecurrenceRuleDaily::GetDescription() const {
  return "  Daily, every " + std::to_string(static_cast<uint32_t>(FEveryDays)) + " day." +
         DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleDaily::Create() const {
  return std::make_unique<TTMRecurrenceRuleDaily>();
}

void TTMRecurrenceRuleDaily::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  FEveryDays = archive.ReadInteger();
}

void TTMRecurrenceRuleDaily::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FEveryDays);
}

void TTMRecurrenceRuleDaily::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleDaily*>(&source)) {
    FEveryDays = same->FEveryDays;
  }
}
