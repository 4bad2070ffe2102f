/*
 * Turns a loaded to-do list into JSON text. One function per kind of object builds a small JSON
 * value from the object's getters, and Write strings these values together in a fixed order.
 * Categories and resources are built whole before anything is printed, while tasks and assignments
 * are built, printed and dropped one at a time through WriteArray and WriteNested. The braces,
 * commas and indents written by hand have to match what Text prints for nested values, or the
 * output stops being one evenly indented document.
 */
#include "DumpJson.h"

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
  // Bit m stands for the number m, so bits outside first to last are ignored: 0b1010 with the
  // range 1 to 7 gives [1, 3]. The explicit array makes an empty set print as [] instead of null.
  json list = json::array();
  for (int m = first; m <= last; ++m)
    if (bits & (1u << m)) list.push_back(m);
  return list;
}

// A missing link is written as null, so a reader can tell it from any identifier.
json NullableId(const TTMBaseItem* item) { return item ? json(item->GetIdentifier()) : json(nullptr); }

}  // namespace

// Calls itself for every child, so the value holds the whole subtree and the recursion goes as
// deep as the category tree.
json Category(const ITMCategory& c) {
  json children = json::array();
  for (int i = 0; i < c.GetChildCount(); ++i) children.push_back(Category(*c.GetChild(i)));
  return {{"id", c.GetIdentifier()}, {"name", c.GetName()}, {"image_index", c.GetImageIndex()},
          {"children", children}};
}

json Rule(const ITMRecurrenceRule& r) {
  // These fields are common to all rules. The concrete class, found by the casts below, then adds
  // its own; a rule that matches none of them still gets the common fields and its description.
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
    // The masks become lists of numbers: a month mask of 0x1002 has bits 1 and 12 set and prints
    // as [1, 12].
    j["months"] = Members(w->GetMonths(), 1, 12);
    j["days_of_week"] = Members(w->GetDaysOfWeek(), 1, 7);
    j["weeks_of_month"] = Members(w->GetWeeksOfMonth(), 1, 5);
  } else if (auto* m = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&r)) {
    j["day_of_month"] = m->GetDayOfMonth();
    j["months"] = Members(m->GetMonths(), 1, 12);
  } else if (auto* a = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&r)) {
    j["every_years"] = a->GetEveryYears();
  }
  j["description"] = r.GetDescription();
  return j;
}

json Task(TTMTask& t, TTMAssignmentManager& assignments) {
  json rules = json::array();
  const ITMRecurrenceRuleList* list = t.GetRecurrenceRules();
  // A task may come without a rule list; the test in the loop condition then leaves rules as an
  // empty array.
  for (int i = 0; list && i < list->Count(); ++i) rules.push_back(Rule(*list->GetRule(i)));
  const std::string names = assignments.GetResourceNamesText(&t);
  const std::string departments = assignments.GetResourceDepartmentsText(&t);
  // nlohmann::json reads a brace list as an object only if each element is a pair that starts with
  // a string. A single entry of another shape would turn the whole task into an array.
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
  // Gives the name of the current layout for a kind of grid instead of a second copy of its
  // columns, or null when there is no current layout.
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
  // Both ends are given by identifier only, and either is null when the assignment has no such
  // object.
  return {{"id", a.GetIdentifier()}, {"name", a.GetName()}, {"resource_id", NullableId(a.GetResource())},
          {"task_id", NullableId(a.GetTask())}};
}

json Header(TTMFacade& k, int32_t storedVersion, int storedKind) {
  // The version and kind are the caller's values, not asked from the facade; a negative kind means
  // that none is known and prints as null.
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
// With the library's default error handler, dump throws on a byte that is not UTF-8. Here that
// would break off a document already partly written, so such bytes are replaced.
std::string Text(const json& value) { return value.dump(2, ' ', false, json::error_handler_t::replace); }

// A value as it stands `depth` levels deep in a document printed with an
// indent of two: its lines after the first move right by two spaces a level.
// (A JSON text holds line ends only between its tokens.)
void WriteNested(std::ostream& out, const json& value, int depth) {
  // At depth 1 the pad is two spaces. An object with one member prints as three lines: the first
  // continues where the stream stands, the other two move right by two.
  const std::string text = Text(value);
  const std::string pad(static_cast<size_t>(2 * depth), ' ');
  size_t start = 0;
  // Each piece is written with its line end and the pad follows it, so the pad always stands
  // before the next line and none is left behind the last one.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    out.write(text.data() + start, static_cast<std::streamsize>(end + 1 - start));
    out << pad;
  }
  // What follows the last line end; a value that prints on a single line goes out here in one
  // piece.
  out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

// An array of `count` elements made one at a time, at `depth`.
void WriteArray(std::ostream& out, int count, const std::function<json(int)>& element, int depth) {
  // dump prints an empty array as [] on one line, so the path below, with its line breaks, would
  // give a different text.
  if (count == 0) {
    out << "[]";
    return;
  }
  const std::string pad(static_cast<size_t>(2 * depth), ' ');
  out << "[\n";
  for (int i = 0; i < count; ++i) {
    out << pad << "  ";
    // The element lives only for this call, which keeps a single task or assignment in JSON form
    // at a time. It stands one level deeper than the bracket, hence depth + 1 to match the two
    // extra spaces just written.
    WriteNested(out, element(i), depth + 1);
    out << (i + 1 < count ? ",\n" : "\n");
  }
  out << pad << "]";
}
}  // namespace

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
  // A new member has to be put in at its alphabetical place. The lambdas refer to the locals above
  // and so must run before Write returns, as they do in the loop below. Layouts, filter and header
  // are built only when their turn comes.
  const std::vector<TMember> members = {
      {"assignments", [&](int depth) {
         WriteArray(out, assignments.GetCount(), [&](int i) { return Assignment(*assignments.GetItem(i)); }, depth);
       }},
      {"categories", [&](int depth) { WriteNested(out, categories, depth); }},
      {"column_layouts", [&](int depth) { WriteNested(out, Layouts(k.ColumnLayouts()), depth); }},
      {"filter", [&](int depth) { WriteNested(out, Filter(*k.GetFilter()), depth); }},
      {"header", [&](int depth) { WriteNested(out, Header(k, storedVersion, storedKind), depth); }},
      {"resources", [&](int depth) { WriteNested(out, resources, depth); }},
      {"tasks", [&](int depth) {
         WriteArray(out, tasks.GetCount(), [&](int i) { return Task(*tasks.GetItem(i), assignments); }, depth);
       }},
  };
  out << "{\n";
  for (size_t i = 0; i < members.size(); ++i) {
    out << "  \"" << members[i].first << "\": ";
    // Each member sits one level inside the outer braces, so depth 1 puts its closing bracket
    // straight under the opening quote of its name.
    members[i].second(1);
    out << (i + 1 < members.size() ? ",\n" : "\n");
  }
  out << "}\n";
}
}  // namespace DumpJson
