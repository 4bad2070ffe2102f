// plenvar-cli import-ics FILE IN.ics: adds or updates tasks from the to-dos of
// an iCalendar file and saves the database. A file whose layout is broken
// changes nothing; what else cannot be read is left out with a warning.
#include <iostream>

#include "CliCommand.h"
#include "CompanionCommands.h"
#include "CmdDatabaseSupport.h"
#include "CmdExchangeSupport.h"
#include "ICSCommands.h"
#include "ICSImport.h"

namespace {
const char* const Usage = CliCompanion::ImportIcs.Usage;

int Run(const std::vector<std::string>& args) {
  std::string ics;
  CliDatabase::TOptions options;
  if (!CliExchange::ParseCsvCommand("import-ics", Usage, args, ics, options)) return Cli::ExitUsage;
  // The calendar first: when it cannot be read the database is not touched.
  std::string text;
  try {
    text = IcsFiles::Read(ics);
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  CliDatabase::TSession session(options, true);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TICSImport importer(session.Kernel());
  if (!importer.Import(text)) {
    CliDatabase::PrintError("import from '" + ics + "' refused: " + importer.GetErrorMessage());
    CliDatabase::PrintError("nothing was imported");
    return Cli::ExitFailure;
  }
  for (const std::string& warning : importer.GetWarnings()) CliDatabase::PrintError(ics + ": " + warning);
  const int imported = importer.GetAddedCount() + importer.GetUpdatedCount();
  std::cout << IcsFiles::Summary(importer) << "\n";
  if (imported == 0 && importer.GetSkippedCount() > 0) {
    CliDatabase::PrintError("nothing was imported");
    return Cli::ExitFailure;
  }
  try {
    session.Kernel().Save();
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

Cli::TRegistrar reg({CliCompanion::ImportIcs.Name, Usage, CliCompanion::ImportIcs.Summary, Run});
}  // namespace
