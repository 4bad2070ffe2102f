// plenvar-cli send-todo FILE --resource NAME... | --all: mails each resource
// its open tasks as the HTML to-do list with the CSV attachment, as "Send To
// Do List" does, with the SMTP settings and passwords of the program.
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
    "send-todo FILE (--resource NAME)... | --all [--password-file F] [--date-format F] [--time-format F]";

int Run(const std::vector<std::string>& args) {
  CliDistribution::TArguments arguments;
  if (!CliDistribution::Parse("send-todo", Usage, args, arguments)) return Cli::ExitUsage;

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
  distribution.SendToDoListsByEMail(resources, session.Kernel().ResourceManager());
  return prompt.Failures() ? Cli::ExitFailure : Cli::ExitOk;
}

Cli::TRegistrar reg({"send-todo", Usage, "mail resources their open tasks (HTML list with CSV attachment)", Run});
}  // namespace
