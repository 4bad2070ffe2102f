/*
 * Turns a loaded to-do list into JSON in two ways that have to agree. One set of functions builds
 * json values, whose objects sort their members by name. The other set, with names ending in To,
 * sends the same members straight to a TJsonOut, which keeps the order it is given, so those calls
 * are sorted by hand. Write() joins the two: it streams tasks and assignments one by one and
 * prints the other parts from built values, indented to fit. A member added to a task, rule or
 * assignment belongs in both sets, in the streamed one at its sorted place.
 */
#include "DumpJson.h"

#include "JsonOut.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Archive.h"
#include "ColumnLayouts.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFilter.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace DumpJson {
namespace {
// The members of a set held as bits 1..n, as a list of numbers.
json Members(unsigned bits, int first, int last) {
  json list = json::array();
  // Bit m stands for the number m itself, so with a range from 1 bit 0 is ignored. For example,
  // bits 0x0A with the range 1 to 7 give [1, 3]. Bits above last are dropped, and no set bits give
  // an empty list, not null.
  for (int m = first; m <= last; ++m)
    if (bits & (1u << m)) list.push_back(m);
  return list;
}

// The explicit json on both branches gives the conditional one type; a null item becomes a JSON
// null, so the member is still present.
json NullableId(const TTMBaseItem* item) { return item ? json(item->GetIdentifier()) : json(nullptr); }

}  // namespace

// Calls itself for each child, so the result holds the whole subtree below c. A category without
// children gets an empty array.
json Category(const ITMCategory& c) {
  json children = json::array();
  for (int i = 0; i < c.GetChildCount(); ++i) children.push_back(Category(*c.GetChild(i)));
  return {{"id", c.GetIdentifier()}, {"name", c.GetName()}, {"image_index", c.GetImageIndex()},
          {"children", children}};
}

json Rule(const ITMRecurrenceRule& r) {
  // These members are common to all rule kinds; the casts below add those of the concrete class. A
  // rule that matches none of the casts keeps just the common ones.
  json j = {{"kind", r.GetKind()},         {"start_date", r.GetStartDate()}, {"end_kind", r.GetEndKind()},
            {"repeat_count", r.GetRepeatCount()}, {"end_date", r.GetEndDate()}};
  if (auto* h = dynamic_cast<const TTMRecurrenceRuleHourly*>(&r)) {
    j["hours"] = h->GetHours();
    j["minutes"] = h->GetMinutes();
  } else if (auto* d = dynamic_cast<const TTMRecurrenceRuleDaily*>(&r)) {
    j["every_days"] = d->GetEveryDays();
  } else if (auto* w = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&r)) {
    j["week_mode"] = w->GetWeekMode();
    j["every_weeks"] = w->GetEveryWeeks();
    // Months are numbered 1 to 12, days of the week 1 to 7 and weeks of the month 1 to 5, the same
    // ranges RuleTo() passes to MembersTo().
    j["months"] = Members(w->GetMonths(), 1, 12);
    j["days_of_week"] = Members(w->GetDaysOfWeek(), 1, 7);
    j["weeks_of_month"] = Members(w->GetWeeksOfMonth(), 1, 5);
  } else if (auto* m = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&r)) {
    j["day_of_month"] = m->GetDayOfMonth();
    j["months"] = Members(m->GetMonths(), 1, 12);
  } else if (auto* a = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&r)) {
    j["every_years"] = a->GetEveryYears();
  }
  // Being set last does not make it print last: the object sorts its keys, so "description" comes
  // before "end_date" in the text.
  j["description"] = r.GetDescription();
  return j;
}

