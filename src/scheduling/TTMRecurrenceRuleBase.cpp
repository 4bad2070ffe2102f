#include "TTMRecurrenceRuleBase.h"

#include <iostream>

#include "Archive.h"
#include "Clock.h"
#include "FormatSettings.h"
#include "RecurrenceCalendar.h"
#include "Translate.h"

TTMRecurrenceRuleBase::TTMRecurrenceRuleBase(uint8_t kind) : FKind(kind) {
  FStartDate = Clock::Now();
  FEndDate = FStartDate;
}

TDateTime TTMRecurrenceRuleBase::SafeStart() const { return ClampRuleMoment(FStartDate); }
TDateTime TTMRecurrenceRuleBase::SafeEnd() const { return ClampRuleMoment(FEndDate); }

TDateTime TTMRecurrenceRuleBase::GetFinishDate() const {
  switch (FEndKind) {
    case RecurrenceEnd::AfterRepeats:
      if (FRepeatCount <= 0) return SafeStart() - 1.0;
      return WalkSeries(FRepeatCount, 0.0, nullptr);
    case RecurrenceEnd::OnDate:
      return SafeEnd();
    default:
      return 0.0;
  }
}

TDateTime TTMRecurrenceRuleBase::WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const {
  if (reached) *reached = false;
  TDateTime x = SafeStart() - 1.0;
  for (int64_t k = 0; k < count; ++k) {
    const TDateTime next = FindNextMatch(x);
    const bool standsStill = k > 0 && !IsLaterByMinute(next, x);
    x = next;
    if (reached && CompareByMinute(stopAt, x) <= 0) {
      *reached = true;
      break;
    }
    // A search that stands still gives the same moment for ever; one past the
    // last supported moment has no further match worth counting.
    if (standsStill || x >= MaxRuleMoment) break;
  }
  return x;
}

TDateTime TTMRecurrenceRuleBase::LastMatchUpTo(TDateTime finish) const {
  TDateTime c = FindNextMatch(SafeStart());
  TDateTime p = c;
  while (CompareByMinute(c, finish) <= 0) {
    p = c;
    const TDateTime next = FindNextMatch(c);
    if (!IsLaterByMinute(next, c)) break;
    c = next;
  }
  return p;
}

// The next match is the answer when it is not later than the finish. With an
// end after a number of repeats the series is walked only until it reaches
// that match, which for the usual questions (the due date, the occurrence
// after now) is near its start, instead of always to its last repeat.
TDateTime TTMRecurrenceRuleBase::GetNextOccurrence(TDateTime after) const {
  const TDateTime next = FindNextMatch(ClampRuleMoment(after));
  if (!HasEnd()) return next;
  TDateTime finish;
  if (FEndKind == RecurrenceEnd::AfterRepeats && FRepeatCount > 0) {
    bool reached = false;
    finish = WalkSeries(FRepeatCount, next, &reached);
    if (reached) return next;
    // The series ended before `next`. Its last repeat is the last match not
    // later than the finish, found without walking the series again, unless
    // it is the start itself (the walk below then answers the match after it).
    if (IsLaterByMinute(finish, SafeStart())) return finish;
  } else {
    finish = GetFinishDate();
  }
  if (CompareByMinute(next, finish) <= 0) return next;
  return LastMatchUpTo(finish);
}

TDateTime TTMRecurrenceRuleBase::FindNextMatch(TDateTime) const { return 0.0; }

bool TTMRecurrenceRuleBase::NeverOccurs() const {
  if (FEndKind != RecurrenceEnd::OnDate) return false;
  const TDateTime finish = GetFinishDate();
  return IsLaterByMinute(SafeStart(), finish) ||
         IsLaterByMinute(GetNextOccurrence(SafeStart() - OneMinute), finish);
}

std::string TTMRecurrenceRuleBase::MomentText(TDateTime value) {
  return Format::DateTime(ClampRuleMoment(value));
}

std::string TTMRecurrenceRuleBase::DescriptionTail() const {
  const std::string start = MomentText(FStartDate);
  std::string text;
  switch (FEndKind) {
    case RecurrenceEnd::Never:
      text = "\r  " + PlTrArgs(PlTr("Recurrence", "Start at %1 and doesn't end."), {start});
      break;
    case RecurrenceEnd::AfterRepeats:
      text = "\r  " + PlTrArgs(PlTr("Recurrence", "Start at %1 and will be finished after %2 repeats(%3)."),
                      {start, std::to_string(static_cast<uint32_t>(FRepeatCount)), MomentText(GetFinishDate())});
      break;
    case RecurrenceEnd::OnDate:
      text = "\r  " + PlTrArgs(PlTr("Recurrence", "Start at %1 and will be finished on %2."), {start, MomentText(FEndDate)});
      break;
    default:
      text = "\r  " + PlTrArgs(PlTr("Recurrence", "Start at %1"), {start});
      break;
  }
  return text;
}

std::string TTMRecurrenceRuleBase::GetDescription() const { return DescriptionTail(); }

void TTMRecurrenceRuleBase::LoadFromArchive(TArch& archive) {
  // A file cannot mean a moment outside the calendar: such values are damage
  // and are brought into range rather than carried into every search.
  FStartDate = ClampRuleMoment(archive.ReadDouble());
  FEndKind = static_cast<uint8_t>(archive.ReadInteger());
  FRepeatCount = archive.ReadInteger();
  FEndDate = ClampRuleMoment(archive.ReadDouble());
}

void TTMRecurrenceRuleBase::SaveToArchive(TArch& archive) const {
  archive.WriteDouble(FStartDate);
  archive.WriteInteger(FEndKind);
  archive.WriteInteger(FRepeatCount);
  archive.WriteDouble(FEndDate);
}

void TTMRecurrenceRuleBase::Assign(const ITMRecurrenceRule& source) {
  if (&source == this) return;
  FStartDate = source.GetStartDate();
  FEndKind = source.GetEndKind();
  FRepeatCount = source.GetRepeatCount();
  FEndDate = source.GetEndDate();
}

namespace {
std::string Probe(TDateTime value) {
  return Format::FormatMoment("yyyy-MM-dd HH:mm", value) + " " + std::to_string(IsoDayOfWeek(value));
}
}  // namespace

void TTMRecurrenceRuleBase::DumpOccurrencesTo(std::string& out) const {
  const TDateTime start = SafeStart();
  int lines = 0;
  bool any = false;
  TDateTime last = 0.0;
  for (TDateTime probe = start - 30.0; probe < start + 400.0 && lines < 100; probe += 1.0) {
    const TDateTime next = GetNextOccurrence(probe);
    if (any && next == last) continue;
    out += Probe(probe) + " - " + Probe(next) + "\r";
    last = next;
    any = true;
    ++lines;
  }
}

void TTMRecurrenceRuleBase::DumpOccurrences() const {
#ifndef NDEBUG
  std::string out;
  DumpOccurrencesTo(out);
  for (char& ch : out)
    if (ch == '\r') ch = '\n';
  std::cerr << out;
#endif
}
