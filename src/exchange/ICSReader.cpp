/*
 * Splits an iCalendar text into its components and hands the to-dos to a callback as libical
 * trees. The constructor goes over the whole text once, checks that BEGIN and END lines match and
 * notes the byte range and first line of each VTODO and VTIMEZONE. ParseBlock later scans such a
 * range again and feeds it to libical line by line, tagging properties with their line number so
 * that LineOf can recover it for messages. Time zones are parsed on first need and kept until the
 * destructor. Problems are raised through Fail, which puts the line number in front.
 */
#include "ICSReader.h"

#include <cctype>
#include <cstdlib>
#include <memory>

namespace {
const char* const LineParameter = "X-PLENVAR-LINE";

struct TComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// Unfolded lines of a byte range: a line ends at LF (a CR before it is
// dropped); a line starting with a space or tab continues the one before.
class TLineScanner {
 public:
  // Cutting the text at end lets the other methods treat its size as the limit, while positions
  // still count from the start of the whole text. The view does not own the text, which must
  // outlive the scanner.
  TLineScanner(std::string_view text, size_t begin, size_t end, int line)
      : FText(text.substr(0, end)), FPosition(begin), FNextNumber(line) {}

  // The next logical line that is not empty; false at the end.
  bool Next(std::string& line, int& number, size_t& start) {
    while (FPosition < FText.size()) {
      start = FPosition;
      // A folded line is known by the number and offset of its first physical line, because both
      // are taken before the continuations are joined.
      number = FNextNumber;
      line.clear();
      ReadPhysical(line);
      while (FPosition < FText.size() && (FText[FPosition] == ' ' || FText[FPosition] == '\t')) {
        // Skips the one space or tab that marks a continuation; further blanks belong to the
        // value.
        ++FPosition;
        ReadPhysical(line);
      }
      if (!line.empty()) return true;
    }
    return false;
  }
  size_t Position() const { return FPosition; }

 private:
  void ReadPhysical(std::string& line) {
    // The last line may lack a line feed; then it ends with the text, and the position moves to
    // the end so that Next stops.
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

// The prefix must be given in capitals, since only the text is converted before comparing.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Also drops blanks at the end, so "END:VTODO " still matches its BEGIN line.
std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// "DUE;TZID=X:..." becomes "DUE;X-PLENVAR-LINE=7;TZID=X:...".
std::string WithLineParameter(const std::string& line, int number) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return line;
  const size_t semicolon = line.find(';');
  // The name ends at the first semicolon or colon. Without a semicolon find gives npos, which is
  // larger than any position, so the colon is taken. A colon inside a quoted parameter does no
  // harm, as a semicolon comes before it.
  const size_t nameEnd = semicolon < colon ? semicolon : colon;
  if (nameEnd == 0) return line;
  std::string marked = line.substr(0, nameEnd);
  marked += ';';
  marked += LineParameter;
  marked += '=';
  marked += std::to_string(number);
  marked.append(line, nameEnd, std::string::npos);
  return marked;
}

// A property with nothing after its colon. libical refuses these, though
// the format allows an empty text; such a line is left out, which reads the
// same as an empty value.
bool HasEmptyValue(const std::string& line) {
  // A colon between quotes belongs to a parameter, as in CN="Team: A", and does not start the
  // value.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i + 1 == line.size();
  }
  return false;
}

// The first X-LIC-ERROR of a component tree: libical's reason for a line it
// could not read.
std::string FirstError(icalcomponent* component) {
  // Looks at the component's own properties before descending into its children, so an error in
  // the VTODO itself is found before one in its alarm.
  if (icalproperty* p = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY)) {
    const char* text = icalproperty_get_xlicerror(p);
    return text ? text : "";
  }
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    std::string reason = FirstError(c);
    if (!reason.empty()) return reason;
  }
  return std::string();
}

