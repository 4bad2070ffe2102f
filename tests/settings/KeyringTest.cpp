// The Secret Service store against real D-Bus sessions. Each case runs in a
// process of its own: the session bus connection is made once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AppPaths.h"
#include "CredentialStore.h"
#include "FileCredentialStore.h"
#include "SecretServiceCredentialStore.h"
#include "TTMApplicationPropManager.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// Runs `body` in a forked child and returns its exit status (-1 when it died).
// The child reports problems on stderr and by a non-zero status.
template <typename F>
int InChild(F body) {
  // Fork copies unwritten stdio buffers. Without this flush, a body that calls fflush itself would
  // print the parent's pending text a second time.
  fflush(nullptr);
  pid_t pid = fork();
  // _exit skips exit handlers and the destructors of the parent's objects, so the child does not
  // run the parent's cleanup. It does not flush stdio either. The body's result becomes the exit
  // status, where 0 means success.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Returns 0 for success and 1 for failure, so a body can gather results with |= and still run its
// remaining checks after one has failed.
int Check(bool ok, const char* what) {
  if (!ok) fprintf(stderr, "failed: %s\n", what);
  return ok ? 0 : 1;
}

TEST(KeyringTest, WithoutASessionBusTheStoreAnswersUnavailable) {
  TTempDir dir;
  const std::string address = "unix:path=" + (dir.Path() / "no-bus").string();
  const int status = InChild([&] {
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    unsetenv("DISPLAY");
    // A missing bus is known at once: the answer comes without running into
    // the time limit, which would have marked the store as given up.
    TSecretServiceCredentialStore store(std::chrono::seconds(30));
    std::string secret;
    int bad = Check(store.Lookup("Options_SMTP", "Password", secret) == TCredentialStatus::Unavailable, "lookup");
    bad |= Check(!store.Store("Options_SMTP", "Password", "x"), "store");
    bad |= Check(!store.GaveUp(), "no time-out");
    return bad;
  });
  EXPECT_EQ(status, 0);
}

TEST(KeyringTest, AKeyringThatNeverAnswersRunsIntoTheTimeLimit) {
  TTempDir dir;
  // A socket that takes connections and never says a word.
  const fs::path socketPath = dir.Path() / "silent-bus";
  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.string().size(), sizeof addr.sun_path);
  strcpy(addr.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 16), 0);
  const std::string address = "unix:path=" + socketPath.string();
  const fs::path fallbackFile = dir.Path() / "creds";

  const int status = InChild([&] {
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    auto keyring = std::make_unique<TSecretServiceCredentialStore>(std::chrono::milliseconds(400));
    TSecretServiceCredentialStore* k = keyring.get();
    TFallbackCredentialStore store(std::move(keyring), std::make_unique<TFileCredentialStore>(fallbackFile));
    std::string secret;
    const auto start = Clock::now();
    int bad = Check(store.Lookup("Options_FTP", "Password", secret) == TCredentialStatus::NotFound, "lookup");
    // Only a floor: a loaded machine may take longer, never less.
    bad |= Check(Seconds(start) >= 0.35, "the first call waits for the time limit");
    bad |= Check(k->GaveUp(), "gave up");
    // Once given up the keyring answers at once without asking the bus again.
    bad |= Check(k->Lookup("Options_FTP", "Password", secret) == TCredentialStatus::Unavailable, "no second wait");
    bad |= Check(store.Store("Options_FTP", "Password", "kept"), "store to the file");
    bad |= Check(store.Lookup("Options_FTP", "Password", secret) == TCredentialStatus::Found && secret == "kept",
                 "read back from the file");
    fflush(nullptr);
    return bad;
  });
  close(listener);
  EXPECT_EQ(status, 0);
}

