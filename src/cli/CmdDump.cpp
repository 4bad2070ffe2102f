// plenvar-cli dump FILE: the whole to-do list as JSON (schema in docs/cli.md).
#include <iostream>

#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "DumpJson.h"

namespace {
int RunDump(const std::vector<std::string>& args) {
  CliDatabase::TOptions options;
  // `true` lets --date-format and --time-format through, which `info` refuses.
  if (!CliDatabase::ParseOptions("dump", args, true, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  // Version and kind come from the session because they describe the file's first bytes, not the
  // loaded model; a file from before version 7 is dumped with kind -1.
  DumpJson::Write(std::cout, session.Kernel(), session.StoredVersion(), session.StoredKind());
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"dump", "dump FILE [--password-file F] [--date-format P] [--time-format P]",
                     "print the whole database as JSON", RunDump});
}  // namespace
