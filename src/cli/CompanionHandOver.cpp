// plenvar-cli's entries for the commands plenvar-cli-full runs (CompanionCommands.h):
// each replaces this process with plenvar-cli-full on the same arguments, so the
// command keeps this process's id, standard streams, terminal and environment,
// and its exit status is plenvar-cli's.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "CliCommand.h"
#include "CompanionCommands.h"

namespace {
namespace fs = std::filesystem;

const char* const CompanionName = "plenvar-cli-full";

// The installed place, relative to the folder of plenvar-cli (set by the build
// from the install folders), then beside plenvar-cli as in the build tree.
std::vector<fs::path> CompanionCandidates() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = self.parent_path();
  return {(folder / PLENVAR_CLI_COMPANION_DIR / CompanionName).lexically_normal(), folder / CompanionName};
}

int HandOver(const char* name, const std::vector<std::string>& args) {
  const std::vector<fs::path> candidates = CompanionCandidates();
  fs::path companion;
  for (const fs::path& candidate : candidates) {
    if (access(candidate.c_str(), X_OK) == 0) {
      companion = candidate;
      break;
    }
  }
  if (companion.empty()) {
    std::cerr << "plenvar-cli: " << name << ": the program " << CompanionName << " is missing"
              << (candidates.empty() ? std::string() : " (looked for " + candidates.front().string() + ")") << "\n";
    return Cli::ExitFailure;
  }
  std::vector<std::string> words{companion.string(), name};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::cout.flush();
  std::cerr.flush();
  execv(argv.front(), argv.data());
  const int error = errno;
  std::cerr << "plenvar-cli: " << name << ": cannot run " << companion.string() << ": " << std::strerror(error) << "\n";
  return Cli::ExitFailure;
}

struct THandOvers {
  THandOvers() {
    for (const CliCompanion::TDescription& command : CliCompanion::All) {
      const char* const name = command.Name;
      Cli::Registry().push_back(
          {name, command.Usage, command.Summary, [name](const std::vector<std::string>& args) { return HandOver(name, args); }});
    }
  }
} handOvers;
}  // namespace
