/*
 * Keeps secrets in the keyring and falls back to a per-user file when the keyring does not take
 * them. Lookups ask the file first, because a secret found there is one the keyring had not
 * accepted, and try to move it over on the way. Storing an empty secret is how a copy is dropped.
 */
#include "CredentialStore.h"

#include <cstdlib>
#include <cstring>

#include "AppPaths.h"
#include "FileCredentialStore.h"
#include "SecretServiceCredentialStore.h"
#include "Translate.h"

TFallbackCredentialStore::TFallbackCredentialStore(std::unique_ptr<ICredentialStore> primary,
                                                   std::unique_ptr<TFileCredentialStore> fallback)
    : FPrimary(std::move(primary)), FFallback(std::move(fallback)) {}

TFallbackCredentialStore::~TFallbackCredentialStore() = default;

TCredentialStatus TFallbackCredentialStore::Lookup(const std::string& section, const std::string& key,
                                                   std::string& secret) {
  // A separate variable leaves the caller's `secret` alone unless the file really has one.
  std::string kept;
  const TCredentialStatus fromFile = FFallback->Lookup(section, key, kept);
  if (fromFile == TCredentialStatus::Found) {
    secret = kept;
    // Move it to the keyring now that it may answer; the file keeps it if not.
    if (FPrimary->Store(section, key, kept)) FFallback->Store(section, key, "");
    return TCredentialStatus::Found;
  }
  const TCredentialStatus fromKeyring = FPrimary->Lookup(section, key, secret);
  // Without a keyring, a plain miss in the file is reported as a miss; for other file results the
  // keyring's own status stands.
  if (fromKeyring == TCredentialStatus::Unavailable && fromFile == TCredentialStatus::NotFound)
    return TCredentialStatus::NotFound;
  return fromKeyring;
}

bool TFallbackCredentialStore::Store(const std::string& section, const std::string& key,
                                     const std::string& secret) {
  if (FPrimary->Store(section, key, secret)) {
    // Drop an older copy from the file; if that fails the file would shadow the
    // keyring, so the new secret goes to the file too.
    if (FFallback->Store(section, key, "")) return true;
    return FFallback->Store(section, key, secret);
  }
  // The keyring did not take the change and may still hold an old secret, so clearing is recorded
  // in the file instead of just removing the entry there.
  return secret.empty() ? FFallback->MarkCleared(section, key) : FFallback->Store(section, key, secret);
}

std::string TFallbackCredentialStore::Describe() const {
  return PlTrArgs(PlTr("CredentialStore", "%1, else %2"), {FPrimary->Describe(), FFallback->Describe()});
}

std::unique_ptr<ICredentialStore> MakeDefaultCredentialStore(const TAppPaths& paths,
                                                             std::chrono::milliseconds keyringTimeout) {
  auto file = std::make_unique<TFileCredentialStore>(paths.CredentialFileName());
  const char* noKeyring = std::getenv("PLENVAR_NO_KEYRING");
  // Unset, empty and "0" leave the keyring in use; other values select the file alone.
  if (noKeyring && *noKeyring && std::strcmp(noKeyring, "0") != 0) return file;
  return std::make_unique<TFallbackCredentialStore>(
      std::make_unique<TSecretServiceCredentialStore>(keyringTimeout), std::move(file));
}
