#include "DurationText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "FormatSettings.h"
#include "TTMTask.h"

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter matters, because tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// Bytes of UTF-8 sequences count as letters: unit words of other languages.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80; }

// Minutes in one of the unit words; 0 for a word that names no unit.
double UnitFactor(const std::string& word) {
  static const struct {
    const char* word;
    double factor;
  } units[] = {{"m", 1},       {"min", 1},     {"mins", 1},     {"minute", 1}, {"minutes", 1},
               {"h", 60},      {"hr", 60},     {"hrs", 60},     {"hour", 60},  {"hours", 60},
               {"d", 1440},    {"day", 1440},  {"days", 1440},  {"w", 10080},  {"wk", 10080},
               {"wks", 10080}, {"week", 10080}, {"weeks", 10080}};
  const std::string lower = Lower(word);
  for (const auto& u : units)
    if (lower == u.word) return u.factor;
  // The words the list itself writes, in the user's language.
  for (const TTMTask::TDurationUnit& u : TTMTask::DurationUnits())
    if (lower == Lower(u.Word)) return u.Minutes;
  return 0;
}

// A number at `i` (digits with an optional fraction); false when there is none.
bool ReadNumber(const std::string& text, size_t& i, double& number) {
  const size_t start = i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  if (i == start) return false;
  const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + i, number);
  return ec == std::errc() && ptr == text.data() + i && std::isfinite(number);
}
}  // namespace

std::optional<long long> ParseDurationText(const std::string& textIn) {
  std::string text = Trim(textIn);
  const char sep = Format::Settings().DecimalSeparator;
  for (char& c : text)
    if (c == sep) c = '.';
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  double first = 0;
  if (!ReadNumber(text, i, first)) return std::nullopt;
  // Terms: a number and its unit ("2h 30m", "1d 4h", "90 min"); a number
  // without a unit counts minutes.
  double minutes = 0;
  double number = first;
  bool firstTerm = true;
  for (;;) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t wordStart = i;
    while (i < text.size() && IsLetter(text[i])) ++i;
    const std::string word = text.substr(wordStart, i - wordStart);
    double factor = word.empty() ? 1 : UnitFactor(word);
    if (factor == 0) {
      // One number followed by any other single word counts minutes.
      if (!firstTerm || !Trim(text.substr(i)).empty()) return std::nullopt;
      factor = 1;
    }
    minutes += number * factor;
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    // Anything after a bare number, or text that is no further term, is unreadable.
    if (word.empty() || !ReadNumber(text, i, number)) return std::nullopt;
    firstTerm = false;
  }
  minutes = std::fabs(std::nearbyint(minutes));
  if (minutes > 1e15) return std::nullopt;
  return static_cast<long long>(minutes);
}
