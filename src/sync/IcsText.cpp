/*
 * Splits iCalendar text into logical lines that keep their raw bytes, and joins those bytes again
 * on output. Questions about the master to-do first get its BEGIN and END positions from
 * FindMaster, then walk between them, most with a nesting counter or a stop at the first nested
 * component. Edits insert or swap whole entries of FLines, so positions found before an edit must
 * not be used after it. New property and alarm lines pass through Fold and MakeLine, so they have
 * the same shape as parsed ones.
 */
#include "IcsText.h"

#include <cctype>

namespace {
std::string Upper(std::string text) {
  // std::toupper is undefined for most negative values, so bytes above 127 must go in as unsigned
  // char.
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The comparison is exact and entry names are upper-cased, so callers must pass upper-case names:
// "due" finds nothing.
bool Has(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names)
    if (n == name) return true;
  return false;
}

// Raw keeps the folds while Unfolded is built without them: "SUMMARY:ab", CR LF, space, "cd" gives
// "SUMMARY:abcd". The name is taken last because a fold may fall inside it.
TIcsLine MakeLine(std::string raw) {
  TIcsLine line;
  line.Raw = std::move(raw);
  // Unfold: a line end followed by a space or tab continues the line.
  for (size_t i = 0; i < line.Raw.size(); ++i) {
    const char ch = line.Raw[i];
    if (ch == '\r' || ch == '\n') {
      size_t next = i + 1;
      if (ch == '\r' && next < line.Raw.size() && line.Raw[next] == '\n') ++next;
      if (next < line.Raw.size() && (line.Raw[next] == ' ' || line.Raw[next] == '\t')) {
        i = next;  // the fold's space is dropped with the line end
        continue;
      }
      // A line end that folds nothing is left out too; the loop's own increment then lands on the
      // character after it.
      i = next - 1;
      continue;
    }
    line.Unfolded += ch;
  }
  line.Name = TIcsText::NameOf(line.Unfolded);
  return line;
}
}  // namespace

std::string TIcsText::NameOf(const std::string& line) {
  const size_t stop = line.find_first_of(";:");
  return Upper(line.substr(0, stop == std::string::npos ? line.size() : stop));
}

// A colon inside a quoted parameter is passed over: ATTENDEE;CN="a:b":mailto:x gives mailto:x.
// Without a colon outside quotes the result is empty.
std::string TIcsText::ValueOf(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == ':' && !quoted) return line.substr(i + 1);
  }
  return std::string();
}

TIcsText::TIcsText(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    // A logical line ends at a line end not followed by a space or tab.
    while (end < text.size()) {
      if (text[end] == '\n') {
        if (end + 1 < text.size() && (text[end + 1] == ' ' || text[end + 1] == '\t')) {
          ++end;
          continue;
        }
        ++end;
        break;
      }
      ++end;
    }
    TIcsLine line = MakeLine(std::string(text.substr(start, end - start)));
    // Blank lines get no entry, so the Raw of a stored line is never empty and the back() calls
    // below are valid.
    if (!line.Unfolded.empty()) FLines.push_back(std::move(line));
    start = end;
  }
  // The last line gets its line end when the text lacked one.
  if (!FLines.empty() && FLines.back().Raw.back() != '\n') FLines.back().Raw += "\r\n";
}

std::string TIcsText::Text() const {
  std::string out;
  for (const TIcsLine& line : FLines) out += line.Raw;
  return out;
}

// begin and end are set only on success. depth is 1 directly inside the VTODO, so a RECURRENCE-ID
// counts only there. A VTODO that is never closed makes the whole search fail.
bool TIcsText::FindMaster(size_t& begin, size_t& end) const {
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (FLines[i].Name != "BEGIN" || Upper(ValueOf(FLines[i].Unfolded)) != "VTODO") continue;
    int depth = 0;
    bool instance = false;
    size_t j = i;
    for (; j < FLines.size(); ++j) {
      if (FLines[j].Name == "BEGIN") ++depth;
      else if (FLines[j].Name == "END" && --depth == 0) break;
      else if (depth == 1 && FLines[j].Name == "RECURRENCE-ID") instance = true;
    }
    if (j == FLines.size()) return false;
    if (!instance) {
      begin = i;
      end = j;
      return true;
    }
    // An instance override is skipped as a whole; the search goes on after its END.
    i = j;
  }
  return false;
}

std::vector<std::string> TIcsText::MasterLines(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  size_t begin = 0, end = 0;
  if (!FindMaster(begin, end)) return out;
  int depth = 0;
  // Starting after BEGIN makes depth 0 the master's own level here, where FindMaster counts it as
  // 1.
  for (size_t i = begin + 1; i < end; ++i) {
    if (FLines[i].Name == "BEGIN") ++depth;
    else if (FLines[i].Name == "END") --depth;
    else if (depth == 0 && Has(names, FLines[i].Name)) out.push_back(FLines[i].Unfolded);
  }
  return out;
}

// Of repeated lines the first wins, and an absent property looks the same as one with an empty
// value.
std::string TIcsText::MasterValue(const std::string& name) const {
  const std::vector<std::string> lines = MasterLines({name});
  return lines.empty() ? std::string() : ValueOf(lines.front());
}

