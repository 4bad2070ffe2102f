/*
 * Turns calendar text into tasks in two stages. Import first reads and checks everything into a
 * list of plain TIcsTodo records, where any exception refuses the file while the model is still
 * untouched; Apply then writes the records inside one update bracket. Apply finds tasks by
 * identifier, and WriteTask sets the fields, asking TModelLookup for the categories and resources
 * they need. The lookup remembers what it found or made, so later to-dos of the same run share it.
 */
#include "ICSImport.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <unordered_map>

#include <libical/ical.h>

#include "ICSExport.h"
#include "ICSReader.h"
#include "ICSRule.h"
#include "ICSSeries.h"
#include "ICSTodo.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Stream.h"
#include "Translate.h"

namespace {
using IcsTodo::IdentifierOf;
using IcsTodo::Lower;

// Finds or makes categories by path, and resources by e-mail address.
class TModelLookup {
 public:
  // Indexes the resources by e-mail address in lower case. Of two resources with the same address
  // the first is kept, because emplace does not replace.
  explicit TModelLookup(ITMKernel& kernel) : FKernel(kernel) {
    ITMResourceManager* resources = FKernel.GetResourceManager();
    for (int i = 0; resources && i < resources->GetCount(); ++i) {
      ITMResource* r = resources->GetItem(i);
      if (!r->GetEMail().empty()) FResources.emplace(Lower(r->GetEMail()), r);
    }
  }

  // Where a task made in the program goes: the first top-level category,
  // made as "My Tasks" when there is none.
  ITMCategory* DefaultCategory() {
    // Worked out once per import, and only when a new task without a category asks for it, so no
    // category is made needlessly.
    if (FDefault) return FDefault;
    ITMCategoryManager* manager = FKernel.GetCategoryManager();
    ITMCategory* root = manager->GetRoot();
    if (root->GetChildCount() > 0) return FDefault = root->GetChild(0);
    FDefault = root->AddChild();
    FDefault->SetName(PlTr("TTMFacade", "My Tasks"));
    FDefault->SetImageIndex(1);
    // Listeners are told only after the name and image are set.
    manager->NotifyCategoryAdded(FDefault);
    return FDefault;
  }

  // Walks down from the root one name at a time and adds the steps that are missing. Names must
  // match exactly, upper and lower case included.
  ITMCategory* Category(const std::vector<std::string>& path) {
    std::string key;
    // The separator after each name keeps paths apart that would otherwise join to the same text,
    // such as {"a", "bc"} and {"ab", "c"}.
    for (const std::string& name : path) key += name + '\x1F';
    if (const auto found = FCategories.find(key); found != FCategories.end()) return found->second;
    ITMCategoryManager* manager = FKernel.GetCategoryManager();
    ITMCategory* category = manager->GetRoot();
    for (const std::string& name : path) {
      ITMCategory* child = nullptr;
      for (int i = 0; i < category->GetChildCount() && !child; ++i)
        if (category->GetChild(i)->GetName() == name) child = category->GetChild(i);
      if (!child) {
        child = category->AddChild();
        child->SetName(name);
        manager->NotifyCategoryAdded(child);
      }
      category = child;
    }
    FCategories.emplace(key, category);
    return category;
  }

  // `name` is used only for a resource made here; one that already exists keeps its name. A new
  // one is added to the index, so a second to-do with the same address gets the same resource.
  ITMResource* Resource(const std::string& address, const std::string& name) {
    const std::string key = Lower(address);
    if (const auto found = FResources.find(key); found != FResources.end()) return found->second;
    ITMResourceManager* manager = FKernel.GetResourceManager();
    ITMResource* resource = manager->AddResource();
    resource->SetName(name.empty() ? address : name);
    resource->SetEMail(address);
    manager->NotifyResourceAdded(resource);
    FResources.emplace(key, resource);
    return resource;
  }

