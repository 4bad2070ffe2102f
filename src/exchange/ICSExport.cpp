#include "ICSExport.h"

#include <cstdlib>
#include <memory>

#include <libical/ical.h>

#include "Clock.h"
#include "ICSRule.h"
#include "ICSTime.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMKernel.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Stream.h"
#include "TaskResources.h"
#include "Version.h"

namespace {
struct TComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

// How moments of the local zone are written.
class TZoneWriter {
 public:
  // An empty FName is the one sign for "write in UTC"; an unknown zone and a zone called UTC both
  // end up there.
  TZoneWriter() : FName(IcsTime::LocalZoneName()) {
    if (FName.empty() || FName == "UTC") FName.clear();
  }
  bool Zoned() const { return !FName.empty(); }
  const std::string& Name() const { return FName; }

  // `make` is one of libical's constructors, such as icalproperty_new_due. The property returned
  // belongs to the caller until it is added to a component.
  icalproperty* Local(icalproperty* (*make)(icaltimetype), TDateTime moment) const {
    if (!Zoned()) return make(IcsTime::Utc(moment));
    icalproperty* p = make(IcsTime::Floating(moment));
    // This name must equal the TZID that TimezoneText writes, or readers cannot tie the time to
    // its zone.
    icalproperty_add_parameter(p, icalparameter_new_tzid(FName.c_str()));
    return p;
  }

  // The VTIMEZONE of the local zone under its plain name.
  std::string TimezoneText() const {
    if (!Zoned()) return std::string();
    icaltimezone* zone = icaltimezone_get_builtin_timezone(FName.c_str());
    if (!zone) return std::string();
    // The built-in zone and its component belong to libical and are shared by the process, so the
    // TZID is changed on a clone.
    TComponent copy(icalcomponent_new_clone(icaltimezone_get_component(zone)));
    // libical's own TZID may carry a prefix before the zone name. It is replaced by the plain name
    // that Local puts on the times.
    if (icalproperty* tzid = icalcomponent_get_first_property(copy.get(), ICAL_TZID_PROPERTY))
      icalproperty_set_tzid(tzid, FName.c_str());
    char* text = icalcomponent_as_ical_string_r(copy.get());
    std::string result = text ? text : "";
    std::free(text);
    return result;
  }

