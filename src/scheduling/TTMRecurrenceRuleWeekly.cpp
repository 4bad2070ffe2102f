/*
 * Finds the days a weekly rule falls on and turns them into moments that carry the start's time of
 * day. The three searches share one path: the rule's settings become a pattern, a scanner on the
 * stack walks the days against it, and the day it stops on becomes the result. A pattern that can
 * never match makes them fall back to the start, so they return a usable moment even then. The
 * remaining methods describe, copy and archive the same five settings, and loading must read them
 * in the order saving wrote them.
 */
#include "TTMRecurrenceRuleWeekly.h"

#include "Archive.h"
#include "FormatSettings.h"
#include "RecurrenceCalendar.h"
#include "RecurrenceNames.h"
#include "RuleStepping.h"
#include "Translate.h"
#include "WeekScanner.h"

namespace {
// The Gregorian calendar repeats every 400 years (146097 days): a pattern
// without a match in that span has none at all.
constexpr int64_t SearchSpan = 146097 + 7;

// The pattern of a rule, or false when no day can ever match: no day of the
// week chosen; week-of-month mode without a month or a week; every-N-weeks
// mode with N of zero or less, or with no week number 1..53 that it accepts.
bool MakePattern(const TTMRecurrenceRuleWeekly& rule, TDateTime start, TWeekScanner::TPattern& p) {
  p.Days = rule.GetDaysOfWeek();
  p.Mode = rule.GetWeekMode();
  p.Months = rule.GetMonths();
  p.WeeksOfMonth = rule.GetWeeksOfMonth();
  if (p.Days == 0) return false;
  // NextChosen is derived from Days, so this has to follow the assignment above; the empty set has
  // already been turned away.
  TWeekScanner::PrepareDays(p);
  switch (p.Mode) {
    case WeekMode::EveryNWeeks: {
      const int32_t every = rule.GetEveryWeeks();
      if (every <= 0) return false;
      // (w - startWeek + 1) divisible by N: the weeks w = startWeek - 1 + j * N.
      const int startWeek = IsoWeekOfYear(start);
      // With start week 10 and N = 3, w runs 0, 3, 6, 9, 12 and so on; 0 is no week and is
      // skipped. With start week 1 and N = 60 it goes from 0 straight to 60, no bit is set and the
      // pattern is refused. The 64-bit counter keeps the addition from overflowing when N is near
      // the 32-bit limit.
      for (int64_t w = (startWeek - 1) % every; w <= 53; w += every)
        if (w >= 1) p.Weeks |= uint64_t{1} << w;
      return p.Weeks != 0;
    }
    case WeekMode::EvenWeeks:
    case WeekMode::OddWeeks:
      // Parity is that of the ISO week number, not of the distance from the start, so week 53 and
      // the week 1 after it both count as odd.
      for (int w = 1; w <= 53; ++w)
        if ((w % 2 == 0) == (p.Mode == WeekMode::EvenWeeks)) p.Weeks |= uint64_t{1} << w;
      return true;
    case WeekMode::WeeksOfMonth:
      return p.Months != 0 && p.WeeksOfMonth != 0;
    default:
      return true;
  }
}
}  // namespace

namespace {
// The moment of a matching day: the start itself on the start's day.
TDateTime MomentOf(int64_t day, TDateTime start) {
  // Adding the day and the time back together may round differently from the original value, so
  // the start is handed back unchanged on its own day.
  return day == RuleStepping::DayOf(start) ? start : static_cast<double>(day) + TimeOf(start);
}
}  // namespace

TDateTime TTMRecurrenceRuleWeekly::FindNextMatch(TDateTime after) const {
  const TDateTime start = SafeStart();
  TWeekScanner::TPattern pattern;
  if (!MakePattern(*this, start, pattern)) return start;
  const int64_t candidate = RuleStepping::CandidateDay(start, ClampRuleMoment(after));
  // The scanner keeps a reference to the pattern, not a copy, so the pattern must outlive it and
  // stay in this scope.
  TWeekScanner scan(pattern, candidate);
  if (!scan.SeekMatch(candidate + SearchSpan)) return start;
  return MomentOf(scan.Day(), start);
}

// Walks the matches from the start's day, counting the first one as 1, and returns the match it
// stops on. A count of 3 therefore advances twice, and a count of 1 or less gives the first match.
// `stopAt` matters only when `reached` is given; the walk then also ends at the first match that
// is not before it.
TDateTime TTMRecurrenceRuleWeekly::WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const {
  if (reached) *reached = false;
  const TDateTime start = SafeStart();
  TWeekScanner::TPattern pattern;
  if (!MakePattern(*this, start, pattern)) {
    if (reached) *reached = CompareByMinute(stopAt, start) <= 0;
    return start;
  }
  const int64_t startDay = RuleStepping::DayOf(start);
  TWeekScanner scan(pattern, startDay);
  if (!scan.SeekMatch(startDay + SearchSpan)) return start;
  const int64_t lastDay = RuleStepping::LastSearchDay();
  for (int64_t k = 1;; ++k) {
    // Tested before the count, so that the last counted match can still report that `stopAt` was
    // reached.
    if (reached && CompareByMinute(stopAt, MomentOf(scan.Day(), start)) <= 0) {
      *reached = true;
      break;
    }
    // The day limit ends the walk when the count is huge.
    if (k >= count || scan.Day() >= lastDay) break;
    scan.Advance(1);
    // The result needs no test: one match was found already, and the pattern comes round again
    // within the span.
    scan.SeekMatch(scan.Day() + SearchSpan);
  }
  return MomentOf(scan.Day(), start);
}

