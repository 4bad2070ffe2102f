#pragma once
// Day-by-day search of the weekly rule (internal to the scheduling library).
// The scanner keeps the day of the week, the ISO week and the month of its day
// up to date as it moves, so a step costs a few integer operations; it skips
// the rest of a week whose number cannot match and the rest of a month that is
// not chosen. It lives on the stack of one search and is never stored.
#include <cstdint>

#include "RecurrenceSets.h"

class TWeekScanner {
 public:
  struct TPattern {
    TDaySet Days = 0;
    uint8_t Mode = 0;
    // Modes 0 to 2: bit w set when ISO week w (1..53) can match.
    uint64_t Weeks = 0;
    TMonthSet Months = 0;
    TWeekOfMonthSet WeeksOfMonth = 0;
    // NextChosen[d]: days from ISO day d to the next chosen day of the week
    // after it (7 when d is the only one). Filled by PrepareDays.
    int NextChosen[8] = {};
  };

  TWeekScanner(const TPattern& pattern, int64_t day);
  // Fills NextChosen of a pattern from its days.
  static void PrepareDays(TPattern& pattern);

  int64_t Day() const { return FDay; }
  // Moves to the first matching day from the current one (inclusive). False
  // when none comes before `lastDay`; the scanner then stands past it.
  bool SeekMatch(int64_t lastDay);
  // Moves on by `days` days (days >= 1).
  void Advance(int64_t days);

 private:
  void Reset(int64_t day);
  void SetMonth();
  bool WeekCanMatch() const;
  bool MonthCanMatch() const;
  bool WeekOfMonthMatches() const;

  const TPattern& FPattern;
  int64_t FDay = 0;
  int FDow = 1;
  int FWeek = 1;
  int FYear = 1, FMonth = 1, FDom = 1, FDim = 31, FDowOfFirst = 1;
};
