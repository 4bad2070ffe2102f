#include "DatabaseFileStream.h"

#include "Translate.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace fs = std::filesystem;

namespace {
std::string ErrorText(int error) { return std::strerror(error); }

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// Closes a descriptor on every way out of a scope.
class TFd {
 public:
  explicit TFd(int fd = -1) : FFd(fd) {}
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return FFd; }
  int Release() { return std::exchange(FFd, -1); }

 private:
  int FFd;
};

// A write beyond RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the
// process; with the signal ignored the write fails with EFBIG instead, which a
// save reports like any other failed write.
void IgnoreFileSizeSignal() {
  static const bool done = [] {
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      sigemptyset(&ignore.sa_mask);
      sigaction(SIGXFSZ, &ignore, nullptr);
    }
    return true;
  }();
  (void)done;
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string NotALockFile(const fs::path& lockPath, const std::string& why) {
  return PlTrArgs(PlTr("DatabaseFileStream",
                       "The lock file %1 cannot be used: %2. Remove it if no other program has the database open."),
                  {Quoted(lockPath), why});
}

std::string CouldNotSave(const fs::path& path, const std::string& reason) {
  return PlTrArgs(PlTr("DatabaseFileStream", "Could not save %1: %2."), {Quoted(path), reason});
}

// Temporary files of a save are named ".<name>.save-XXXXXX".
std::string TemporaryPrefix(const fs::path& database) { return "." + database.filename().string() + ".save-"; }

void WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, std::min<size_t>(size, 1 << 30));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw errno;
    }
    if (n == 0) throw ENOSPC;
    data += n;
    size -= static_cast<size_t>(n);
  }
}
}  // namespace

fs::path TDatabaseFileStream::LockPathOf(const fs::path& database) {
  return database.parent_path() / ("." + database.filename().string() + ".lock");
}

fs::path TDatabaseFileStream::LockPath() const { return LockPathOf(FPath); }

TDatabaseFileStream::TDatabaseFileStream(fs::path path, TOpenMode mode) : FPath(std::move(path)), FMode(mode) {}

TDatabaseFileStream::~TDatabaseFileStream() {
  AbandonRewrite();
  CloseFile();
  Unlock();
}

void TDatabaseFileStream::CloseFile() {
  if (FFileFd >= 0) ::close(FFileFd);
  FFileFd = -1;
}

std::unique_ptr<TDatabaseFileStream> TDatabaseFileStream::Open(const fs::path& path, TOpenMode mode) {
  std::error_code ec;
  fs::path target = fs::absolute(path, ec);
  if (ec) throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot open %1: %2."), {Quoted(path), ec.message()}));
  // A symbolic link is followed: the file it names is the one saved over.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  const bool exists = fs::exists(fs::status(target, ec));
  if (mode == TOpenMode::CreateNew && exists)
    throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot create %1: the file exists."), {Quoted(path)}));
  if ((mode == TOpenMode::ReadWrite || mode == TOpenMode::ReadOnly) && !exists)
    throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot open %1: %2."), {Quoted(path), ErrorText(ENOENT)}));
  if (exists && !fs::is_regular_file(fs::status(target, ec)))
    throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot open %1: not a regular file."), {Quoted(path)}));

  std::unique_ptr<TDatabaseFileStream> stream(new TDatabaseFileStream(target, mode));
  stream->Lock();
  if (exists) stream->OpenForReading();
  if (stream->FLockFd >= 0) stream->RemoveStaleTemporaries();
  return stream;
}

