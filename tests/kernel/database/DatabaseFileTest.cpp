// The kernel on a real database file: exclusive hold, atomic saves that
// survive a kill at any moment, write failures that keep the old file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <set>

#include "DatabaseFileStream.h"
#include "DbTestKernel.h"
#include "Errors.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using TMode = TDatabaseFileStream::TOpenMode;

namespace {
// Opens a protected database with its password.
void AnswerPassword(TTMFacade& k, const std::string& password) {
  k.SetPasswordCheck([&k, password](bool& rejected) { rejected = !k.CheckPassword(password); });
}

// Loads the database at `path` into a fresh kernel; returns the task count or -1.
int LoadTaskCount(const fs::path& path, const std::string& password = "") {
  TScriptedPrompt prompt;
  auto file = TDatabaseFileStream::Open(path, TMode::ReadWrite);
  TTMFacade k;
  AnswerPassword(k, password);
  k.Clear();
  k.SetStream(file.get());
  if (!k.Load(false) || k.GetAccessDenied()) return -1;
  return k.TaskManager().GetCount();
}

void CreateDatabase(const fs::path& path, int tasks, const std::string& password = "") {
  TScriptedPrompt prompt;
  auto file = TDatabaseFileStream::Open(path, TMode::CreateNew);
  TTMFacade k;
  k.SetStream(file.get());
  if (!password.empty()) {
    k.SetPasswordProtected(true);
    k.SetPassword(password);
  }
  for (int i = 0; i < tasks; ++i) {
    TTMTask* t = k.TaskManager().AddTask();
    t->SetName("task " + std::to_string(i));
    t->SetNote({"a note long enough to make the file a few hundred kilobytes", "second line"});
  }
  k.Save();
}
}  // namespace

TEST(DatabaseFile, APasswordMakesTheFileOwnerOnlyUnlessTheUserWidensIt) {
  TTempDir dir;
  const mode_t old = umask(022);
  const fs::path db = dir.File("db.plnx");
  auto mode = [&] {
    struct stat st {};
    EXPECT_EQ(stat(db.c_str(), &st), 0);
    return st.st_mode & 07777;
  };
  CreateDatabase(db, 1);
  EXPECT_EQ(mode(), 0644u);
  TScriptedPrompt prompt;
  {
    auto file = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    TTMFacade k;
    k.SetStream(file.get());
    ASSERT_TRUE(k.Load(false));
    k.SetPasswordProtected(true);
    k.SetPassword("s3cret");
    k.Save();
    EXPECT_EQ(mode(), 0600u);
    chmod(db.c_str(), 0640);  // the user shares it on purpose
    k.Save();
    EXPECT_EQ(mode(), 0640u);
  }
  {
    auto file = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    TTMFacade k;
    k.SetPasswordCheck([&](bool& rejected) { rejected = !k.CheckPassword("s3cret"); });
    k.SetStream(file.get());
    ASSERT_TRUE(k.Load(false));
    k.Save();
    EXPECT_EQ(mode(), 0640u);
  }
  // A new file saved with a password.
  const fs::path fresh = dir.File("fresh.plnx");
  {
    auto file = TDatabaseFileStream::Open(fresh, TMode::CreateNew);
    TTMFacade k;
    k.SetStream(file.get());
    k.SetPasswordProtected(true);
    k.SetPassword("s3cret");
    k.Save();
  }
  struct stat st {};
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  umask(old);
}

TEST(DatabaseFile, SecondKernelOnTheSameFileIsRefused) {
  TTempDir dir;
  CreateDatabase(dir.File("db.plnx"), 3);
  auto held = TDatabaseFileStream::Open(dir.File("db.plnx"), TMode::ReadWrite);
  EXPECT_THROW(TDatabaseFileStream::Open(dir.File("db.plnx"), TMode::ReadWrite), EDatabaseLocked);
  held.reset();
  EXPECT_EQ(LoadTaskCount(dir.File("db.plnx")), 3);
}

