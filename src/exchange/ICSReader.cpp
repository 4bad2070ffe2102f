/*
 * Splits calendar text into components and has libical parse each of them alone. The constructor
 * brings the text to valid UTF-8 and Scan checks the nesting, noting only where each to-do and
 * time zone begins and ends; broken nesting throws there, before libical sees anything.
 * ForEachTodo first reads the zones, then parses one to-do at a time, hands it to the callback and
 * frees it. ParseBlock adds a parameter with the line number to each property it feeds to libical,
 * and LineOf reads it back for warnings. The zones stay owned by the reader, so pointers from Zone
 * are valid only as long as it lives.
 */
#include "ICSReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "Translate.h"

namespace {
// Added to each property line before libical gets it. It survives parsing as an ordinary X
// parameter, which is how a parsed property can still name its line.
const char* const LineParameter = "X-PLENVAR-LINE";
// libical reads at most 100 parameters of a property and takes the rest of
// the line as its value; the line parameter is one of them.
constexpr int MaxParameters = 90;
// Changes of a zone's offset worked out in all (a real zone needs a few per
// year), and per year for one rule.
constexpr long ZoneChangeBudget = 200000;
constexpr long ZoneChangesPerYear = 400;

struct TComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// Unfolded lines of a byte range: a line ends at LF (a CR before it is
// dropped); a line starting with a space or tab continues the one before.
class TLineScanner {
 public:
  // The text is cut at `end` but not at `begin`, so positions stay offsets into the whole text and
  // can be used as the bounds of a block.
  TLineScanner(std::string_view text, size_t begin, size_t end, int line)
      : FText(text.substr(0, end)), FPosition(begin), FNextNumber(line) {}

  // The next logical line that is not empty; false at the end.
  bool Next(std::string& line, int& number, size_t& start) {
    while (FPosition < FText.size()) {
      start = FPosition;
      number = FNextNumber;
      line.clear();
      ReadPhysical(line);
      while (FPosition < FText.size() && (FText[FPosition] == ' ' || FText[FPosition] == '\t')) {
        // Only one space or tab marks the continuation; further ones belong to the content.
        ++FPosition;
        ReadPhysical(line);
      }
      if (!line.empty()) return true;
    }
    return false;
  }
  size_t Position() const { return FPosition; }

 private:
  // Appends one physical line without its line end and moves on. The last line may lack an LF, and
  // a CR elsewhere in a line is kept.
  void ReadPhysical(std::string& line) {
    const size_t eol = FText.find('\n', FPosition);
    size_t stop = eol == std::string_view::npos ? FText.size() : eol;
    const size_t next = eol == std::string_view::npos ? FText.size() : eol + 1;
    if (stop > FPosition && FText[stop - 1] == '\r') --stop;
    line.append(FText.substr(FPosition, stop - FPosition));
    FPosition = next;
    ++FNextNumber;
  }

  std::string_view FText;
  size_t FPosition;
  int FNextNumber;
};

// Only the text is folded to upper case, so `prefix` must be given in upper case.
bool StartsWithNoCase(std::string_view text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool EqualsNoCase(std::string_view text, const char* word) {
  return StartsWithNoCase(text, word) && text.size() == std::char_traits<char>::length(word);
}

// Trailing blanks go as well, so "END:VTODO " still closes "BEGIN:VTODO".
std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// Length of the valid UTF-8 sequence at `at`, 0 when there is none.
size_t Utf8Sequence(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // The range allowed for the second byte. After some lead bytes it is narrower: E0 and F0 would
  // otherwise admit overlong forms, ED surrogates, and F4 code points above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only begin overlong forms of ASCII, so two-byte sequences start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is not valid; this also keeps the reads below inside
  // the text.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

// NUL is refused although it is valid UTF-8, because libical takes lines as C strings and would
// stop at it.
bool IsCleanUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == 0) return false;
    if (ch < 0x80) {
      ++i;
      continue;
    }
    const size_t length = Utf8Sequence(text, i);
    if (!length) return false;
    i += length;
  }
  return true;
}