// "Can't parse as DATE-TIME value in DUE property. Removing entire property: x"
// without what libical did about it.
std::string Reason(std::string text) {
  for (const char* tail : {". Removing entire property", ": "}) {
    const size_t at = text.find(tail);
    // The second pattern is a fallback for messages without the first. A colon near the beginning
    // is left alone, since cutting there would remove the reason itself.
    if (at != std::string::npos && (tail[0] == '.' || at > 20)) {
      text.resize(at);
      break;
    }
  }
  return text;
}
}  // namespace

TICSReader::TICSReader(std::string_view text) : FText(text) {
  // A byte order mark is not part of the first line.
  size_t begin = 0;
  // Starting at offset 3 instead of cutting the text keeps the noted offsets valid for the full
  // text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") begin = 3;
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
  while (scanner.Next(line, number, start)) {
    if (StartsWithNoCase(line, "BEGIN:")) {
      const std::string name = Upper(line.substr(6));
      // Outside any component only a VCALENDAR may begin. Several calendars one after another are
      // accepted, as the stack is empty again after each END.
      if (open.empty() && name != "VCALENDAR")
        Fail(number, "this is not an iCalendar file: it holds " + Quote(line) + " where \"BEGIN:VCALENDAR\" is expected.");
      open.push_back({name, number, start});
      calendarSeen = true;
    } else if (StartsWithNoCase(line, "END:")) {
      const std::string name = Upper(line.substr(4));
      if (open.empty()) Fail(number, Quote(line) + " has no BEGIN:" + name + " before it.");
      if (open.back().Name != name)
        Fail(number, Quote(line) + " does not close \"BEGIN:" + open.back().Name + "\" of line " +
                         std::to_string(open.back().Line) + ".");
      const TOpen closed = open.back();
      open.pop_back();
      // One entry left on the stack means the closed component sat directly inside the calendar. A
      // VALARM in a VTODO leaves two, so it gets no block of its own and stays part of the to-do's
      // range.
      if (open.size() == 1) {
        // The range runs from the first byte of the BEGIN line to just after the END line, so
        // ParseBlock sees a complete component.
        const TBlock block{closed.Start, scanner.Position(), closed.Line};
        if (closed.Name == "VTODO") {
          FTodos.push_back(block);
        } else if (closed.Name == "VTIMEZONE") {
          FZones.push_back(block);
        } else {
          if (FOtherCount++ == 0) {
            FFirstOtherKind = closed.Name;
            FFirstOtherLine = closed.Line;
          }
        }
      }
    } else if (open.empty()) {
      Fail(number, "this is not an iCalendar file: it holds " + Quote(line) + " where \"BEGIN:VCALENDAR\" is expected.");
    } else if (line.find(':') == std::string::npos) {
      Fail(number, Quote(line) + " is not a property (NAME:value).");
    }
  }
  if (!open.empty())
    Fail(number, "the file ends inside \"BEGIN:" + open.back().Name + "\" of line " + std::to_string(open.back().Line) +
                     ": \"END:" + open.back().Name + "\" is missing.");
  // Reached without a calendar only if the text holds nothing but empty lines, as other content
  // has already failed above.
  if (!calendarSeen) Fail(1, "the file is empty: an iCalendar file begins with \"BEGIN:VCALENDAR\".");
}

// Frees the zones that came from the file, structures included. Built-in zones are not in this map
// and stay with libical. Pointers that Zone returned for file zones end here.
TICSReader::~TICSReader() {
  for (auto& entry : FFileZones) icaltimezone_free(entry.second, 1);
}

void TICSReader::Fail(int line, const std::string& message) {
  throw EICSImportError("Line " + std::to_string(line) + ": " + message);
}

std::string TICSReader::Quote(const std::string& text) {
  constexpr size_t Limit = 60;
  return "\"" + (text.size() > Limit ? text.substr(0, Limit) + "..." : text) + "\"";
}

// Reads the number that WithLineParameter put in. A property without the mark gives 0, which is
// not a valid line since counting starts at 1.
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

