#pragma once
// Runs a command-line program of the build as a user would: in a folder of
// its own, its output and errors captured.
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace CliRun {
struct TRun {
  int Status = -1;
  std::string Out, Err;
};

// The programs of the build tree.
std::filesystem::path Cli();      // plenvar-cli
std::filesystem::path CliFull();  // plenvar-cli-full, the commands plenvar-cli hands over

// Runs `program` in `dir` without a controlling terminal, stdin from /dev/null,
// LC_ALL=C; with `addressSpace` bytes of address space at most when it is not 0.
TRun Run(const std::filesystem::path& program, const TTempDir& dir, std::vector<std::string> args,
         rlim_t addressSpace = 0);

// Runs `program` on a pseudo terminal and types one line of `typed` at each
// password prompt. Err holds what the terminal showed.
TRun RunOnTerminal(const std::filesystem::path& program, const TTempDir& dir, std::vector<std::string> args,
                   const std::string& typed);
}  // namespace CliRun