// The parts of a content line: where its name ends, where the value begins
// (after the first colon outside quotes, npos when there is none), how many
// parameters it has and whether a quote is left open.
struct TLineParts {
  size_t NameEnd = 0;
  size_t Colon = std::string::npos;
  int Parameters = 0;
  bool OpenQuote = false;
};

// In DUE;TZID="a:b":20240101 the colon inside the quotes is passed over: the name ends at 3, there
// is one parameter, and Colon is the one before 20240101.
TLineParts Split(const std::string& line) {
  TLineParts parts;
  // npos is the largest size_t, so the minimum also works when only one of the two characters
  // occurs.
  parts.NameEnd = std::min(line.find(';'), line.find(':'));
  if (parts.NameEnd == std::string::npos) parts.NameEnd = line.size();
  bool quoted = false;
  for (size_t i = parts.NameEnd; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (quoted) continue;
    if (line[i] == ';') ++parts.Parameters;
    if (line[i] == ':') {
      parts.Colon = i;
      return parts;
    }
  }
  // Reached only when no colon stands outside quotes, so an open quote is reported only for lines
  // without a value.
  parts.OpenQuote = quoted;
  return parts;
}

// "DUE;TZID=X:..." becomes "DUE;X-PLENVAR-LINE=7;TZID=X:...".
std::string WithLineParameter(const std::string& line, size_t nameEnd, int number) {
  std::string marked;
  // Room for the 16 characters around the number and for up to 8 digits.
  marked.reserve(line.size() + 24);
  // The marker goes right after the name, ahead of the line's own parameters, so it is among those
  // libical reads however many follow.
  marked.append(line, 0, nameEnd);
  marked += ';';
  marked += LineParameter;
  marked += '=';
  marked += std::to_string(number);
  marked.append(line, nameEnd, std::string::npos);
  return marked;
}

// The line without the parameters after the first `keep`.
std::string WithoutParametersAfter(const std::string& line, const TLineParts& parts, int keep) {
  // Needs a line whose Colon was found. Cuts at the semicolon after the last parameter to keep and
  // joins the value, colon included, to what is left; semicolons inside quotes do not count.
  bool quoted = false;
  int seen = 0;
  for (size_t i = parts.NameEnd; i < parts.Colon; ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (!quoted && line[i] == ';' && ++seen > keep) return line.substr(0, i) + line.substr(parts.Colon);
  }
  return line;
}

// Accepts one leading sign but no blanks: "-5" is an integer, while "", "+" and "5 " are not. The
// size of the number is not checked.
bool IsInteger(std::string_view value) {
  size_t i = value.size() > 1 && (value[0] == '+' || value[0] == '-') ? 1 : 0;
  if (i == value.size()) return false;
  for (; i < value.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(value[i]))) return false;
  return true;
}

// The year a time value of a line starts with ("20240101T..."); 0 when none.
int YearOf(std::string_view value) {
  // Needs four digits at the start. The year 0000 also gives 0 and so counts as none.
  if (value.size() < 4) return 0;
  int year = 0;
  for (size_t i = 0; i < 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(value[i]))) return 0;
    year = year * 10 + (value[i] - '0');
  }
  return year;
}

// "Can't parse as DATE-TIME value in DUE property. Removing entire property: x"
// without what libical did about it.
std::string Reason(std::string text) {
  // The longer ending is tried first. A bare ": " cuts only when it stands beyond the first 20
  // characters, so a colon near the start does not swallow the reason.
  for (const char* tail : {". Removing entire property", ": "}) {
    const size_t at = text.find(tail);
    if (at != std::string::npos && (tail[0] == '.' || at > 20)) {
      text.resize(at);
      break;
    }
  }
  return text;
}

// Tells errors about a parameter, where the property itself was kept, from those about a whole
// line.
bool IsParameterError(icalproperty* error) {
  icalparameter* type = icalproperty_get_first_parameter(error, ICAL_XLICERRORTYPE_PARAMETER);
  if (!type) return false;
  const icalparameter_xlicerrortype kind = icalparameter_get_xlicerrortype(type);
  return kind == ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR || kind == ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR;
}