void TDatabaseFileStream::Lock() {
  const fs::path lockPath = LockPath();
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Neither a link nor a FIFO planted under the name may be followed or wait.
    TFd fd(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (fd.Get() < 0) {
      const int error = errno;
      if (error == ELOOP) throw EDatabaseOpenError(NotALockFile(lockPath, PlTr("DatabaseFileStream", "it is a symbolic link")));
      if (error == EISDIR) throw EDatabaseOpenError(NotALockFile(lockPath, PlTr("DatabaseFileStream", "it is not a regular file")));
      // A database in a folder that takes no new files can still be read; no
      // other process can save it there either.
      const bool unwritable = error == EACCES || error == EROFS || error == EPERM;
      if (FMode == TOpenMode::ReadOnly && unwritable) return;
      if (unwritable)
        throw EDatabaseNotWritable(PlTrArgs(PlTr("DatabaseFileStream", "Cannot save %1: its folder takes no lock file %2 (%3)."),
                                            {Quoted(FPath), Quoted(lockPath), ErrorText(error)}));
      throw EDatabaseOpenError(
          PlTrArgs(PlTr("DatabaseFileStream", "Cannot create the lock file %1: %2."), {Quoted(lockPath), ErrorText(error)}));
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0)
      throw EDatabaseOpenError(
          PlTrArgs(PlTr("DatabaseFileStream", "Cannot check the lock file %1: %2."), {Quoted(lockPath), ErrorText(errno)}));
    if (!S_ISREG(opened.st_mode)) throw EDatabaseOpenError(NotALockFile(lockPath, PlTr("DatabaseFileStream", "it is not a regular file")));
    if (opened.st_uid != ::geteuid()) throw EDatabaseOpenError(NotALockFile(lockPath, PlTr("DatabaseFileStream", "it belongs to another user")));
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK && FMode == TOpenMode::ReadOnly) {
        FOpenElsewhere = true;  // read without the lock; the holder's lock file stays
        return;
      }
      if (error == EWOULDBLOCK || error == EINTR)
        throw EDatabaseLocked(PlTrArgs(PlTr("DatabaseFileStream", "The database %1 is open in another program."), {Quoted(FPath)}));
      throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot lock %1: %2."), {Quoted(lockPath), ErrorText(error)}));
    }
    // The holder before us may have removed the lock file between our open
    // and our flock; a lock on a file no longer under the name guards nothing.
    struct stat held {}, named {};
    if (::fstat(fd.Get(), &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      FLockFd = fd.Release();
      return;
    }
  }
  throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot lock %1."), {Quoted(lockPath)}));
}

void TDatabaseFileStream::Unlock() {
  if (FLockFd < 0) return;
  // Removed while still held, so nobody can lock the old file under the name.
  ::unlink(LockPath().c_str());
  ::close(FLockFd);
  FLockFd = -1;
}

