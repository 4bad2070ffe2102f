// plenvar-cli import-csv FILE IN.csv: reads tasks from a CSV file into the
// database and saves it. What was imported before an error is kept and saved,
// as in the program, but the command then fails.
#include <iostream>

#include "CSVFileStream.h"
#include "CSVImport.h"
#include "CmdExchangeDatabase.h"
#include "TTMTaskManager.h"

namespace {
int Run(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "Usage: plenvar-cli import-csv FILE IN.csv\n";
    return Cli::ExitUsage;
  }
  // The CSV file first: when it cannot be opened the database is not touched.
  auto in = TCSVFileStream::OpenRead(args[1]);
  CliExchange::TOpenedDatabase db;
  if (const int status = CliExchange::OpenDatabase(args[0], true, db); status != Cli::ExitOk) return status;
  TCSVImport importer(in.get(), &db.Kernel->TaskManager());
  const bool imported = importer.Import();
  const bool changed = importer.GetAddedCount() + importer.GetUpdatedCount() > 0;
  if (imported || changed) db.Kernel->Save();
  std::cout << importer.GetAddedCount() << " tasks added, " << importer.GetUpdatedCount() << " tasks updated\n";
  if (!imported) {
    std::cerr << "plenvar-cli: import from '" << args[1] << "' failed: " << importer.GetErrorMessage() << "\n";
    if (changed) std::cerr << "plenvar-cli: the tasks read before the error were kept and saved\n";
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"import-csv", "import-csv FILE IN.csv",
                     "Add or update tasks from a CSV file and save the database", Run});
}  // namespace
