/*
 * Writes and reads dates, times and floating-point numbers by one group of patterns and
 * separators, held in gSettings for the whole process. FromLocale makes such a group from the C
 * library's locale by translating strftime patterns into the token form that FormatMoment
 * understands, and SetSettings puts a group in force. Dates and times are printed by FormatMoment,
 * while the parsers take only the order of day, month and year and the decimal sign from the
 * settings. Changing gSettings takes no lock, so it must not overlap with formatting or parsing on
 * another thread.
 */
#include "FormatSettings.h"

#include <langinfo.h>

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
TFormatSettings gSettings;

const char* const kMonthShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonthLong[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// Fills up to the width but never cuts: Pad(7, 2) gives "07" and Pad(2024, 2) stays "2024".
std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

// Converts a strftime pattern of the C library into our token form.
std::string FromStrftime(const std::string& in, bool dateOnly) {
  // For example "%d.%m.%Y" becomes "dd.MM.yyyy" and "%I:%M %p" becomes "hh:mm AP".
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%' || i + 1 >= in.size()) {
      const char c = in[i];
      // A literal letter is put in quotes, since FormatMoment would take a bare d, m or h for a
      // token. Other characters need no quotes, and a lone % at the very end is copied here as
      // well.
      if (std::isalpha(static_cast<unsigned char>(c))) {
        out += '\'';
        out += c;
        out += '\'';
      } else {
        out += c;
      }
      continue;
    }
    char c = in[++i];
    // Flags and modifiers are skipped and the letter after them decides, so "%-d" gives the same
    // "dd" as "%d".
    if (c == 'E' || c == 'O' || c == '-' || c == '_' || c == '0') {
      if (i + 1 >= in.size()) break;
      c = in[++i];
    }
    switch (c) {
      case 'd': out += "dd"; break;
      case 'e': out += "d"; break;
      case 'm': out += "MM"; break;
      case 'b': case 'h': out += "MMM"; break;
      case 'B': out += "MMMM"; break;
      // A two-digit year is widened to four digits, which keeps the century in the printed date.
      // "%C%y" gives eight y in a row, and FormatMoment prints such a run as one year.
      case 'y': case 'Y': case 'C': out += "yyyy"; break;
      case 'H': out += "HH"; break;
      case 'k': out += "H"; break;
      case 'I': out += "hh"; break;
      case 'l': out += "h"; break;
      case 'M': out += "mm"; break;
      case 'S': out += "ss"; break;
      case 'p': out += "AP"; break;
      case 'P': out += "ap"; break;
      case 'D': out += "MM/dd/yyyy"; break;
      case 'F': out += "yyyy-MM-dd"; break;
      case 'T': out += "HH:mm:ss"; break;
      case 'R': out += "HH:mm"; break;
      case 'r': out += "hh:mm:ss AP"; break;
      case 'n': case 't': out += ' '; break;
      case '%': out += '%'; break;
      // Specifiers without a token, such as the zone name %Z, are dropped; the spaces they leave
      // behind are cleared up below.
      default: break;
    }
  }
  (void)dateOnly;
  // Collapse runs of spaces left by dropped specifiers.
  std::string trimmed;
  for (char c : out) {
    if (c == ' ' && !trimmed.empty() && trimmed.back() == ' ') continue;
    trimmed += c;
  }
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  return trimmed;
}

std::string ShortTimeFromLong(const std::string& longTime) {
  // Drop the seconds token and the separator before it.
  std::string out = longTime;
  const size_t pos = out.find("ss");
  if (pos == std::string::npos) return out;
  // In "HH:mm:ss" the seconds start at 6 and start moves back over the colon to 5, leaving
  // "HH:mm". Text after the seconds stays: "hh:mm:ss AP" becomes "hh:mm AP".
  size_t start = pos;
  while (start > 0 && !std::isalpha(static_cast<unsigned char>(out[start - 1]))) --start;
  out.erase(start, pos + 2 - start);
  return out;
}

bool IsTokenChar(char c) { return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's'; }

