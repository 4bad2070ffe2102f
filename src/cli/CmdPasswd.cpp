// plenvar-cli passwd FILE: sets, changes or removes the password of a database.
#include <iostream>

#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "DatabaseKey.h"
#include "Errors.h"

namespace {
// The new password: the first line of --new-password-file, or typed twice on
// the terminal. Returns an exit status; ExitOk with the password in `password`.
int NewPassword(const std::optional<std::string>& file, std::string& password) {
  // A password from a file is not asked for twice; ReadPasswordFile has already printed the reason
  // when it fails.
  if (file) return CliDatabase::ReadPasswordFile(*file, password) ? Cli::ExitOk : Cli::ExitFailure;
  std::string repeated;
  if (!CliDatabase::ReadPasswordFromTerminal("New password: ", password)) {
    CliDatabase::PrintError("passwd: no terminal to type the new password on; use --new-password-file");
    return Cli::ExitUsage;
  }
  const bool read = CliDatabase::ReadPasswordFromTerminal("Repeat new password: ", repeated);
  // A failed second read counts as a difference. The result is kept in `same` because the next
  // line wipes the copy it is compared with.
  const bool same = read && repeated == password;
  Secret::Wipe(repeated);
  if (!same) {
    CliDatabase::PrintError("passwd: the two passwords differ; nothing was changed");
    return Cli::ExitFailure;
  }
  return Cli::ExitOk;
}

int RunPasswd(const std::vector<std::string>& args) {
  std::optional<std::string> newPasswordFile;
  bool remove = false;
  std::vector<std::string> rest;
  // The two options of this command are taken out here, and what remains goes to ParseOptions.
  // --password-file stays in `rest`: it gives the current password, --new-password-file the one to
  // set.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--remove") {
      remove = true;
    } else if (args[i] == "--new-password-file") {
      if (i + 1 >= args.size()) {
        CliDatabase::PrintError("passwd: --new-password-file needs a value");
        return Cli::ExitUsage;
      }
      newPasswordFile = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  if (remove && newPasswordFile) {
    CliDatabase::PrintError("passwd: --remove and --new-password-file exclude each other");
    return Cli::ExitUsage;
  }
  CliDatabase::TOptions options;
  if (!CliDatabase::ParseOptions("passwd", rest, false, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, true);
  // The database has to open with its current password before a new one is asked for.
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TTMFacade& kernel = session.Kernel();
  try {
    if (remove) {
      kernel.SetPasswordProtected(false);
      kernel.SetPassword("");
    } else {
      std::string password;
      // Both returns in this branch come before the kernel is changed or saved, so a mistyped
      // password leaves the database as it was.
      if (const int status = NewPassword(newPasswordFile, password); status != Cli::ExitOk) return status;
      // NewPassword accepts an empty result: pressing Enter twice gives two equal strings, and a
      // password file may start with an empty line. Both are caught here.
      if (password.empty()) {
        CliDatabase::PrintError("passwd: the new password is empty; use --remove to remove the password");
        return Cli::ExitUsage;
      }
      kernel.SetPasswordProtected(true);
      kernel.SetPassword(password);
      Secret::Wipe(password);
    }
    // Both branches change only the kernel up to this point; this call writes the change to the
    // file.
    kernel.Save();
  } catch (const EPlenvarError& e) {
    CliDatabase::PrintError(e.what());
    return Cli::ExitFailure;
  }
  std::cout << options.File << ": " << (remove ? "password removed" : "password set, the file is encrypted") << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"passwd", "passwd FILE [--password-file F] [--new-password-file F | --remove]",
                     "set, change or remove the password of a database", RunPasswd});
}  // namespace
