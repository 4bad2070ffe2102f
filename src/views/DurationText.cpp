/*
 * Parses a typed duration in one pass: a number at the front, the rest as its unit, then
 * conversion to whole minutes.
 */
#include "DurationText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "FormatSettings.h"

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
}  // namespace

std::optional<long long> ParseDurationText(const std::string& textIn) {
  std::string text = Trim(textIn);
  const char sep = Format::Settings().DecimalSeparator;
  // from_chars knows only the point, so with a comma as separator "2,5d" becomes "2.5d".
  for (char& c : text)
    if (c == sep) c = '.';
  // The leading number: optional sign, digits, optional fraction.
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const size_t digitsStart = i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  // Stops empty text, a lone sign and "h"; text[0] below therefore exists.
  if (i == digitsStart) return std::nullopt;
  double number = 0;
  // from_chars accepts a leading minus but not a plus.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const auto [ptr, ec] = std::from_chars(first, text.data() + i, number);
  // For "1.2.3" parsing stops after "1.2", short of i, and the text is refused.
  if (ec != std::errc() || ptr != text.data() + i || !std::isfinite(number)) return std::nullopt;
  const std::string unit = Lower(Trim(text.substr(i)));
  // No unit, or an unknown one, counts as minutes.
  double factor = 1;
  if (unit == "h" || unit == "hour" || unit == "hours") factor = 60;
  else if (unit == "d" || unit == "day" || unit == "days") factor = 1440;
  else if (unit == "w" || unit == "week" || unit == "weeks") factor = 10080;
  // "2.5d" gives 3600 and "-3h" gives 180. Halves go to the even number by default, so "2.5" gives
  // 2.
  const double minutes = std::fabs(std::nearbyint(number * factor));
  // Keeps the cast below within the range of long long.
  if (minutes > 1e15) return std::nullopt;
  return static_cast<long long>(minutes);
}