// An X-LIC-ERROR libical left in a component, with the property it follows.
struct TLibicalError {
  icalcomponent* Owner;
  icalproperty* Error;
  int PreviousLine;  // of the last marked property before it in its component
  bool Matched = false;
};

// Goes through the component and, by recursion, those inside it. It only gathers the errors;
// removing them here would disturb libical's iteration, which is kept in the component.
void CollectErrors(icalcomponent* component, std::vector<TLibicalError>& errors) {
  int previous = 0;
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
    if (icalproperty_isa(p) == ICAL_XLICERROR_PROPERTY)
      errors.push_back({component, p, previous});
    else if (const int line = TICSReader::LineOf(p))
      previous = line;
  }
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
    CollectErrors(c, errors);
}

std::string ErrorText(icalproperty* error) {
  const char* text = icalproperty_get_xlicerror(error);
  return text ? text : "";
}

// Rounds down instead of towards zero: FloorDiv(-7, 2) is -4, where plain division gives -3.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
}  // namespace

// FText is a view, either of the caller's text or of FRepaired, so the caller's text must outlive
// the reader. The repair runs only when something needs it; otherwise nothing is copied.
TICSReader::TICSReader(std::string_view text) : FText(text) {
  // A byte order mark is not part of the first line.
  size_t begin = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") begin = 3;
  if (!IsCleanUtf8(text.substr(begin))) {
    // Line by line: a line that is not UTF-8 is Latin-1; NUL bytes go.
    FRepaired.reserve(text.size() + text.size() / 8);
    int number = 1, firstLatin = 0, latinLines = 0, firstNul = 0, nulLines = 0;
    for (size_t at = begin; at < text.size(); ++number) {
      // Each line is taken with its LF, which is copied too, so line numbers in the repaired text
      // are those of the file.
      size_t eol = text.find('\n', at);
      eol = eol == std::string_view::npos ? text.size() : eol + 1;
      const std::string_view line = text.substr(at, eol - at);
      at = eol;
      bool nul = false, latin = false;
      // Steps from sequence to sequence and stops at the first byte that begins none. A NUL counts
      // as one byte here, so it alone does not make a line Latin-1.
      for (size_t i = 0; i < line.size() && !latin; ++i) {
        const size_t length = line[i] == 0 ? 1 : Utf8Sequence(line, i);
        if (!length) latin = true;
        i += length ? length - 1 : 0;
      }
      for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(line[i]);
        if (ch == 0) {
          nul = true;
        } else if (latin && ch >= 0x80) {
          // Each Latin-1 byte from 80 up becomes two bytes: E9 gives C3 A9. This holds for the
          // whole line, including any part that would have been valid UTF-8.
          FRepaired += static_cast<char>(0xC0 | (ch >> 6));
          FRepaired += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
          FRepaired += static_cast<char>(ch);
        }
      }
      // One warning covers all such lines: it names the first and tells how many there are.
      if (latin && latinLines++ == 0) firstLatin = number;
      if (nul && nulLines++ == 0) firstNul = number;
    }
    const auto lines = [](int count) {
      return " " + PlTrArgs(count == 1 ? PlTr("ICSImport", "(1 line)") : PlTr("ICSImport", "(%1 lines)"), {std::to_string(count)});
    };
    if (latinLines)
      Warn(firstLatin, PlTrArgs(PlTr("ICSImport", "the text is not UTF-8; it was read as Latin-1%1."), {lines(latinLines)}));
    if (nulLines)
      Warn(firstNul, PlTrArgs(PlTr("ICSImport", "the text holds NUL bytes; they were removed%1."), {lines(nulLines)}));
    // From here on the blocks are offsets into FRepaired, which must not change any more. The byte
    // order mark was not copied, so scanning starts at 0.
    FText = FRepaired;
    begin = 0;
  }
  Scan(FText, begin);
}

namespace {
std::string NotICalendar(const std::string& line) {
  return PlTrArgs(PlTr("ICSImport", "this is not an iCalendar file: it holds %1 where \"BEGIN:VCALENDAR\" is expected."),
                  {TICSReader::Quote(line)});
}
}  // namespace

