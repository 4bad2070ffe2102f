/*
 * Converts between a list of strings and one line of comma-separated text. Writing quotes the
 * entries that reading would otherwise split or lose, so a written list reads back the same.
 */
#include "CommaText.h"

namespace {
bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(const std::string& s) {
  // Without quotes, a list holding one empty string would look like an empty list.
  if (s.empty()) return true;
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') return true;
  return false;
}
}  // namespace

std::string ToCommaText(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += ',';
    const std::string& s = items[i];
    if (!NeedsQuotes(s)) {
      text += s;
      continue;
    }
    text += '"';
    for (char c : s) {
      // An inner quote is doubled: a"b is written as "a""b".
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

// Blanks separate entries as commas do: the text a, b c, gives a, b, c and an empty entry. A
// quoted entry without its closing quote runs to the end of the text.
std::vector<std::string> FromCommaText(const std::string& text) {
  std::vector<std::string> items;
  const size_t n = text.size();
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const size_t start = p;
      while (p < n && !IsBlank(text[p]) && text[p] != ',' && text[p] != '\0') ++p;
      item = text.substr(start, p - start);
      // Stepping over the NUL also keeps the outer loop moving, since it is neither a blank nor a
      // comma.
      if (p < n && text[p] == '\0') ++p;  // a stray NUL byte ends the entry
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (p < n && text[p] == ',') {
      if (p + 1 == n) items.emplace_back();  // a trailing comma ends with an empty entry
      ++p;
      skipBlanks();
    }
  }
  return items;
}
