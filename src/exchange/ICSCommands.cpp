#include "ICSCommands.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <unordered_set>

#include "Errors.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Stream.h"
#include "Translate.h"
#include "UserPrompt.h"

namespace IcsFiles {

// Walks down from the root one path step at a time. Names are compared exactly, case included, and
// among siblings of the same name the first one wins.
ITMCategory* FindCategory(ITMKernel& kernel, const std::string& path) {
  ITMCategory* category = kernel.GetCategoryManager()->GetRoot();
  for (const std::string& name : TICSExport::SplitPath(path)) {
    ITMCategory* child = nullptr;
    for (int i = 0; i < category->GetChildCount() && !child; ++i)
      if (category->GetChild(i)->GetName() == name) child = category->GetChild(i);
    if (!child) return nullptr;
    category = child;
  }
  return category;
}

std::vector<ITMTask*> AllTasks(ITMKernel& kernel) {
  ITMTaskManager* manager = kernel.GetTaskManager();
  std::vector<ITMTask*> tasks;
  tasks.reserve(static_cast<size_t>(manager->GetCount()));
  for (int i = 0; i < manager->GetCount(); ++i) tasks.push_back(manager->GetItem(i));
  return tasks;
}

std::vector<ITMTask*> TasksOfCategories(ITMKernel& kernel, const std::vector<ITMCategory*>& categories) {
  std::unordered_set<const ITMCategory*> chosen(categories.begin(), categories.end());
  std::vector<ITMTask*> tasks;
  for (ITMTask* task : AllTasks(kernel)) {
    // The climb starts at the task's own category and goes up through its parents, so choosing
    // "Work" also takes a task filed in "Work/Projects".
    for (const ITMCategory* c = task->GetCategory(); c; c = c->GetParent()) {
      if (chosen.count(c)) {
        tasks.push_back(task);
        // Stopping at the first match keeps a task from being listed twice when both its category
        // and a parent of it are chosen.
        break;
      }
    }
  }
  return tasks;
}

void Export(const std::vector<ITMTask*>& tasks, const std::filesystem::path& file) {
  TMemoryStream text;
  if (!TICSExport(&text).Export(tasks)) throw EWriteError(PlTrArgs(PlTr("ICSCommands", "Cannot build the calendar for '%1'"), {file.string()}));
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(text.Bytes().data()), static_cast<std::streamsize>(text.Size()));
  if (out) out.close();
  if (!out) throw EWriteError(PlTrArgs(PlTr("ICSCommands", "Cannot write '%1': %2"), {file.string(), std::strerror(errno)}));
}

std::string Read(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw EReadError(PlTrArgs(PlTr("ICSCommands", "Cannot open '%1': it is a folder"), {file.string()}));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EReadError(PlTrArgs(PlTr("ICSCommands", "Cannot open '%1': %2"), {file.string(), std::strerror(errno)}));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EReadError(PlTrArgs(PlTr("ICSCommands", "Cannot read '%1'"), {file.string()}));
  return text;
}

std::string Summary(const TICSImport& importer) {
  const size_t warnings = importer.GetWarnings().size();
  return PlTrArgs(warnings == 1 ? PlTr("ICSCommands", "%1 tasks added, %2 tasks updated, %3 entries skipped, %4 warning")
                                : PlTr("ICSCommands", "%1 tasks added, %2 tasks updated, %3 entries skipped, %4 warnings"),
                  {std::to_string(importer.GetAddedCount()), std::to_string(importer.GetUpdatedCount()),
                   std::to_string(importer.GetSkippedCount()), std::to_string(warnings)});
}
}  // namespace IcsFiles

bool ExportTasksToICSFile(const std::vector<ITMTask*>& tasks, const std::filesystem::path& file) {
  try {
    IcsFiles::Export(tasks, file);
    return true;
  } catch (const std::exception& e) {
    Prompt::Error(e.what());
    return false;
  }
}

bool ImportTasksFromICSFile(ITMKernel& kernel, const std::filesystem::path& file) {
  std::string text;
  try {
    text = IcsFiles::Read(file);
  } catch (const std::exception& e) {
    Prompt::Error(e.what());
    return false;
  }
  TICSImport importer(kernel);
  importer.SetUserLanguage(true);
  if (!importer.Import(text)) {
    Prompt::Error(PlTrArgs(PlTr("ICSCommands", "The import from \"%1\" was refused: %2\nNothing has been imported."),
                           {file.string(), importer.GetErrorMessage()}));
    return false;
  }
  std::string message =
      PlTrArgs(PlTr("ICSCommands", "Operation is successfully accomplished\n%1."), {IcsFiles::Summary(importer)});
  for (const std::string& warning : importer.GetWarnings()) message += "\n" + warning;
  Prompt::Information(message);
  return true;
}