// Keeps `p` one match behind `c` and returns `p` once `c` has passed `finish`. For matches on days
// 3, 10 and 17 and a finish on day 12, `c` stops at 17 and 10 is returned. When even the first
// match lies after `finish`, that first match is the result.
TDateTime TTMRecurrenceRuleWeekly::LastMatchUpTo(TDateTime finish) const {
  const TDateTime start = SafeStart();
  TWeekScanner::TPattern pattern;
  if (!MakePattern(*this, start, pattern)) return start;
  const int64_t first = RuleStepping::CandidateDay(start, start);
  TWeekScanner scan(pattern, first);
  if (!scan.SeekMatch(first + SearchSpan)) return start;
  TDateTime c = MomentOf(scan.Day(), start);
  TDateTime p = c;
  const int64_t lastDay = RuleStepping::LastSearchDay();
  while (CompareByMinute(c, finish) <= 0 && scan.Day() < lastDay) {
    p = c;
    scan.Advance(1);
    scan.SeekMatch(scan.Day() + SearchSpan);
    c = MomentOf(scan.Day(), start);
  }
  return p;
}

std::string TTMRecurrenceRuleWeekly::GetDescription() const {
  std::string text;
  switch (FWeekMode) {
    case WeekMode::EveryNWeeks:
      // Shown as unsigned, so a stored -1 would read 4294967295.
      text = "  " + PlTrArgs(PlTr("Recurrence", "Weekly, every %1 week."), {std::to_string(static_cast<uint32_t>(FEveryWeeks))});
      break;
    case WeekMode::EvenWeeks:
      text = "  " + PlTr("Recurrence", "Weekly, every even week.");
      break;
    case WeekMode::OddWeeks:
      text = "  " + PlTr("Recurrence", "Weekly, every odd week.");
      break;
    case WeekMode::WeeksOfMonth: {
      const std::string weeks = MemberList(FWeeksOfMonth, 5, WeekOfMonthName);
      text = weeks.empty() ? "  " + PlTr("Recurrence", "Weekly, Every week.")
                           : "  " + PlTrArgs(PlTr("Recurrence", "Weekly, every %1 week of month."), {weeks});
      const std::string months = MemberList(FMonths, 12, MonthName);
      if (!months.empty()) text += "\r  " + PlTrArgs(PlTr("Recurrence", "In %1."), {months});
      break;
    }
    default:
      text = "  " + PlTr("Recurrence", "Weekly,") + " ";
      break;
  }
  const std::string days = MemberList(FDaysOfWeek, 7, DayName);
  if (!days.empty()) text += "\r  " + PlTrArgs(PlTr("Recurrence", "Day(s) of week are %1."), {days});
  return text + DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleWeekly::Create() const {
  return std::make_unique<TTMRecurrenceRuleWeekly>();
}

void TTMRecurrenceRuleWeekly::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  FWeekMode = static_cast<uint8_t>(archive.ReadInteger());
  FEveryWeeks = archive.ReadInteger();
  unsigned months = 0, days = 0, weeks = 0;
  // A flag is read for each position, set or not; skipping one would shift all that follow. The
  // 12, 7 and 5 reads pair with the 24 bytes of SaveToArchive.
  for (int m = 1; m <= 12; ++m)
    if (archive.ReadBool()) months = WithMember(months, m);
  for (int d = 1; d <= 7; ++d)
    if (archive.ReadBool()) days = WithMember(days, d);
  for (int w = 1; w <= 5; ++w)
    if (archive.ReadBool()) weeks = WithMember(weeks, w);
  FMonths = static_cast<TMonthSet>(months);
  FDaysOfWeek = static_cast<TDaySet>(days);
  FWeeksOfMonth = static_cast<TWeekOfMonthSet>(weeks);
}

void TTMRecurrenceRuleWeekly::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FWeekMode);
  archive.WriteInteger(FEveryWeeks);
  // Months, days of the week and weeks of the month: one byte each, in one write.
  uint8_t flags[12 + 7 + 5];
  uint8_t* at = flags;
  for (int m = 1; m <= 12; ++m) *at++ = InSet(FMonths, m) ? 1 : 0;
  for (int d = 1; d <= 7; ++d) *at++ = InSet(FDaysOfWeek, d) ? 1 : 0;
  for (int w = 1; w <= 5; ++w) *at++ = InSet(FWeeksOfMonth, w) ? 1 : 0;
  archive.WriteBytes(flags, sizeof flags);
}

void TTMRecurrenceRuleWeekly::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  // A rule of another kind passes on only what the base class copies; the weekly settings here
  // then keep their values.
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&source)) {
    FEveryWeeks = same->FEveryWeeks;
    FMonths = same->FMonths;
    FDaysOfWeek = same->FDaysOfWeek;
    FWeekMode = same->FWeekMode;
    FWeeksOfMonth = same->FWeeksOfMonth;
  }
}

void TTMRecurrenceRuleWeekly::DumpOccurrencesTo(std::string& out) const {
  TTMRecurrenceRuleBase::DumpOccurrencesTo(out);
  // Probes the minute before, at and after 9:00, which shows how the search treats an occurrence
  // at that boundary; 539 splits into 8 and 59.
  for (int minute : {8 * 60 + 59, 9 * 60, 9 * 60 + 1}) {
    const TDateTime probe = EncodeDateTime(2005, 11, 25, minute / 60, minute % 60);
    out += Format::FormatMoment("yyyy-MM-dd HH:mm:ss", probe) + " - " +
           Format::FormatMoment("yyyy-MM-dd HH:mm:ss", GetNextOccurrence(probe)) + "\r";
  }
}
