// plenvar-cli export-csv FILE OUT.csv: every task, as "Export to CSV" writes them.
#include <iostream>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CmdExchangeDatabase.h"
#include "TTMTaskManager.h"

namespace {
int Run(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "Usage: plenvar-cli export-csv FILE OUT.csv\n";
    return Cli::ExitUsage;
  }
  CliExchange::TOpenedDatabase db;
  if (const int status = CliExchange::OpenDatabase(args[0], false, db); status != Cli::ExitOk) return status;
  auto out = TCSVFileStream::Create(args[1]);
  TCSVExport exporter(&db.Kernel->TaskManager(), out.get());
  const bool exported = exporter.Export();
  out->Close();
  if (!exported) {
    std::cerr << "plenvar-cli: cannot write '" << args[1] << "'\n";
    return Cli::ExitFailure;
  }
  std::cout << "Exported " << db.Kernel->TaskManager().GetCount() << " tasks to " << args[1] << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"export-csv", "export-csv FILE OUT.csv", "Write every task of the database to a CSV file", Run});
}  // namespace