// Builds one task as a value, with its rules nested and the texts worked out from its fields
// grouped under "computed". TaskTo() streams the same members for Write().
json Task(TTMTask& t, TTMAssignmentManager& assignments) {
  json rules = json::array();
  const ITMRecurrenceRuleList* list = t.GetRecurrenceRules();
  // A task may have no rule list at all; the test of the pointer in the loop condition then leaves
  // "rules" an empty array.
  for (int i = 0; list && i < list->Count(); ++i) rules.push_back(Rule(*list->GetRule(i)));
  const std::string names = assignments.GetResourceNamesText(&t);
  const std::string departments = assignments.GetResourceDepartmentsText(&t);
  return {
      {"id", t.GetIdentifier()},
      {"name", t.GetName()},
      // Split for the dump only: the task keeps its stored text.
      {"note", SplitLines(t.GetNoteText())},
      {"rich_note", SplitLines(t.GetRichNoteText())},
      {"priority", t.GetPriority()},
      {"status", t.GetStatus()},
      {"completed", t.GetCompleted()},
      {"percent_complete", t.GetPercentComplete()},
      {"has_due_date", t.GetHasDueDate()},
      {"due_date_value", t.GetDueDateValue()},
      {"category_id", NullableId(t.GetCategory())},
      {"hyperlink", t.GetHyperlink()},
      {"estimated_time", t.GetEstimatedTime()},
      {"actual_time", t.GetActualTime()},
      {"date_created", t.GetDateCreated()},
      {"date_opened", t.GetDateOpened()},
      {"date_completed", t.GetDateCompleted()},
      {"date_modified", t.GetDateModified()},
      {"reminder", t.GetReminder()},
      {"reminder_kind", t.GetReminderKind()},
      {"reminder_date", t.GetReminderDate()},
      {"reminder_time", t.GetReminderTime()},
      {"reminder_sound", t.GetReminderSound()},
      {"reminder_email", t.GetReminderEMail()},
      {"reminder_msg_box", t.GetReminderMsgBox()},
      {"lead_unit", t.GetLeadUnit()},
      {"lead_amount", t.GetLeadAmount()},
      {"next_reminder", t.GetNextReminder()},
      {"reminder_occurrence", t.GetReminderOccurrence()},
      {"recurrence_kind", t.GetRecurrenceKind()},
      {"last_recurrence_kind", t.GetLastRecurrenceKind()},
      {"rules", rules},
      {"computed",
       {{"due_date", t.GetDueDate()},
        {"days_left", t.GetDaysLeft()},
        {"time_left_text", t.GetTimeLeftText()},
        {"due_date_text", t.GetDueDateText()},
        {"priority_text", t.GetPriorityText()},
        {"status_text", t.GetStatusText()},
        {"attribute_text", t.GetAttributeText()},
        {"estimated_time_text", t.GetEstimatedTimeText()},
        {"actual_time_text", t.GetActualTimeText()},
        {"resource_names", names},
        {"resource_departments", departments}}},
  };
}

// Gives the layouts in list order, each with its columns in their own order, and then the name of
// the current layout for each of the two grids.
json Layouts(TSTColumnListList& layouts) {
  json list = json::array();
  for (int i = 0; i < layouts.Count(); ++i) {
    const TSTColumnList* l = layouts.GetLayout(i);
    json columns = json::array();
    for (int c = 0; c < l->Count(); ++c) {
      const TSTColumn* col = l->GetColumn(c);
      columns.push_back({{"name", col->GetName()},
                         {"visible", col->GetVisible()},
                         {"width", col->GetWidth()},
                         {"group_index", col->GetGroupIndex()}});
    }
    list.push_back({{"name", l->GetName()}, {"view_kind", l->GetViewKind()}, {"columns", columns},
                    {"sorting", l->GetSorting()}});
  }
  // No current layout for a kind gives null instead of a name, so both keys under "current" are
  // there in either case.
  auto current = [&](int32_t kind) {
    const TSTColumnList* l = layouts.GetCurrent(kind);
    return l ? json(l->GetName()) : json(nullptr);
  };
  return {{"layouts", list},
          {"current", {{"task_grid", current(TSTColumnList::TaskGrid)},
                       {"resource_grid", current(TSTColumnList::ResourceGrid)}}}};
}


json Resource(const ITMResource& r) {
  return {{"id", r.GetIdentifier()}, {"name", r.GetName()}, {"email", r.GetEMail()},
          {"address", r.GetAddress()}, {"phone", r.GetPhone()}, {"job_title", r.GetJobTitle()},
          {"todo_file_name", r.GetToDoFileName()}, {"department", r.GetDepartment()},
          {"display_name", r.GetDisplayName()}};
}

