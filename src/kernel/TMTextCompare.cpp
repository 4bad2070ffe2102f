/*
 * Compares byte by byte after folding a to z into upper case, whatever the locale; a text that is
 * a prefix of the other sorts first, so "ab" is less than "ABC".
 */
#include "TMTextCompare.h"

#include <algorithm>

namespace {
unsigned char Fold(char c) {
  // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}
}  // namespace

namespace TMText {
int CompareText(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]), y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string UpperCase(const std::string& text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(Fold(c));
  return result;
}
}  // namespace TMText
