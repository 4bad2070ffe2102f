#pragma once
// What send-todo and publish share: the resource arguments, the settings with
// their credential store, and a prompt that remembers whether anything failed.
#include <functional>
#include <string>
#include <vector>

#include "CmdDatabaseSupport.h"

class ITMResource;
class TTMDistribution;
class TTMFacade;
class TTMResourceManager;

namespace CliDistribution {
struct TArguments {
  std::vector<std::string> Resources;  // names, in the order given
  bool All = false;
  CliDatabase::TOptions Database;
};

// Parses FILE, --resource NAME (repeatable) or --all, and the database
// options; false (after a message on stderr) on a usage error.
bool Parse(const std::string& command, const std::string& usage, const std::vector<std::string>& args,
           TArguments& out);

// The resources named (or all of them, in list order); false after a message
// when a name matches no resource.
bool SelectResources(TTMFacade& kernel, const TArguments& args, std::vector<ITMResource*>& out);

// Messages go to stderr like the other commands'; errors and warnings are
// remembered for the exit status.
class TCountingPrompt : public CliDatabase::TStderrPrompt {
 public:
  TCountingPrompt() : FScope(*this) {}
  void ShowError(const std::string& text) override {
    ++FFailures;
    TStderrPrompt::ShowError(text);
  }
  void ShowWarning(const std::string& text) override {
    ++FFailures;
    TStderrPrompt::ShowWarning(text);
  }
  int Failures() const { return FFailures; }

 private:
  TScopedPrompt FScope;
  int FFailures = 0;
};

// The whole of send-todo and publish: arguments, settings and passwords of the
// program, the database, the resources, then `send` with the status texts
// printed on stdout. The exit status tells whether anything failed.
using TSend = std::function<void(TTMDistribution&, const std::vector<ITMResource*>&, TTMResourceManager&)>;
int Run(const std::string& command, const std::string& usage, const std::vector<std::string>& args,
        const TSend& send);

}  // namespace CliDistribution