// Keeps a stack of the open components and matches each END with the last BEGIN. A mismatch, a
// property outside any component or a missing END throws, so a reader that was constructed has
// sound nesting.
void TICSReader::Scan(std::string_view text, size_t begin) {
  TLineScanner scanner(text, begin, text.size(), 1);
  struct TOpen {
    std::string Name;
    int Line;
    size_t Start;
  };
  std::vector<TOpen> open;
  std::string line;
  int number = 0;
  size_t start = 0;
  bool calendarSeen = false;
  // A component is read on its own when it stands in a VCALENDAR or, in a
  // file of bare components (as Evolution saves a single to-do), at the top.
  const auto isTop = [&open] { return open.size() == 1 || (open.size() == 2 && open[0].Name == "VCALENDAR"); };
  const auto inTodo = [&open] {
    for (const TOpen& o : open)
      if (o.Name == "VTODO") return true;
    return false;
  };
  while (scanner.Next(line, number, start)) {
    if (StartsWithNoCase(line, "BEGIN:")) {
      const std::string name = Upper(line.substr(6));
      if (open.empty() && name != "VCALENDAR" && name != "VTODO" && name != "VEVENT" && name != "VJOURNAL" &&
          name != "VTIMEZONE")
        Fail(number, NotICalendar(line));
      open.push_back({name, number, start});
      calendarSeen = true;
    } else if (StartsWithNoCase(line, "END:")) {
      const std::string name = Upper(line.substr(4));
      if (open.empty()) Fail(number, PlTrArgs(PlTr("ICSImport", "%1 has no BEGIN:%2 before it."), {Quote(line), name}));
      if (open.back().Name != name)
        Fail(number, PlTrArgs(PlTr("ICSImport", "%1 does not close \"BEGIN:%2\" of line %3."),
                              {Quote(line), open.back().Name, std::to_string(open.back().Line)}));
      // Worked out before the pop, while the closing component is still on the stack. VCALENDAR is
      // only a wrapper and never a block of its own.
      const bool top = isTop() && open.back().Name != "VCALENDAR";
      const TOpen closed = open.back();
      open.pop_back();
      if (top) {
        // Runs from the start of the BEGIN line to just behind the END line. The line number goes
        // along so that ParseBlock can go on counting in lines of the file.
        const TBlock block{closed.Start, scanner.Position(), closed.Line};
        if (closed.Name == "VTODO") {
          FTodos.push_back(block);
        } else if (closed.Name == "VTIMEZONE") {
          FZones.push_back(block);
        } else if (FOtherCount++ == 0) {
          // Only the first component of another kind is remembered by name, for the message when
          // the file has no to-do; the rest are only counted.
          FFirstOtherKind = closed.Name;
          FFirstOtherLine = closed.Line;
        }
      } else if (closed.Name != "VALARM" && inTodo()) {
        // A VALARM belongs in a to-do and is not counted. Other components inside one are counted
        // and named, but stay part of the block that libical parses.
        ++FNestedCount;
        Warn(closed.Line, PlTrArgs(PlTr("ICSImport", "a %1 inside the to-do of line %2 was skipped."),
                                   {closed.Name, std::to_string(open.back().Line)}));
      }
    } else if (open.empty()) {
      Fail(number, NotICalendar(line));
    } else if (inTodo()) {
      // Times of a named zone: the years the zones must be worked out for.
      const TLineParts parts = Split(line);
      if (parts.Colon != std::string::npos && parts.Parameters > 0) {
        // Only the part before the value is searched, so a text that happens to contain "TZID=" is
        // not taken for a zoned time.
        const std::string_view head(line.data(), parts.Colon);
        if (head.find("TZID=") != std::string_view::npos || head.find("tzid=") != std::string_view::npos) {
          // Widens the range of years that UsableZone works from. Two to-dos in 2021 and 2030 give
          // 2021 to 2030; a value that does not start with a year changes nothing.
          if (const int year = YearOf(std::string_view(line).substr(parts.Colon + 1))) {
            FFirstZonedYear = FFirstZonedYear ? std::min(FFirstZonedYear, year) : year;
            FLastZonedYear = std::max(FLastZonedYear, year);
          }
        }
      }
    }
  }
  if (!open.empty())
    Fail(number, PlTrArgs(PlTr("ICSImport", "the file ends inside \"BEGIN:%1\" of line %2: \"END:%1\" is missing."),
                          {open.back().Name, std::to_string(open.back().Line)}));
  // Reached when there were no lines at all, or only empty ones.
  if (!calendarSeen) Fail(1, PlTr("ICSImport", "the file is empty: an iCalendar file begins with \"BEGIN:VCALENDAR\"."));
}

