/*
 * Steps a repeating to-do on to its next occurrence by working on the object in two ways. libical
 * parses a copy of the text to read the zones, times and rule and to run the recurrence iterator,
 * while the edits go line by line into the TIcsText, so properties not replaced keep the server's
 * own wording. The replacements start only once a next occurrence is found, which is why a false
 * result leaves the object untouched. MovedOnOnce replays the same step on a copy to recognise it
 * in a later version.
 */
#include "SeriesStep.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libical/ical.h>

namespace SeriesStep {
namespace {
// Owns the parsed tree through MoveOn's many early returns. Properties read from the tree are
// borrowed and end with it.
struct TComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;
struct TIteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// A VTODO with RECURRENCE-ID overrides a single occurrence, so it is passed over; null when no
// other VTODO exists.
icalcomponent* Master(icalcomponent* calendar) {
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
    if (!icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) return c;
  return nullptr;
}

// A date-time property's value in its zone: the calendar's VTIMEZONE of its
// TZID, else the zone of that name libical knows; none for UTC and floating.
std::optional<icaltimetype> TimeOf(icalcomponent* calendar, icalcomponent* todo, icalproperty_kind kind) {
  icalproperty* p = icalcomponent_get_first_property(todo, kind);
  if (!p) return std::nullopt;
  icaltimetype t = icalvalue_get_datetime(icalproperty_get_value(p));
  if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return std::nullopt;
  if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
    const char* name = icalparameter_get_tzid(tzid);
    icaltimezone* zone = name ? icalcomponent_get_timezone(calendar, name) : nullptr;
    if (!zone && name) zone = icaltimezone_get_builtin_timezone(name);
    if (!zone && name) zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    if (!zone) return std::nullopt;  // a time that cannot be placed is not moved
    // Attaches the zone without shifting the clock: 09:00 stays 09:00.
    t = icaltime_set_timezone(&t, zone);
  }
  return t;
}

// A time without a zone is reckoned as UTC, so two floating times still compare by their clock.
std::time_t Seconds(const icaltimetype& t) {
  return icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
}

// The _r call hands over heap memory, which must be freed here.
std::string Written(const icaltimetype& t) {
  char* text = icaltime_as_ical_string_r(t);
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// The line with its value replaced, name and parameters as they were.
std::string WithValue(const std::string& line, const std::string& value) {
  // Cuts by length, so it relies on the value being the unaltered tail of the line.
  return line.substr(0, line.size() - TIcsText::ValueOf(line).size()) + value;
}

// The RRULE line with its COUNT one lower (the series now starts one later).
std::string CountedDown(const std::string& line) {
  // The upper-case copy serves only the search; the pieces come from the original value.
  // FREQ=DAILY;COUNT=10 has its digits at 17 to 19 and becomes FREQ=DAILY;COUNT=9.
  const std::string value = TIcsText::ValueOf(line), upper = Upper(value);
  size_t at = upper.find("COUNT=");
  if (at == std::string::npos || (at > 0 && upper[at - 1] != ';')) return line;
  at += 6;
  size_t end = at;
  while (end < value.size() && std::isdigit(static_cast<unsigned char>(value[end]))) ++end;
  const long count = std::strtol(value.substr(at, end - at).c_str(), nullptr, 10);
  // Never writes COUNT=0; a count without digits reads as 0 and is left alone too.
  if (count <= 1) return line;
  return WithValue(line, value.substr(0, at) + std::to_string(count - 1) + value.substr(end));
}
}  // namespace

bool IsForeignSeries(const TIcsText& server, const TIcsText& view) {
  return !server.MasterLines({"RRULE"}).empty() && view.MasterLines({"RRULE", "X-PLENVAR-RULE"}).empty();
}


bool MoveOn(TIcsText& server) {
  const std::vector<std::string> rules = server.MasterLines({"RRULE"});
  if (rules.size() != 1) return false;
  const std::string text = server.Text();
  TComponent calendar(icalparser_parse_string(text.c_str()));
  if (!calendar) return false;
  icalcomponent* todo = icalcomponent_isa(calendar.get()) == ICAL_VTODO_COMPONENT ? calendar.get() : Master(calendar.get());
  if (!todo) return false;
  icalproperty* rrule = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
  if (!rrule) return false;
  const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
  if (rule.freq == ICAL_NO_RECURRENCE) return false;
  const std::optional<icaltimetype> start = TimeOf(calendar.get(), todo, ICAL_DTSTART_PROPERTY);
  const std::optional<icaltimetype> due = TimeOf(calendar.get(), todo, ICAL_DUE_PROPERTY);
  // A date that is present but unreadable stops the move; taken as absent, it would stay behind
  // while the other moved.
  if (icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY) && !start) return false;
  if (icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY) && !due) return false;
  // The series runs from DTSTART; a to-do without one counts from its DUE.
  const icaltimetype anchor = start ? *start : due ? *due : icaltime_null_time();
  if (icaltime_is_null_time(anchor)) return false;
  std::vector<icaltimetype> excluded;
  for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(todo, ICAL_EXDATE_PROPERTY))
    excluded.push_back(icalproperty_get_exdate(p));
  std::unique_ptr<icalrecur_iterator, TIteratorFree> it(icalrecur_iterator_new(rule, anchor));
  if (!it) return false;
  std::optional<icaltimetype> next;
  // Bounds the search for rules that never end; skipped occurrences use up steps too, and running
  // out means no next occurrence.
  for (int guard = 0; guard < 100000; ++guard) {
    icaltimetype t = icalrecur_iterator_next(it.get());
    if (icaltime_is_null_time(t)) break;
    if (!t.zone) t = icaltime_set_timezone(&t, anchor.zone);
    // The iterator starts from the anchor, so the current occurrence itself must be passed over.
    if (icaltime_compare(t, anchor) <= 0) continue;
    bool skip = false;
    // If either side is a plain date, only the day counts. x is a copy because setting its zone
    // writes to it.
    for (icaltimetype x : excluded)
      skip = skip || (t.is_date || x.is_date ? icaltime_compare_date_only(t, x) == 0
                                             : Seconds(t) == Seconds(x.zone ? x : icaltime_set_timezone(&x, anchor.zone)));
    if (!skip) {
      next = t;
      break;
    }
  }
  if (!next) return false;
  if (start) {
    const std::vector<std::string> lines = server.MasterLines({"DTSTART"});
    server.ReplaceMasterLines({"DTSTART"}, {WithValue(lines.front(), Written(*next))});
  }
  if (due) {
    // DUE keeps its distance from DTSTART on the clock of DTSTART's zone.
    icaltimetype from = *due;
    // Example: a daily DTSTART of 09:00 Berlin with DUE 16:00Z, the day before summer time starts.
    // DUE becomes 17:00 Berlin, 8 hours on; the next DUE is 17:00 Berlin again, written back as
    // 15:00Z.
    if (due->zone && anchor.zone && due->zone != anchor.zone) from = icaltime_convert_to_zone(from, const_cast<icaltimezone*>(anchor.zone));
    icaltimetype moved = icaltime_add(*next, icaltime_subtract(from, anchor));
    // The sum takes its type from DTSTART; DUE's own type must return to match the parameters kept
    // on its line.
    moved.is_date = due->is_date;
    if (due->zone && moved.zone && due->zone != moved.zone) moved = icaltime_convert_to_zone(moved, const_cast<icaltimezone*>(due->zone));
    const std::vector<std::string> lines = server.MasterLines({"DUE"});
    server.ReplaceMasterLines({"DUE"}, {WithValue(lines.front(), Written(start ? moved : *next))});
  }
  server.ReplaceMasterLines({"RRULE"}, {CountedDown(rules.front())});
  server.ReplaceMasterLines({"STATUS"}, {"STATUS:NEEDS-ACTION"});
  // A leftover COMPLETED line alone would make the sync's IsCompleted still report the to-do as
  // done.
  server.ReplaceMasterLines({"COMPLETED", "X-PLENVAR-STATUS"}, {});
  if (!server.MasterLines({"PERCENT-COMPLETE"}).empty()) server.ReplaceMasterLines({"PERCENT-COMPLETE"}, {"PERCENT-COMPLETE:0"});
  return true;
}

// Compares whole lines, parameters included, so the same moment written in another zone does not
// match; also false when `before` cannot be moved on.
bool MovedOnOnce(const TIcsText& before, const TIcsText& now) {
  TIcsText moved(before.Text());
  return MoveOn(moved) && moved.MasterLines({"DTSTART", "DUE"}) == now.MasterLines({"DTSTART", "DUE"});
}
}  // namespace SeriesStep
