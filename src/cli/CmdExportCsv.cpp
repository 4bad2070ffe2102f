// plenvar-cli export-csv FILE OUT.csv: every task, as "Export to CSV" writes them.
#include <iostream>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "CmdExchangeSupport.h"
#include "TTMTaskManager.h"

namespace {
const char* const Usage = "export-csv FILE OUT.csv [--password-file F] [--date-format F] [--time-format F]";

int Run(const std::vector<std::string>& args) {
  std::string csv;
  CliDatabase::TOptions options;
  if (!CliExchange::ParseCsvCommand("export-csv", Usage, args, csv, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, false);
  // The database is loaded before the CSV file is created, so a wrong password or an unreadable
  // database ends the command without touching OUT.csv.
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TTMTaskManager& tasks = session.Kernel().TaskManager();
  try {
    auto out = TCSVFileStream::Create(csv);
    const bool exported = TCSVExport(&tasks, out.get()).Export();
    // Closed inside the try and before the result is looked at, so an EPlenvarError raised while
    // closing also prevents the success line.
    out->Close();
    // Export tells of failure by returning false; throwing here skips the count below.
    if (!exported) throw EWriteError("Cannot write '" + csv + "'");
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  std::cout << "Exported " << tasks.GetCount() << " tasks to " << csv << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"export-csv", Usage, "write every task of a database to a CSV file", Run});
}  // namespace
