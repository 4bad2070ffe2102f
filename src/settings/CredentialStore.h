#pragma once
// Where the program keeps the passwords of its servers (SMTP, FTP, FTP proxy),
// away from the settings file. A secret is keyed by the settings section it
// belongs to and the key "Password".
#include <chrono>
#include <memory>
#include <string>

enum class TCredentialStatus {
  Found,
  NotFound,
  Unavailable,  // the store did not answer (no keyring, timeout, unreadable file)
};

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  // Looks a secret up; `secret` is set only when the answer is Found.
  virtual TCredentialStatus Lookup(const std::string& section, const std::string& key, std::string& secret) = 0;
  // Stores a secret; an empty secret removes the entry. False when the store
  // could not keep it.
  virtual bool Store(const std::string& section, const std::string& key, const std::string& secret) = 0;
  // A short description for messages ("Secret Service keyring", a file name).
  virtual std::string Describe() const = 0;
};

// Two stores in one: secrets go to the primary store (the keyring) and to the
// fallback (a private file) only when the primary does not answer. An entry of
// the fallback is therefore newer than the primary's: lookups ask the fallback
// first and move what they find there to the primary when it answers again. A
// secret cleared while the primary does not answer is remembered in the
// fallback as cleared, so the primary's older copy does not come back.
class TFileCredentialStore;

class TFallbackCredentialStore : public ICredentialStore {
 public:
  TFallbackCredentialStore(std::unique_ptr<ICredentialStore> primary, std::unique_ptr<TFileCredentialStore> fallback);

  TCredentialStatus Lookup(const std::string& section, const std::string& key, std::string& secret) override;
  bool Store(const std::string& section, const std::string& key, const std::string& secret) override;
  std::string Describe() const override;

  ICredentialStore& Primary() { return *FPrimary; }
  TFileCredentialStore& Fallback() { return *FFallback; }
  ~TFallbackCredentialStore() override;

 private:
  std::unique_ptr<ICredentialStore> FPrimary;
  std::unique_ptr<TFileCredentialStore> FFallback;
};

class TAppPaths;

// The store the GUI and plenvar-cli use: the desktop's Secret Service keyring
// with the private file of `paths` as fallback. The environment variable
// PLENVAR_NO_KEYRING=1 leaves the keyring out (scripted runs without a
// desktop session).
std::unique_ptr<ICredentialStore> MakeDefaultCredentialStore(const TAppPaths& paths,
                                                             std::chrono::milliseconds keyringTimeout =
                                                                 std::chrono::seconds(5));
