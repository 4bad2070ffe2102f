/*
 * Translates between iCalendar's day-of-month patterns and rules that choose days of the week in
 * calendar rows of a month. Both sides become bit masks of days, and a translation counts only
 * when the masks agree in every possible month shape. FindWeeks goes from pattern to rows and
 * PatternOf from rows to pattern; each looks in its own cache before it searches.
 */
#include "ICSRuleMonthShapes.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "RecurrenceCalendar.h"

namespace {
struct TShape {
  int DayOfFirst;  // ISO day of the week of the 1st
  int Length;
};

// With the 1st on a Wednesday (3), day 10 gives (3 - 1 + 9) % 7 + 1 = 5, a Friday.
int DayOfWeek(const TShape& s, int day) { return (s.DayOfFirst - 1 + day - 1) % 7 + 1; }

// Positions count occurrences of a weekday, not calendar rows. In a month of 30 days, day 24 is
// the last of its weekday (6 / 7 + 1 = 1) and day 23 the second to last. Position 0 accepts every
// occurrence.
bool PositionMatches(const TShape& s, int day, int position) {
  if (position > 0) return (day - 1) / 7 + 1 == position;
  if (position < 0) return (s.Length - day) / 7 + 1 == -position;
  return true;
}

bool DayMatches(const TMonthDayPattern& p, const TShape& s, int day) {
  return std::any_of(p.ByDay.begin(), p.ByDay.end(), [&](const std::pair<int, int>& entry) {
    return entry.second == DayOfWeek(s, day) && PositionMatches(s, day, entry.first);
  });
}

// Bit d set for every day d the pattern picks in a month of that shape.
uint32_t PatternDays(const TMonthDayPattern& p, const TShape& s) {
  uint32_t picked = 0;
  if (!p.ByMonthDay.empty()) {
    for (int value : p.ByMonthDay) {
      // Negative values count from the end: -1 in a month of 30 days is day 30. A day the month
      // lacks is skipped, not moved.
      const int day = value > 0 ? value : s.Length + 1 + value;
      if (day >= 1 && day <= s.Length && (p.ByDay.empty() || DayMatches(p, s, day))) picked |= 1u << day;
    }
    return picked;
  }
  for (int day = 1; day <= s.Length; ++day)
    if (DayMatches(p, s, day)) picked |= 1u << day;
  return picked;
}

// Row 5 stands for both the fifth row and the last one. A month of 31 days that starts on a Sunday
// has six rows, so row 5 picks days 23 to 31; a February of four rows gives its fourth.
uint32_t RowDays(TDaySet days, TWeekOfMonthSet weeks, const TShape& s) {
  uint32_t picked = 0;
  const int lastRow = WeekOfMonthOf(s.Length, s.DayOfFirst);
  for (int day = 1; day <= s.Length; ++day) {
    const int row = WeekOfMonthOf(day, s.DayOfFirst);
    if (InSet(days, DayOfWeek(s, day)) && (InSet(weeks, row) || (InSet(weeks, 5) && row == lastRow)))
      picked |= 1u << day;
  }
  return picked;
}

// Seven starting weekdays times four lengths cover every month there can be, so agreement here
// holds for any year.
template <class TCheck>
bool EveryShape(TCheck check) {
  for (int first = 1; first <= 7; ++first)
    for (int length = 28; length <= 31; ++length)
      if (!check(TShape{first, length})) return false;
  return true;
}

// The days of the month on which ISO day `d` can fall in row `row`.
void AddRowRange(int d, int row, std::vector<int>& out) {
  auto add = [&](int from, int to) {
    for (int day = from; day <= to && day <= 31; ++day) out.push_back(day);
  };
  if (row == 1) {
    add(1, d);
  } else if (row <= 4) {
    // Wednesday (3) in row 2 falls on days 4 to 10, directly after its row 1 range of 1 to 3.
    add(d + 1 + 7 * (row - 2), d + 7 * (row - 1));
  } else {
    add(d + 22, d + 28);
    for (int back = 8 - d; back >= 1; --back) out.push_back(-back);  // the last row
  }
}
}  // namespace

