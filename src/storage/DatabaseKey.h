#pragma once
// The key of an encrypted database: 32 bytes derived from the password with
// Argon2id (libsodium's crypto_pwhash), together with the salt and the cost
// parameters it was derived with, which travel in the file's clear header.
//
// The key bytes live in libsodium's guarded, locked memory (sodium_malloc) and
// are wiped when the key is destroyed. Nothing here keeps the password.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Cost of the key derivation. Memory is counted in KiB, as stored in the file.
struct TKeyDerivationCost {
  uint32_t Passes = 0;
  uint32_t MemoryKiB = 0;

  bool operator==(const TKeyDerivationCost&) const = default;

  // What new keys are derived with: 10 passes over 64 MiB (about half a
  // second on a current desktop). The test suite sets PLENVAR_FAST_KDF=1 to
  // get libsodium's minimum cost (1 pass, 8 KiB) instead; never set it for
  // real databases.
  static TKeyDerivationCost Default();
  static TKeyDerivationCost Strong() { return {10, 64 * 1024}; }
  static TKeyDerivationCost Fastest();
  // The highest cost a reader accepts from a file header: twice Strong in
  // passes and in memory (20 passes over 128 MiB).
  static TKeyDerivationCost Most();
  // Limits a reader accepts from a file header, Fastest to Most; anything
  // outside is refused before any key is derived (a forged header could
  // otherwise ask for any amount of memory or time).
  bool IsAcceptable() const;
};

class TDatabaseKey {
 public:
  static constexpr size_t KeyBytes = 32;
  static constexpr size_t SaltBytes = 16;
  using TSalt = std::array<uint8_t, SaltBytes>;

  // A key of the password with a fresh random salt and the default cost.
  static std::unique_ptr<TDatabaseKey> Create(const std::string& password);
  // The key of the password with a given salt and cost; none when libsodium
  // cannot derive it (cost out of range, memory exhausted).
  static std::unique_ptr<TDatabaseKey> Derive(const std::string& password, const TSalt& salt,
                                              const TKeyDerivationCost& cost);

  ~TDatabaseKey();
  TDatabaseKey(const TDatabaseKey&) = delete;
  TDatabaseKey& operator=(const TDatabaseKey&) = delete;

  const uint8_t* Bytes() const { return FKey; }
  const TSalt& Salt() const { return FSalt; }
  const TKeyDerivationCost& Cost() const { return FCost; }
  // Derives the password's key with this key's salt and cost and compares the
  // two in constant time.
  bool Matches(const std::string& password) const;

 private:
  TDatabaseKey(const TSalt& salt, const TKeyDerivationCost& cost);

  uint8_t* FKey = nullptr;  // sodium_malloc'ed, KeyBytes long
  TSalt FSalt {};
  TKeyDerivationCost FCost;
};

namespace Secret {
// Makes sure libsodium is initialised; raises when it cannot be.
void InitSodium();
// Overwrites the bytes in a way the compiler cannot drop (sodium_memzero).
void Wipe(void* data, size_t size);
void Wipe(std::string& text);
}  // namespace Secret