json Assignment(const ITMAssignment& a) {
  return {{"id", a.GetIdentifier()}, {"name", a.GetName()}, {"resource_id", NullableId(a.GetResource())},
          {"task_id", NullableId(a.GetTask())}};
}

// The version and kind come from the caller, not from the facade. A negative storedKind means
// there is none and prints as null, while 0 is a real kind and prints as 0.
json Header(TTMFacade& k, int32_t storedVersion, int storedKind) {
  return {{"version", storedVersion},
          {"kind", storedKind < 0 ? json(nullptr) : json(storedKind)},
          {"password_protected", k.GetPasswordProtected()}};
}

json Filter(const ITMFilter& f) {
  json categories = json::array();
  for (int i = 0; i < f.GetCategoryCount(); ++i) categories.push_back(f.GetCategory(i));
  return {{"done_filter", f.GetDoneFilter()},
          {"filter_date", f.GetFilterDate()},
          {"due_date_filter", f.GetDueDateFilter()},
          {"categories", categories}};
}

namespace {
std::string Text(const json& value) { return value.dump(2, ' ', false, json::error_handler_t::replace); }

// A value as it stands `depth` levels deep in a document printed with an
// indent of two: its lines after the first move right by two spaces a level.
// (A JSON text holds line ends only between its tokens.)
void WriteNested(std::ostream& out, const json& value, int depth) {
  // The whole text of the value is held in memory here, which is why tasks and assignments take
  // the streamed way instead.
  const std::string text = Text(value);
  const std::string pad(static_cast<size_t>(2 * depth), ' ');
  size_t start = 0;
  // Each piece is written with its line end and then the pad for the next line. At depth 1 the
  // second line of an object, indented by two, ends up indented by four, and its closing brace by
  // two. The first line gets no pad because it follows the member's name.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    out.write(text.data() + start, static_cast<std::streamsize>(end + 1 - start));
    out << pad;
  }
  // The last line has no line end, so the loop leaves it over; a value of a single line is written
  // here in full.
  out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

}  // namespace

namespace {
// The streamed form of Members(); with no bits set TJsonOut closes the array on the same line, as
// [], just as the library prints an empty one.
void MembersTo(TJsonOut& out, unsigned bits, int first, int last) {
  out.BeginArray();
  for (int m = first; m <= last; ++m)
    if (bits & (1u << m)) out.Value(m);
  out.EndArray();
}

// Writes a value in either case, which it must: the caller has already written the key.
void NullableIdTo(TJsonOut& out, const TTMBaseItem* item) {
  if (item)
    out.Value(item->GetIdentifier());
  else
    out.Null();
}

void LinesTo(TJsonOut& out, const std::string& text) {
  out.BeginArray();
  for (const std::string& line : SplitLines(text)) out.Value(line);
  out.EndArray();
}

// The members of Rule(), in the order the object prints them.
void RuleTo(TJsonOut& out, const ITMRecurrenceRule& r) {
  // The shared members are split in two groups because the members of each kind sort between them:
  // "every_days", "hours" and "kind" come after "end_kind" but before "repeat_count".
  auto ends = [&] {
    out.Member("end_date", r.GetEndDate());
    out.Member("end_kind", r.GetEndKind());
  };
  auto tail = [&] {
    out.Member("repeat_count", r.GetRepeatCount());
    out.Member("start_date", r.GetStartDate());
  };
  out.BeginObject();
  // Each kind has a branch of its own, since its members fall at different places among the shared
  // ones. The casts follow the same order as in Rule(), so both pick the same branch for a rule.
  if (auto* h = dynamic_cast<const TTMRecurrenceRuleHourly*>(&r)) {
    out.Member("description", r.GetDescription());
    ends();
    out.Member("hours", h->GetHours());
    out.Member("kind", r.GetKind());
    out.Member("minutes", h->GetMinutes());
    tail();
  } else if (auto* d = dynamic_cast<const TTMRecurrenceRuleDaily*>(&r)) {
    out.Member("description", r.GetDescription());
    ends();
    out.Member("every_days", d->GetEveryDays());
    out.Member("kind", r.GetKind());
    tail();
  } else if (auto* w = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&r)) {
    // "days_of_week" sorts before "description", so this branch cannot start with the description
    // as the hourly and daily ones do.
    out.Key("days_of_week");
    MembersTo(out, w->GetDaysOfWeek(), 1, 7);
    out.Member("description", r.GetDescription());
    ends();
    out.Member("every_weeks", w->GetEveryWeeks());
    out.Member("kind", r.GetKind());
    out.Key("months");
    MembersTo(out, w->GetMonths(), 1, 12);
    tail();
    // These two come after the tail, as "w" sorts after "start_date". An underscore sorts before a
    // small letter, so "week_mode" precedes "weeks_of_month".
    out.Member("week_mode", w->GetWeekMode());
    out.Key("weeks_of_month");
    MembersTo(out, w->GetWeeksOfMonth(), 1, 5);
  } else if (auto* m = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&r)) {
    out.Member("day_of_month", m->GetDayOfMonth());
    out.Member("description", r.GetDescription());
    ends();
    out.Member("kind", r.GetKind());
    out.Key("months");
    MembersTo(out, m->GetMonths(), 1, 12);
    tail();
  } else if (auto* a = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&r)) {
    out.Member("description", r.GetDescription());
    ends();
    out.Member("every_years", a->GetEveryYears());
    out.Member("kind", r.GetKind());
    tail();
  } else {
    // A rule of another class gets the shared members only, as in Rule().
    out.Member("description", r.GetDescription());
    ends();
    out.Member("kind", r.GetKind());
    tail();
  }
  out.EndObject();
}

