/*
 * Opens libcrypto at run time and keeps the addresses of the functions the program uses in one
 * shared table. The first Get runs Load, which opens the library and has Resolve fill each field;
 * later calls return the same table.
 */
#include "LibCrypto.h"

#include <dlfcn.h>
#include <openssl/opensslv.h>

#include <mutex>
#include <string>

#include "Errors.h"
#include "Translate.h"

#ifndef OPENSSL_VERSION_MAJOR
#error "libcrypto 3 or later is required"
#endif

// Two steps are needed: the outer macro expands its argument before the inner one quotes it. Major
// version 3 thus gives "libcrypto.so.3", not the macro's name.
#define PLENVAR_TEXT_OF(x) #x
#define PLENVAR_TEXT(x) PLENVAR_TEXT_OF(x)

namespace LibCrypto {
namespace {
constexpr const char* kLibrary = "libcrypto.so." PLENVAR_TEXT(OPENSSL_VERSION_MAJOR);

template <typename TFunction>
void Resolve(void* library, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(dlsym(library, name));
  if (!function) throw EPlenvarError(PlTrArgs(PlTr("LibCrypto", "The library %1 has no function %2."), {kLibrary, name}));
}

TFunctions Load() {
  // Kept open for the life of the process: libcrypto frees its state at exit itself.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    throw EPlenvarError(reason ? PlTrArgs(PlTr("LibCrypto", "Cannot load the library %1: %2"), {kLibrary, reason})
                               : PlTrArgs(PlTr("LibCrypto", "Cannot load the library %1"), {kLibrary}));
  }
  TFunctions f{};
  Resolve(library, "RAND_bytes", f.RandBytes);
  Resolve(library, "PKCS5_PBKDF2_HMAC", f.Pbkdf2HmacDerive);
  Resolve(library, "EVP_sha256", f.Sha256);
  Resolve(library, "EVP_EncodeBlock", f.EncodeBlock);
  Resolve(library, "EVP_DecodeBlock", f.DecodeBlock);
  Resolve(library, "CRYPTO_memcmp", f.ConstantTimeCompare);
  return f;
}

std::once_flag gOnce;
TFunctions gFunctions{};
}  // namespace

const TFunctions& Get() {
  // An exception from Load leaves the flag unset, and gFunctions is assigned only after every
  // function was found, so no caller sees a half-filled table.
  std::call_once(gOnce, [] { gFunctions = Load(); });
  return gFunctions;
}
}  // namespace LibCrypto
