// plenvar-cli publish FILE --resource NAME... | --all: puts each resource's
// HTML to-do list on the FTP server and, when the settings say so, mails the
// link, as "Put To Do list to FTP" does.
#include "CliCommand.h"
#include "CompanionCommands.h"
#include "CmdSendTodoSupport.h"
#include "TTMDistribution.h"
#include "TTMResourceManager.h"

namespace {
const char* const Usage = CliCompanion::Publish.Usage;

int Run(const std::vector<std::string>& args) {
  return CliDistribution::Run("publish", Usage, args,
                              [](TTMDistribution& distribution, const std::vector<ITMResource*>& resources,
                                 TTMResourceManager& manager) { distribution.PublishToDoListsByFTP(resources, manager); });
}

Cli::TRegistrar reg({CliCompanion::Publish.Name, Usage, CliCompanion::Publish.Summary, Run});
}  // namespace
