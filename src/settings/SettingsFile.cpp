/*
 * Parses an INI text into sections of lines, answers typed reads from them and joins them into
 * text again. Each line keeps its raw form beside the parsed key and value: reads use the parsed
 * part, Text the raw part, so untouched lines survive a rewrite. The Read overloads go through
 * FindValue and the Write overloads through SetValue, which changes memory only; UpdateFile is
 * needed to reach the disk.
 */
#include "SettingsFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "AppPaths.h"
#include "AtomicTextFile.h"

namespace {
// Day number of 30 December 1899 counted from 1 January of year 1 as day 1.
constexpr int64_t DateDelta = 693594;

// The line feed is not listed because SetText has already split the text at it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Folds ASCII letters only, whatever the locale, so bytes of accented or multi-byte characters
// must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// from_chars takes no leading plus sign, so it is skipped first. The whole text has to be a number
// that fits: "+12" gives 12, while "12x" and, for 32 bits, "3000000000" give 0.
template <typename T>
T ParseInteger(const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') ++b;
  T value = 0;
  auto [p, ec] = std::from_chars(b, e, value);
  if (ec != std::errc() || p != e || b == e) return 0;
  return value;
}

// Follows the same rules as ParseInteger and ignores the locale; an exponent is accepted, so "1e3"
// gives 1000. Text such as "inf" or "nan" parses but is turned into 0.
double ParseFloat(const std::string& text) {
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') ++b;
  double value = 0;
  auto [p, ec] = std::from_chars(b, e, value, std::chars_format::general);
  if (ec != std::errc() || p != e || b == e || !std::isfinite(value)) return 0;
  return value;
}

std::string FloatText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  // Without a precision to_chars writes the shortest text that reads back as the same double: 0.1
  // becomes "0.1".
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, p) : "0";
}

// A value must stay on its own line.
std::string OneLine(const std::string& value) {
  std::string s = value;
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  return s;
}
}  // namespace

TSettings::TSettings(std::string fileName) : FFileName(std::move(fileName)) {
  // Only the extension changes, so the file sits beside the executable under the same base name.
  if (FFileName.empty()) {
    std::filesystem::path exe = TAppPaths::ExecutablePath();
    FFileName = exe.replace_extension(".ini").string();
  }
  Reload();
}

void TSettings::Reload() {
  // Anything that cannot be read (missing, a folder, no permission, an I/O
  // error) reads as an empty file.
  std::string text;
  std::error_code ec;
  if (std::filesystem::is_regular_file(FFileName, ec)) {
    try {
      std::ifstream in(FFileName, std::ios::binary);
      if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      // Drops a part read before the error, so that half a file is not taken for the whole.
      text.clear();
    }
  }
  SetText(text);
}

void TSettings::SetText(const std::string& text) {
  FSections.clear();
  // Section 0 has to exist before the first line is parsed: lines are added to the last section,
  // and FindSection and Text rely on it being there.
  FSections.push_back(TSection{});
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack a line break. Text ends each line with a plain line feed, so such a
    // file gains one, and CRLF endings become LF, when it is saved.
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    while (!raw.empty() && raw.back() == '\r') raw.pop_back();

    const std::string trimmed = Trim(raw);
    if (!trimmed.empty() && trimmed.front() == '[') {
      size_t close = trimmed.find(']');
      TSection section;
      // For "[SMTP]" the bracket is at 5, so 4 characters from position 1 give "SMTP". Without a
      // closing bracket the rest of the line is the name.
      section.Name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      section.Header = raw;
      FSections.push_back(std::move(section));
      continue;
    }
    TLine line;
    line.Raw = raw;
    if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
      // The first equals sign divides the line, so "Host = a=b" gives the key "Host" and the value
      // "a=b". A line without one keeps an empty key and is only carried along.
      size_t eq = trimmed.find('=');
      if (eq != std::string::npos) {
        line.Key = Trim(trimmed.substr(0, eq));
        line.Value = Trim(trimmed.substr(eq + 1));
      }
    }
    FSections.back().Lines.push_back(std::move(line));
  }
}

const TSettings::TSection* TSettings::FindSection(const std::string& section) const {
  // Starts at 1 so that the lines before the first header cannot be reached, not even with an
  // empty section name.
  for (size_t i = 1; i < FSections.size(); ++i)
    if (SameName(FSections[i].Name, section)) return &FSections[i];
  return nullptr;
}

TSettings::TSection* TSettings::FindSection(const std::string& section) {
  return const_cast<TSection*>(static_cast<const TSettings*>(this)->FindSection(section));
}

// Null means the key is absent, which is different from a key with empty text. The pointer leads
// into FSections and holds only until the next change.
const std::string* TSettings::FindValue(const std::string& section, const std::string& key) const {
  const TSection* s = FindSection(section);
  if (!s) return nullptr;
  for (const TLine& line : s->Lines)
    if (!line.Key.empty() && SameName(line.Key, key)) return &line.Value;
  return nullptr;
}

bool TSettings::SectionExists(const std::string& section) const { return FindSection(section) != nullptr; }

bool TSettings::ValueExists(const std::string& section, const std::string& key) const {
  return FindValue(section, key) != nullptr;
}

int32_t TSettings::Read(const std::string& section, const std::string& key, int32_t defaultValue) const {
  const std::string* v = FindValue(section, key);
  // The default stands in for an absent key only; a key with unusable text gives 0.
  return v ? ParseInteger<int32_t>(*v) : defaultValue;
}

