/*
 * Makes folders and files private through POSIX calls, giving mkdir the narrow mode at once so
 * that a new folder is never open to others in between.
 */
#include "PrivateFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

bool CreatePrivateFolders(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty()) return false;
  // The missing folders, deepest first, then made from the top down.
  std::vector<fs::path> missing;
  // The link itself is tested, so a dangling link counts as existing and ends the climb.
  for (fs::path p = folder; !p.empty() && !fs::exists(fs::symlink_status(p, ec)); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent; without this the loop would not end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(folder, ec);
}

void RestrictFileToOwner(const fs::path& file) {
  struct stat st {};
  // lstat does not follow links, so a link's target keeps its mode.
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  if ((st.st_mode & 07777) != 0600) ::chmod(file.c_str(), 0600);
}
