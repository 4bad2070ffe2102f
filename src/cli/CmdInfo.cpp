// plenvar-cli info FILE: version, kind, protection and the counts of a database.
#include <iostream>

#include "CliCommand.h"
#include "CmdDatabaseSupport.h"
#include "ColumnLayouts.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace {
// Counts the descendants of `parent` but not `parent` itself, so the root is left out of the total
// and a leaf gives 0. For a root with children A and B, where A has two children of its own, A
// adds 1 + 2 and B adds 1 + 0, which makes 4.
int CountCategories(const ITMCategory& parent) {
  int n = 0;
  for (int i = 0; i < parent.GetChildCount(); ++i) n += 1 + CountCategories(*parent.GetChild(i));
  return n;
}

int RunInfo(const std::vector<std::string>& args) {
  CliDatabase::TOptions options;
  // `false` refuses the date and time format options, as no dates are printed here.
  if (!CliDatabase::ParseOptions("info", args, false, options)) return Cli::ExitUsage;
  CliDatabase::TSession session(options, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  TTMFacade& k = session.Kernel();
  // A negative kind marks the layout without one. Encryption is tested before the password flag,
  // so "verifier only" means a password is set but the file was not loaded encrypted.
  std::cout << "file: " << options.File << "\n"
            << "version: " << session.StoredVersion() << "\n"
            << "kind: " << (session.StoredKind() < 0 ? std::string("none (older layout)")
                                                      : std::to_string(session.StoredKind()))
            << "\n"
            << "protected: " << (k.LoadedEncrypted() ? "encrypted" : k.GetPasswordProtected() ? "verifier only" : "no")
            << "\n"
            << "categories: " << CountCategories(*k.CategoryManager().GetRootCategory()) << "\n"
            << "tasks: " << k.TaskManager().GetCount() << "\n"
            << "resources: " << k.ResourceManager().GetCount() << "\n"
            << "assignments: " << k.AssignmentManager().GetCount() << "\n"
            << "layouts: " << k.ColumnLayouts().Count() << "\n";
  return Cli::ExitOk;
}

Cli::TRegistrar reg({"info", "info FILE [--password-file F]",
                     "print version, kind, protection and counts of a database", RunInfo});
}  // namespace