// Reads up to `maxCount` numbers (runs of digits; only the first 9 digits of
// a run count) skipping any other characters before and between them. Gives
// how many were read, each one's digit count, and the position after the last.
size_t NumbersIn(std::string_view text, size_t& consumed, size_t maxCount, int* numbers, size_t* digitCounts) {
  size_t count = 0;
  size_t i = 0;
  while (i < text.size() && count < maxCount) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      long v = 0;
      size_t digits = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Nine digits make at most 999999999, which fits an int. Later digits are still consumed
        // and counted, so a long run remains one number.
        if (digits < 9) v = v * 10 + (text[i] - '0');
        ++digits;
        ++i;
      }
      numbers[count] = static_cast<int>(v);
      digitCounts[count] = digits;
      ++count;
    } else {
      ++i;
    }
  }
  // Lets the caller see what is left over: after three numbers of "1/2/2024 10:30" this is 8, the
  // position of the space.
  consumed = i;
  return count;
}

// The result points into the caller's text and is valid only as long as that text is. A text of
// nothing but spaces gives an empty view.
std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::string Trim(const std::string& s) { return std::string(TrimView(s)); }
}  // namespace

namespace Format {
const TFormatSettings& Settings() { return gSettings; }
void SetSettings(const TFormatSettings& settings) { gSettings = settings; }

TFormatSettings FromLocale() {
  TFormatSettings s;
  const char* previousTime = std::setlocale(LC_TIME, nullptr);
  // setlocale may reuse the memory behind its result on the next call, so the name is copied
  // before the locale changes.
  const std::string savedTime = previousTime ? previousTime : "C";
  const char* previousNumeric = std::setlocale(LC_NUMERIC, nullptr);
  const std::string savedNumeric = previousNumeric ? previousNumeric : "C";
  // nl_langinfo answers for the locale in force, so both categories switch to the user's
  // environment for the lookups and are put back before returning. This acts on the whole process,
  // so no other thread may depend on the locale meanwhile.
  std::setlocale(LC_TIME, "");
  std::setlocale(LC_NUMERIC, "");

  const std::string dateFmt = nl_langinfo(D_FMT);
  const std::string timeFmt = nl_langinfo(T_FMT);
  // "%m/%d/%y" is the pattern of the plain C locale; it is not taken over, and the default of
  // TFormatSettings stays.
  if (!dateFmt.empty() && dateFmt != "%m/%d/%y") s.ShortDateFormat = FromStrftime(dateFmt, true);
  if (!timeFmt.empty()) s.LongTimeFormat = FromStrftime(timeFmt, false);
  // A pattern made only of dropped specifiers comes back empty and would print no time at all.
  if (s.LongTimeFormat.empty()) s.LongTimeFormat = "HH:mm:ss";
  s.ShortTimeFormat = ShortTimeFromLong(s.LongTimeFormat);
  const char* radix = nl_langinfo(RADIXCHAR);
  // The setting holds a single char, so a separator of several bytes, such as a no-break space in
  // UTF-8, is passed over and the default stays.
  if (radix && radix[0] && !radix[1]) s.DecimalSeparator = radix[0];
  const char* thousands = nl_langinfo(THOUSEP);
  if (thousands && thousands[0] && !thousands[1]) s.ThousandSeparator = thousands[0];
#ifdef _NL_TIME_FIRST_WEEKDAY
  // glibc: first weekday counted from the week-1stday date (a Sunday in most locales).
  const int firstWeekday = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_TIME_FIRST_WEEKDAY)) & 0xff);
  const int week1stday = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_TIME_WEEK_1STDAY)));
  if (firstWeekday >= 1 && firstWeekday <= 7) {
    int base = 7;  // Sunday
    if (week1stday == 19971201) base = 1;  // a Monday
    s.FirstDayOfWeek = (base - 1 + firstWeekday - 1) % 7 + 1;
  }
#endif
  std::setlocale(LC_TIME, savedTime.c_str());
  std::setlocale(LC_NUMERIC, savedNumeric.c_str());
  return s;
}

void InitFromLocale() { SetSettings(FromLocale()); }

