// plenvar-cli render-html FILE [--resource NAME] [--title TEXT]: the HTML
// to-do list page on standard output, lines ended by CR LF as the page is
// saved. The columns come from the settings file.
#include <iostream>
#include <optional>

#include "AppPaths.h"
#include "CmdExchangeDatabase.h"
#include "ITMResource.h"
#include "TTMApplicationPropManager.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "TaskToHTML.h"
#include "ToDoListOrder.h"

namespace {
int Usage() {
  std::cerr << "Usage: plenvar-cli render-html FILE [--resource NAME] [--title TEXT]\n";
  return Cli::ExitUsage;
}

int Run(const std::vector<std::string>& args) {
  std::optional<std::string> file, resourceName, title;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--resource" || args[i] == "--title") && i + 1 < args.size()) {
      (args[i] == "--resource" ? resourceName : title) = args[i + 1];
      ++i;
    } else if (!file && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      return Usage();
    }
  }
  if (!file) return Usage();

  TTMApplicationPropManager settings;
  settings.SetSettingsFileName(TAppPaths::Detect().SettingsFileName().string());
  settings.Load();

  CliExchange::TOpenedDatabase db;
  if (const int status = CliExchange::OpenDatabase(*file, false, db); status != Cli::ExitOk) return status;
  TTMFacade& kernel = *db.Kernel;
  std::vector<ITMTask*> tasks;
  if (resourceName) {
    ITMResource* resource = nullptr;
    for (int i = 0; i < kernel.ResourceManager().GetCount() && !resource; ++i)
      if (kernel.ResourceManager().GetItem(i)->GetName() == *resourceName) resource = kernel.ResourceManager().GetItem(i);
    if (!resource) {
      std::cerr << "plenvar-cli: no resource named '" << *resourceName << "'\n";
      return Cli::ExitFailure;
    }
    kernel.AssignmentManager().GetTasksOfResource(resource, tasks, true);
    SortToDoList(tasks);
    if (!title) title = "To Do List for '" + resource->GetName() + "'";
  } else {
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
    if (!title) title = "Tasks Info";
  }
  std::vector<std::string> lines;
  TTaskToHTML(&settings.GetTaskColumnList()).Render(lines, tasks, *title);
  for (const std::string& line : lines) std::cout << line << "\r\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"render-html", "render-html FILE [--resource NAME] [--title TEXT]",
                     "Print the HTML to-do list page (a resource's open tasks, or all tasks)", Run});
}  // namespace
