#pragma once
// Argument handling shared by export-csv, import-csv and render-html: the
// database options are those of the database commands (CmdDatabaseSupport.h).
#include <optional>
#include <string>
#include <vector>

#include "CmdDatabaseSupport.h"

namespace CliExchange {
// Splits the arguments: `named` options (each with a value) go to `values` in
// the order of `named`, the second plain argument to `second`, everything else
// (FILE and the database options) stays in `rest`. False when an option of
// `named` lacks its value or there are more than two plain arguments.
inline bool SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& named,
                           std::vector<std::optional<std::string>>& values, std::optional<std::string>& second,
                           std::vector<std::string>& rest) {
  values.assign(named.size(), std::nullopt);
  int plain = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool taken = false;
    for (size_t n = 0; n < named.size(); ++n) {
      if (a != named[n]) continue;
      if (i + 1 >= args.size()) return false;
      values[n] = args[++i];
      taken = true;
    }
    if (taken) continue;
    if (a == "--password-file" || a == "--date-format" || a == "--time-format") {
      rest.push_back(a);
      if (i + 1 < args.size()) rest.push_back(args[++i]);
      continue;
    }
    if (a.size() > 1 && a[0] == '-') {
      rest.push_back(a);  // the database options report it
      continue;
    }
    if (++plain == 2)
      second = a;
    else if (plain > 2)
      return false;
    else
      rest.push_back(a);
  }
  return true;
}

// FILE, the CSV file and the database options of export-csv and import-csv.
// False (after the usage line or the option's message) on a usage error.
inline bool ParseCsvCommand(const std::string& command, const char* usage, const std::vector<std::string>& args,
                            std::string& csv, CliDatabase::TOptions& options) {
  std::vector<std::optional<std::string>> values;
  std::optional<std::string> second;
  std::vector<std::string> rest;
  if (!SplitArguments(args, {}, values, second, rest) || !second) {
    CliDatabase::PrintError(std::string("usage: ") + usage);
    return false;
  }
  csv = *second;
  return CliDatabase::ParseOptions(command, rest, true, options);
}
}  // namespace CliExchange
