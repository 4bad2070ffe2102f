// plenvar-cli render-html FILE [--resource NAME] [--title TEXT]: the HTML
// to-do list page on standard output, lines ended by CR LF as the page is
// saved. The columns come from the settings file.
#include <iostream>
#include <string>
#include <optional>

#include "AppPaths.h"
#include "CliCommand.h"
#include "CompanionCommands.h"
#include "CmdDatabaseSupport.h"
#include "CmdExchangeSupport.h"
#include "ITMResource.h"
#include "TTMApplicationPropManager.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "TaskToHTML.h"
#include "ToDoListOrder.h"

namespace {
const char* const Usage = CliCompanion::RenderHtml.Usage;

int Run(const std::vector<std::string>& args) {
  std::vector<std::optional<std::string>> values;
  std::optional<std::string> extra;
  std::vector<std::string> rest;
  CliDatabase::TOptions options;
  // The order of the names fixes the indexes: values[0] is the resource and values[1] the title. A
  // second plain argument lands in `extra` and is an error, since the command takes only FILE.
  if (!CliExchange::SplitArguments(args, {"--resource", "--title"}, values, extra, rest) || extra) {
    CliDatabase::PrintError(std::string("usage: ") + Usage);
    return Cli::ExitUsage;
  }
  if (!CliDatabase::ParseOptions("render-html", rest, true, options)) return Cli::ExitUsage;
  const std::optional<std::string>& resourceName = values[0];
  // A copy, unlike the name above, because a default is filled in below when no title was given.
  std::optional<std::string> title = values[1];

  TTMApplicationPropManager settings;
  settings.SetSettingsFileName(TAppPaths::Detect().SettingsFileName().string());
  // Only the column list is used from these settings, when the page is rendered.
  settings.Load();

  CliDatabase::TSession session(options, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TTMFacade& kernel = session.Kernel();
  std::vector<ITMTask*> tasks;
  if (resourceName) {
    ITMResource* resource = nullptr;
    // The `!resource` condition ends the search at the first match, so with equal names the first
    // one counts. The name must match exactly, including case.
    for (int i = 0; i < kernel.ResourceManager().GetCount() && !resource; ++i)
      if (kernel.ResourceManager().GetItem(i)->GetName() == *resourceName) resource = kernel.ResourceManager().GetItem(i);
    if (!resource) {
      CliDatabase::PrintError("no resource named '" + *resourceName + "'");
      return Cli::ExitFailure;
    }
    kernel.AssignmentManager().GetTasksOfResource(resource, tasks, true);
    // Only the list of one resource is sorted; the list of the whole database keeps the order of
    // the task manager.
    SortToDoList(tasks);
    if (!title) title = "To Do List for '" + resource->GetName() + "'";
  } else {
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
    if (!title) title = "Tasks Info";
  }
  // Tested after both branches, so it covers a resource without listed tasks as well as an empty
  // database. The message goes to stderr and standard output stays empty, yet the status is
  // ExitOk.
  if (tasks.empty()) {
    // The page has nothing to show; like the program, write none.
    std::cerr << (resourceName ? "No data to send for resource '" + *resourceName + "',all task have been completed."
                               : std::string("The database holds no tasks."))
              << "\n";
    return Cli::ExitOk;
  }
  std::vector<std::string> lines;
  // Both branches above have filled in a missing title, so it holds a value here.
  TTaskToHTML(&settings.GetTaskColumnList()).Render(lines, tasks, *title);
  for (const std::string& line : lines) std::cout << line << "\r\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({CliCompanion::RenderHtml.Name, Usage, CliCompanion::RenderHtml.Summary, Run});
}  // namespace