 private:
  ITMKernel& FKernel;
  ITMCategory* FDefault = nullptr;
  std::unordered_map<std::string, ITMCategory*> FCategories;
  std::unordered_map<std::string, ITMResource*> FResources;
};

// Sets the fields of a new or existing task from one record. The order counts: the reminder is
// worked out after the due date and recurrence it may depend on, and the file's dates go last.
void WriteTask(const TIcsTodo& t, ITMTask& task, bool isNew, TModelLookup& lookup, ITMAssignmentManager* assignments) {
  task.SetName(t.Summary);
  // A note that changes drops the formatted copy of the old one, which would
  // otherwise still be what the note panel shows.
  if (task.GetNote() != t.Note) task.SetRichNote({});
  task.SetNote(t.Note);
  if (t.Recurring) {
    if (ITMRecurrenceRule* rule = task.GetRecurrenceRules()->FindByKind(t.Rule.Kind)) IcsRule::ToTaskRule(t.Rule, *rule);
    task.SetRecurrenceKind(t.Rule.Kind);
    task.SetLastRecurrenceKind(t.Rule.Kind);
  } else if (task.GetRecurrenceKind() != RecurrenceOnce) {
    task.SetRecurrenceKind(RecurrenceOnce);
  }
  task.SetHasDueDate(t.HasDue);
  // For a recurring task the due date of the record is not written; its dates are left to the
  // rule.
  if (t.HasDue && !t.Recurring) task.SetDueDate(t.Due);
  task.SetPriority(t.Priority);
  if (!t.Recurring) task.SetCompleted(t.Completed);
  task.SetStatus(t.Status);
  task.SetPercentComplete(t.Percent);
  if (t.HasCategory)
    task.SetCategory(lookup.Category(t.CategoryPath));
  else if (isNew)
    task.SetCategory(lookup.DefaultCategory());
  task.SetHyperlink(t.Url);
  // Without an alarm the kind, lead and moment of an existing task stay as they were, and only the
  // switch below is turned off.
  if (t.Alarm.Present) {
    task.SetReminderKind(t.Alarm.BeforeDue ? ReminderBeforeDue : ReminderAtMoment);
    if (t.Alarm.BeforeDue) {
      task.SetLeadUnit(t.Alarm.LeadUnit);
      task.SetLeadAmount(t.Alarm.LeadAmount);
    } else {
      task.SetReminderDate(DateOf(t.Alarm.At));
      task.SetReminderTime(TimeOf(t.Alarm.At));
    }
  }
  task.SetReminder(t.Alarm.Present);
  // Needs the due date, the recurrence and the reminder fields in place; called earlier it would
  // work from the old ones.
  task.RecalcNextReminder();
  if (assignments)
    for (const auto& [address, name] : t.Attendees) assignments->Assign(&task, lookup.Resource(address, name));
  // The file's dates last, over what the setters above stamped.
  if (t.HasCreated) task.SetDateCreated(t.Created);
  // A completion date is taken only for a to-do that counts as completed.
  if (t.HasCompletedAt && t.Completed) task.SetDateCompleted(t.CompletedAt);
  if (t.HasModified) task.SetDateModified(t.Modified);
}
}  // namespace