namespace IcsMonthShapes {
bool SameDays(const TMonthDayPattern& pattern, TDaySet days, TWeekOfMonthSet weeks) {
  return EveryShape([&](const TShape& s) { return PatternDays(pattern, s) == RowDays(days, weeks, s); });
}

namespace {
// The searches below compare 28 month shapes for up to 31 sets of rows; a
// file or a to-do list repeats the same few patterns, so each answer is kept.
// The caches are per thread and start afresh when they grow large.
template <class TMap>
TMap& Cache() {
  thread_local TMap map;
  if (map.size() > 4096) map.clear();
  return map;
}

std::string KeyOf(const TMonthDayPattern& p) {
  std::string key;
  for (const auto& [position, day] : p.ByDay) key += std::to_string(position) + ':' + std::to_string(day) + ',';
  key += ';';
  for (int day : p.ByMonthDay) key += std::to_string(day) + ',';
  return key;
}

// Weekdays are gathered without their positions, so a pattern that treats its weekdays differently
// fails the comparison. A pattern without weekdays has no answer. Stepping by 2 leaves bit 0,
// which is no row, unset.
bool SearchWeeks(const TMonthDayPattern& pattern, TDaySet& days, TWeekOfMonthSet& weeks) {
  days = 0;
  for (const auto& entry : pattern.ByDay) days = static_cast<TDaySet>(WithMember(days, entry.second));
  if (days == 0) return false;
  // Every row first, then ever smaller sets.
  for (unsigned set = AllWeeksOfMonth; set > 0; set -= 2) {
    if (SameDays(pattern, days, static_cast<TWeekOfMonthSet>(set))) {
      weeks = static_cast<TWeekOfMonthSet>(set);
      return true;
    }
  }
  return false;
}

bool SearchPattern(TDaySet days, TWeekOfMonthSet weeks, TMonthDayPattern& pattern) {
  if (days == 0 || weeks == 0) return false;
  for (int lastPosition : {-1, 5}) {
    TMonthDayPattern p;
    for (int d = 1; d <= 7; ++d) {
      if (!InSet(days, d)) continue;
      for (int row = 1; row <= 5; ++row)
        if (InSet(weeks, row)) p.ByDay.emplace_back(row == 5 ? lastPosition : row, d);
    }
    if (SameDays(p, days, weeks)) {
      pattern = p;
      return true;
    }
  }
  // Positions did not fit, so plain weekdays are limited by the month days their rows can reach.
  TMonthDayPattern p;
  for (int d = 1; d <= 7; ++d) {
    if (!InSet(days, d)) continue;
    p.ByDay.emplace_back(0, d);
    for (int row = 1; row <= 5; ++row)
      if (InSet(weeks, row)) AddRowRange(d, row, p.ByMonthDay);
  }
  std::sort(p.ByMonthDay.begin(), p.ByMonthDay.end(), [](int a, int b) {
    return (a < 0) != (b < 0) ? a > 0 : a < b;  // positive days first, each ascending
  });
  p.ByMonthDay.erase(std::unique(p.ByMonthDay.begin(), p.ByMonthDay.end()), p.ByMonthDay.end());
  // The ranges of several weekdays are merged and may admit too much: Monday and Sunday in row 1
  // give days 1 to 7, which also lets in a Monday the 5th of row 2. Such a pattern is refused
  // here.
  if (!SameDays(p, days, weeks)) return false;
  pattern = p;
  return true;
}
}  // namespace

// Failures are cached too. The outputs are overwritten even then, so they mean something only when
// the result is true.
bool FindWeeks(const TMonthDayPattern& pattern, TDaySet& days, TWeekOfMonthSet& weeks) {
  struct TFound {
    bool Found;
    TDaySet Days;
    TWeekOfMonthSet Weeks;
  };
  auto& cache = Cache<std::unordered_map<std::string, TFound>>();
  const std::string key = KeyOf(pattern);
  auto it = cache.find(key);
  if (it == cache.end()) {
    TFound found{};
    found.Found = SearchWeeks(pattern, found.Days, found.Weeks);
    it = cache.emplace(key, found).first;
  }
  days = it->second.Days;
  weeks = it->second.Weeks;
  return it->second.Found;
}

// Unlike FindWeeks, this leaves the output untouched on failure.
bool PatternOf(TDaySet days, TWeekOfMonthSet weeks, TMonthDayPattern& pattern) {
  auto& cache = Cache<std::unordered_map<unsigned, std::optional<TMonthDayPattern>>>();
  const unsigned key = unsigned{days} << 8 | weeks;
  auto it = cache.find(key);
  if (it == cache.end()) {
    TMonthDayPattern found;
    it = cache.emplace(key, SearchPattern(days, weeks, found) ? std::optional(found) : std::nullopt).first;
  }
  if (!it->second) return false;
  pattern = *it->second;
  return true;
}
}  // namespace IcsMonthShapes
