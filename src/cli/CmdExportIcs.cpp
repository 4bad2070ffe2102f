// plenvar-cli export-ics FILE OUT.ics [--category PATH]...: the tasks as an
// iCalendar file of to-dos (VTODO).
#include <iostream>

#include "CliCommand.h"
#include "CompanionCommands.h"
#include "CmdDatabaseSupport.h"
#include "CmdExchangeSupport.h"
#include "ICSCommands.h"
#include "ITMCategory.h"

namespace {
const char* const Usage = CliCompanion::ExportIcs.Usage;

int Run(const std::vector<std::string>& args) {
  // Every --category PATH is taken out; the rest is FILE, OUT.ics and the database options.
  std::vector<std::string> paths, rest;
  // Taken out first because ParseCsvCommand knows no --category: it would count PATH as a plain
  // argument. For `a.db --category Work out.ics --category Home`, `paths` becomes Work, Home and
  // `rest` becomes a.db, out.ics.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--category") {
      rest.push_back(args[i]);
    } else if (i + 1 < args.size()) {
      // The increment steps over the value, so a PATH that looks like an option is still taken as
      // a path.
      paths.push_back(args[++i]);
    } else {
      CliDatabase::PrintError(std::string("usage: ") + Usage);
      return Cli::ExitUsage;
    }
  }
  std::string ics;
  CliDatabase::TOptions options;
  if (!CliExchange::ParseCsvCommand("export-ics", Usage, rest, ics, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  std::vector<ITMTask*> tasks;
  if (paths.empty()) {
    tasks = IcsFiles::AllTasks(session.Kernel());
  } else {
    std::vector<ITMCategory*> categories;
    // Every path is resolved before anything is written: one unknown category ends the command
    // with no calendar file made, even when the others exist.
    for (const std::string& path : paths) {
      ITMCategory* category = IcsFiles::FindCategory(session.Kernel(), path);
      if (!category) {
        CliDatabase::PrintError("no category '" + path + "' in " + options.File);
        return Cli::ExitFailure;
      }
      categories.push_back(category);
    }
    tasks = IcsFiles::TasksOfCategories(session.Kernel(), categories);
  }
  try {
    // Failures arrive as exceptions, so reaching the message below means the export returned
    // normally.
    IcsFiles::Export(tasks, ics);
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  std::cout << "Exported " << tasks.size() << " tasks to " << ics << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({CliCompanion::ExportIcs.Name, Usage, CliCompanion::ExportIcs.Summary, Run});
}  // namespace