 private:
  std::string FName;
};

// Puts a backslash before "/" and before "\" itself, so that SplitPath can tell a separator from a
// character of a name: "A/B" becomes "A\/B".
std::string EscapeName(const std::string& name) {
  std::string out;
  for (char ch : name) {
    if (ch == '/' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

// Walks from the task's category up to the root, which is left out, and inserts each name in front
// so that the outermost comes first. A task without a category, or filed in the root, gives an
// empty path.
std::string CategoryPath(const ITMTask& task) {
  std::vector<std::string> names;
  for (const ITMCategory* c = task.GetCategory(); c && !c->IsRoot(); c = c->GetParent())
    names.insert(names.begin(), c->GetName());
  return TICSExport::JoinPath(names);
}

std::string JoinNote(const TTaskLines& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return text;
}

// A URI value is written as it is: control characters would break the line.
std::string UriText(const std::string& text) {
  std::string out;
  for (unsigned char ch : text)
    if (ch >= 0x20 && ch != 0x7F) out += static_cast<char>(ch);
  return out;
}

// The order of the tests decides: a task that is both cancelled and completed is written as
// CANCELLED.
icalproperty_status StatusOf(const ITMTask& task) {
  if (task.GetStatus() == StatusCancelled) return ICAL_STATUS_CANCELLED;
  if (task.GetCompleted()) return ICAL_STATUS_COMPLETED;
  if (task.GetStatus() == StatusCreated) return ICAL_STATUS_NEEDSACTION;
  return ICAL_STATUS_INPROCESS;
}

TTaskStatus StatusMeant(icalproperty_status status) {
  switch (status) {
    case ICAL_STATUS_CANCELLED: return StatusCancelled;
    case ICAL_STATUS_COMPLETED: return StatusOk;
    case ICAL_STATUS_INPROCESS: return StatusOpen;
    default: return StatusCreated;
  }
}

icalproperty* XProperty(const char* name, const std::string& value) {
  icalproperty* p = icalproperty_new_x(value.c_str());
  icalproperty_set_x_name(p, name);
  return p;
}

icalcomponent* Alarm(const ITMTask& task) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  // A display alarm needs a text: the task's name, or a word for a task without one.
  icalcomponent_add_property(alarm, icalproperty_new_description(task.GetName().empty() ? "Reminder" : task.GetName().c_str()));
  // A libical trigger holds both a moment and a duration. Both start as null so that only the one
  // filled in below counts.
  icaltriggertype trigger;
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_null_duration();
  icalproperty* p = nullptr;
  if (task.GetReminderKind() == ReminderBeforeDue) {
    int32_t amount = task.GetLeadAmount();
    // A positive lead lies before the due date and a negative one after it: 15 minutes gives
    // -PT15M, -15 gives PT15M. The sign is kept here, the size in the line below.
    trigger.duration.is_neg = amount > 0;  // before the due date
    // Negated in 64 bits because the lowest int32_t has no positive counterpart in 32: -2147483648
    // becomes 2147483648, which fits the unsigned field.
    const unsigned int lead = static_cast<unsigned int>(amount < 0 ? -int64_t{amount} : amount);
    switch (task.GetLeadUnit()) {
      case LeadHours: trigger.duration.hours = lead; break;
      case LeadDays: trigger.duration.days = lead; break;
      case LeadWeeks: trigger.duration.weeks = lead; break;
      default: trigger.duration.minutes = lead; break;
    }
    p = icalproperty_new_trigger(trigger);
    // A relative trigger counts from the start unless told otherwise; END makes it count from DUE.
    icalproperty_add_parameter(p, icalparameter_new_related(ICAL_RELATED_END));
  } else {
    trigger.time = IcsTime::Utc(DateOf(task.GetReminderDate()) + TimeOf(task.GetReminderTime()));
    p = icalproperty_new_trigger(trigger);
    // TRIGGER is a duration by default, so a moment has to be marked as a date-time.
    icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATETIME));
  }
  icalcomponent_add_property(alarm, p);
  return alarm;
}

// Resources whose address is empty, or empty once control characters are gone, are left out, since
// the address is what the ATTENDEE value consists of.
void AddAttendees(icalcomponent* todo, ITMTask& task) {
  for (ITMResource* resource : AssignedResources(task)) {
    const std::string mail = UriText(resource->GetEMail());
    if (mail.empty()) continue;
    icalproperty* p = icalproperty_new_attendee(("mailto:" + mail).c_str());
    if (!resource->GetName().empty()) icalproperty_add_parameter(p, icalparameter_new_cn(resource->GetName().c_str()));
    icalcomponent_add_property(todo, p);
  }
}

// Adds nothing when the task has no rule of its current kind. Otherwise there is always a DTSTART,
// joined by an RRULE, by the exact rule text, or by both when the RRULE does not read back as the
// same rule.
void AddRule(icalcomponent* todo, ITMTask& task, const TZoneWriter& zone) {
  const ITMRecurrenceRuleList* rules = task.GetRecurrenceRules();
  const ITMRecurrenceRule* rule = rules ? rules->FindByKind(task.GetRecurrenceKind()) : nullptr;
  if (!rule) return;
  icalrecurrencetype rrule;
  TDateTime first = 0;
  // `first` and `rrule` are filled by this call and belong together: DTSTART is taken from
  // `first`, not from the rule's own start date, when an RRULE is written.
  if (IcsRule::ToRRule(*rule, zone.Zoned(), rrule, first)) {
    icalcomponent_add_property(todo, zone.Local(icalproperty_new_dtstart, first));
    icalcomponent_add_property(todo, icalproperty_new_rrule(rrule));
    // The same dates said another way: the exact rule goes along for Plenvar.
    if (!IcsRule::ReadsBackTheSame(*rule, rrule, first))
      icalcomponent_add_property(
          todo, XProperty("X-PLENVAR-RULE", IcsRule::ToExactText(IcsRule::FromTaskRule(*rule), first)));
  } else {
    // No RRULE states this rule, so the exact text carries it alone and DTSTART is the rule's own
    // start date.
    icalcomponent_add_property(todo, zone.Local(icalproperty_new_dtstart, rule->GetStartDate()));
    icalcomponent_add_property(todo, XProperty("X-PLENVAR-RULE", IcsRule::ToExactText(IcsRule::FromTaskRule(*rule))));
  }
}

// Builds the whole to-do of one task. `stamp` is passed in so that all to-dos of one export share
// the same DTSTAMP.
TComponent Todo(ITMTask& task, const TZoneWriter& zone, const icaltimetype& stamp) {
  TComponent todo(icalcomponent_new(ICAL_VTODO_COMPONENT));
  icalcomponent* c = todo.get();
  icalcomponent_add_property(c, icalproperty_new_uid(task.GetIdentifier().c_str()));
  icalcomponent_add_property(c, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(c, icalproperty_new_created(IcsTime::Utc(task.GetDateCreated())));
  icalcomponent_add_property(c, icalproperty_new_lastmodified(IcsTime::Utc(task.GetDateModified())));
  if (!task.GetName().empty()) icalcomponent_add_property(c, icalproperty_new_summary(task.GetName().c_str()));
  const std::string note = JoinNote(task.GetNoteLines());
  if (!note.empty()) icalcomponent_add_property(c, icalproperty_new_description(note.c_str()));
  if (task.GetRecurrenceKind() != RecurrenceOnce) AddRule(c, task, zone);
  if (task.GetHasDueDate())
    icalcomponent_add_property(c, zone.Local(icalproperty_new_due, task.GetDueDate()));
  else if (task.GetRecurrenceKind() != RecurrenceOnce)
    icalcomponent_add_property(c, XProperty("X-PLENVAR-NO-DUE", "TRUE"));  // else the series gives due dates
  icalcomponent_add_property(c, icalproperty_new_priority(TICSExport::PriorityToIcs(task.GetPriority())));
  const icalproperty_status status = StatusOf(task);
  icalcomponent_add_property(c, icalproperty_new_status(status));
  if (task.GetStatus() != StatusMeant(status))
    icalcomponent_add_property(c, XProperty("X-PLENVAR-STATUS", task.GetStatusText()));
  int32_t percent = task.GetPercentComplete();
  // Keeps the value in the range the format allows: -5 becomes 0 and 130 becomes 100.
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  icalcomponent_add_property(c, icalproperty_new_percentcomplete(percent));
  if (task.GetCompleted())
    icalcomponent_add_property(c, icalproperty_new_completed(IcsTime::Utc(task.GetDateCompleted())));
  if (task.GetCategory() && !task.GetCategory()->IsRoot()) {
    const std::string path = CategoryPath(task);
    icalcomponent_add_property(c, icalproperty_new_categories(path.c_str()));
    // libical leaves a comma in CATEGORIES bare, which readers take as a
    // second category: the exact path goes along for Plenvar.
    if (path.find_first_of(",;") != std::string::npos)
      icalcomponent_add_property(c, XProperty("X-PLENVAR-CATEGORY", path));
  }
  const std::string url = UriText(task.GetHyperlink());
  if (!url.empty()) icalcomponent_add_property(c, icalproperty_new_url(url.c_str()));
  AddAttendees(c, task);
  // A trigger before the due date needs a DUE to count from, so such a reminder is dropped for a
  // task without one; a reminder at a fixed moment needs none.
  if (task.GetReminder() && (task.GetReminderKind() != ReminderBeforeDue || task.GetHasDueDate()))
    icalcomponent_add_component(c, Alarm(task));
  return todo;
}

// A short write counts as a failure, not just a write of nothing.
bool WriteText(TStream& stream, const std::string& text) {
  return stream.Write(text.data(), text.size()) == text.size();
}

// Text that libical cannot produce is a failure too. The buffer of the "_r" functions is the
// caller's to free.
bool WriteComponent(TStream& stream, icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  const bool written = text && WriteText(stream, text);
  std::free(text);
  return written;
}

// Serialises a property that belongs to no component and frees it, so the caller must not use `p`
// afterwards.
std::string PropertyText(icalproperty* p) {
  char* text = icalproperty_as_ical_string_r(p);
  std::string result = text ? text : "";
  std::free(text);
  icalproperty_free(p);
  return result;
}
}  // namespace

// The index is the program's priority, 0 the lowest to 5 the most urgent. A value outside that
// range is written as 0, "undefined".
int TICSExport::PriorityToIcs(int priority) {
  static const int map[] = {9, 7, 5, 3, 2, 1};
  return priority >= 0 && priority <= 5 ? map[priority] : 0;
}

// Nine levels fall onto six, so 3 and 4 both give 3, and 8 and 9 both give 0. What PriorityToIcs
// writes comes back unchanged: 4 is written as 2, and 2 is read as 4.
int TICSExport::PriorityFromIcs(int priority) {
  // 0 is "undefined"; 1 the highest, 9 the lowest.
  static const int map[] = {PriorityNormal, 5, 4, 3, 3, 2, 1, 1, 0, 0};
  return priority >= 0 && priority <= 9 ? map[priority] : PriorityNormal;
}

// {"Work", "A/B"} gives "Work/A\/B", which SplitPath turns back into the same two names.
std::string TICSExport::JoinPath(const std::vector<std::string>& names) {
  std::string path;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) path += '/';
    path += EscapeName(names[i]);
  }
  return path;
}

