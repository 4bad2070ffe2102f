#pragma once
// Passwords in a private per-user file (mode 0600), the fallback when no
// keyring answers. The file holds one line per secret: section, key and the
// secret in hexadecimal, separated by tabs. It is rewritten in one step.
#include <filesystem>

#include "CredentialStore.h"

class TFileCredentialStore : public ICredentialStore {
 public:
  explicit TFileCredentialStore(std::filesystem::path fileName);

  TCredentialStatus Lookup(const std::string& section, const std::string& key, std::string& secret) override;
  bool Store(const std::string& section, const std::string& key, const std::string& secret) override;
  std::string Describe() const override;

  // Keeps an entry that says "no password" (Lookup answers Found with an empty
  // secret), unlike Store with an empty secret, which removes the entry.
  bool MarkCleared(const std::string& section, const std::string& key);

  const std::filesystem::path& FileName() const { return FFileName; }

 private:
  bool Put(const std::string& section, const std::string& key, const std::string* secret);
  std::filesystem::path FFileName;
};
