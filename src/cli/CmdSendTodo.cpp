// plenvar-cli send-todo FILE --resource NAME... | --all: mails each resource
// its open tasks as the HTML to-do list with the CSV attachment, as "Send To
// Do List" does, with the SMTP settings and passwords of the program.
#include "CliCommand.h"
#include "CompanionCommands.h"
#include "CmdSendTodoSupport.h"
#include "TTMDistribution.h"
#include "TTMResourceManager.h"

namespace {
const char* const Usage = CliCompanion::SendTodo.Usage;

int Run(const std::vector<std::string>& args) {
  return CliDistribution::Run("send-todo", Usage, args,
                              [](TTMDistribution& distribution, const std::vector<ITMResource*>& resources,
                                 TTMResourceManager& manager) { distribution.SendToDoListsByEMail(resources, manager); });
}

Cli::TRegistrar reg({CliCompanion::SendTodo.Name, Usage, CliCompanion::SendTodo.Summary, Run});
}  // namespace
