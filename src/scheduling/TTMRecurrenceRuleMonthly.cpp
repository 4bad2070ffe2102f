/*
 * Finds the occurrences of a rule that falls on one day of the month in the chosen months, at the
 * start's time of day. FindNextMatch searches afresh from a given moment, while WalkSeries takes
 * its first month from that search and then steps through the chosen months. Both shorten the day
 * to the month's length, and they must agree on this for finish dates to fall on real matches.
 */
#include "TTMRecurrenceRuleMonthly.h"

#include "Archive.h"
#include "RecurrenceCalendar.h"
#include "RecurrenceNames.h"
#include "RuleStepping.h"
#include "Translate.h"

TDateTime TTMRecurrenceRuleMonthly::FindNextMatch(TDateTime after) const {
  const TDateTime start = SafeStart();
  // A day of the month below 1 names no day: the rule stays at its start.
  if (FDayOfMonth < 1) return start;
  const TDateParts c = DecodeDate(static_cast<double>(RuleStepping::CandidateDay(start, after)));
  int year = c.Year, month = c.Month;
  auto nextMonth = [&] {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  };
  // With FDayOfMonth 15, a candidate on the 16th has missed this month, but one on the 15th still
  // counts, because CandidateDay has already allowed for the time of day.
  if (c.Day > FDayOfMonth) nextMonth();
  int looked = 0;
  while (!InSet(FMonths, month)) {
    // By the twelfth miss each month has been tried once, so an empty set ends here instead of
    // looping for ever.
    if (++looked == 12) return 0.0;
    nextMonth();
  }
  const int dim = DaysInMonth(year, month);
  const int day = FDayOfMonth < dim ? FDayOfMonth : dim;
  return EncodeDate(year, month, day) + TimeOf(start);
}

// After an occurrence the search always lands in the next chosen month, so
// the series is walked month by month without searching afresh each time.
TDateTime TTMRecurrenceRuleMonthly::WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const {
  // An empty month set would keep the inner loop below running for ever.
  if (FDayOfMonth < 1 || FMonths == 0) return TTMRecurrenceRuleBase::WalkSeries(count, stopAt, reached);
  if (reached) *reached = false;
  const TDateTime start = SafeStart();
  const TDateTime time = TimeOf(start);
  // Year and month are kept but the day is worked out anew for each month, so day 31 gives 31
  // January, the last of February, then 31 March.
  const TDateParts first = DecodeDate(FindNextMatch(start - 1.0));
  int year = first.Year, month = first.Month;
  TDateTime x = 0.0;
  for (int64_t k = 1;; ++k) {
    const int dim = DaysInMonth(year, month);
    x = EncodeDate(year, month, FDayOfMonth < dim ? FDayOfMonth : dim) + time;
    if (reached && CompareByMinute(stopAt, x) <= 0) {
      *reached = true;
      break;
    }
    // Tested after x is set, so a count of 1 gives the first occurrence.
    if (k >= count || x >= MaxRuleMoment) break;
    do {
      if (++month > 12) {
        month = 1;
        ++year;
      }
    } while (!InSet(FMonths, month));
  }
  return x;
}

std::string TTMRecurrenceRuleMonthly::GetDescription() const {
  const std::string months = MemberList(FMonths, 12, MonthName);
  const std::string day = std::to_string(static_cast<uint32_t>(FDayOfMonth));
  const std::string text =
      months.empty() ? "  " + PlTrArgs(PlTr("Recurrence", "Monthly,  every months at %1."), {day})
                     : "  " + PlTrArgs(PlTr("Recurrence", "Monthly,  every %1 month(s) at %2."), {months, day});
  return text + DescriptionTail();
}

std::unique_ptr<ITMRecurrenceRule> TTMRecurrenceRuleMonthly::Create() const {
  return std::make_unique<TTMRecurrenceRuleMonthly>();
}

void TTMRecurrenceRuleMonthly::LoadFromArchive(TArch& archive) {
  TTMRecurrenceRuleBase::LoadFromArchive(archive);
  FDayOfMonth = archive.ReadInteger();
  // Starts empty, so the months read replace the old ones instead of adding to them.
  TMonthSet months = 0;
  for (int m = 1; m <= 12; ++m)
    if (archive.ReadBool()) months = static_cast<TMonthSet>(WithMember(months, m));
  FMonths = months;
}

void TTMRecurrenceRuleMonthly::SaveToArchive(TArch& archive) const {
  TTMRecurrenceRuleBase::SaveToArchive(archive);
  archive.WriteInteger(FDayOfMonth);
  uint8_t months[12];
  for (int m = 1; m <= 12; ++m) months[m - 1] = InSet(FMonths, m) ? 1 : 0;
  archive.WriteBytes(months, sizeof months);
}

void TTMRecurrenceRuleMonthly::Assign(const ITMRecurrenceRule& source) {
  TTMRecurrenceRuleBase::Assign(source);
  if (const auto* same = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&source)) {
    FDayOfMonth = same->FDayOfMonth;
    FMonths = same->FMonths;
  }
}
