#pragma once
// Passwords in the desktop's Secret Service keyring (GNOME Keyring, KWallet)
// through libsecret. Every call has a time limit: a locked keyring may wait
// forever on an unlock prompt nobody sees. After a call ran out of time the
// store stops asking for the rest of the run and answers Unavailable at once.
#include <chrono>

#include "CredentialStore.h"

class TSecretServiceCredentialStore : public ICredentialStore {
 public:
  explicit TSecretServiceCredentialStore(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  TCredentialStatus Lookup(const std::string& section, const std::string& key, std::string& secret) override;
  bool Store(const std::string& section, const std::string& key, const std::string& secret) override;
  std::string Describe() const override;

  // True once a call ran out of time.
  bool GaveUp() const { return FGaveUp; }

 private:
  std::chrono::milliseconds FTimeout;
  bool FGaveUp = false;
};