// Runs this test again inside a private D-Bus session with an unlocked GNOME
// Keyring, a private HOME and XDG_RUNTIME_DIR.
TEST(KeyringTest, PasswordsTravelThroughARealKeyring) {
  // The same test plays both parts. Without this variable it prepares the session and starts
  // itself again; with it, it runs the real checks and returns before the launching code.
  const char* childDir = std::getenv("PLENVAR_KEYRING_CHILD");
  if (childDir) {
    const fs::path base = childDir;
    {
      TSecretServiceCredentialStore probe(std::chrono::seconds(10));
      std::string secret;
      // A skipped test exits with 0, which the launching process could not tell from success. The
      // marker file tells it to skip as well.
      if (probe.Lookup("probe", "Password", secret) == TCredentialStatus::Unavailable) {
        std::ofstream(base / "unavailable") << "the keyring did not answer\n";
        GTEST_SKIP();
      }
    }
    const TAppPaths paths = TAppPaths::Detect();
    ASSERT_EQ(paths.Mode(), TAppPaths::TMode::Home);
    ASSERT_TRUE(paths.CreateFolders());
    {
      // Each manager lives in its own block with a new store, so the later one has to get the
      // passwords from the keyring and not from the memory of the first.
      TTMApplicationPropManager props(MakeDefaultCredentialStore(paths, std::chrono::seconds(10)));
      props.SetSettingsFileName(paths.SettingsFileName().string());
      props.Load();
      EXPECT_EQ(props.GetSMTPPassword(), "");
      props.SetSMTPPassword("smtp secret");
      props.SetFTPProxyPassword("proxy secret");
      props.Save();
    }
    EXPECT_FALSE(fs::exists(paths.CredentialFileName())) << "the keyring answered: no password file";
    {
      TSecretServiceCredentialStore keyring(std::chrono::seconds(10));
      std::string secret;
      // Looks past the manager to confirm the section and key under which the password was saved.
      ASSERT_EQ(keyring.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::Found);
      EXPECT_EQ(secret, "smtp secret");
    }
    {
      TTMApplicationPropManager props(MakeDefaultCredentialStore(paths, std::chrono::seconds(10)));
      props.SetSettingsFileName(paths.SettingsFileName().string());
      props.Load();
      EXPECT_EQ(props.GetSMTPPassword(), "smtp secret");
      EXPECT_EQ(props.GetFTPProxyPassword(), "proxy secret");
      EXPECT_EQ(props.GetFTPPassword(), "");
      // Saving an empty password must remove the keyring's entry, which the lookup below checks.
      props.SetSMTPPassword("");
      props.Save();
    }
    TSecretServiceCredentialStore keyring(std::chrono::seconds(10));
    std::string secret;
    EXPECT_EQ(keyring.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::NotFound);
    return;
  }

  for (const char* tool : {"/usr/bin/dbus-run-session", "/usr/bin/gnome-keyring-daemon", "/usr/bin/timeout"})
    if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is not installed";

  TTempDir dir;
  const fs::path run = dir.Path() / "run";
  fs::create_directories(run);
  // The XDG rules require the runtime folder to be accessible to its owner alone.
  chmod(run.c_str(), 0700);
  fs::create_directories(dir.Path() / "home");
  const fs::path self = TAppPaths::ExecutablePath();
  const fs::path log = dir.Path() / "child.log";
  const std::string d = dir.Path().string();
  // The temporary folder's name holds no quote; the executable's path is quoted.
  const std::string command =
      "cd '" + d + "' && env -i PATH=/usr/bin:/bin HOME='" + d + "/home' XDG_RUNTIME_DIR='" + run.string() +
      "' XDG_CONFIG_HOME='" + d + "/home/.config' XDG_DATA_HOME='" + d + "/home/.local/share' PLENVAR_HOME='" +
      d + "/plenvar' PLENVAR_KEYRING_CHILD='" + d +
      "' timeout 120 dbus-run-session -- sh -c '"
      "printf %s test-password | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null "
      "|| exit 77; exec \"$0\" --gtest_filter=KeyringTest.PasswordsTravelThroughARealKeyring' '" +
      self.string() + "' >'" + log.string() + "' 2>&1";
  // env -i clears the environment, so the child sees just the variables listed. The executable's
  // path follows the sh -c script and so becomes $0 inside it. Status 77 means the daemon did not
  // start, and timeout ends a run that hangs after 120 seconds.
  const int raw = std::system(command.c_str());
  const int code = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (code == 77 || fs::exists(dir.Path() / "unavailable"))
    GTEST_SKIP() << "no keyring could be started here:\n" << output;
  EXPECT_EQ(code, 0) << output;
  // Exit code 0 is not enough: a filter that matched no test would also end with 0, but would
  // report 0 tests passed.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}
}  // namespace