std::string FormatMoment(const std::string& pattern, TDateTime value) {
  const TDateParts d = DecodeDate(value);
  const TTimeParts t = DecodeTime(value);
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Quoted text is copied as it stands. Without a closing quote the rest of the pattern counts
    // as quoted, and two quotes in a row print nothing.
    if (c == '\'') {
      const size_t end = pattern.find('\'', i + 1);
      out += pattern.substr(i + 1, (end == std::string::npos ? pattern.size() : end) - i - 1);
      i = end == std::string::npos ? pattern.size() : end + 1;
      continue;
    }
    // The marker for the half of the day needs both letters; a lone A or a falls through and is
    // copied like any other character.
    if ((c == 'A' && i + 1 < pattern.size() && pattern[i + 1] == 'P') ||
        (c == 'a' && i + 1 < pattern.size() && pattern[i + 1] == 'p')) {
      const bool pm = t.Hour >= 12;
      out += c == 'A' ? (pm ? "PM" : "AM") : (pm ? "pm" : "am");
      i += 2;
      continue;
    }
    if (!IsTokenChar(c)) {
      out += c;
      ++i;
      continue;
    }
    // The length of a run of equal letters picks the form: for 5 March 2024, "d/M/yy" gives
    // "5/3/24" and "dd MMM yyyy" gives "05 Mar 2024".
    size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    switch (c) {
      case 'd': out += Pad(d.Day, n >= 2 ? 2 : 1); break;
      case 'M':
        if (n >= 4) out += kMonthLong[d.Month - 1];
        else if (n == 3) out += kMonthShort[d.Month - 1];
        else out += Pad(d.Month, static_cast<int>(n));
        break;
      case 'y': out += n >= 3 ? Pad(d.Year, 4) : Pad(d.Year % 100, 2); break;
      case 'H': out += Pad(t.Hour, n >= 2 ? 2 : 1); break;
      case 'h': {
        int h = t.Hour % 12;
        // Midnight and noon both leave 0 and are shown as 12, while hour 13 is shown as 1.
        if (h == 0) h = 12;
        out += Pad(h, n >= 2 ? 2 : 1);
        break;
      }
      case 'm': out += Pad(t.Minute, n >= 2 ? 2 : 1); break;
      case 's': out += Pad(t.Second, n >= 2 ? 2 : 1); break;
    }
    i += n;
  }
  return out;
}

std::string ShortDate(TDateTime value) { return FormatMoment(gSettings.ShortDateFormat, value); }
std::string LongTime(TDateTime value) { return FormatMoment(gSettings.LongTimeFormat, value); }
std::string ShortTime(TDateTime value) { return FormatMoment(gSettings.ShortTimeFormat, value); }

std::string DateTime(TDateTime value) {
  std::string s = ShortDate(value);
  const TTimeParts t = DecodeTime(value);
  // A value at exactly midnight is shown as a date alone; even one millisecond later the time is
  // added.
  if (t.Hour != 0 || t.Minute != 0 || t.Second != 0 || t.MilliSecond != 0) s += " " + LongTime(value);
  return s;
}

