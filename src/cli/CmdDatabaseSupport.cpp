#include "CmdDatabaseSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "CliCommand.h"
#include "DatabaseKey.h"
#include "Errors.h"
#include "FormatSettings.h"

namespace CliDatabase {
namespace {
const char* const kErrorReading = "Error while reading file.";

// Reads one line from the terminal with echo off.
bool ReadFromTerminal(std::string& password, const std::string& prompt = "Password: ") {
  // Opens the controlling terminal directly, so the prompt works even when stdin or stdout is
  // redirected. Without such a terminal the read fails.
  const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (tty < 0) return false;
  (void)!::write(tty, prompt.data(), prompt.size());
  termios old {};
  const bool isTerminal = ::tcgetattr(tty, &old) == 0;
  if (isTerminal) {
    termios quiet = old;
    // Only echo is switched off; the terminal still handles line editing, so Backspace works as
    // usual.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(tty, TCSAFLUSH, &quiet);
  }
  password.clear();
  char c;
  bool gotLine = false;
  while (::read(tty, &c, 1) == 1) {
    if (c == '\n') {
      gotLine = true;
      break;
    }
    password += c;
  }
  // Puts back the saved mode, or the shell would be left without echo.
  if (isTerminal) ::tcsetattr(tty, TCSAFLUSH, &old);
  (void)!::write(tty, "\n", 1);
  ::close(tty);
  // Enter alone counts as an empty password; end of input before any character counts as failure.
  return gotLine || !password.empty();
}
}  // namespace

void PrintError(const std::string& text) { std::cerr << "plenvar-cli: " << text << "\n"; }

void TStderrPrompt::ShowError(const std::string& text) { PrintError(text); }
void TStderrPrompt::ShowWarning(const std::string& text) { PrintError(text); }
void TStderrPrompt::ShowInformation(const std::string& text) { std::cerr << text << "\n"; }

// Fills options from the arguments, reporting the first mistake and returning false. The date and
// time options are recognised only when formats is true; otherwise they are unknown options.
bool ParseOptions(const std::string& command, const std::vector<std::string>& args, bool formats,
                  TOptions& options) {
  auto usage = [&](const std::string& why) {
    PrintError(command + ": " + why);
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::optional<std::string>& slot) {
      if (i + 1 >= args.size()) return usage(a + " needs a value");
      // Moves the loop's index past the value: "--password-file p db.plnx" sets PasswordFile to
      // "p" and leaves "db.plnx" as the FILE.
      slot = args[++i];
      return true;
    };
    if (a == "--password-file") {
      if (!value(options.PasswordFile)) return false;
    } else if (formats && a == "--date-format") {
      if (!value(options.DateFormat)) return false;
    } else if (formats && a == "--time-format") {
      if (!value(options.TimeFormat)) return false;
    } else if (a == "--password" || a.rfind("--password=", 0) == 0) {
      return usage("a password is never taken from the command line; use --password-file or the terminal");
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here; it is taken as the FILE.
      return usage("unknown option " + a);
    } else if (options.File.empty()) {
      options.File = a;
    } else {
      return usage("only one FILE is taken");
    }
  }
  if (options.File.empty()) return usage("FILE is missing");
  if (options.DateFormat || options.TimeFormat) {
    // Starts from the current settings, so a format that was not given keeps its value.
    TFormatSettings settings = Format::Settings();
    if (options.DateFormat) settings.ShortDateFormat = *options.DateFormat;
    if (options.TimeFormat) settings.LongTimeFormat = *options.TimeFormat;
    Format::SetSettings(settings);
  }
  return true;
}

TSession::TSession(const TOptions& options, bool writable)
    : FOptions(options), FWritable(writable), FScope(FPrompt) {}

TSession::~TSession() {
  // Must come before FFile is reset, while the stream still exists.
  FKernel->SetStream(nullptr);  // also wipes the key of an encrypted file
  FFile.reset();
#if !defined(__SANITIZE_ADDRESS__)
  // Deliberately not freed: the process ends right after the command.
  (void)FKernel.release();
#endif
}

bool TSession::AskPassword(std::string& password) {
  if (FOptions.PasswordFile) {
    if (ReadPasswordFile(*FOptions.PasswordFile, password)) return true;
    // Tells Load that no password was tried. There is no fallback to the terminal when a password
    // file was named.
    FPasswordUnreadable = true;
    return false;
  }
  return ReadFromTerminal(password);
}

bool ReadPasswordFile(const std::string& path, std::string& password) {
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(path, ec)) {
    PrintError("cannot read the password file " + path +
               (in ? ": it is a folder" : ": " + std::string(std::strerror(errno))));
    return false;
  }
  // As ssh does for keys: a password others can read is no secret.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRGRP | S_IROTH))) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    PrintError("warning: the password file " + path + " can be read by others (mode " + mode +
               "); make it private with: chmod 600 " + path);
  }
  std::getline(in, password);
  if (in.bad()) {
    PrintError("cannot read the password file " + path);
    return false;
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return true;
}

bool ReadPasswordFromTerminal(const std::string& prompt, std::string& password) {
  return ReadFromTerminal(password, prompt);
}

int TSession::Load(bool saveIfOlder) {
  using TMode = TDatabaseFileStream::TOpenMode;
  try {
    FFile = TDatabaseFileStream::Open(FOptions.File, FWritable ? TMode::ReadWrite : TMode::ReadOnly);
  } catch (const EDatabaseNotWritable& e) {  // nothing was read: only the save is impossible
    PrintError(e.what());
    return Cli::ExitFailure;
  } catch (const EPlenvarError& e) {  // missing, unreadable or held by another process
    PrintError(kErrorReading);
    PrintError(e.what());
    return Cli::ExitFailure;
  }
  if (FFile->OpenElsewhere())
    PrintError("\"" + FOptions.File + "\" is open in another program; read as it was last saved.");
  // Version and kind from the first bytes; the load reads them again.
  uint8_t head[5] = {};
  const size_t headBytes = FFile->Read(head, sizeof head);
  FFile->Seek(0);
  if (headBytes >= 4)
    FStoredVersion = static_cast<int32_t>(head[0] | head[1] << 8 | head[2] << 16 | static_cast<uint32_t>(head[3]) << 24);
  if (FStoredVersion >= 7 && headBytes >= 5) FStoredKind = head[4];

  // A read-only session never saves (its loads never rewrite an older file),
  // so the kernel reads the file itself rather than a copy of it.
  TStream* stream = FFile.get();
  bool refusedPassword = false;
  FKernel->SetPasswordCheck([&](bool& rejected) {
    std::string password;
    rejected = !AskPassword(password) || !FKernel->CheckPassword(password);
    Secret::Wipe(password);
    refusedPassword = rejected;
  });
  FKernel->Clear();
  FKernel->SetReadOnly(!FWritable);  // an older file stays as it is
  FKernel->SetStreamToLoad(stream);
  bool loaded = false;
  try {
    loaded = FKernel->Load(FWritable && saveIfOlder);
  } catch (const EWriteError& e) {  // the rewrite of an older file failed
    PrintError(e.what());
    return Cli::ExitFailure;
  }
  if (!loaded) return Cli::ExitFailure;  // the kernel has said why
  if (FPasswordUnreadable) return Cli::ExitFailure;  // said above; no password was tried
  if (FKernel->GetAccessDenied() || refusedPassword) {
    PrintError(FKernel->PasswordRefusedText());
    return Cli::ExitWrongPassword;
  }
  return Cli::ExitOk;
}
}  // namespace CliDatabase