TICSReader::~TICSReader() {
  // The 1 makes libical free the zone structure itself as well as what it holds.
  for (auto& entry : FFileZones) icaltimezone_free(entry.second, 1);
}

// Does not return: the exception refuses the whole file, and callers rely on nothing after the
// call being run.
void TICSReader::Fail(int line, const std::string& message) {
  throw EICSImportError(PlTrArgs(PlTr("ICSImport", "Line %1: %2"), {std::to_string(line), message}));
}

void TICSReader::Warn(int line, const std::string& text) {
  FWarnings.push_back(PlTrArgs(PlTr("ICSImport", "Line %1: %2"), {std::to_string(line), text}));
}

std::string TICSReader::Quote(const std::string& text) {
  constexpr size_t Limit = 60;
  return "\"" + (text.size() > Limit ? text.substr(0, Limit) + "..." : text) + "\"";
}

// Gives 0 for a property without the marker, such as the X-LIC-ERROR entries that libical adds on
// its own.
int TICSReader::LineOf(icalproperty* property) {
  for (icalparameter* p = icalproperty_get_first_parameter(property, ICAL_X_PARAMETER); p;
       p = icalproperty_get_next_parameter(property, ICAL_X_PARAMETER)) {
    const char* name = icalparameter_get_xname(p);
    if (name && std::string(name) == LineParameter) {
      const char* value = icalparameter_get_xvalue(p);
      return value ? std::atoi(value) : 0;
    }
  }
  return 0;
}

