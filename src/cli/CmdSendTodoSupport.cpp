/*
 * Runs the commands that send to-do lists to resources; they differ only in the `send` callback
 * they hand in. Control goes from the arguments to the program's settings, then to a read-only
 * session and the chosen resources, and last to the callback. A failure at any of these stages
 * returns before anything is sent.
 */
#include "CmdSendTodoSupport.h"

#include <iostream>

#include "AppPaths.h"
#include "CliCommand.h"
#include "CredentialStore.h"
#include "TTMApplicationPropManager.h"
#include "TTMDistribution.h"

#include "ITMResource.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"

namespace CliDistribution {
bool Parse(const std::string& command, const std::string& usage, const std::vector<std::string>& args,
           TArguments& out) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--resource") {
      if (i + 1 >= args.size()) {
        CliDatabase::PrintError(command + ": --resource needs a name");
        return false;
      }
      out.Resources.push_back(args[++i]);
    } else if (args[i] == "--all") {
      out.All = true;
    } else {
      rest.push_back(args[i]);
    }
  }
  if (!CliDatabase::ParseOptions(command, rest, true, out.Database)) return false;
  // True when both or neither are given. With --all and one name it compares true with true, with
  // neither false with false; both are errors.
  if (out.All == !out.Resources.empty()) {
    CliDatabase::PrintError(command + ": give --resource NAME (one or more) or --all\nusage: " + usage);
    return false;
  }
  return true;
}

// Appends to `out` in the manager's order for --all, otherwise in the order the names were given.
// One unknown name fails the whole selection.
bool SelectResources(TTMFacade& kernel, const TArguments& args, std::vector<ITMResource*>& out) {
  TTMResourceManager& resources = kernel.ResourceManager();
  if (args.All) {
    for (int i = 0; i < resources.GetCount(); ++i) out.push_back(resources.GetItem(i));
    return true;
  }
  for (const std::string& name : args.Resources) {
    ITMResource* found = nullptr;
    for (int i = 0; i < resources.GetCount() && !found; ++i) {
      if (resources.GetItem(i)->GetName() == name) found = resources.GetItem(i);
    }
    if (!found) {
      CliDatabase::PrintError("no resource named '" + name + "'");
      return false;
    }
    out.push_back(found);
  }
  return true;
}
int Run(const std::string& command, const std::string& usage, const std::vector<std::string>& args,
        const TSend& send) {
  TArguments arguments;
  if (!Parse(command, usage, args, arguments)) return Cli::ExitUsage;

  const TAppPaths paths = TAppPaths::Detect();
  TTMApplicationPropManager settings(MakeDefaultCredentialStore(paths));
  settings.SetSettingsFileName(paths.SettingsFileName().string());
  settings.Load();

  CliDatabase::TSession session(arguments.Database, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  std::vector<ITMResource*> resources;
  if (!SelectResources(session.Kernel(), arguments, resources)) return Cli::ExitFailure;

  // The callback's result is not used, so failures while sending reach the exit status through
  // this prompt, which must exist before `send` is called.
  TCountingPrompt prompt;
  TTMDistribution distribution(settings);
  distribution.SetStatusHook([](const std::string& text) {
    // Flushed each time, so progress shows while the sending goes on.
    if (!text.empty()) std::cout << text << std::endl;
  });
  send(distribution, resources, session.Kernel().ResourceManager());
  return prompt.Failures() ? Cli::ExitFailure : Cli::ExitOk;
}

}  // namespace CliDistribution