std::vector<std::string> TIcsText::FirstAlarm() const {
  std::vector<std::string> out;
  size_t begin = 0, end = 0;
  if (!FindMaster(begin, end)) return out;
  for (size_t i = begin + 1; i < end; ++i) {
    if (FLines[i].Name == "BEGIN" && Upper(ValueOf(FLines[i].Unfolded)) == "VALARM") {
      for (size_t j = i; j < end; ++j) {
        out.push_back(FLines[j].Unfolded);
        if (FLines[j].Name == "END" && Upper(ValueOf(FLines[j].Unfolded)) == "VALARM") break;
      }
      return out;
    }
    if (FLines[i].Name == "BEGIN") return out;  // only the master's own alarms
  }
  return out;
}

// A zone that is merely used does not count: a DUE;TZID=... line has the name DUE and is passed
// over.
std::vector<std::string> TIcsText::DefinedZones() const {
  std::vector<std::string> out;
  bool inZone = false;
  for (const TIcsLine& line : FLines) {
    if (line.Name == "BEGIN" && Upper(ValueOf(line.Unfolded)) == "VTIMEZONE") inZone = true;
    else if (line.Name == "END" && Upper(ValueOf(line.Unfolded)) == "VTIMEZONE") inZone = false;
    else if (inZone && line.Name == "TZID") out.push_back(ValueOf(line.Unfolded));
  }
  return out;
}

// A line of 80 ASCII characters becomes 74 characters, then a space and the other 6. An empty line
// gives just CR LF.
std::string TIcsText::Fold(const std::string& line) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(line[i]);
    // Never split inside a UTF-8 sequence.
    if (count >= 74 && (ch & 0xC0) != 0x80) {
      out += "\r\n ";
      // The space that opens the new line already takes one octet of it.
      count = 1;
    }
    out += line[i];
    ++count;
  }
  out += "\r\n";
  return out;
}

void TIcsText::ReplaceMasterLines(const std::vector<std::string>& names, const std::vector<std::string>& lines) {
  size_t begin = 0, end = 0;
  if (!FindMaster(begin, end)) return;
  // Both are positions in kept, not in FLines, because the insert happens there. With SUMMARY at
  // 2, DUE at 3 and BEGIN:VALARM at 4, replacing DUE inserts at 3, while setting an absent URL
  // inserts at 4.
  size_t insertAt = std::string::npos, firstChild = std::string::npos;
  std::vector<TIcsLine> kept;
  int depth = 0;
  for (size_t i = 0; i < FLines.size(); ++i) {
    if (i > begin && i < end) {
      if (FLines[i].Name == "BEGIN") {
        if (depth == 0 && firstChild == std::string::npos) firstChild = kept.size();
        ++depth;
      } else if (FLines[i].Name == "END") {
        --depth;
      } else if (depth == 0 && Has(names, FLines[i].Name)) {
        if (insertAt == std::string::npos) insertAt = kept.size();
        continue;
      }
    }
    if (i == end && firstChild == std::string::npos) firstChild = kept.size();
    kept.push_back(std::move(FLines[i]));
  }
  if (insertAt == std::string::npos) insertAt = firstChild;
  std::vector<TIcsLine> added;
  for (const std::string& line : lines) added.push_back(MakeLine(Fold(line)));
  kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
  FLines = std::move(kept);
}

void TIcsText::ReplaceFirstAlarm(const std::vector<std::string>& alarm) {
  size_t begin = 0, end = 0;
  if (!FindMaster(begin, end)) return;
  // When no alarm is found the range stays empty at the END line, so the erase removes nothing and
  // the insert adds before END.
  size_t from = end, to = end;  // [from, to) is replaced
  for (size_t i = begin + 1; i < end; ++i) {
    if (FLines[i].Name != "BEGIN") continue;
    if (Upper(ValueOf(FLines[i].Unfolded)) == "VALARM") {
      from = i;
      for (to = i; to < end; ++to)
        if (FLines[to].Name == "END" && Upper(ValueOf(FLines[to].Unfolded)) == "VALARM") break;
      ++to;
    }
    break;
  }
  std::vector<TIcsLine> added;
  for (const std::string& line : alarm) added.push_back(MakeLine(Fold(line)));
  // Erasing first leaves from valid for the insert, since only entries from that position on move.
  FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(from), FLines.begin() + static_cast<std::ptrdiff_t>(to));
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(from), added.begin(), added.end());
}

void TIcsText::AddCalendarComponent(std::string_view text) {
  // The test comes before the decrement, so the unsigned index reaches entry 0 and stops. Without
  // an END:VCALENDAR nothing is added.
  for (size_t i = FLines.size(); i-- > 0;) {
    if (FLines[i].Name == "END" && Upper(ValueOf(FLines[i].Unfolded)) == "VCALENDAR") {
      // Parsing the text on its own also gives its last line a line end, so END:VCALENDAR cannot
      // run on behind it.
      TIcsText part(text);
      FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(i), part.FLines.begin(), part.FLines.end());
      return;
    }
  }
}

std::string TIcsText::ZonesText() const {
  std::string out;
  bool inZone = false;
  for (const TIcsLine& line : FLines) {
    if (line.Name == "BEGIN" && Upper(ValueOf(line.Unfolded)) == "VTIMEZONE") inZone = true;
    // The copy stands between the two tests so that the BEGIN and the END line are both included.
    if (inZone) out += line.Raw;
    if (line.Name == "END" && Upper(ValueOf(line.Unfolded)) == "VTIMEZONE") inZone = false;
  }
  return out;
}

std::string TIcsText::MasterText() const {
  size_t begin = 0, end = 0;
  std::string out;
  if (!FindMaster(begin, end)) return out;
  for (size_t i = begin; i <= end; ++i) out += FLines[i].Raw;
  return out;
}
