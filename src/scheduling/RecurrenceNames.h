#pragma once
// Fixed English names the rule descriptions use, and the list builder.
#include <array>
#include <string>

extern const std::array<const char*, 5> WeekOfMonthNames;
extern const std::array<const char*, 12> MonthNames;
extern const std::array<const char*, 7> DayNames;

// Every member of the set in ascending order, each as a space, its name and a
// comma, with the final comma dropped: " January, March". Member m of the set
// takes names[m - 1]; an empty set gives "".
template <size_t N>
std::string MemberList(unsigned set, const std::array<const char*, N>& names) {
  std::string text;
  for (size_t m = 1; m <= N; ++m) {
    if (set >> m & 1u) {
      text += ' ';
      text += names[m - 1];
      text += ',';
    }
  }
  if (!text.empty()) text.pop_back();
  return text;
}
