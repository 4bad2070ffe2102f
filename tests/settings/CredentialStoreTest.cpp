/*
 * These tests fix how passwords are kept: in a private file, in a keyring, or in a fallback store
 * that joins the two. The fallback tests put an in-memory keyring with a shared on/off flag in
 * front of a real file store, then write, switch the flag and look up again to see which side
 * holds the secret. A second file store or a raw pointer to the keyring lets them inspect one side
 * directly. The last test checks which store the environment selects.
 */
#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

#include "AppPaths.h"
#include "CredentialStore.h"
#include "ScopedEnv.h"
#include "FileCredentialStore.h"
#include "TempDir.h"

namespace {
// Stands in for the keyring: answers from memory, or not at all while down.
class TSwitchableStore : public ICredentialStore {
 public:
  // The flag is borrowed, not copied, so a test switches the keyring by changing its own local
  // variable. That variable must outlive the store.
  explicit TSwitchableStore(bool* down) : FDown(down) {}
  TCredentialStatus Lookup(const std::string& s, const std::string& k, std::string& secret) override {
    if (*FDown) return TCredentialStatus::Unavailable;
    auto it = Entries.find(s + "/" + k);
    if (it == Entries.end()) return TCredentialStatus::NotFound;
    secret = it->second;
    return TCredentialStatus::Found;
  }
  bool Store(const std::string& s, const std::string& k, const std::string& secret) override {
    if (*FDown) return false;
    // An empty secret means removal, so a later lookup answers NotFound instead of Found with an
    // empty text.
    if (secret.empty()) Entries.erase(s + "/" + k);
    else Entries[s + "/" + k] = secret;
    return true;
  }
  std::string Describe() const override { return "test keyring"; }
  std::map<std::string, std::string> Entries;

