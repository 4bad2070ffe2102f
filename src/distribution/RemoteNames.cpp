/*
 * Derives the file name of a page and its web address, replacing characters one for one so that
 * lengths never change before ".html" is added.
 */
#include "RemoteNames.h"

#include <cstdint>

namespace RemoteNames {
std::string ForResource(const std::string& resourceName, const std::string& toDoFileName) {
  std::string base = toDoFileName;
  if (base.empty()) {
    base = resourceName;
    for (char& c : base) {
      switch (c) {
        case ' ': case '.': case ',': case '<': case '>': case '\\': case '/': case ')': case '(':
          c = '_';
          break;
        default:
          break;
      }
    }
  }
  return Safe(base + ".html");
}

std::string Safe(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    if (c == '/' || c == '\\' || uint8_t(c) < 0x20 || c == 0x7f) c = '_';
  }
  // The replacement has the same length and leaves no dots, so the search can resume at pos:
  // "a...b" becomes "a__.b", where the single dot stays.
  for (size_t pos = out.find(".."); pos != std::string::npos; pos = out.find("..", pos)) out.replace(pos, 2, "__");
  return out;
}

std::string Link(const std::string& httpAddress, const std::string& remoteName) {
  std::string link = httpAddress;
  if (!link.empty() && link.back() != '/') link += '/';
  return link + remoteName;
}
}  // namespace RemoteNames
