#pragma once
// Case-insensitive comparison of 8-bit texts (ASCII letters fold, other bytes
// compare by value), as the identifier index, the filter's category list and
// the category sort use it.
#include <string>

namespace TMText {
// <0, 0 or >0.
int CompareText(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
std::string UpperCase(const std::string& text);
}  // namespace TMText
