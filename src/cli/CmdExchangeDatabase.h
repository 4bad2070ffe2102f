#pragma once
// Opening a database for the export, import and page commands of plenvar-cli.
// A protected database takes its password from the environment variable
// PLENVAR_PASSWORD (never from the command line, where other users could see it).
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "CliCommand.h"
#include "DatabaseFileStream.h"
#include "TTMFacade.h"

namespace CliExchange {

struct TOpenedDatabase {
  std::unique_ptr<TDatabaseFileStream> Stream;
  std::unique_ptr<TTMFacade> Kernel;
};

// Opens and loads the database; returns an exit status (ExitOk on success) and
// prints why it failed.
inline int OpenDatabase(const std::string& path, bool writable, TOpenedDatabase& db) {
  db.Stream = TDatabaseFileStream::Open(
      path, writable ? TDatabaseFileStream::TOpenMode::ReadWrite : TDatabaseFileStream::TOpenMode::ReadOnly);
  db.Kernel = std::make_unique<TTMFacade>();
  TTMFacade& kernel = *db.Kernel;
  kernel.SetPasswordCheck([&kernel](bool& rejected) {
    const char* password = std::getenv("PLENVAR_PASSWORD");
    rejected = !password || !kernel.CheckPassword(password);
  });
  kernel.SetStream(db.Stream.get());
  const bool loaded = kernel.Load(false);
  if (kernel.GetAccessDenied()) {
    std::cerr << "plenvar-cli: '" << path
              << "' is password protected; set PLENVAR_PASSWORD to its password\n";
    return Cli::ExitWrongPassword;
  }
  if (!loaded || !kernel.GetStream()) {
    std::cerr << "plenvar-cli: cannot read '" << path << "'\n";
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

}  // namespace CliExchange
