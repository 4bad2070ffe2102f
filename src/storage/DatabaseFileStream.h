#pragma once
// The open database file.
//
// Design: an open database is read in windows of a few hundred kilobytes
// straight from the file, so that holding it open costs no memory of its
// size. A save is all or nothing, and it takes one of two ways:
//   - A rewrite (BeginRewrite, the writes, Commit: how the kernel saves)
//     sends the bytes through a buffer of a megabyte straight into a
//     temporary file in the database's folder; Commit gives it the database's
//     permissions (and owner, where allowed), fsyncs it, renames it over the
//     database and fsyncs the folder. The stream then reads the new file.
//   - Any other write (a Seek and Write, SetSize) first reads the whole file
//     into memory and changes that copy; Commit writes the copy out through a
//     temporary file the same way.
// A crash or kill at any moment leaves either the previous or the new file
// under the name. A write that fails (disk full, quota, file size limit,
// read-only folder) removes the temporary file, leaves the database untouched
// and raises EWriteError naming the cause.
// While the stream is open it holds an exclusive flock() on a lock file beside
// the database (".<name>.lock"); another process of this program that tries to
// open the same database for writing is refused with EDatabaseLocked (one that
// only reads it reads the last save, see ReadOnly). The lock is on a
// separate file because the rename gives the database a new inode; it dies
// with the process, and a lock file left behind by a killed process is simply
// reused. The lock file is removed when the stream closes. It is opened
// without following a link and without blocking, and only a regular file owned
// by the user is taken: a link, a FIFO or another user's file planted under
// the name is refused with EDatabaseOpenError naming it.
//
// Temporary files of a killed save are removed whenever the database is
// opened with its lock held, read-only or not.
//
// A symbolic link is followed once at opening: the file it points to is the
// one replaced. Hard links to the database are broken by a save (the name gets
// the new content, other names keep the old one).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Errors.h"
#include "Stream.h"

// The database is held open by another process.
class EDatabaseLocked : public EReadError {
 public:
  using EReadError::EReadError;
};

// The database file cannot be opened (missing, unreadable, folder without
// room for the lock file).
class EDatabaseOpenError : public EReadError {
 public:
  using EReadError::EReadError;
};

// The database cannot be opened for saving: its folder takes no lock file
// (read-only file system, no write permission).
class EDatabaseNotWritable : public EDatabaseOpenError {
 public:
  using EDatabaseOpenError::EDatabaseOpenError;
};

class TDatabaseFileStream : public TStream {
 public:
  enum class TOpenMode {
    // An existing file, read and written.
    ReadWrite,
    // An existing file or a new, empty one (nothing is written until Commit).
    CreateOrOpen,
    // A new database: fails when the file exists.
    CreateNew,
    // Read only: Commit raises EWriteError. Holds the lock when it is free,
    // so no other process of this program saves the file while it is being
    // read. When another process holds it, the file is read without the lock
    // (OpenElsewhere): saves replace the file by a rename, so the descriptor
    // opened here keeps the last saved state whole, whatever is saved later.
    ReadOnly,
  };

  // Opens the database and takes its lock; raises EDatabaseLocked or
  // EDatabaseOpenError.
  static std::unique_ptr<TDatabaseFileStream> Open(const std::filesystem::path& path, TOpenMode mode);
  ~TDatabaseFileStream() override;
  TDatabaseFileStream(const TDatabaseFileStream&) = delete;
  TDatabaseFileStream& operator=(const TDatabaseFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Position() const override { return FRewriting ? RewritePosition() : FWindowPosition; }
  void Seek(uint64_t position) override;
  uint64_t Size() const override { return FRewriting ? RewritePosition() : FWhole ? FBytes.size() : FFileSize; }
  void SetSize(uint64_t size) override;
  // Replaces the file on disk with the content atomically (see above).
  void Commit() override;
  void BeginRewrite() override;
  void AbandonRewrite() override;
  // The next Commit takes group and other permissions away (the database got
  // a password); later ones keep whatever mode the file then has.
  void RestrictToOwner() override { FOwnerOnly = true; }

  const std::filesystem::path& Path() const { return FPath; }
  std::filesystem::path LockPath() const;
  bool IsReadOnly() const { return FMode == TOpenMode::ReadOnly; }
  // A read-only stream opened while another process holds the database: what
  // it reads is the file as last saved.
  bool OpenElsewhere() const { return FOpenElsewhere; }

  // The lock file that guards a database.
  static std::filesystem::path LockPathOf(const std::filesystem::path& database);

 private:
  TDatabaseFileStream(std::filesystem::path path, TOpenMode mode);
  void Lock();
  void Unlock();
  // Keeps the file open and reads it window by window.
  void OpenForReading();
  size_t ReadFromFile(void* buffer, size_t count);
  // Before the first write other than a rewrite: the whole content in memory.
  void LoadWhole();
  void ShowBytes() { SetWindow(FBytes.data(), 0, FBytes.size()); }
  void CloseFile();
  void RemoveStaleTemporaries() const;
  // The rewrite's buffer: what it holds goes to the temporary file.
  void FlushRewrite();
  void ShowPutWindow() { SetPutWindow(FOutBuffer.data(), FOutBuffer.data() + FOutBuffer.size()); }
  uint64_t RewritePosition() const { return FOutWritten + static_cast<uint64_t>(FPutCursor - FOutBuffer.data()); }
  void CommitRewrite();
  void SyncFolder() const;
  // Creates the temporary file of a save with the database's permissions.
  int CreateTemporary(std::string& name);
  void FinishTemporary(int fd, const std::string& name);

  std::filesystem::path FPath;
  TOpenMode FMode;
  int FLockFd = -1;
  // The content; only while FWhole (a new file, or one that was written to
  // other than by a rewrite).
  std::vector<uint8_t> FBytes;
  bool FWhole = true;
  // A stream read from the file: its descriptor, its size at opening (or at
  // the last rewrite) and the window last read.
  int FFileFd = -1;
  uint64_t FFileSize = 0;
  std::vector<uint8_t> FWindowBytes;
  bool FOwnerOnly = false;
  bool FOpenElsewhere = false;
  // A rewrite under way: the temporary file, what reached it, the buffer.
  bool FRewriting = false;
  int FOutFd = -1;
  std::string FOutName;
  uint64_t FOutWritten = 0;
  std::vector<uint8_t> FOutBuffer;
};
