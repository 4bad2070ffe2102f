/*
 * Reads and replaces whole files, with helpers that compare the content before they write or
 * remove. A replacement runs in a fixed order: resolve links, settle the permissions, fill and
 * sync a temporary file, then rename it over the target. Failures before or at the rename raise
 * EWriteError, which WriteTextFileIfChanged turns into false.
 */
#include "AtomicTextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "Errors.h"
#include "Translate.h"

namespace fs = std::filesystem;

namespace {
[[noreturn]] void Fail(const fs::path& path, int error) {
  throw EWriteError(PlTrArgs(PlTr("AtomicTextFile", "Cannot write the file \"%1\": %2"), {path.string(), std::strerror(error)}));
}

// Follows symbolic links so that a linked settings file stays a link.
fs::path ResolveTarget(const fs::path& path) {
  std::error_code ec;
  fs::path target = path;
  // The limit of 16 hops ends the walk when links point at each other.
  for (int hops = 0; hops < 16 && fs::is_symlink(target, ec); ++hops) {
    fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    // A relative link counts from the folder holding the link, not from the current folder.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // A write may take only part of the bytes, so the loop carries on from where it stopped.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

void WriteTextFileAtomically(const fs::path& path, const std::string& bytes, mode_t newFileMode, bool forceMode,
                             mode_t widestMode) {
  const fs::path target = ResolveTarget(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  mode_t mode = newFileMode;
  struct stat st {};
  if (!forceMode && ::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) Fail(path, EISDIR);
    mode = st.st_mode & 07777;
  } else if (!forceMode) {
    // The umask can be read only by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  // A mode of 0644 with a widest mode of 0600 becomes 0600.
  mode &= widestMode;

  std::string tmpl = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) Fail(path, errno);
  // The error is passed by value, since close and unlink may change errno before it is reported.
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    Fail(path, error);
  };
  if (::fchmod(fd, mode) != 0) abandon(errno);
  if (!WriteAll(fd, bytes)) abandon(errno);
  // Must come before the rename, or a crash could leave the new name on a file whose bytes never
  // reached the disk.
  if (::fsync(fd) != 0) abandon(errno);
  // Handled without `abandon`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(tmpl.c_str());
    Fail(path, error);
  }
  if (::rename(tmpl.c_str(), target.c_str()) != 0) {
    int error = errno;
    ::unlink(tmpl.c_str());
    Fail(path, error);
  }
  // Make the rename itself durable; a folder that cannot be synced is no reason
  // to report the write as failed.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool WriteTextFileIfChanged(const fs::path& path, const std::string& bytes) {
  // An unreadable or missing file compares unequal even to empty bytes, so it is still written.
  if (ReadTextFile(path) == bytes) return true;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  try {
    WriteTextFileAtomically(path, bytes);
  } catch (const EWriteError&) {
    return false;
  }
  return true;
}

bool RemoveTextFileIfItHolds(const fs::path& path, const std::string& bytes) {
  // A missing file also ends here and counts as success.
  if (ReadTextFile(path) != bytes) return true;
  std::error_code ec;
  fs::remove(path, ec);
  return !ec;
}
