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
#include "UserPrompt.h"

namespace IcsFiles {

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
    for (const ITMCategory* c = task->GetCategory(); c; c = c->GetParent()) {
      if (chosen.count(c)) {
        tasks.push_back(task);
        break;
      }
    }
  }
  return tasks;
}

void Export(const std::vector<ITMTask*>& tasks, const std::filesystem::path& file) {
  TMemoryStream text;
  if (!TICSExport(&text).Export(tasks)) throw EWriteError("Cannot build the calendar for '" + file.string() + "'");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(text.Bytes().data()), static_cast<std::streamsize>(text.Size()));
  if (out) out.close();
  if (!out) throw EWriteError("Cannot write '" + file.string() + "': " + std::strerror(errno));
}

std::string Read(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw EReadError("Cannot open '" + file.string() + "': it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EReadError("Cannot open '" + file.string() + "': " + std::strerror(errno));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EReadError("Cannot read '" + file.string() + "'");
  return text;
}

std::string Summary(const TICSImport& importer) {
  const size_t warnings = importer.GetWarnings().size();
  return std::to_string(importer.GetAddedCount()) + " tasks added, " + std::to_string(importer.GetUpdatedCount()) +
         " tasks updated, " + std::to_string(importer.GetSkippedCount()) + " entries skipped, " +
         std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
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
  if (!importer.Import(text)) {
    Prompt::Error("The import from \"" + file.string() + "\" was refused: " + importer.GetErrorMessage() +
                  "\nNothing has been imported.");
    return false;
  }
  std::string message = "Operation is successfully accomplished\n" + IcsFiles::Summary(importer) + ".";
  for (const std::string& warning : importer.GetWarnings()) message += "\n" + warning;
  Prompt::Information(message);
  return true;
}