void TDatabaseFileStream::OpenForReading() {
  FFileFd = ::open(FPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (FFileFd < 0) throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot open %1: %2."), {Quoted(FPath), ErrorText(errno)}));
  struct stat st {};
  if (::fstat(FFileFd, &st) != 0) {
    const int error = errno;
    CloseFile();
    throw EDatabaseOpenError(PlTrArgs(PlTr("DatabaseFileStream", "Cannot open %1: %2."), {Quoted(FPath), ErrorText(error)}));
  }
  FFileSize = static_cast<uint64_t>(st.st_size);
  FWhole = false;
  FWindowPosition = 0;
  DropWindow();
}

size_t TDatabaseFileStream::ReadFromFile(void* buffer, size_t count) {
  // Whatever the window cannot serve: large reads go straight to the caller,
  // small ones refill the window from the position on.
  constexpr size_t kWindowBytes = 256 * 1024;
  const uint64_t position = FWindowPosition;
  if (position >= FFileSize || count == 0) return 0;
  count = static_cast<size_t>(std::min<uint64_t>(count, FFileSize - position));
  auto readAt = [&](uint8_t* to, size_t size) {
    size_t got = 0;
    while (got < size) {
      const ssize_t n = ::pread(FFileFd, to + got, size - got, static_cast<off_t>(position + got));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // a file cut meanwhile reads as ending there
      got += static_cast<size_t>(n);
    }
    return got;
  };
  if (count >= kWindowBytes) {
    const size_t got = readAt(static_cast<uint8_t*>(buffer), count);
    FWindowPosition += got;
    return got;
  }
  FWindowBytes.resize(static_cast<size_t>(std::min<uint64_t>(kWindowBytes, FFileSize - position)));
  const size_t got = readAt(FWindowBytes.data(), FWindowBytes.size());
  SetWindow(FWindowBytes.data(), position, position + got);
  const size_t n = std::min(count, got);
  if (n) CopyStreamBytes(buffer, FWindowBytes.data(), n);
  FWindowPosition += n;
  return n;
}

void TDatabaseFileStream::LoadWhole() {
  if (FWhole) return;
  const uint64_t position = FWindowPosition;
  FBytes.resize(static_cast<size_t>(FFileSize));
  FWindowPosition = 0;
  DropWindow();
  size_t got = 0;
  while (got < FBytes.size()) {
    const size_t n = ReadFromFile(FBytes.data() + got, FBytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  FBytes.resize(got);
  FWindowBytes = {};
  CloseFile();
  FWhole = true;
  FWindowPosition = position;
  ShowBytes();
}

void TDatabaseFileStream::RemoveStaleTemporaries() const {
  // Left behind by a save that was killed; nobody else saves this database
  // while the lock is held.
  const std::string prefix = TemporaryPrefix(FPath);
  std::error_code ec;
  for (fs::directory_iterator it(FPath.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

void TDatabaseFileStream::Seek(uint64_t position) {
  if (FRewriting && position != RewritePosition())
    throw EWriteError(PlTrArgs(PlTr("DatabaseFileStream", "Could not save %1: a rewrite is written in sequence."), {Quoted(FPath)}));
  FWindowPosition = position;
}

size_t TDatabaseFileStream::Read(void* buffer, size_t count) {
  if (FRewriting) return 0;
  if (!FWhole) return ReadFromFile(buffer, count);
  if (FWindowPosition >= FBytes.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, FBytes.size() - FWindowPosition));
  if (n) CopyStreamBytes(buffer, FBytes.data() + FWindowPosition, n);
  FWindowPosition += n;
  return n;
}

size_t TDatabaseFileStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  if (FRewriting) {
    // The buffer is full or the bytes are many: what it holds goes out first.
    try {
      FlushRewrite();
      if (count >= FOutBuffer.size()) {
        WriteAll(FOutFd, bytes, count);
        FOutWritten += count;
      } else {
        std::memcpy(FOutBuffer.data(), bytes, count);
        FPutCursor = FOutBuffer.data() + count;
      }
    } catch (int error) {
      AbandonRewrite();
      throw EWriteError(CouldNotSave(FPath, ErrorText(error)));
    }
    return count;
  }
  LoadWhole();
  const uint64_t end = FWindowPosition + count;
  if (FWindowPosition >= FBytes.size()) {
    FBytes.resize(static_cast<size_t>(FWindowPosition));  // a gap after a seek beyond the end reads as zeros
    FBytes.insert(FBytes.end(), bytes, bytes + count);
  } else {
    const size_t inside = static_cast<size_t>(std::min<uint64_t>(count, FBytes.size() - FWindowPosition));
    std::memcpy(FBytes.data() + FWindowPosition, bytes, inside);
    FBytes.insert(FBytes.end(), bytes + inside, bytes + count);
  }
  FWindowPosition = end;
  ShowBytes();
  return count;
}

void TDatabaseFileStream::SetSize(uint64_t size) {
  if (FRewriting) {
    if (size != RewritePosition())
      throw EWriteError(PlTrArgs(PlTr("DatabaseFileStream", "Could not save %1: a rewrite is written in sequence."), {Quoted(FPath)}));
    return;
  }
  LoadWhole();
  FBytes.resize(static_cast<size_t>(size));
  if (FWindowPosition > size) FWindowPosition = size;
  ShowBytes();
}

int TDatabaseFileStream::CreateTemporary(std::string& name) {
  const fs::path folder = FPath.parent_path();
  name = (folder / (TemporaryPrefix(FPath) + "XXXXXX")).string();
  // Readable by the owner only until it gets the database's mode at the end.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw errno;
  return fd;
}

// Gives the temporary file the database's mode and owner and makes its
// content durable.
void TDatabaseFileStream::FinishTemporary(int fd, const std::string&) {
  struct stat old {};
  const mode_t ownerOnly = FOwnerOnly ? 07700 : 07777;
  if (::stat(FPath.c_str(), &old) == 0) {
    if (::fchmod(fd, old.st_mode & ownerOnly) != 0) throw errno;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
      (void)!::fchown(fd, old.st_uid, old.st_gid);  // allowed only for some
  } else {
    if (::fchmod(fd, 0666 & ~CurrentUmask() & ownerOnly) != 0) throw errno;
  }
  if (::fsync(fd) != 0) throw errno;
}

void TDatabaseFileStream::BeginRewrite() {
  // A read-only stream takes the writes in memory; its Commit refuses.
  if (FMode == TOpenMode::ReadOnly) {
    TStream::BeginRewrite();
    return;
  }
  AbandonRewrite();
  IgnoreFileSizeSignal();
  try {
    FOutFd = CreateTemporary(FOutName);
  } catch (int error) {
    throw EWriteError(CouldNotSave(FPath, ErrorText(error)));
  }
  FRewriting = true;
  FOutWritten = 0;
  FOutBuffer.resize(1 << 20);
  ShowPutWindow();
  DropWindow();
}

void TDatabaseFileStream::FlushRewrite() {
  const size_t held = static_cast<size_t>(FPutCursor - FOutBuffer.data());
  FPutCursor = FOutBuffer.data();
  WriteAll(FOutFd, FOutBuffer.data(), held);
  FOutWritten += held;
}

void TDatabaseFileStream::AbandonRewrite() {
  if (!FRewriting) return;
  ::close(FOutFd);
  ::unlink(FOutName.c_str());
  FOutFd = -1;
  FRewriting = false;
  SetPutWindow(nullptr, nullptr);
  std::vector<uint8_t>().swap(FOutBuffer);
  FWindowPosition = 0;
}

void TDatabaseFileStream::CommitRewrite() {
  try {
    FlushRewrite();
    FinishTemporary(FOutFd, FOutName);
    if (::rename(FOutName.c_str(), FPath.c_str()) != 0) throw errno;
  } catch (int error) {
    AbandonRewrite();
    throw EWriteError(CouldNotSave(FPath, ErrorText(error)));
  }
  FOwnerOnly = false;
  // The stream reads the file it just wrote; the descriptor is that file's.
  CloseFile();
  FFileFd = FOutFd;
  FFileSize = FOutWritten;
  FOutFd = -1;
  FRewriting = false;
  SetPutWindow(nullptr, nullptr);
  std::vector<uint8_t>().swap(FOutBuffer);
  std::vector<uint8_t>().swap(FBytes);
  FWindowBytes.clear();
  FWhole = false;
  FWindowPosition = FFileSize;
  DropWindow();
  SyncFolder();
}

void TDatabaseFileStream::SyncFolder() const {
  // The rename is durable only once the folder is.
  TFd dir(::open(FPath.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0 && ::fsync(dir.Get()) != 0 && errno == EIO)
    throw EWriteError(CouldNotSave(FPath, ErrorText(EIO)));
}

void TDatabaseFileStream::Commit() {
  if (FRewriting) {
    CommitRewrite();
    return;
  }
  if (FMode == TOpenMode::ReadOnly)
    throw EWriteError(PlTrArgs(PlTr("DatabaseFileStream", "Could not save %1: the database is open read-only."), {Quoted(FPath)}));
  IgnoreFileSizeSignal();
  std::string temporary;
  try {
    TFd fd(CreateTemporary(temporary));
    try {
      WriteAll(fd.Get(), FBytes.data(), FBytes.size());
      FinishTemporary(fd.Get(), temporary);
      if (::close(fd.Release()) != 0) throw errno;
      if (::rename(temporary.c_str(), FPath.c_str()) != 0) throw errno;
    } catch (int) {
      ::unlink(temporary.c_str());
      throw;
    }
  } catch (int error) {
    throw EWriteError(CouldNotSave(FPath, ErrorText(error)));
  }
  FOwnerOnly = false;
  SyncFolder();
}