TEST(DatabaseFile, FailedSaveKeepsTheOldFileAndReachesTheCaller) {
  TTempDir dir;
  const fs::path db = dir.File("db.plnx");
  CreateDatabase(db, 10);
  const std::string before = ReadFileBytes(db);
  const pid_t pid = fork();
  if (pid == 0) {
    struct rlimit limit {
      static_cast<rlim_t>(before.size() + 100), static_cast<rlim_t>(before.size() + 100)
    };
    setrlimit(RLIMIT_FSIZE, &limit);
    TScriptedPrompt prompt;
    auto file = TDatabaseFileStream::Open(db, TMode::ReadWrite);
    TTMFacade k;
    k.SetStream(file.get());
    if (!k.Load(false)) _exit(2);
    for (int i = 0; i < 100; ++i) k.TaskManager().AddTask()->SetName("grown");
    try {
      k.Save();
    } catch (const EWriteError&) {
      _exit(k.IsBusy() ? 3 : 0);  // busy is cleared on the way out
    }
    _exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileBytes(db), before);
  EXPECT_EQ(LoadTaskCount(db), 10);
}

// A child process loads the database and saves it in a loop, growing it each
// time, and reports every finished save; it is killed with SIGKILL at random
// moments, mostly in the middle of a save. After every kill the file loads and
// holds one of the saved states. An encrypted database is written the same way.
void KillWhileSaving(const std::string& password) {
  TTempDir dir;
  const fs::path db = dir.File("kill.plnx");
  CreateDatabase(db, 300, password);
  std::mt19937 rng(4711);
  int kills = 0;
  std::set<int> seen;
  double saveSeconds = 0.05;  // measured while running
  for (int round = 0; round < 110; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(report[0]);
      TScriptedPrompt prompt;
      auto file = TDatabaseFileStream::Open(db, TMode::ReadWrite);
      TTMFacade k;
      AnswerPassword(k, password);
      k.SetStream(file.get());
      if (!k.Load(false) || k.GetAccessDenied()) _exit(2);
      char c = 1;
      (void)!write(report[1], &c, 1);
      for (;;) {
        for (int i = 0; i < 10; ++i) k.TaskManager().AddTask()->SetName("added");
        if (k.TaskManager().GetCount() > 1000)
          while (k.TaskManager().GetCount() > 300) k.TaskManager().Delete(k.TaskManager().GetCount() - 1, false);
        k.Save();
        (void)!write(report[1], &c, 1);
      }
    }
    close(report[1]);
    char c;
    ASSERT_EQ(read(report[0], &c, 1), 1) << "child did not load, round " << round;
    // Let a few saves finish, then kill somewhere within the next one.
    const int saves = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int i = 0; i < saves; ++i) {
      const auto start = std::chrono::steady_clock::now();
      ASSERT_EQ(read(report[0], &c, 1), 1);
      saveSeconds = 0.8 * saveSeconds + 0.2 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    usleep(static_cast<useconds_t>(std::uniform_real_distribution<double>(0, 1.2 * saveSeconds)(rng) * 1e6));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(report[0]);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    const int count = LoadTaskCount(db, password);
    ASSERT_GE(count, 300) << "round " << round;
    ASSERT_EQ(count % 10, 0) << "round " << round;
    seen.insert(count);
  }
  std::cout << kills << " kills, " << seen.size() << " different saved states found\n";
  EXPECT_GE(kills, 100);
  EXPECT_GT(seen.size(), 10u) << "the kills should land after different numbers of saves";
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"kill.plnx"});  // no lock or temporary left once closed
  if (!password.empty()) {
    EXPECT_EQ(ReadFileBytes(db).find("added"), std::string::npos);
  }
}

TEST(DatabaseFile, KilledWhileSavingAlwaysLeavesALoadableFile) { KillWhileSaving(""); }
TEST(DatabaseFile, KilledWhileSavingAnEncryptedFileAlwaysLeavesALoadableFile) { KillWhileSaving("kill pw"); }
