#pragma once
// The member sets of the calendar rules as bit masks: bit m stands for member
// m (months 1..12, ISO days 1 = Monday .. 7 = Sunday, weeks of the month 1..4
// and 5 = last). Bit 0 is never used.
#include <cstdint>

using TMonthSet = uint16_t;
using TDaySet = uint8_t;
using TWeekOfMonthSet = uint8_t;

inline constexpr TMonthSet AllMonths = 0x1FFE;
inline constexpr TDaySet AllDays = 0xFE;
inline constexpr TWeekOfMonthSet AllWeeksOfMonth = 0x3E;

constexpr bool InSet(unsigned set, int member) {
  return member >= 0 && member < 16 && (set >> member & 1u) != 0;
}
constexpr unsigned WithMember(unsigned set, int member) { return set | 1u << member; }
