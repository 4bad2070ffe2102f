// plenvar-cli dump FILE: the whole to-do list as JSON (schema in docs/cli.md).
#include <iostream>
#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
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

using nlohmann::json;

namespace {
// The members of a set held as bits 1..n, as a list of numbers.
json Members(unsigned bits, int first, int last) {
  json list = json::array();
  for (int m = first; m <= last; ++m)
    if (bits & (1u << m)) list.push_back(m);
  return list;
}

json NullableId(const TTMBaseItem* item) { return item ? json(item->GetIdentifier()) : json(nullptr); }

json Category(const ITMCategory& c) {
  json children = json::array();
  for (int i = 0; i < c.GetChildCount(); ++i) children.push_back(Category(*c.GetChild(i)));
  return {{"id", c.GetIdentifier()}, {"name", c.GetName()}, {"image_index", c.GetImageIndex()},
          {"children", children}};
}

json Rule(const ITMRecurrenceRule& r) {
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
  for (int i = 0; list && i < list->Count(); ++i) rules.push_back(Rule(*list->GetRule(i)));
  const std::string names = assignments.GetResourceNamesText(&t);
  const std::string departments = assignments.GetResourceDepartmentsText(&t);
  return {
      {"id", t.GetIdentifier()},
      {"name", t.GetName()},
      {"note", t.GetNote()},
      {"rich_note", t.GetRichNote()},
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
  auto current = [&](int32_t kind) {
    const TSTColumnList* l = layouts.GetCurrent(kind);
    return l ? json(l->GetName()) : json(nullptr);
  };
  return {{"layouts", list},
          {"current", {{"task_grid", current(TSTColumnList::TaskGrid)},
                       {"resource_grid", current(TSTColumnList::ResourceGrid)}}}};
}

int RunDump(const std::vector<std::string>& args) {
  CliDatabase::TOptions options;
  if (!CliDatabase::ParseOptions("dump", args, true, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TTMFacade& k = session.Kernel();

  json categories = json::array();
  const TTMCategory* root = k.CategoryManager().GetRootCategory();
  for (int i = 0; i < root->GetChildCount(); ++i) categories.push_back(Category(*root->GetChild(i)));
  json tasks = json::array();
  for (int i = 0; i < k.TaskManager().GetCount(); ++i)
    tasks.push_back(Task(*k.TaskManager().GetItem(i), k.AssignmentManager()));
  const ITMFilter& f = *k.GetFilter();
  json filterCategories = json::array();
  for (int i = 0; i < f.GetCategoryCount(); ++i) filterCategories.push_back(f.GetCategory(i));
  json resources = json::array();
  for (int i = 0; i < k.ResourceManager().GetCount(); ++i) {
    const ITMResource* r = k.ResourceManager().GetItem(i);
    resources.push_back({{"id", r->GetIdentifier()}, {"name", r->GetName()}, {"email", r->GetEMail()},
                         {"address", r->GetAddress()}, {"phone", r->GetPhone()}, {"job_title", r->GetJobTitle()},
                         {"todo_file_name", r->GetToDoFileName()}, {"department", r->GetDepartment()},
                         {"display_name", r->GetDisplayName()}});
  }
  json assignments = json::array();
  for (int i = 0; i < k.AssignmentManager().GetCount(); ++i) {
    const ITMAssignment* a = k.AssignmentManager().GetItem(i);
    assignments.push_back({{"id", a->GetIdentifier()}, {"name", a->GetName()},
                           {"resource_id", NullableId(a->GetResource())}, {"task_id", NullableId(a->GetTask())}});
  }
  const json dump = {
      {"header",
       {{"version", session.StoredVersion()},
        {"kind", session.StoredKind() < 0 ? json(nullptr) : json(session.StoredKind())},
        {"password_protected", k.GetPasswordProtected()}}},
      {"categories", categories},
      {"tasks", tasks},
      {"filter",
       {{"done_filter", f.GetDoneFilter()},
        {"filter_date", f.GetFilterDate()},
        {"due_date_filter", f.GetDueDateFilter()},
        {"categories", filterCategories}}},
      {"resources", resources},
      {"assignments", assignments},
      {"column_layouts", Layouts(k.ColumnLayouts())},
  };
  // Texts are 8-bit; bytes that are no UTF-8 are shown as U+FFFD.
  std::cout << dump.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"dump", "dump FILE [--password-file F] [--date-format P] [--time-format P]",
                     "print the whole database as JSON", RunDump});
}  // namespace