int64_t TSettings::Read(const std::string& section, const std::string& key, int64_t defaultValue) const {
  const std::string* v = FindValue(section, key);
  return v ? ParseInteger<int64_t>(*v) : defaultValue;
}

bool TSettings::Read(const std::string& section, const std::string& key, bool defaultValue) const {
  const std::string* v = FindValue(section, key);
  // The comparison is exact: a lower-case "y" reads as false.
  return v ? *v == "Y" : defaultValue;
}

double TSettings::Read(const std::string& section, const std::string& key, double defaultValue) const {
  const std::string* v = FindValue(section, key);
  return v ? ParseFloat(*v) : defaultValue;
}

std::string TSettings::Read(const std::string& section, const std::string& key,
                            const std::string& defaultValue) const {
  const std::string* v = FindValue(section, key);
  return v ? *v : defaultValue;
}

// Without this overload a string literal would pick the bool version, because pointer to bool is a
// built-in conversion and ranks above making a std::string.
std::string TSettings::Read(const std::string& section, const std::string& key, const char* defaultValue) const {
  return Read(section, key, std::string(defaultValue ? defaultValue : ""));
}

TDateTime TSettings::ReadDate(const std::string& section, const std::string& key, TDateTime defaultValue) const {
  const std::string* v = FindValue(section, key);
  if (!v) return defaultValue;
  const int64_t day = ParseInteger<int64_t>(*v);
  // Unusable text also parses as 0, so it ends up as date 0 and not as a day far in the past. A
  // normal value such as 738156 gives 738156 - 693594 = 44562.
  if (day == 0) return 0;
  return static_cast<TDateTime>(day - DateDelta);
}

void TSettings::SetValue(const std::string& section, const std::string& key, std::string value) {
  value = OneLine(value);
  TSection* s = FindSection(section);
  if (!s) {
    // A new section goes to the end of the file, after a blank line.
    TSection& last = FSections.back();
    // Keeps a new file from starting with a blank line.
    const bool fileIsEmpty = FSections.size() == 1 && last.Lines.empty();
    if (!fileIsEmpty && (last.Lines.empty() || !Trim(last.Lines.back().Raw).empty()))
      last.Lines.push_back(TLine{});
    TSection fresh;
    fresh.Name = section;
    fresh.Header = "[" + section + "]";
    FSections.push_back(std::move(fresh));
    // Taken after push_back, which may move the sections and leave earlier pointers and references
    // invalid.
    s = &FSections.back();
  }
  for (TLine& line : s->Lines) {
    if (!line.Key.empty() && SameName(line.Key, key)) {
      // The key keeps the spelling it has in the file, but blanks around the equals sign go: "Port
      // = 25" becomes "Port=26".
      line.Raw = line.Key + "=" + value;
      // Trimmed so that a read before saving gives the same as a read after reloading, while the
      // raw line keeps the outer blanks.
      line.Value = Trim(value);
      return;
    }
  }
  // New keys follow the section's last key line, ahead of trailing blank lines.
  size_t at = s->Lines.size();
  while (at > 0 && Trim(s->Lines[at - 1].Raw).empty()) --at;
  TLine line;
  line.Raw = key + "=" + value;
  line.Key = key;
  line.Value = Trim(value);
  s->Lines.insert(s->Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void TSettings::Write(const std::string& section, const std::string& key, int32_t value) {
  SetValue(section, key, std::to_string(value));
}

void TSettings::Write(const std::string& section, const std::string& key, int64_t value) {
  SetValue(section, key, std::to_string(value));
}

void TSettings::Write(const std::string& section, const std::string& key, bool value) {
  SetValue(section, key, value ? "Y" : "N");
}

void TSettings::Write(const std::string& section, const std::string& key, double value) {
  SetValue(section, key, FloatText(value));
}

void TSettings::Write(const std::string& section, const std::string& key, const std::string& value) {
  SetValue(section, key, value);
}

void TSettings::Write(const std::string& section, const std::string& key, const char* value) {
  SetValue(section, key, value ? value : "");
}

// The fraction is cut off before the shift: 44562.75 becomes 44562 + 693594 = 738156, which
// ReadDate turns back into 44562.
void TSettings::WriteDate(const std::string& section, const std::string& key, TDateTime value) {
  SetValue(section, key, std::to_string(static_cast<int64_t>(std::trunc(value)) + DateDelta));
}

void TSettings::DeleteKey(const std::string& section, const std::string& key) {
  TSection* s = FindSection(section);
  if (!s) return;
  // All duplicates go; removing just the first would bring the next one into effect.
  std::erase_if(s->Lines, [&](const TLine& line) { return !line.Key.empty() && SameName(line.Key, key); });
}

std::string TSettings::Text() const {
  std::string text;
  for (size_t i = 0; i < FSections.size(); ++i) {
    const TSection& s = FSections[i];
    // Section 0 has no header line of its own.
    if (i > 0) text += s.Header + "\n";
    for (const TLine& line : s.Lines) text += line.Raw + "\n";
  }
  return text;
}

// The file names servers and accounts: readable by its owner only.
void TSettings::UpdateFile() const { WriteTextFileAtomically(FFileName, Text(), 0600, false, 0600); }
