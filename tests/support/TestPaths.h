#pragma once
// Where the tests find the source tree, the build tree and Debian's python3.
#include <filesystem>
#include <string>

namespace TestPaths {
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// Debian's interpreter: the first python3 on PATH may not see python3-* packages.
inline const char* Python() { return "/usr/bin/python3"; }
}  // namespace TestPaths
