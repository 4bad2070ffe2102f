// plenvar-cli: the to-do list on the command line, for scripts and cron jobs.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "FormatSettings.h"
#include "OutOfMemory.h"
#include "Version.h"

namespace Cli {
// The list is created on the first call, so objects such as handOvers can add commands from their
// constructors before main() starts, whatever order the files are initialized in.
std::vector<TCliCommand>& Registry() {
  static std::vector<TCliCommand> commands;
  return commands;
}
}  // namespace Cli

namespace {
void PrintHelp(std::ostream& out) {
  out << "Usage: plenvar-cli COMMAND [ARGUMENTS]\n"
         "       plenvar-cli --version | --help\n\n"
         "Commands:\n";
  // This is a copy, so sorting it for the help leaves the registry in its own order.
  auto commands = Cli::Registry();
  std::sort(commands.begin(), commands.end(),
            [](const TCliCommand& a, const TCliCommand& b) { return a.Name < b.Name; });
  for (const auto& c : commands) {
    std::string usage = "  " + c.Usage;
    // Summaries start at column 40. The usage of import-ics takes 44 characters with its indent,
    // so its summary moves to the next line.
    if (usage.size() < 40) usage.resize(40, ' ');
    else usage += "\n" + std::string(40, ' ');
    out << usage << c.Summary << "\n";
  }
  out << "\nExit status: 0 success, 1 failure, 2 usage error, 3 wrong password.\n";
}
}  // namespace

namespace {
int RunCli(int argc, char** argv) {
  Format::InitFromLocale();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintHelp(std::cerr);
    return Cli::ExitUsage;
  }
  const std::string name = args.front();
  if (name == "--version" || name == "-V") {
    std::cout << "plenvar-cli " << Version::Text() << "\n";
    return Cli::ExitOk;
  }
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(std::cout);
    return Cli::ExitOk;
  }
  for (const auto& c : Cli::Registry()) {
    if (c.Name == name) {
      // The command gets only the arguments after its name; name is a copy and outlives the erase.
      args.erase(args.begin());
      try {
        return c.Run(args);
      } catch (const std::bad_alloc&) {
        // bad_alloc is a std::exception too, so it is caught first and passed on to
        // RunCatchingOutOfMemory in main().
        throw;
      } catch (const std::exception& e) {
        std::cerr << "plenvar-cli: " << e.what() << "\n";
        return Cli::ExitFailure;
      }
    }
  }
  std::cerr << "plenvar-cli: unknown command '" << name << "'\n";
  PrintHelp(std::cerr);
  return Cli::ExitUsage;
}
}  // namespace

int main(int argc, char** argv) {
  return RunCatchingOutOfMemory("plenvar-cli", [&] { return RunCli(argc, argv); });
}