 private:
  bool* FDown;
};

TEST(FileCredentialStoreTest, KeepsAnySecretInAPrivateFile) {
  TTempDir dir;
  TFileCredentialStore store(dir.File("sub/creds"));
  std::string secret;
  EXPECT_EQ(store.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::NotFound);
  // The text holds a tab and a line break, a NUL and a byte that is not valid UTF-8. Taking sizeof
  // raw - 1 drops just the terminator; building the string from the pointer alone would stop at
  // the inner NUL.
  const char raw[] = "tab\t new\nline \0 and \xff";
  const std::string odd(raw, sizeof raw - 1);
  ASSERT_TRUE(store.Store("Options_SMTP", "Password", odd));
  ASSERT_TRUE(store.Store("Options_FTP", "Password", "ftp"));
  ASSERT_EQ(store.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, odd);
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("sub/creds").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A file others may read is made private again when read.
  ::chmod(dir.File("sub/creds").c_str(), 0644);
  ASSERT_EQ(store.Lookup("Options_FTP", "Password", secret), TCredentialStatus::Found);
  ASSERT_EQ(::stat(dir.File("sub/creds").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Clearing one section must leave the other entry in the same file readable.
  ASSERT_TRUE(store.Store("Options_SMTP", "Password", ""));
  EXPECT_EQ(store.Lookup("Options_SMTP", "Password", secret), TCredentialStatus::NotFound);
  EXPECT_EQ(store.Lookup("Options_FTP", "Password", secret), TCredentialStatus::Found);
  EXPECT_FALSE(store.Store("bad section", "Password", "x"));
}

TEST(FileCredentialStoreTest, DamagedLinesAreSkipped) {
  TTempDir dir;
  // A good line is section, tab, key, tab, then the secret in hexadecimal: 6869 is the bytes 0x68
  // 0x69, "hi". The value zz has no hexadecimal digits, so A is not found, and the broken lines
  // before and after B must not hide it.
  dir.Write("creds", "junk\nA\tPassword\tzz\nB\tPassword\t6869\nno tabs at all\n\xff\xfe\n");
  TFileCredentialStore store(dir.File("creds"));
  std::string secret;
  EXPECT_EQ(store.Lookup("A", "Password", secret), TCredentialStatus::NotFound);
  ASSERT_EQ(store.Lookup("B", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, "hi");
}

TEST(FallbackCredentialStoreTest, TheFileStandsInWhileTheKeyringIsDown) {
  TTempDir dir;
  bool down = false;
  auto keyring = std::make_unique<TSwitchableStore>(&down);
  // Ownership moves into the fallback store below, so this pointer is valid just as long as that
  // store lives.
  TSwitchableStore* k = keyring.get();
  TFallbackCredentialStore store(std::move(keyring), std::make_unique<TFileCredentialStore>(dir.File("creds")));
  // Reads the same file without the fallback logic, to show what is really on disk.
  TFileCredentialStore file(dir.File("creds"));
  std::string secret;

  ASSERT_TRUE(store.Store("S", "Password", "one"));
  EXPECT_EQ(k->Entries["S/Password"], "one");
  EXPECT_EQ(file.Lookup("S", "Password", secret), TCredentialStatus::NotFound);

  down = true;
  ASSERT_TRUE(store.Store("S", "Password", "two"));  // the keyring still holds "one"
  ASSERT_EQ(store.Lookup("S", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, "two");

  down = false;  // back: the newer secret moves over and leaves the file
  ASSERT_EQ(store.Lookup("S", "Password", secret), TCredentialStatus::Found);
  EXPECT_EQ(secret, "two");
  EXPECT_EQ(k->Entries["S/Password"], "two");
  EXPECT_EQ(file.Lookup("S", "Password", secret), TCredentialStatus::NotFound);
}

TEST(FallbackCredentialStoreTest, AClearedPasswordStaysClearedWhenTheKeyringReturns) {
  TTempDir dir;
  bool down = false;
  auto keyring = std::make_unique<TSwitchableStore>(&down);
  TSwitchableStore* k = keyring.get();
  TFallbackCredentialStore store(std::move(keyring), std::make_unique<TFileCredentialStore>(dir.File("creds")));
  ASSERT_TRUE(store.Store("S", "Password", "old"));
  down = true;
  // The keyring cannot be told now and still holds "old", so the removal itself has to be
  // remembered until it returns.
  ASSERT_TRUE(store.Store("S", "Password", ""));
  down = false;
  // Starts non-empty so that an empty result proves the lookup wrote to it.
  std::string secret = "untouched";
  const TCredentialStatus status = store.Lookup("S", "Password", secret);
  // The first lookup after the return reports the pending removal as Found with an empty secret
  // and erases the keyring's entry. With both sides empty, the next one is a plain NotFound.
  EXPECT_TRUE(status == TCredentialStatus::Found && secret.empty()) << secret;
  EXPECT_EQ(k->Entries.count("S/Password"), 0u);
  EXPECT_EQ(store.Lookup("S", "Password", secret), TCredentialStatus::NotFound);
}

TEST(FallbackCredentialStoreTest, NothingAnywhereIsNotFound) {
  TTempDir dir;
  bool down = true;
  TFallbackCredentialStore store(std::make_unique<TSwitchableStore>(&down),
                                 std::make_unique<TFileCredentialStore>(dir.File("creds")));
  std::string secret;
  EXPECT_EQ(store.Lookup("S", "Password", secret), TCredentialStatus::NotFound);
}
TEST(DefaultCredentialStoreTest, PlenvarNoKeyringLeavesTheKeyringOut) {
  TTempDir dir;
  TScopedEnv env;
  // Must be set before Detect, because the expected file lies below this folder.
  env.Set("PLENVAR_HOME", dir.Path().string());
  const TAppPaths paths = TAppPaths::Detect();
  env.Set("PLENVAR_NO_KEYRING", "1");
  auto fileOnly = MakeDefaultCredentialStore(paths);
  auto* file = dynamic_cast<TFileCredentialStore*>(fileOnly.get());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->FileName(), dir.Path() / "Dsk" / "plenvar.credentials");
  // The value "0" counts as not set, so the keyring takes part again.
  env.Set("PLENVAR_NO_KEYRING", "0");
  EXPECT_NE(dynamic_cast<TFallbackCredentialStore*>(MakeDefaultCredentialStore(paths).get()), nullptr);
}
}  // namespace
