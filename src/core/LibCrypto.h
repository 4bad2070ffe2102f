#pragma once
// libcrypto, opened on first use rather than linked: a program that never
// hashes nor draws random bytes (plenvar-cli reading a database) starts
// without loading and relocating it. The function types come from the headers
// the core is compiled against, so a changed signature fails to compile.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace LibCrypto {
struct TFunctions {
  decltype(&::RAND_bytes) RandBytes;
  decltype(&::PKCS5_PBKDF2_HMAC) Pbkdf2HmacDerive;
  decltype(&::EVP_sha256) Sha256;
  decltype(&::EVP_EncodeBlock) EncodeBlock;
  decltype(&::EVP_DecodeBlock) DecodeBlock;
  decltype(&::CRYPTO_memcmp) ConstantTimeCompare;
};

// Loads the library on the first call (once, whichever thread comes first).
// Raises EPlenvarError naming the library when it or one of the functions
// cannot be found; a later call tries again.
const TFunctions& Get();
}  // namespace LibCrypto