namespace {
// The parsers below work on views of the text: a date is read many times
// over in an import, and none of them needs a copy.
bool ParseDate(std::string_view textIn, TDateTime& value) {
  const std::string_view text = TrimView(textIn);
  // Order of day, month and year in the pattern.
  char order[3];
  size_t found = 0;
  // The first appearance of each letter sets its place, so "dd.MM.yyyy" gives d, M, y. Repeats are
  // skipped, which also keeps found from passing the three places of order.
  for (char c : gSettings.ShortDateFormat) {
    if (c != 'd' && c != 'M' && c != 'y') continue;
    bool seen = false;
    for (size_t k = 0; k < found; ++k) seen = seen || order[k] == c;
    if (!seen) order[found++] = c;
  }
  // A pattern that lacks one of the three letters gives no full order, so month, day, year is
  // used.
  if (found != 3) {
    order[0] = 'M';
    order[1] = 'd';
    order[2] = 'y';
  }
  size_t consumed = 0;
  int n[3];
  size_t digits[3];
  // The characters between the numbers do not matter, so "5.3.2024" and "5/3/2024" read alike.
  // Anything but spaces after the third number is a failure, which is how TryParseDateTime notices
  // that a time follows.
  if (NumbersIn(text, consumed, 3, n, digits) != 3 || !TrimView(text.substr(consumed)).empty()) return false;
  int day = 0, month = 0, year = 0;
  size_t yearDigits = 0;
  for (size_t k = 0; k < 3; ++k) {
    if (order[k] == 'd') day = n[k];
    else if (order[k] == 'M') month = n[k];
    else {
      year = n[k];
      // The number of digits, not the value, decides about the century below: "49" becomes 2049
      // and "50" becomes 1950, but "0050" stays the year 50.
      yearDigits = digits[k];
    }
  }
  // Only a year written with one or two digits stands for one near today;
  // "0001" is the year 1.
  if (yearDigits <= 2) year += year < 50 ? 2000 : 1900;
  // value is set only after this check, so a failed parse leaves the caller's variable as it was.
  if (!IsValidDate(year, month, day)) return false;
  value = EncodeDate(year, month, day);
  return true;
}

bool ParseTime(std::string_view textIn, TDateTime& value) {
  std::string_view text = TrimView(textIn);
  bool pm = false, am = false;
  // Only the text is turned to upper case, so the suffix has to be passed in capitals.
  auto endsWith = [&](std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t k = 0; k < suffix.size(); ++k) {
      if (std::toupper(static_cast<unsigned char>(text[text.size() - suffix.size() + k])) != suffix[k]) return false;
    }
    return true;
  };
  if (endsWith("PM")) pm = true;
  else if (endsWith("AM")) am = true;
  if (pm || am) text = TrimView(text.substr(0, text.size() - 2));
  int parts[3] = {0, 0, 0};
  int count = 0;
  size_t i = 0;
  // Each round takes one number and the separator behind it. Seconds may be missing and then stay
  // 0: "9:30" gives 9, 30, 0.
  while (i < text.size()) {
    if (count >= 3) return false;
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long v = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      v = v * 10 + (text[i] - '0');
      // Keeps v far from overflow; whether the numbers are a real time is checked after the loop.
      if (++digits > 4) return false;
      ++i;
    }
    parts[count++] = static_cast<int>(v);
    if (i < text.size()) {
      if (text[i] != ':' && text[i] != '.') return false;
      ++i;
    }
  }
  if (count < 2) return false;
  int hour = parts[0];
  if (pm || am) {
    if (hour < 1 || hour > 12) return false;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  if (hour > 23 || parts[1] > 59 || parts[2] > 59) return false;
  value = EncodeTime(hour, parts[1], parts[2]);
  return true;
}
}  // namespace

bool TryParseDate(const std::string& text, TDateTime& value) { return ParseDate(text, value); }

bool TryParseTime(const std::string& text, TDateTime& value) { return ParseTime(text, value); }

bool TryParseDateTime(const std::string& textIn, TDateTime& value) {
  const std::string_view text = TrimView(textIn);
  // The whole text is tried first, so a date written with spaces, such as "5. 3. 2024", is not
  // split.
  if (ParseDate(text, value)) return true;
  // Split between the date and the time at the first space that leaves a valid date.
  for (size_t pos = text.find(' '); pos != std::string_view::npos; pos = text.find(' ', pos + 1)) {
    TDateTime date = 0, time = 0;
    // In "5. 3. 2024 10:30" the first two spaces leave fewer than three numbers before them, so
    // only the third one splits the text into a date and a time.
    if (ParseDate(text.substr(0, pos), date) && ParseTime(text.substr(pos + 1), time)) {
      value = date + time;
      return true;
    }
  }
  return false;
}

std::string Float(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buf[64];
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 prints as 0.3; in return,
  // reading the text back may not give exactly the same double.
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  for (char& c : s) {
    if (c == '.') c = gSettings.DecimalSeparator;
  }
  // "%G" pads exponents to two digits ("1E-05"); keep them as written.
  if (s == "-0") s = "0";
  return s;
}

bool TryParseFloat(const std::string& textIn, double& value) {
  std::string text = Trim(textIn);
  if (text.empty()) return false;
  for (char& c : text) {
    // A point is left alone, so with a comma as the separator both "1,5" and "1.5" are read as
    // 1.5.
    if (c == gSettings.DecimalSeparator) c = '.';
  }
  // from_chars ignores the C library's locale, which the GUI toolkit changes.
  const char* first = text.c_str();
  const char* last = first + text.size();
  // from_chars takes a leading minus but no plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // Text left after the number is refused, and so are "inf" and "nan", which from_chars itself
  // would accept.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}
}  // namespace Format
