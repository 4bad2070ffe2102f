#pragma once
// What "Export to iCalendar" and "Import from iCalendar" do once a file is
// chosen, shared by the program and plenvar-cli.
#include <filesystem>
#include <string>
#include <vector>

class ITMCategory;
class ITMKernel;
class ITMTask;
class TICSImport;

namespace IcsFiles {
// The category a path names ("Work/Projects", as CATEGORIES writes it); none
// when a step is missing.
ITMCategory* FindCategory(ITMKernel& kernel, const std::string& path);
// The tasks filed in the categories or below them, in the task list's order.
std::vector<ITMTask*> TasksOfCategories(ITMKernel& kernel, const std::vector<ITMCategory*>& categories);
std::vector<ITMTask*> AllTasks(ITMKernel& kernel);
// Writes the tasks as a calendar file (created or truncated); raises
// EWriteError when the file cannot be written.
void Export(const std::vector<ITMTask*>& tasks, const std::filesystem::path& file);
// The whole file; raises EReadError.
std::string Read(const std::filesystem::path& file);
// "2 tasks added, 1 tasks updated, 0 entries skipped, 3 warnings".
std::string Summary(const TICSImport& importer);
}  // namespace IcsFiles

// Exports; an error is shown, success is not. False when nothing was written.
bool ExportTasksToICSFile(const std::vector<ITMTask*>& tasks, const std::filesystem::path& file);
// Imports the file in one update bracket. Success is told with "Operation is
// successfully accomplished" and the counts, the warnings listed below them;
// a refused file shows the error naming its line and changes nothing.
bool ImportTasksFromICSFile(ITMKernel& kernel, const std::filesystem::path& file);
