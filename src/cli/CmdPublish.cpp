// plenvar-cli publish FILE --resource NAME... | --all: puts each resource's
// HTML to-do list on the FTP server and, when the settings say so, mails the
// link, as "Put To Do list to FTP" does.
#include <iostream>

#include "AppPaths.h"
#include "CliCommand.h"
#include "CmdSendTodoSupport.h"
#include "CredentialStore.h"
#include "TTMApplicationPropManager.h"
#include "TTMDistribution.h"
#include "TTMResourceManager.h"

namespace {
const char* const Usage =
    "publish FILE (--resource NAME)... | --all [--password-file F] [--date-format F] [--time-format F]";

int Run(const std::vector<std::string>& args) {
  CliDistribution::TArguments arguments;
  if (!CliDistribution::Parse("publish", Usage, args, arguments)) return Cli::ExitUsage;

  const TAppPaths paths = TAppPaths::Detect();
  TTMApplicationPropManager settings(MakeDefaultCredentialStore(paths));
  settings.SetSettingsFileName(paths.SettingsFileName().string());
  settings.Load();

  CliDatabase::TSession session(arguments.Database, false);
  if (const int status = session.Load(false); status != Cli::ExitOk) return status;
  std::vector<ITMResource*> resources;
  if (!CliDistribution::SelectResources(session.Kernel(), arguments, resources)) return Cli::ExitFailure;

  CliDistribution::TCountingPrompt prompt;
  TTMDistribution distribution(settings);
  distribution.SetStatusHook([](const std::string& text) {
    if (!text.empty()) std::cout << text << std::endl;
  });
  distribution.PublishToDoListsByFTP(resources, session.Kernel().ResourceManager());
  return prompt.Failures() ? Cli::ExitFailure : Cli::ExitOk;
}

Cli::TRegistrar reg({"publish", Usage, "put resources' HTML to-do lists on the FTP server and mail the links", Run});
}  // namespace
