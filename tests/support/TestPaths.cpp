#include "TestPaths.h"

#include <cstdlib>

namespace TestPaths {
std::filesystem::path SourceDir() {
  const char* v = std::getenv("PLENVAR_SOURCE_DIR");
  return v ? std::filesystem::path(v) : std::filesystem::current_path();
}
std::filesystem::path BinaryDir() {
  const char* v = std::getenv("PLENVAR_BINARY_DIR");
  return v ? std::filesystem::path(v) : std::filesystem::current_path();
}
}  // namespace TestPaths
