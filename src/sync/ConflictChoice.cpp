/*
 * Puts the value a sync rejected into the task by way of iCalendar text: the task is exported, the
 * lines of one field are swapped for the conflict's other value, and the result is imported again.
 * TakeOther repeats the tests of CanTakeOther, so it can be called without asking first.
 */
#include "ConflictChoice.h"

#include "FieldMerge.h"
#include "ICSImport.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "IcsText.h"
#include "Multistatus.h"
#include "SyncEngine.h"
#include "SyncViews.h"

namespace {
const TSyncField* FieldNamed(const std::string& name) {
  for (const TSyncField& f : SyncFields::All())
    if (f.Name == name) return &f;
  return nullptr;
}

// Undoes the joining in SyncFields::ValueOf: two lines that each end in a newline give two
// entries, with no empty one after the last. An empty value gives an empty list, so the field gets
// no new lines.
std::vector<std::string> Lines(const std::string& value) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < value.size();) {
    const size_t stop = value.find('\n', start);
    lines.push_back(value.substr(start, stop - start));
    start = stop == std::string::npos ? value.size() : stop + 1;
  }
  return lines;
}
}  // namespace

namespace ConflictChoice {
bool CanTakeOther(ITMKernel& kernel, const TSyncConflict& conflict, std::string* why) {
  const TSyncField* field = FieldNamed(conflict.Field);
  if (!field || field->IsAlarm()) {
    if (why) *why = "the reminder is set in the task's own dialog";
    return false;
  }
  if (!kernel.GetTaskManager()->FindByIdentifier(conflict.TaskGuid)) {
    if (why) *why = "the task is no longer in the list";
    return false;
  }
  return true;
}

bool TakeOther(ITMKernel& kernel, const TSyncConflict& conflict) {
  if (!CanTakeOther(kernel, conflict)) return false;
  ITMTask* task = kernel.GetTaskManager()->FindByIdentifier(conflict.TaskGuid);
  const TLocalExport local = SyncViews::Export({task});
  const auto view = local.Todos.find(conflict.TaskGuid);
  if (view == local.Todos.end()) return false;
  TIcsText text(view->second);
  text.ReplaceMasterLines(FieldNamed(conflict.Field)->Properties, Lines(conflict.OtherValue));
  std::string todo = text.Text();
  if (!local.Zones.empty()) todo = local.Zones + todo;
  {
    // The inner scope closes the bracket before the function returns, and also when a failed
    // import throws.
    TUpdateBracket bracket(kernel);
    TICSImport importer(kernel);
    if (!importer.Import(SyncViews::Calendar({&todo})))
      throw EDavError("cannot take the other value of '" + conflict.Task + "': " + importer.GetErrorMessage());
  }
  return true;
}
}  // namespace ConflictChoice