// Starts with one empty name, so the result is never empty: "" gives one empty name and "a//b"
// gives three, the middle one empty.
std::vector<std::string> TICSExport::SplitPath(const std::string& path) {
  std::vector<std::string> names(1);
  for (size_t i = 0; i < path.size(); ++i) {
    // A backslash takes the next character as it is, whatever it is. One at the very end has
    // nothing to escape and is kept as a character.
    if (path[i] == '\\' && i + 1 < path.size()) {
      names.back() += path[++i];
    } else if (path[i] == '/') {
      names.emplace_back();
    } else {
      names.back() += path[i];
    }
  }
  return names;
}

// Stops at the first write that fails; what was written before it stays in the stream. An empty
// list still gives a complete calendar without to-dos.
bool TICSExport::Export(const std::vector<ITMTask*>& tasks) {
  if (!FStream) return false;
  const TZoneWriter zone;
  // The head is put together as text rather than as a libical calendar, which would have to hold
  // all to-dos before anything could be written. The lines written by hand need their own CR LF.
  std::string head = "BEGIN:VCALENDAR\r\n";
  head += PropertyText(icalproperty_new_version("2.0"));
  head += PropertyText(icalproperty_new_prodid(("-//Plenvar//Plenvar " + Version::Text() + "//EN").c_str()));
  head += PropertyText(icalproperty_new_calscale("GREGORIAN"));
  head += zone.TimezoneText();
  if (!WriteText(*FStream, head)) return false;
  const icaltimetype stamp = IcsTime::Utc(Clock::Now());
  for (ITMTask* task : tasks) {
    if (!task) continue;
    TComponent todo = Todo(*task, zone, stamp);
    if (!WriteComponent(*FStream, todo.get())) return false;
  }
  return WriteText(*FStream, "END:VCALENDAR\r\n");
}
