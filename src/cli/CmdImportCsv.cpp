// plenvar-cli import-csv FILE IN.csv: reads tasks from a CSV file into the
// database and saves it. What was imported before an error is kept and saved,
// as in the program, but the command then fails.
#include <iostream>

#include "CSVFileStream.h"
#include "CSVImport.h"
#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "CmdExchangeSupport.h"
#include "TTMTaskManager.h"

namespace {
const char* const Usage = "import-csv FILE IN.csv [--password-file F] [--date-format F] [--time-format F]";

int Run(const std::vector<std::string>& args) {
  std::string csv;
  CliDatabase::TOptions options;
  if (!CliExchange::ParseCsvCommand("import-csv", Usage, args, csv, options)) return Cli::ExitUsage;
  // The CSV file first: when it cannot be opened the database is not touched.
  std::unique_ptr<TCSVFileStream> in;
  try {
    in = TCSVFileStream::OpenRead(csv);
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  CliDatabase::TSession session(options, true);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TCSVImport importer(in.get(), &session.Kernel().TaskManager());
  const bool imported = importer.Import();
  const bool changed = importer.GetAddedCount() + importer.GetUpdatedCount() > 0;
  if (imported || changed) {
    try {
      session.Kernel().Save();
    } catch (const EPlenvarError& e) {
      CliDatabase::PrintError(e.what());
      CliDatabase::PrintError("nothing was imported: the database file is unchanged");
      return Cli::ExitFailure;
    }
  }
  // Counted once they are saved.
  std::cout << importer.GetAddedCount() << " tasks added, " << importer.GetUpdatedCount() << " tasks updated\n";
  if (!imported) {
    CliDatabase::PrintError("import from '" + csv + "' failed: " + importer.GetErrorMessage());
    if (changed) CliDatabase::PrintError("the tasks read before the error were kept and saved");
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"import-csv", Usage, "add or update tasks from a CSV file and save the database", Run});
}  // namespace
