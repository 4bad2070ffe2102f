// plenvar-cli upgrade FILE: rewrites an older database in the current version.
#include <iostream>

#include "CliCommand.h"
#include "CmdDatabaseSupport.h"

namespace {
int RunUpgrade(const std::vector<std::string>& args) {
  CliDatabase::TOptions options;
  if (!CliDatabase::ParseOptions("upgrade", args, false, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, true);
  // Loading with the upgrade flag saves an older file in the current version.
  if (const int status = session.Load(true); status != Cli::ExitOk) return status;
  const int32_t from = session.StoredVersion();
  const int32_t to = session.Kernel().GetFileVersion();
  if (from < 0) {  // an empty file holds no database of any version
    CliDatabase::PrintError(options.File + ": the file is empty; there is no database to upgrade");
    return Cli::ExitFailure;
  }
  if (from == to)
    std::cout << options.File << ": already version " << to << "\n";
  else
    std::cout << options.File << ": version " << from << " upgraded to " << to << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"upgrade", "upgrade FILE [--password-file F]",
                     "rewrite an older database in the current version", RunUpgrade});
}  // namespace
