/*
 * Finds the source and build folders: an environment variable, when set, wins over the path
 * compiled in.
 */
#include "TestPaths.h"

#include <cstdlib>

namespace TestPaths {
std::filesystem::path SourceDir() {
  const char* v = std::getenv("PLENVAR_SOURCE_DIR");
  return v ? std::filesystem::path(v) : std::filesystem::path(PLENVAR_SOURCE_DIR_BUILT);
}
std::filesystem::path BinaryDir() {
  const char* v = std::getenv("PLENVAR_BINARY_DIR");
  return v ? std::filesystem::path(v) : std::filesystem::path(PLENVAR_BINARY_DIR_BUILT);
}
}  // namespace TestPaths