// Gives libical one component and returns the tree, which the caller then owns. Line marks are
// asked for with to-dos; time zones go without, and their own checks name the line of the block.
icalcomponent* TICSReader::ParseBlock(const TBlock& block, bool markLines) {
  struct TParserFree {
    void operator()(icalparser* p) const { icalparser_free(p); }
  };
  std::unique_ptr<icalparser, TParserFree> parser(icalparser_new());
  TLineScanner scanner(FText, block.Begin, block.End, block.Line);
  std::string line;
  int number = 0;
  size_t start = 0;
  int errorLine = 0;
  std::string errorText;
  TComponent component;
  while (scanner.Next(line, number, start)) {
    const bool structural = StartsWithNoCase(line, "BEGIN:") || StartsWithNoCase(line, "END:");
    if (!structural && HasEmptyValue(line)) continue;
    // BEGIN and END lines are fed unchanged, as they are not properties and take no parameters.
    std::string fed = markLines && !structural ? WithLineParameter(line, number) : line;
    icalcomponent* done = icalparser_add_line(parser.get(), fed.data());
    // The first line that puts the parser into its error state is remembered, so the message
    // points to the cause and not to a later consequence.
    if (icalparser_get_state(parser.get()) == ICALPARSER_ERROR && errorLine == 0) {
      errorLine = number;
      errorText = line;
    }
    // libical returns the component when its outermost END line has been read and null for the
    // lines before, so the result is kept when it appears.
    if (done) component.reset(done);
  }
  if (!component) Fail(block.Line, "libical cannot read this component.");
  // libical can also finish a component and leave its complaint inside as an X-LIC-ERROR property.
  // Then no exact line is known and the message names the line where the block begins.
  const std::string reason = FirstError(component.get());
  if (errorLine || !reason.empty())
    Fail(errorLine ? errorLine : block.Line,
         "cannot read " + Quote(errorLine ? errorText : std::string("BEGIN")) +
             (reason.empty() ? std::string(".") : " (" + Reason(reason) + ")."));
  return component.release();
}

void TICSReader::ReadZones() {
  FZonesRead = true;
  for (const TBlock& block : FZones) {
    icalcomponent* component = ParseBlock(block, false);
    icalproperty* tzid = icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY);
    const char* name = tzid ? icalproperty_get_tzid(tzid) : nullptr;
    if (!name || !*name) {
      icalcomponent_free(component);
      Fail(block.Line, "the VTIMEZONE has no TZID.");
    }
    icaltimezone* zone = icaltimezone_new();
    if (!icaltimezone_set_component(zone, component)) {
      icaltimezone_free(zone, 1);
      icalcomponent_free(component);
      Fail(block.Line, "libical cannot use the VTIMEZONE " + Quote(name) + ".");
    }
    auto [entry, added] = FFileZones.emplace(name, zone);
    // emplace did not take the second zone of the same name, so it has to be freed here.
    if (!added) icaltimezone_free(zone, 1);  // the first one of a TZID counts
  }
}

// Zones are read before the first to-do, so a VTIMEZONE that cannot be parsed refuses the file
// even if no date uses it. The tree passed to handle is freed as soon as handle returns and must
// not be kept.
void TICSReader::ForEachTodo(const std::function<void(icalcomponent* todo, int line)>& handle) {
  if (!FZonesRead) ReadZones();
  for (const TBlock& block : FTodos) {
    TComponent todo(ParseBlock(block, true));
    handle(todo.get(), block.Line);
  }
}

// The file's own definition comes before libical's zone of the same name. Next come the plain
// name, such as "Europe/Berlin", then libical's own identifier form and the usual names for UTC.
// Null means the zone is unknown, and the caller has to deal with it.
icaltimezone* TICSReader::Zone(const std::string& tzid) {
  if (!FZonesRead) ReadZones();
  if (const auto found = FFileZones.find(tzid); found != FFileZones.end()) return found->second;
  if (icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.c_str())) return zone;
  if (icaltimezone* zone = icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str())) return zone;
  if (tzid == "UTC" || tzid == "GMT" || tzid == "Etc/UTC") return icaltimezone_get_utc_timezone();
  return nullptr;
}