// The members of Task(), in the order the object prints them.
void TaskTo(TJsonOut& out, TTMTask& t, TTMAssignmentManager& assignments) {
  out.BeginObject();
  out.Member("actual_time", t.GetActualTime());
  // Key() writes only the name and notes that a value follows, so exactly one value has to come
  // next; Member() does both steps at once.
  out.Key("category_id");
  NullableIdTo(out, t.GetCategory());
  out.Member("completed", t.GetCompleted());
  out.Key("computed");
  // The nested object is sorted on its own, and EndObject() returns to the task's members, which
  // go on with "date_completed".
  out.BeginObject();
  out.Member("actual_time_text", t.GetActualTimeText());
  out.Member("attribute_text", t.GetAttributeText());
  out.Member("days_left", t.GetDaysLeft());
  out.Member("due_date", t.GetDueDate());
  out.Member("due_date_text", t.GetDueDateText());
  out.Member("estimated_time_text", t.GetEstimatedTimeText());
  out.Member("priority_text", t.GetPriorityText());
  out.Member("resource_departments", assignments.GetResourceDepartmentsText(&t));
  out.Member("resource_names", assignments.GetResourceNamesText(&t));
  out.Member("status_text", t.GetStatusText());
  out.Member("time_left_text", t.GetTimeLeftText());
  out.EndObject();
  out.Member("date_completed", t.GetDateCompleted());
  out.Member("date_created", t.GetDateCreated());
  out.Member("date_modified", t.GetDateModified());
  out.Member("date_opened", t.GetDateOpened());
  out.Member("due_date_value", t.GetDueDateValue());
  out.Member("estimated_time", t.GetEstimatedTime());
  out.Member("has_due_date", t.GetHasDueDate());
  out.Member("hyperlink", t.GetHyperlink());
  out.Member("id", t.GetIdentifier());
  out.Member("last_recurrence_kind", t.GetLastRecurrenceKind());
  out.Member("lead_amount", t.GetLeadAmount());
  out.Member("lead_unit", t.GetLeadUnit());
  out.Member("name", t.GetName());
  out.Member("next_reminder", t.GetNextReminder());
  out.Key("note");
  LinesTo(out, t.GetNoteText());
  out.Member("percent_complete", t.GetPercentComplete());
  out.Member("priority", t.GetPriority());
  out.Member("recurrence_kind", t.GetRecurrenceKind());
  out.Member("reminder", t.GetReminder());
  out.Member("reminder_date", t.GetReminderDate());
  out.Member("reminder_email", t.GetReminderEMail());
  out.Member("reminder_kind", t.GetReminderKind());
  out.Member("reminder_msg_box", t.GetReminderMsgBox());
  out.Member("reminder_occurrence", t.GetReminderOccurrence());
  out.Member("reminder_sound", t.GetReminderSound());
  out.Member("reminder_time", t.GetReminderTime());
  out.Key("rich_note");
  LinesTo(out, t.GetRichNoteText());
  out.Key("rules");
  out.BeginArray();
  const ITMRecurrenceRuleList* list = t.GetRecurrenceRules();
  // Without a rule list the loop does not run and "rules" is [], the same as in Task().
  for (int i = 0; list && i < list->Count(); ++i) RuleTo(out, *list->GetRule(i));
  out.EndArray();
  out.Member("status", t.GetStatus());
  out.EndObject();
}

