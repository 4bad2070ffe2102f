#pragma once
// What the database commands (new, info, dump, upgrade) share: their options,
// opening a database with its lock, the password prompt and the messages.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseFileStream.h"
#include "Stream.h"
#include "TTMFacade.h"
#include "UserPrompt.h"

namespace CliDatabase {
struct TOptions {
  std::string File;
  std::optional<std::string> PasswordFile;
  std::optional<std::string> DateFormat;
  std::optional<std::string> TimeFormat;
};

// Parses FILE and the options the command allows; false (after a message on
// stderr) on a usage error.
bool ParseOptions(const std::string& command, const std::vector<std::string>& args, bool formats, TOptions& options);

// Messages of the kernel go to stderr, prefixed with the program's name.
class TStderrPrompt : public IUserPrompt {
 public:
  void ShowError(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  bool Confirm(const std::string& text) override { return false; }
  void ProcessPendingEvents() override {}
};

// An open database: its locked file and a kernel loaded from it.
class TSession {
 public:
  // Read-only sessions read the file through a read-only stream, which
  // refuses any save; writable ones save in place.
  TSession(const TOptions& options, bool writable);
  // Lets the file go (and its lock); the model is left to the end of the
  // process, which follows at once: freeing a large list item by item would
  // only cost time.
  ~TSession();
  // Opens and loads; returns the exit status to end with, or ExitOk.
  int Load(bool saveIfOlder);
  TTMFacade& Kernel() { return *FKernel; }
  // Version and kind as stored in the file's first bytes (kind -1 before 7).
  int32_t StoredVersion() const { return FStoredVersion; }
  int StoredKind() const { return FStoredKind; }

 private:
  bool AskPassword(std::string& password);

  TOptions FOptions;
  bool FWritable;
  TStderrPrompt FPrompt;
  TScopedPrompt FScope;
  std::unique_ptr<TDatabaseFileStream> FFile;
  std::unique_ptr<TTMFacade> FKernel = std::make_unique<TTMFacade>();
  bool FPasswordUnreadable = false;
  int32_t FStoredVersion = -1;
  int FStoredKind = -1;
};

void PrintError(const std::string& text);
// The first line of a password file (a final CR is not part of it); false
// after a message when the file cannot be read.
bool ReadPasswordFile(const std::string& path, std::string& password);
// One line from the terminal, typed without echo; false without a terminal.
bool ReadPasswordFromTerminal(const std::string& prompt, std::string& password);
}  // namespace CliDatabase