// Collects the stream in pieces of 64 KB until a read gives nothing, then imports the text. A
// stream that fails midway refuses the import before anything is parsed.
bool TICSImport::Import(TStream& stream) {
  std::string text;
  try {
    char buffer[64 * 1024];
    for (size_t got; (got = stream.Read(buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  } catch (const std::exception& e) {
    FErrorMessage = e.what();
    return false;
  }
  return Import(text);
}

bool TICSImport::Import(std::string_view text) {
  std::optional<Translation::TSourceTexts> english;
  // Lives until the end of the function, so it covers Apply too, where a default category may be
  // named.
  if (!FUserLanguage) english.emplace();
  FErrorMessage.clear();
  FWarnings.clear();
  FAdded = FUpdated = FSkipped = 0;
  std::vector<TIcsTodo> todos;
  try {
    TICSReader reader(text);
    // Only a file that holds other components is refused here. A calendar with no components at
    // all passes and imports nothing.
    if (reader.TodoCount() == 0 && reader.OtherCount() > 0)
      TICSReader::Fail(reader.FirstOtherLine(),
                       PlTrArgs(PlTr("ICSImport", "the file holds %1 components, not to-dos (VTODO); nothing was imported."),
                                {reader.FirstOtherKind()}));
    FSkipped = reader.OtherCount() + reader.NestedCount();
    todos.reserve(static_cast<size_t>(reader.TodoCount()));
    // The component is freed when the callback returns, so the records must keep copies, not
    // pointers into it.
    reader.ForEachTodo(
        [&](icalcomponent* component, int line) { todos.push_back(IcsTodo::Read(reader, component, line, FWarnings)); });
    // Copied after the to-dos are read, because parsing the blocks and their zones adds to the
    // reader's warnings.
    FWarnings.insert(FWarnings.end(), reader.Warnings().begin(), reader.Warnings().end());
    // Changed occurrences (RECURRENCE-ID) go into their series.
    IcsSeries::Fold(todos, FWarnings);
    // Checked for all to-dos before Apply runs, so a path that is too deep refuses the file as a
    // whole instead of leaving half of it imported.
    for (const TIcsTodo& todo : todos)
      if (todo.HasCategory && todo.CategoryPath.size() > static_cast<size_t>(ITMCategory::MaxLevel))
        TICSReader::Fail(todo.Line, PlTrArgs(PlTr("ICSImport", "the to-do's category path has %1 levels. %2"),
                                             {std::to_string(todo.CategoryPath.size()), ITMCategory::TooDeepMessage()}));
  } catch (const std::exception& e) {
    FErrorMessage = e.what();
    FWarnings.clear();
    return false;
  }
  Apply(todos);
  // In the order of the file's lines.
  const auto lineOf = [](const std::string& warning) { return std::atoi(warning.c_str() + 5); };
  std::stable_sort(FWarnings.begin(), FWarnings.end(),
                   [&](const std::string& a, const std::string& b) { return lineOf(a) < lineOf(b); });
  return true;
}

// Records are applied in order, and a task is announced only after WriteTask has filled it.
void TICSImport::Apply(const std::vector<TIcsTodo>& todos) {
  // Opened before the lookup and the tasks are touched, so that new categories and resources fall
  // inside it as well.
  TUpdateBracket bracket(FKernel);
  ITMTaskManager& tasks = *FKernel.GetTaskManager();
  std::unordered_map<std::string, ITMTask*> byIdentifier;
  byIdentifier.reserve(static_cast<size_t>(tasks.GetCount()) + todos.size());
  for (int i = 0; i < tasks.GetCount(); ++i) byIdentifier.emplace(tasks.GetItem(i)->GetIdentifier(), tasks.GetItem(i));
  TModelLookup lookup(FKernel);
  ITMAssignmentManager* assignments = FKernel.GetAssignmentManager();
  for (const TIcsTodo& todo : todos) {
    const std::string identifier = IdentifierOf(todo.Identifier);
    const auto found = byIdentifier.find(identifier);
    const bool exists = found != byIdentifier.end();
    ITMTask* task = exists ? found->second : tasks.AddTask();
    if (!exists) {
      task->SetIdentifier(identifier);
      // New tasks join the index, so a later record with the same identifier updates this task
      // instead of adding a second one, and counts as updated.
      byIdentifier.emplace(identifier, task);
    }
    WriteTask(todo, *task, !exists, lookup, assignments);
    if (exists) {
      tasks.NotifyTaskChanged(task);
      ++FUpdated;
    } else {
      tasks.NotifyTaskAdded(task);
      ++FAdded;
    }
  }
}
