#include "TempFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "Translate.h"

namespace TempFiles {
std::string Make(const std::string& extension) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  std::string name = (dir / "plenvarXXXXXX").string() + extension;
  // mkstemps creates the file with mode 0600 and a name nobody else holds.
  int fd = mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) throw std::runtime_error(
        PlTrArgs(PlTr("TTMDistribution", "Cannot create a temporary file in %1: %2"), {dir.string(), std::strerror(errno)}));
  ::close(fd);
  return name;
}

void Remove(const std::string& path) noexcept {
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
}  // namespace TempFiles
