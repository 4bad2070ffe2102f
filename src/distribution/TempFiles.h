#pragma once
// Temporary files of the distribution routines: made atomically with a unique
// name in the system's temporary folder ($TMPDIR or /tmp), readable only by
// the user, and removed by their owner.
#include <string>

namespace TempFiles {
// Creates an empty file "plenvarXXXXXX<extension>" and returns its full path;
// throws std::runtime_error when the folder refuses it.
std::string Make(const std::string& extension);
// Removes the file; a missing file is no error.
void Remove(const std::string& path) noexcept;
}  // namespace TempFiles

// Owns one temporary file until Release() hands it on.
class TTempFile {
 public:
  explicit TTempFile(const std::string& extension) : FPath(TempFiles::Make(extension)) {}
  ~TTempFile() {
    if (!FPath.empty()) TempFiles::Remove(FPath);
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  const std::string& Path() const { return FPath; }
  std::string Release() {
    std::string p = FPath;
    FPath.clear();
    return p;
  }

 private:
  std::string FPath;
};
