// plenvar-cli new FILE: a new database holding the category "My Tasks".
#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "Errors.h"

namespace {
int RunNew(const std::vector<std::string>& args) {
  CliDatabase::TOptions options;
  // The size is tested first so that args[0] exists, and emptiness before its first character is
  // read. A leading '-' is refused, so `new --help` creates no file.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    CliDatabase::PrintError("new: usage: new FILE");
    return Cli::ExitUsage;
  }
  options.File = args[0];
  CliDatabase::TStderrPrompt prompt;
  TScopedPrompt scope(prompt);
  try {
    // Declared before the kernel, which gets only a plain pointer to it, so the kernel is
    // destroyed first.
    auto file = TDatabaseFileStream::Open(options.File, TDatabaseFileStream::TOpenMode::CreateNew);
    TTMFacade kernel;
    kernel.SetStream(file.get());
    if (!kernel.Load(true)) return Cli::ExitFailure;
    kernel.Save();
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"new", "new FILE", "create a new database holding \"My Tasks\"", RunNew});
}  // namespace
