/*
 * Checks the stream that holds a database in memory and puts it on disk only at a commit, against
 * real files, child processes, signals and mounts. Content reaches the file in two ways: Put
 * followed by Commit, or Rewrite, which streams the bytes in sequence and commits by itself. The
 * recurring check is that the file under the name is either the whole old or the whole new
 * content, with Leftovers looking for stray files beside it. Cases that lower limits, mount file
 * systems or get killed run in forked children, which report through their exit status.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "DatabaseFileStream.h"
#include "ReadOnlyFolder.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using TMode = TDatabaseFileStream::TOpenMode;

namespace {
void Put(TDatabaseFileStream& s, const std::string& bytes) {
  // Writing from the start and then cutting at the position drops the tail of longer earlier
  // content. Nothing is committed here; the caller does that.
  s.Seek(0);
  s.Write(bytes.data(), bytes.size());
  s.SetSize(s.Position());
}

// The whole content as the stream reads it; the position is kept.
std::string Content(TDatabaseFileStream& s) {
  const uint64_t position = s.Position();
  s.Seek(0);
  std::string text(static_cast<size_t>(s.Size()), '\0');
  // Cut to the bytes really read, so a short read shows up as a shorter string and not as trailing
  // zeros.
  text.resize(s.Read(text.data(), text.size()));
  s.Seek(position);
  return text;
}

// The content written the way the kernel saves: a rewrite in pieces of every
// size the archive writes, then a commit.
void Rewrite(TDatabaseFileStream& s, const std::string& bytes) {
  s.BeginRewrite();
  size_t at = 0;
  // The first four steps make 16 bytes and the whole list 700029; what is left goes out in one
  // Write. The 5 bytes of "short" end the loop after the steps 1 and 4.
  for (size_t step : {1, 4, 8, 3, 700000, 8, 1, 4}) {
    if (at >= bytes.size()) break;
    const size_t n = std::min(step, bytes.size() - at);
    // When the window does not take the piece, the same bytes go through Write, so both routes
    // must append at the same place in the sequence.
    if (!s.PutToWindow(bytes.data() + at, n)) s.Write(bytes.data() + at, n);
    at += n;
  }
  if (at < bytes.size()) s.Write(bytes.data() + at, bytes.size() - at);
  s.SetSize(s.Position());
  s.Commit();
}

// Files of the folder other than the ones named.
std::vector<std::string> Leftovers(const fs::path& folder, std::initializer_list<std::string> known) {
  // The names come in directory order, which is unspecified, so callers compare the result with an
  // empty list. While a stream is open for writing its lock file has to be among the known names.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (std::find(known.begin(), known.end(), n) == known.end()) names.push_back(n);
  }
  return names;
}

// Runs `body` in a child process and returns its exit status (-signal when killed).
int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    int rc = 99;
    try {
      // An exception must not leave the child, or it would unwind into the test runner's copy
      // there; it becomes status 98 instead.
      rc = body();
    } catch (...) {
      rc = 98;
    }
    // _exit skips the destructors of objects copied from the parent by the fork, such as its open
    // stream or temporary folder, which still belong to the parent.
    _exit(rc);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(DatabaseFileStream, OpenModes) {
  TTempDir dir;
  const fs::path db = dir.File("todo.plnx");
  // Both modes need an existing file; neither may create one.
  EXPECT_THROW(TDatabaseFileStream::Open(db, TMode::ReadWrite), EDatabaseOpenError);
  EXPECT_THROW(TDatabaseFileStream::Open(db, TMode::ReadOnly), EDatabaseOpenError);
  {
    auto s = TDatabaseFileStream::Open(db, TMode::CreateNew);
    EXPECT_EQ(s->Size(), 0u);
    EXPECT_FALSE(fs::exists(db));  // nothing on disk before the first commit
    Put(*s, "first");
    s->Commit();
  }
  EXPECT_EQ(ReadFileBytes(db), "first");
  // The block above has closed its stream, so the refusal comes from the existing file and not
  // from a held lock.
  EXPECT_THROW(TDatabaseFileStream::Open(db, TMode::CreateNew), EDatabaseOpenError);
  auto s = TDatabaseFileStream::Open(db, TMode::CreateOrOpen);
  EXPECT_EQ(Content(*s), "first");
  EXPECT_EQ(s->Position(), 0u);
}

TEST(DatabaseFileStream, CommitReplacesTheWholeFileKeepingItsPermissions) {
  TTempDir dir;
  const fs::path db = dir.File("todo.plnx");
  WriteFileBytes(db, std::string(1000, 'x'));
  chmod(db.c_str(), 0640);
  auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
  Put(*s, "short");
  EXPECT_EQ(ReadFileBytes(db), std::string(1000, 'x'));  // nothing before the commit
  s->Commit();
  EXPECT_EQ(ReadFileBytes(db), "short");  // exactly as long as the content
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Leftovers(dir.Path(), {"todo.plnx", ".todo.plnx.lock"}), std::vector<std::string>{});
}

TEST(DatabaseFileStream, RewriteGoesStraightToTheFileAndReadsItBack) {
  TTempDir dir;
  const fs::path db = dir.File("todo.plnx");
  WriteFileBytes(db, "old content");
  chmod(db.c_str(), 0640);
  auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
  std::string big;
  // Numbered records make the content differ along its length, so a lost or misplaced piece shows
  // in the comparison.
  for (int i = 0; big.size() < 3'500'000; ++i) big += "record " + std::to_string(i) + ";";
  s->BeginRewrite();
  s->Write(big.data(), 10);
  EXPECT_EQ(s->Position(), 10u);
  EXPECT_EQ(s->Size(), 10u);
  EXPECT_THROW(s->Seek(0), EWriteError);  // written in sequence only
  // Abandoning drops the ten bytes: the file, the folder and what the stream reads are again as
  // before BeginRewrite.
  s->AbandonRewrite();
  EXPECT_EQ(ReadFileBytes(db), "old content");
  EXPECT_EQ(Leftovers(dir.Path(), {"todo.plnx", ".todo.plnx.lock"}), std::vector<std::string>{});
  EXPECT_EQ(Content(*s), "old content");

  // Three saves through one stream: over 3.5 million bytes, then 5, then 1048577, one more than 1
  // MiB. The drop to 5 shows that no tail of the larger file survives.
  for (const std::string& bytes : {big, std::string("short"), big.substr(0, (1 << 20) + 1)}) {
    Rewrite(*s, bytes);
    EXPECT_EQ(ReadFileBytes(db), bytes);
    EXPECT_EQ(Content(*s), bytes);  // the stream reads the file it wrote
    EXPECT_EQ(s->Size(), bytes.size());
  }
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Leftovers(dir.Path(), {"todo.plnx", ".todo.plnx.lock"}), std::vector<std::string>{});
  // A plain write after rewrites changes the content it reads back.
  Put(*s, "plain");
  s->Commit();
  EXPECT_EQ(ReadFileBytes(db), "plain");
}

TEST(DatabaseFileStream, NewFileTakesTheUmask) {
  TTempDir dir;
  // A new file's 0666 less 027 gives 0640. The mask belongs to the whole process, so it is put
  // back before the checks.
  const mode_t old = umask(027);
  {
    auto s = TDatabaseFileStream::Open(dir.File("n.plnx"), TMode::CreateNew);
    Put(*s, "n");
    s->Commit();
  }
  umask(old);
  struct stat st {};
  ASSERT_EQ(stat(dir.File("n.plnx").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(DatabaseFileStream, SymbolicLinkIsFollowed) {
  TTempDir dir;
  fs::create_directory(dir.File("real"));
  WriteFileBytes(dir.File("real/db.plnx"), "old");
  fs::create_symlink(dir.File("real/db.plnx"), dir.File("link.plnx"));
  auto s = TDatabaseFileStream::Open(dir.File("link.plnx"), TMode::ReadWrite);
  Put(*s, "new");
  s->Commit();
  // Replacing the name that was passed in would turn the link into a regular file and leave the
  // real database old.
  EXPECT_TRUE(fs::is_symlink(dir.File("link.plnx")));
  EXPECT_EQ(ReadFileBytes(dir.File("real/db.plnx")), "new");
}

TEST(DatabaseFileStream, HeldExclusivelyUntilClosedOrKilled) {
  TTempDir dir;
  const fs::path db = dir.File("todo.plnx");
  WriteFileBytes(db, "data");
  {
    auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    // Another process is refused for writing; one that only reads reads the
    // last save, without the lock.
    EXPECT_EQ(InChild([&] {
                try {
                  TDatabaseFileStream::Open(db, TMode::ReadWrite);
                } catch (const EDatabaseLocked&) {
                  auto reader = TDatabaseFileStream::Open(db, TMode::ReadOnly);
                  return reader->OpenElsewhere() && Content(*reader) == "data" ? 0 : 2;
                }
                return 1;
              }),
              0);
    EXPECT_THROW(TDatabaseFileStream::Open(db, TMode::ReadWrite), EDatabaseLocked);  // and this process too
  }
  EXPECT_FALSE(fs::exists(TDatabaseFileStream::LockPathOf(db)));  // removed at close
  // A process killed while holding the database leaves its lock file, which
  // the next opener simply reuses.
  int ready[2];
  // The child sends one byte once its open has succeeded. Without that wait the parent could try
  // the database before the child holds it.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    char c = 1;
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_THROW(TDatabaseFileStream::Open(db, TMode::ReadWrite), EDatabaseLocked);
  kill(pid, SIGKILL);
  // Waiting for the end of the child ensures its descriptors are closed, and with them its hold on
  // the database, before the next open.
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  // SIGKILL leaves no chance to clean up, so the file stays. The open after it shows that the mere
  // presence of a lock file does not count as held.
  EXPECT_TRUE(fs::exists(TDatabaseFileStream::LockPathOf(db)));
  auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
  EXPECT_EQ(Content(*s), "data");
}

TEST(DatabaseFileStream, ReadOnlyRefusesToCommit) {
  TTempDir dir;
  WriteFileBytes(dir.File("r.plnx"), "keep");
  auto s = TDatabaseFileStream::Open(dir.File("r.plnx"), TMode::ReadOnly);
  // Changing the content in memory is accepted in this mode; the refusal comes at the commit.
  Put(*s, "changed");
  EXPECT_THROW(s->Commit(), EWriteError);
  EXPECT_EQ(ReadFileBytes(dir.File("r.plnx")), "keep");
}

TEST(DatabaseFileStream, StaleTemporariesOfAKilledSaveAreRemovedAtAnyOpen) {
  for (TMode mode : {TMode::ReadWrite, TMode::ReadOnly, TMode::CreateOrOpen}) {
    TTempDir dir;
    WriteFileBytes(dir.File("t.plnx"), "x");
    WriteFileBytes(dir.File(".t.plnx.save-AbC123"), "half");
    // Belongs to a database called other.plnx: cleaning up must match the database's own name and
    // not just the ".save-" pattern.
    WriteFileBytes(dir.File(".other.plnx.save-AbC123"), "not ours");
    auto s = TDatabaseFileStream::Open(dir.File("t.plnx"), mode);
    EXPECT_FALSE(fs::exists(dir.File(".t.plnx.save-AbC123"))) << int(mode);
    EXPECT_TRUE(fs::exists(dir.File(".other.plnx.save-AbC123")));
  }
}

TEST(DatabaseFileStream, OnlyARegularLockFileOfTheUserIsTaken) {
  // Plant puts something unsuitable at the lock path before the open; Why is the text the error
  // message must contain besides that path.
  struct TCase {
    const char* Name;
    std::function<void(const fs::path& lock, const fs::path& dir)> Plant;
    const char* Why;
  };
  const std::vector<TCase> cases = {
      {"symbolic link", [](const fs::path& lock, const fs::path& dir) { fs::create_symlink(dir / "target", lock); },
       "it is a symbolic link"},
      {"dangling link to a system file", [](const fs::path& lock, const fs::path&) {
         // An open that followed the link and created its target would make this file when run as
         // root, which is checked after the opens.
         fs::create_symlink("/etc/plenvar-must-not-exist", lock);
       }, "it is a symbolic link"},
      {"FIFO", [](const fs::path& lock, const fs::path&) { ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0); },
       "it is not a regular file"},
      {"folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, "it is not a regular file"},
      {"another user's file", [](const fs::path& lock, const fs::path&) {
         WriteFileBytes(lock, "");
         // Only root can give a file away; as another user, chown fails and
         // the case is skipped below.
         (void)!chown(lock.c_str(), 65534, 65534);
       }, "it belongs to another user"},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    const fs::path db = dir.File("todo.plnx");
    WriteFileBytes(db, "data");
    const fs::path lock = TDatabaseFileStream::LockPathOf(db);
    c.Plant(lock, dir.Path());
    struct stat st {};
    // Still owned by the current user means the chown failed, so there is no foreign file to
    // refuse.
    if (std::string(c.Name) == "another user's file" && lstat(lock.c_str(), &st) == 0 && st.st_uid == geteuid()) continue;
    for (TMode mode : {TMode::ReadOnly, TMode::ReadWrite}) {
      // In a child with an alarm: a FIFO must not make the open wait.
      const int status = InChild([&] {
        // Opening a FIFO can block until the other end is opened. SIGALRM then ends the child, and
        // InChild returns a negative number instead of hanging.
        alarm(10);
        try {
          TDatabaseFileStream::Open(db, mode);
        } catch (const EDatabaseOpenError& e) {
          const std::string text = e.what();
          // Status 2 is a refusal with the wrong message, 1 below an open that went through.
          return text.find(lock.string()) != std::string::npos && text.find(c.Why) != std::string::npos ? 0 : 2;
        }
        return 1;
      });
      EXPECT_EQ(status, 0) << c.Name << " mode " << int(mode);
    }
    EXPECT_FALSE(fs::exists(dir.File("target"))) << c.Name;
    EXPECT_FALSE(fs::exists("/etc/plenvar-must-not-exist"));
    EXPECT_EQ(ReadFileBytes(db), "data");
  }
}

TEST(DatabaseFileStream, AFileGettingItsPasswordIsMadeOwnerOnlyOnce) {
  TTempDir dir;
  // With this mask a new file would normally get 0644, so the 0600 expected below can only come
  // from RestrictToOwner.
  const mode_t old = umask(022);
  const fs::path db = dir.File("p.plnx");
  {
    // A new file.
    auto s = TDatabaseFileStream::Open(db, TMode::CreateNew);
    Put(*s, "secret");
    s->RestrictToOwner();
    s->Commit();
  }
  struct stat st {};
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The user widens it on purpose: later saves keep that.
  chmod(db.c_str(), 0640);
  {
    auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    Put(*s, "secret 2");
    s->Commit();
  }
  ASSERT_EQ(stat(db.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // An existing file getting its password.
  const fs::path shared = dir.File("s.plnx");
  WriteFileBytes(shared, "open");
  // A commit normally keeps the permissions of an existing file; here RestrictToOwner has to win
  // over the 0664.
  chmod(shared.c_str(), 0664);
  {
    auto s = TDatabaseFileStream::Open(shared, TMode::ReadWrite);
    Put(*s, "now secret");
    s->RestrictToOwner();
    s->Commit();
  }
  ASSERT_EQ(stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  umask(old);
}

TEST(DatabaseFileStream, FileSizeLimitKeepsTheOldFile) {
  TTempDir dir;
  const fs::path db = dir.File("big.plnx");
  const std::string old(3000, 'o');
  WriteFileBytes(db, old);
  const int rc = InChild([&] {
    // The limit holds for the whole process and an ordinary user cannot raise the hard value
    // again, hence the child. The old 3000 bytes fit within 8192; the 100000 and 3145728 bytes
    // written below do not.
    struct rlimit limit {8192, 8192};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    for (bool rewrite : {false, true}) {
      auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
      try {
        if (rewrite) {
          Rewrite(*s, std::string(3 << 20, 'n'));
        } else {
          Put(*s, std::string(100000, 'n'));
          s->Commit();
        }
        return 1;
      } catch (const EWriteError& e) {
        // Exceeding the limit also raises SIGXFSZ, which kills a process by default. The case
        // passes only if the stream turns that into an EWriteError; a killed child would give a
        // negative status.
        if (std::string(e.what()).find("too large") == std::string::npos) return 3;
      }
    }
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadFileBytes(db), old);
  // No lock file is allowed for here, since both streams in the child were closed before it ended.
  EXPECT_EQ(Leftovers(dir.Path(), {"big.plnx"}), std::vector<std::string>{});
}

TEST(DatabaseFileStream, ReadOnlyFolderKeepsTheOldFile) {
  TTempDir dir;
  fs::create_directory(dir.File("ro"));
  const fs::path db = dir.File("ro/db.plnx");
  WriteFileBytes(db, "old content");
  // Opened while the folder is still writable, because opening for writing needs to place the lock
  // file there. Only the commit meets the read-only folder.
  auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
  Put(*s, "new content that never arrives");
  {
    TReadOnlyFolder ro(dir.File("ro"));
    if (!ro.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_THROW(s->Commit(), EWriteError);
  }
  EXPECT_EQ(ReadFileBytes(db), "old content");
  EXPECT_EQ(Leftovers(dir.File("ro"), {"db.plnx", ".db.plnx.lock"}), std::vector<std::string>{});
}

TEST(DatabaseFileStream, FullDiskKeepsTheOldFile) {
  // A small tmpfs in a private mount namespace of a child process.
  TTempDir dir;
  const fs::path mnt = dir.File("mnt");
  fs::create_directory(mnt);
  const int rc = InChild([&] {
    if (unshare(CLONE_NEWNS) != 0) return 77;
    // Private propagation keeps the tmpfs mounted next from appearing in the parent's namespace.
    // Status 77 stands for a missing privilege or feature and becomes a skip.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    // The 60000 new bytes alone would fit into 65536, but not beside the 20000 old ones. The save
    // therefore fails exactly because the old file is kept until the new one is complete.
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;
    const fs::path db = mnt / "db.plnx";
    WriteFileBytes(db, std::string(20000, 'o'));
    bool raised = true;
    for (bool rewrite : {false, true}) {
      auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
      bool thisOne = false;
      try {
        if (rewrite) {
          Rewrite(*s, std::string(60000, 'n'));
        } else {
          Put(*s, std::string(60000, 'n'));
          s->Commit();
        }
      } catch (const EWriteError& e) {
        thisOne = std::string(e.what()).find("No space") != std::string::npos;
      }
      // Both ways of saving must fail for lack of space; one success makes the whole case fail.
      raised = raised && thisOne;
    }
    const bool intact = ReadFileBytes(db) == std::string(20000, 'o');
    const bool clean = Leftovers(mnt, {"db.plnx", ".db.plnx.lock"}).empty();
    return raised && intact && clean ? 0 : 1;
  });
  if (rc == 77) GTEST_SKIP() << "no private mount namespace here";
  EXPECT_EQ(rc, 0);
}

// A child commits generations of content in a loop and is killed at random
// moments; the file under the name is always one whole generation.
TEST(DatabaseFileStream, KilledWhileSavingLeavesAWholeFile) {
  TTempDir dir;
  const fs::path db = dir.File("kill.plnx");
  // Generation g: 8-byte header "GEN" + g, then g-dependent filler of varying length.
  auto generation = [](uint32_t g) {
    std::string s = "GEN" + std::to_string(g) + ":";
    // The filler is 20000 to 199999 bytes of one letter: generation 1 is "GEN1:" and 27919 times
    // 'b'. A mixture of two generations differs in length or letter.
    s.append(20000 + (g * 7919) % 180000, static_cast<char>('a' + g % 26));
    return s;
  };
  auto valid = [&](const std::string& bytes) {
    if (bytes.compare(0, 3, "GEN") != 0) return false;
    const auto colon = bytes.find(':');
    if (colon == std::string::npos) return false;
    // The number in the header is enough to rebuild the expected content, so the parent need not
    // know how far the child got.
    return bytes == generation(static_cast<uint32_t>(std::stoul(bytes.substr(3, colon - 3))));
  };
  WriteFileBytes(db, generation(0));
  std::mt19937 rng(12345);
  int kills = 0;
  for (int round = 0; round < 120; ++round) {
    const pid_t pid = fork();
    if (pid == 0) {
      auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);
      // The loop has no end; only the kill stops it. Round 3 starts at generation 3001, and odd
      // rounds use Rewrite, even ones Put and Commit.
      for (uint32_t g = 1 + round * 1000;; ++g) {
        if (round % 2) {
          Rewrite(*s, generation(g));
        } else {
          Put(*s, generation(g));
          s->Commit();
        }
      }
    }
    // Waits between 0.5 and 15 ms spread the kills over opening, writing and committing. The fixed
    // seed repeats the delays, not the exact moments hit.
    usleep(std::uniform_int_distribution<int>(500, 15000)(rng));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that ended some other way, for example by an uncaught exception, is not counted, so
    // the minimum of 100 shows that the rounds really tested kills.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    const std::string bytes = ReadFileBytes(db);
    // Any whole generation will do, even one of an earlier round: the check is for completeness,
    // not for how recent the save is.
    ASSERT_TRUE(valid(bytes)) << "round " << round << ", " << bytes.size() << " bytes";
  }
  EXPECT_GE(kills, 100);
  auto s = TDatabaseFileStream::Open(db, TMode::ReadWrite);  // lock free again, temporaries cleaned
  EXPECT_EQ(Leftovers(dir.Path(), {"kill.plnx", ".kill.plnx.lock"}), std::vector<std::string>{});
}

TEST(DatabaseFileStream, WritesOverwriteExtendAndFillGaps) {
  TTempDir dir;
  auto s = TDatabaseFileStream::Open(dir.File("w.plnx"), TMode::CreateNew);
  s->Write("abcdef", 6);
  s->Seek(4);
  s->Write("XYZ", 3);  // overwrites two bytes, appends one
  s->Seek(9);
  s->Write("!", 1);  // beyond the end: the gap reads as zeros
  // "XYZ" covers offsets 4 to 6, offsets 7 and 8 are the gap and "!" is at 9. The explicit length
  // 10 is needed because the literal contains zero bytes.
  EXPECT_EQ(Content(*s), std::string("abcdXYZ\0\0!", 10));
  s->SetSize(3);
  // The position was 10, past the new end, and is pulled back to it.
  EXPECT_EQ(s->Position(), 3u);
  char buffer[8];
  s->Seek(1);
  // Only offsets 1 and 2 are left, so the read returns 2 instead of filling the buffer.
  EXPECT_EQ(s->Read(buffer, sizeof buffer), 2u);
}

TEST(DatabaseFileStream, FolderWithoutRoomForTheLockIsReadOnly) {
  TTempDir dir;
  fs::create_directory(dir.File("cd"));
  WriteFileBytes(dir.File("cd/db.plnx"), "content");
  // Declared after dir and so destroyed before it, which lifts the restriction before the
  // temporary folder goes.
  TReadOnlyFolder ro(dir.File("cd"));
  if (!ro.Active()) GTEST_SKIP() << "cannot make a folder read-only here";
  // Writing requires a lock file in the folder, so this fails at the open and not first at a
  // commit. Reading works without one.
  EXPECT_THROW(TDatabaseFileStream::Open(dir.File("cd/db.plnx"), TMode::ReadWrite), EDatabaseOpenError);
  auto s = TDatabaseFileStream::Open(dir.File("cd/db.plnx"), TMode::ReadOnly);
  EXPECT_EQ(Content(*s), "content");
}