// Feeds the lines of one block to a new libical parser and returns the component, which the caller
// must free. Lines known to be read wrongly are sorted out first, each with a warning; a line
// libical refuses is reported afterwards, and the rest of the block is kept.
icalcomponent* TICSReader::ParseBlock(const TBlock& block) {
  struct TParserFree {
    void operator()(icalparser* p) const { icalparser_free(p); }
  };
  std::unique_ptr<icalparser, TParserFree> parser(icalparser_new());
  TLineScanner scanner(FText, block.Begin, block.End, block.Line);
  std::string line;
  int number = 0;
  size_t start = 0;
  struct TFailed {
    int Line;
    std::string Text;
  };
  std::vector<TFailed> failed;  // lines after which libical's parser was in error
  TComponent component;
  while (scanner.Next(line, number, start)) {
    if (StartsWithNoCase(line, "BEGIN:") || StartsWithNoCase(line, "END:")) {
      // These lines go in without the marker, since they take no parameters. The parser returns
      // the component with the END that closes the outermost one.
      if (icalcomponent* done = icalparser_add_line(parser.get(), line.data())) component.reset(done);
      continue;
    }
    TLineParts parts = Split(line);
    const std::string name = line.substr(0, parts.NameEnd);
    if (parts.Colon == std::string::npos) {
      Warn(number, PlTrArgs(parts.OpenQuote ? PlTr("ICSImport", "%1 leaves a quoted parameter open; it was left out.")
                                            : PlTr("ICSImport", "%1 is not a property (NAME:value); it was left out."),
                            {Quote(line)}));
      continue;
    }
    // libical refuses an empty value, though the format allows an empty
    // text; such a line reads the same as one left out.
    if (parts.Colon + 1 == line.size()) continue;
    if (name.empty()) {
      Warn(number, PlTrArgs(PlTr("ICSImport", "%1 has no property name; it was left out."), {Quote(line)}));
      continue;
    }
    if (parts.Parameters > MaxParameters) {
      Warn(number, PlTrArgs(PlTr("ICSImport", "%1 has %2 parameters; those after the %3th were left out."),
                            {name, std::to_string(parts.Parameters), std::to_string(MaxParameters)}));
      // The shorter line moves the colon, so its parts must be worked out again before they are
      // used.
      line = WithoutParametersAfter(line, parts, MaxParameters);
      parts = Split(line);
    }
    // libical reads a number that is none as 0.
    if ((EqualsNoCase(name, "PRIORITY") || EqualsNoCase(name, "PERCENT-COMPLETE")) &&
        !IsInteger(std::string_view(line).substr(parts.Colon + 1))) {
      Warn(number, PlTrArgs(PlTr("ICSImport", "%1 holds no whole number; it was left out."), {Quote(line)}));
      continue;
    }
    std::string fed = WithLineParameter(line, parts.NameEnd, number);
    icalcomponent* done = icalparser_add_line(parser.get(), fed.data());
    // The parser's state is that of the line just fed, so it is read at once. The line is kept
    // without the marker, as the warning should quote what the file says.
    if (icalparser_get_state(parser.get()) == ICALPARSER_ERROR) failed.push_back({number, line});
    if (done) component.reset(done);
  }
  if (!component) Fail(block.Line, PlTr("ICSImport", "libical cannot read this component."));

  // Every X-LIC-ERROR becomes a warning naming its line. A line libical
  // dropped put the parser in error and its error names the line's value
  // or name; an unreadable parameter follows the property it belongs to.
  std::vector<TLibicalError> errors;
  // Gathered as a list first, because the entries are removed from the component further down.
  CollectErrors(component.get(), errors);
  // Pairs each refused line with the first unused error whose text after the last ": " occurs in
  // that line. Marking it as matched keeps two bad lines with the same value from sharing one
  // error. An error without such an ending fits any line.
  for (const TFailed& f : failed) {
    std::string reason;
    for (TLibicalError& e : errors) {
      if (e.Matched || IsParameterError(e.Error)) continue;
      const std::string text = ErrorText(e.Error);
      const size_t tail = text.rfind(": ");
      if (tail == std::string::npos || f.Text.find(text.substr(tail + 2)) != std::string::npos) {
        e.Matched = true;
        reason = Reason(text);
        break;
      }
    }
    Warn(f.Line, reason.empty() ? PlTrArgs(PlTr("ICSImport", "%1 could not be read; it was left out."), {Quote(f.Text)})
                                : PlTrArgs(PlTr("ICSImport", "%1 could not be read (%2); it was left out."),
                                           {Quote(f.Text), reason}));
  }
  // What is left has no line of its own and is reported at the last marked property before it, or
  // else at the start of the block.
  for (TLibicalError& e : errors) {
    if (!e.Matched)
      Warn(e.PreviousLine ? e.PreviousLine : block.Line,
           PlTrArgs(IsParameterError(e.Error) ? PlTr("ICSImport", "a parameter could not be read (%1); it was left out.")
                                              : PlTr("ICSImport", "a value could not be read (%1); it was left out."),
                    {Reason(ErrorText(e.Error))}));
    // Removing an entry only detaches it, so it is freed separately. The callback then sees just
    // the properties of the file.
    icalcomponent_remove_property(e.Owner, e.Error);
    icalproperty_free(e.Error);
  }
  return component.release();
}

