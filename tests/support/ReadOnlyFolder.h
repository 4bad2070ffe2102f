#pragma once
// Makes a folder refuse new files for a scope: immutable for root (who ignores
// modes), mode 0555 for everybody else.
#include <filesystem>

class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(const std::filesystem::path& folder);
  ~TReadOnlyFolder();
  TReadOnlyFolder(const TReadOnlyFolder&) = delete;
  TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
  // False when the folder could not be made read-only (the test should skip).
  bool Active() const { return FActive; }

 private:
  std::filesystem::path FFolder;
  int FFd = -1;
  bool FActive = false;
};