// The members of Assignment(), in the order the object prints them.
void AssignmentTo(TJsonOut& out, const ITMAssignment& a) {
  out.BeginObject();
  out.Member("id", a.GetIdentifier());
  out.Member("name", a.GetName());
  out.Key("resource_id");
  NullableIdTo(out, a.GetResource());
  out.Key("task_id");
  NullableIdTo(out, a.GetTask());
  out.EndObject();
}
}  // namespace

// Prints the braces and names of the outermost object itself and leaves each value to a function
// that is told its depth.
void Write(std::ostream& out, TTMFacade& k, int32_t storedVersion, int storedKind) {
  json categories = json::array();
  const TTMCategory* root = k.CategoryManager().GetRootCategory();
  // The root category is not printed itself; its children form the top level of the list.
  for (int i = 0; i < root->GetChildCount(); ++i) categories.push_back(Category(*root->GetChild(i)));
  json resources = json::array();
  for (int i = 0; i < k.ResourceManager().GetCount(); ++i) resources.push_back(Resource(*k.ResourceManager().GetItem(i)));
  TTMTaskManager& tasks = k.TaskManager();
  TTMAssignmentManager& assignments = k.AssignmentManager();
  // The members in the order a JSON object prints them (by name); the two
  // long lists are written element by element.
  using TMember = std::pair<const char*, std::function<void(int)>>;
  // The functions hold references to the locals above and run before Write() returns. A new entry
  // has to go in at its sorted place, because nothing sorts this list.
  const std::vector<TMember> members = {
      {"assignments", [&](int depth) {
         // The writer buffers its text and flushes the rest in its destructor, at the end of this
         // function. It must be gone before the loop below writes the comma and the next name to
         // the same stream, or the text would come out in the wrong order.
         TJsonOut json(out, depth);
         json.BeginArray();
         for (int i = 0; i < assignments.GetCount(); ++i) AssignmentTo(json, *assignments.GetItem(i));
         json.EndArray();
       }},
      {"categories", [&](int depth) { WriteNested(out, categories, depth); }},
      {"column_layouts", [&](int depth) { WriteNested(out, Layouts(k.ColumnLayouts()), depth); }},
      {"filter", [&](int depth) { WriteNested(out, Filter(*k.GetFilter()), depth); }},
      {"header", [&](int depth) { WriteNested(out, Header(k, storedVersion, storedKind), depth); }},
      {"resources", [&](int depth) { WriteNested(out, resources, depth); }},
      {"tasks", [&](int depth) {
         TJsonOut json(out, depth);
         json.BeginArray();
         for (int i = 0; i < tasks.GetCount(); ++i) TaskTo(json, *tasks.GetItem(i), assignments);
         json.EndArray();
       }},
  };
  out << "{\n";
  for (size_t i = 0; i < members.size(); ++i) {
    // The names go out without escaping, so they must not hold quotes, backslashes or control
    // characters.
    out << "  \"" << members[i].first << "\": ";
    // The values sit one level inside the outermost object, hence depth 1: the elements of "tasks"
    // are indented by four spaces and its closing bracket by two.
    members[i].second(1);
    out << (i + 1 < members.size() ? ",\n" : "\n");
  }
  out << "}\n";
}
}  // namespace DumpJson