// A zone libical can work out in bounded time: offsets within a day, rules
// that change at most a few hundred times a year, and the changes before the
// years the to-dos need skipped (a rule's first date is moved forward by
// whole repeats, which keeps its dates).
bool TICSReader::UsableZone(icalcomponent* zone, const std::string& name) {
  // One year of margin on either side of the years in use, and at least up to 2038. To-dos from
  // 2020 to 2050 give 2019 to 2051; without zoned times it is 1970 to 2038.
  const int firstYear = FFirstZonedYear ? FFirstZonedYear - 1 : 1970;
  const int lastYear = std::max(FLastZonedYear, 2037) + 1;
  // Shared by all rules of the zone, so many small rules can use it up as well as one large one.
  long budget = ZoneChangeBudget;
  for (icalcomponent* part = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); part;
       part = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(part);
    if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
    for (icalproperty_kind offsetKind : {ICAL_TZOFFSETFROM_PROPERTY, ICAL_TZOFFSETTO_PROPERTY}) {
      icalproperty* offset = icalcomponent_get_first_property(part, offsetKind);
      if (!offset) continue;
      const int seconds = offsetKind == ICAL_TZOFFSETFROM_PROPERTY ? icalproperty_get_tzoffsetfrom(offset)
                                                                   : icalproperty_get_tzoffsetto(offset);
      // 86400 seconds are a day; an offset of exactly one day is refused too.
      if (seconds <= -86400 || seconds >= 86400) {
        // Shown as hours and minutes: -90000 seconds are 1500 minutes and read "-25:00".
        const int minutes = std::abs(seconds) / 60;
        const std::string shown = (seconds < 0 ? "-" : "") + std::to_string(minutes / 60) + ":" +
                                  (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
        Warn(LineOf(offset),
             PlTrArgs(PlTr("ICSImport", "the time zone %1 has an offset of a day or more (%2 hours); the zone was left out."),
                      {Quote(name), shown}));
        return false;
      }
    }
    icalproperty* start = icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY);
    for (icalproperty* rule = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
      const icalrecurrencetype r = icalproperty_get_rrule(rule);
      if (r.freq != ICAL_YEARLY_RECURRENCE && r.freq != ICAL_MONTHLY_RECURRENCE) {
        Warn(LineOf(rule),
             PlTrArgs(PlTr("ICSImport", "the time zone %1 changes more often than monthly (FREQ=%2); the zone was left out."),
                      {Quote(name), icalrecur_freq_to_string(r.freq)}));
        return false;
      }
      // libical fills the unused end of each BY list with ICAL_RECURRENCE_ARRAY_MAX, so counting
      // stops there or at the size of the list.
      const auto count = [](const short* list, int size) {
        long n = 0;
        while (n < size && list[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
        return n;
      };
      const auto atLeastOne = [](long n) { return n ? n : 1; };
      // A rough count, not the exact dates: a week number stands for 7 days and a weekday for 5,
      // as it can fall five times in a month. FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU gives 1 month times
      // 5 days, so 5 a year. An empty list counts as one.
      const long days = atLeastOne(count(r.by_month_day, ICAL_BY_MONTHDAY_SIZE) + count(r.by_year_day, ICAL_BY_YEARDAY_SIZE) +
                                   7 * count(r.by_week_no, ICAL_BY_WEEKNO_SIZE) + 5 * count(r.by_day, ICAL_BY_DAY_SIZE));
      const long months = r.freq == ICAL_MONTHLY_RECURRENCE ? 12 : atLeastOne(count(r.by_month, ICAL_BY_MONTH_SIZE));
      const long perYear = months * days * atLeastOne(count(r.by_hour, ICAL_BY_HOUR_SIZE)) *
                           atLeastOne(count(r.by_minute, ICAL_BY_MINUTE_SIZE)) *
                           atLeastOne(count(r.by_second, ICAL_BY_SECOND_SIZE));
      if (perYear > ZoneChangesPerYear) {
        Warn(LineOf(rule),
             PlTrArgs(PlTr("ICSImport", "the time zone %1 changes more than %2 times a year; the zone was left out."),
                      {Quote(name), std::to_string(ZoneChangesPerYear)}));
        return false;
      }
      icaltimetype first = start ? icalproperty_get_dtstart(start) : icaltime_null_time();
      const int interval = r.interval > 0 ? r.interval : 1;
      // A rule with COUNT is left alone, because its dates are counted from the first one and a
      // later start would move its end.
      if (start && r.count == 0 && first.year < firstYear) {
        // Whole repeats forward (for a monthly rule whole years are whole
        // repeats when its interval divides 12).
        const int step = r.freq == ICAL_YEARLY_RECURRENCE ? interval : 12 % interval == 0 ? 1 : 0;
        // The step is 0 for a monthly rule whose interval does not divide 12, such as every 5
        // months; moving it by years would shift its months, so it keeps its start.
        if (step) {
          // The last repeat not after firstYear: from 1970 in steps of 2 to 2019, FloorDiv(49, 2)
          // is 24, so the year is 1970 + 48 = 2018.
          int year = first.year + static_cast<int>(FloorDiv(firstYear - first.year, step) * step);
          // 29 February exists only in leap years, so the year goes back by whole steps until it
          // has one: from 2023 in steps of 1 it stops at 2020. The number of tries is bounded, so
          // the loop ends even if none is found.
          for (int tries = 0; first.month == 2 && first.day == 29 && !IsLeap(year) && tries < 400; ++tries)
            year -= step;
          // Moves the start only forward, and never to a 29 February that does not exist.
          if (year > first.year && (first.month != 2 || first.day != 29 || IsLeap(year))) {
            first.year = year;
            // Written into the component itself, so the zone that ReadZones makes from it starts
            // at the later date.
            icalproperty_set_dtstart(start, first);
          }
        }
      }
      // Counts both end years: 2018 to 2038 are 21 years, which at 5 changes a year take 105 from
      // the budget. A missing start counts from year 1, and a rule that starts after lastYear
      // costs nothing.
      const long years = lastYear - std::max(first.year, 1) + 1;
      budget -= std::max(0L, years) * perYear;
      if (budget < 0) {
        Warn(LineOf(rule),
             PlTrArgs(PlTr("ICSImport", "the time zone %1 would need too many changes worked out; the zone was left out."),
                      {Quote(name)}));
        return false;
      }
    }
  }
  return true;
}

// Makes a libical zone of each usable VTIMEZONE. A zone that cannot be used is left out with a
// warning, and a lookup of its name then goes on to libical's own zones.
void TICSReader::ReadZones() {
  // Set before the work so that the blocks are parsed once and their warnings are given once.
  FZonesRead = true;
  for (const TBlock& block : FZones) {
    TComponent component(ParseBlock(block));
    icalproperty* tzid = icalcomponent_get_first_property(component.get(), ICAL_TZID_PROPERTY);
    const char* text = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    if (!text || !*text) {
      Warn(block.Line, PlTr("ICSImport", "the VTIMEZONE has no TZID; it was left out."));
      continue;
    }
    const std::string name = text;
    if (FFileZones.count(name)) continue;  // the first one of a TZID counts
    // Must come before the zone is made: it bounds the work libical does on it later and may move
    // the start dates in the component.
    if (!UsableZone(component.get(), name)) continue;
    icaltimezone* zone = icaltimezone_new();
    // On success the zone takes over the component, hence the release below. On failure the
    // component still belongs to the unique_ptr, so only the zone is freed here.
    if (!icaltimezone_set_component(zone, component.get())) {
      icaltimezone_free(zone, 1);
      Warn(block.Line, PlTrArgs(PlTr("ICSImport", "libical cannot use the time zone %1; it was left out."), {Quote(name)}));
      continue;
    }
    component.release();  // the zone's now
    FFileZones.emplace(name, zone);
  }
}

// The zones come first so that the callback can look them up. Each component lives only during its
// call, so the callback must copy what it needs; an exception from it ends the loop, and the
// component is still freed.
void TICSReader::ForEachTodo(const std::function<void(icalcomponent* todo, int line)>& handle) {
  if (!FZonesRead) ReadZones();
  for (const TBlock& block : FTodos) {
    TComponent todo(ParseBlock(block));
    handle(todo.get(), block.Line);
  }
}

// A zone defined in the file wins over a built-in one of the same name, since the file's times
// were written with it. Then come libical's zones by plain name such as "Europe/Berlin", by
// libical's prefixed TZID, and the names for UTC. Gives nullptr for an unknown zone. The caller
// never frees the result.
icaltimezone* TICSReader::Zone(const std::string& tzid) {
  if (!FZonesRead) ReadZones();
  if (const auto found = FFileZones.find(tzid); found != FFileZones.end()) return found->second;
  if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.c_str())) return zone;
  if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str())) return zone;
  if (tzid == "UTC" || tzid == "GMT" || tzid == "Etc/UTC") return icaltimezone_get_utc_timezone();
  return nullptr;
}
