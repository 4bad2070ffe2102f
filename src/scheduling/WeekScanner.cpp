/*
 * Moves a day forward until it fits a weekly pattern. Reset computes the calendar fields from
 * scratch, Advance updates them step by step, and SeekMatch picks the longest jump that cannot
 * skip a match. PrepareDays must have run on the pattern first.
 */
#include "WeekScanner.h"

#include "Moment.h"
#include "RecurrenceCalendar.h"

TWeekScanner::TWeekScanner(const TPattern& pattern, int64_t day) : FPattern(pattern) { Reset(day); }

void TWeekScanner::PrepareDays(TPattern& pattern) {
  for (int d = 1; d <= 7; ++d) {
    // With Monday and Thursday chosen, Monday gets 3 and Thursday gets 4; a lone chosen day gets
    // 7.
    int k = 1;
    while (k < 7 && !InSet(pattern.Days, (d - 1 + k) % 7 + 1)) ++k;
    pattern.NextChosen[d] = k;
  }
}

void TWeekScanner::Reset(int64_t day) {
  FDay = day;
  const TDateTime moment = static_cast<double>(day);
  FDow = IsoDayOfWeek(moment);
  FWeek = IsoWeekOfYear(moment);
  SetMonth();
}

void TWeekScanner::SetMonth() {
  const TDateParts d = DecodeDate(static_cast<double>(FDay));
  FYear = d.Year;
  FMonth = d.Month;
  FDom = d.Day;
  FDim = DaysInMonth(d.Year, d.Month);
  // Counts back from today: if the 18th is a Wednesday, (2 - 17) % 7 is -1, which becomes 6 and
  // then day 7, a Sunday.
  FDowOfFirst = static_cast<int>(((FDow - 1 - (FDom - 1)) % 7 + 7) % 7) + 1;
}

void TWeekScanner::Advance(int64_t days) {
  if (days >= 28) {
    Reset(FDay + days);
    return;
  }
  const int step = static_cast<int>(days);
  FDay += step;
  // Each Monday passed moves the ISO week on by one; only weeks 52 and 53 can
  // be followed by week 1.
  const int mondays = (FDow - 1 + step) / 7;
  if (mondays == 1 && FWeek < 52)
    ++FWeek;
  else if (mondays > 0)
    FWeek = IsoWeekOfYear(static_cast<double>(FDay));
  FDow = (FDow - 1 + step) % 7 + 1;
  FDom += step;
  // SetMonth uses FDay and FDow, so both must be updated before this.
  if (FDom > FDim) SetMonth();
}

bool TWeekScanner::WeekCanMatch() const {
  if (FPattern.Mode > 2) return true;
  return (FPattern.Weeks >> FWeek & 1u) != 0;
}

bool TWeekScanner::MonthCanMatch() const {
  return FPattern.Mode != 3 || InSet(FPattern.Months, FMonth);
}

bool TWeekScanner::WeekOfMonthMatches() const {
  if (FPattern.Mode != 3) return true;
  const int week = WeekOfMonthOf(FDom, FDowOfFirst);
  if (InSet(FPattern.WeeksOfMonth, week)) return true;
  // Choosing week 5 also accepts the last week of a month that has fewer.
  return InSet(FPattern.WeeksOfMonth, 5) && week == WeekOfMonthOf(FDim, FDowOfFirst);
}

bool TWeekScanner::SeekMatch(int64_t lastDay) {
  while (FDay < lastDay) {
    if (!WeekCanMatch())
      Advance(8 - FDow);
    else if (!MonthCanMatch())
      Advance(FDim - FDom + 1);
    else if (InSet(FPattern.Days, FDow) && WeekOfMonthMatches())
      return true;
    else
      Advance(FPattern.NextChosen[FDow]);
  }
  return false;
}
