#pragma once
// The names the rule descriptions use, in the user's language, and the list
// builder.
#include <cstddef>
#include <string>

// Index 0..4: "1st" … "4th", "Last"; outside, "".
std::string WeekOfMonthName(size_t index);
// Index 0..11: "January" … "December"; outside, "".
std::string MonthName(size_t index);
// Index 0..6: "Monday" … "Sunday"; outside, "".
std::string DayName(size_t index);

// Every member 1..count of the set in ascending order, each as a space, its
// name and a comma, with the final comma dropped: " January, March". Member m
// of the set takes name(m - 1); an empty set gives "".
inline std::string MemberList(unsigned set, size_t count, std::string (*name)(size_t)) {
  std::string text;
  for (size_t m = 1; m <= count; ++m) {
    if (set >> m & 1u) {
      text += ' ';
      text += name(m - 1);
      text += ',';
    }
  }
  if (!text.empty()) text.pop_back();
  return text;
}
