#pragma once
// plenvar-cli commands register themselves here; each lives in a Cmd*.cpp file.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct TCliCommand {
  std::string Name;
  std::string Usage;     // "info FILE"
  std::string Summary;   // one line for --help
  // Runs with the arguments after the command name; returns the exit status.
  std::function<int(const std::vector<std::string>& args)> Run;
};

namespace Cli {
// Exit statuses shared by every command.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitWrongPassword = 3;

std::vector<TCliCommand>& Registry();

struct TRegistrar {
  explicit TRegistrar(TCliCommand command) { Registry().push_back(std::move(command)); }
};
}  // namespace Cli
