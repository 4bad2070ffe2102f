/*
 * Turns a password into an encryption key with libsodium and checks later passwords against it.
 * New keys get a random salt and then take the same derivation path as keys rebuilt from a stored
 * salt and cost. That path checks the cost limits first, then allocates guarded memory, then runs
 * the hash. Checking a password repeats the whole derivation, so it costs as much as making the
 * key.
 */
#include "DatabaseKey.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "Errors.h"
#include "Translate.h"


namespace Secret {
void InitSodium() {
  // sodium_init returns 1 when the library is already initialised, so repeated calls pass.
  if (sodium_init() < 0) throw EPlenvarError(PlTr("TDatabaseKey", "The cryptographic library cannot be initialised."));
}

void Wipe(void* data, size_t size) {
  if (data && size) sodium_memzero(data, size);
}

void Wipe(std::string& text) {
  // Wiping comes before clear(), which sets the size to 0 and would leave nothing to overwrite.
  Wipe(text.data(), text.size());
  text.clear();
}
}  // namespace Secret

TKeyDerivationCost TKeyDerivationCost::Fastest() {
  // libsodium gives the memory limit in bytes: 8192 / 1024 = 8 KiB.
  return {static_cast<uint32_t>(crypto_pwhash_OPSLIMIT_MIN), static_cast<uint32_t>(crypto_pwhash_MEMLIMIT_MIN / 1024)};
}

TKeyDerivationCost TKeyDerivationCost::Default() {
  const char* fast = std::getenv("PLENVAR_FAST_KDF");
  if (fast && std::strcmp(fast, "1") == 0) return Fastest();
  return Strong();
}

TKeyDerivationCost TKeyDerivationCost::Most() {
  // Twice what this program derives new keys with, in passes and in memory:
  // room for a stronger default later, and at most four times the default's
  // work (about two seconds) for a file whose header was forged.
  const TKeyDerivationCost strong = Strong();
  return {2 * strong.Passes, 2 * strong.MemoryKiB};
}

bool TKeyDerivationCost::IsAcceptable() const {
  const TKeyDerivationCost least = Fastest();
  const TKeyDerivationCost most = Most();
  // Each bound is inclusive and checked separately: 21 passes are refused however little memory
  // goes with them.
  return Passes >= least.Passes && Passes <= most.Passes && MemoryKiB >= least.MemoryKiB && MemoryKiB <= most.MemoryKiB;
}

TDatabaseKey::TDatabaseKey(const TSalt& salt, const TKeyDerivationCost& cost) : FSalt(salt), FCost(cost) {
  // Derive can be the first call into libsodium, and sodium_malloc needs it initialised.
  Secret::InitSodium();
  FKey = static_cast<uint8_t*>(sodium_malloc(KeyBytes));
  if (!FKey) throw std::bad_alloc();
}

TDatabaseKey::~TDatabaseKey() { sodium_free(FKey); }  // wipes before it frees

std::unique_ptr<TDatabaseKey> TDatabaseKey::Create(const std::string& password) {
  Secret::InitSodium();
  TSalt salt;
  randombytes_buf(salt.data(), salt.size());
  auto key = Derive(password, salt, TKeyDerivationCost::Default());
  // Default's costs are always within the limits, so null here means that crypto_pwhash failed.
  if (!key) throw EPlenvarError(PlTr("TDatabaseKey", "The key of the password cannot be derived (out of memory)."));
  return key;
}

std::unique_ptr<TDatabaseKey> TDatabaseKey::Derive(const std::string& password, const TSalt& salt,
                                                   const TKeyDerivationCost& cost) {
  if (!cost.IsAcceptable()) return nullptr;
  std::unique_ptr<TDatabaseKey> key(new TDatabaseKey(salt, cost));
  if (crypto_pwhash(key->FKey, KeyBytes, password.data(), password.size(), salt.data(), cost.Passes,
                    static_cast<size_t>(cost.MemoryKiB) * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return nullptr;
  return key;
}

bool TDatabaseKey::Matches(const std::string& password) const {
  const auto other = Derive(password, FSalt, FCost);
  // A failed derivation also gives false, so false does not prove the password wrong.
  return other && sodium_memcmp(other->FKey, FKey, KeyBytes) == 0;
}
