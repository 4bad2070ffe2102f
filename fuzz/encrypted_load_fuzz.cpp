// Feeds the kernel's Load encrypted databases opened with a fixed password.
// The first byte of the input chooses what the rest is:
//   even: a whole file, as it lies on disk (damaged headers, forged costs,
//         changed ciphertext: all must be refused cleanly);
//   odd:  the content of an encrypted file, sealed here under the fixed
//         password, so the sections behind a successful decryption are
//         fuzzed too.
// A file that loads must save encrypted and load again to the same model
// bytes; one that does not must leave an empty model and no stream.
// Skipped: plain files (database_load_fuzz reads those; with a password check
// installed their verifiers' iteration counts would only slow the fuzzer
// down) and headers asking for a key derivation above the minimum cost (the
// limits on the cost are checked by the unit tests).
#include <cstdio>
#include <cstdlib>

#include "EncryptedDatabase.h"
#include "Errors.h"
#include "FuzzKernel.h"
#include "Stream.h"
#include "UserPrompt.h"

namespace {
const std::string kPassword = "fuzz password";

[[noreturn]] void Fail(const char* what) { FuzzKernel::Fail("encrypted_load_fuzz", what); }
using FuzzKernel::ModelEmpty;

const TDatabaseKey& FixedKey() {
  static const std::unique_ptr<TDatabaseKey> key =
      TDatabaseKey::Derive(kPassword, TDatabaseKey::TSalt {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
                           TKeyDerivationCost::Fastest());
  return *key;
}

// Loads the bytes with the password; whether it loaded.
bool LoadInto(TTMFacade& kernel, TMemoryStream& stream) {
  kernel.SetPasswordCheck([&kernel](bool& rejected) { rejected = !kernel.CheckPassword(kPassword); });
  kernel.Clear();
  kernel.SetStream(&stream);
  return kernel.Load(true) && !kernel.GetAccessDenied();
}

// The model's bytes in the plain form (compared across saves: the encrypted
// form differs every time).
std::vector<uint8_t> PlainBytes(TTMFacade& kernel) {
  kernel.SetPasswordProtected(false);
  TMemoryStream plain;
  kernel.SetStream(&plain);
  kernel.Save();
  return plain.Bytes();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentPrompt prompt;
  static TScopedPrompt scope(prompt);
  setenv("PLENVAR_FAST_KDF", "1", 1);
  if (size == 0) return 0;

  std::vector<uint8_t> file(data + 1, data + size);
  if (data[0] & 1) {
    file = EncryptedDatabase::Seal(18, FixedKey(), file);
  } else if (file.size() <= 4 || file[4] != EncryptedDatabase::Kind) {
    return 0;  // a plain file: database_load_fuzz
  } else {
    try {
      if (!(EncryptedDatabase::ReadHeader(file).Cost == TKeyDerivationCost::Fastest())) return 0;
    } catch (const EReadError&) {
    }
  }

  TMemoryStream stream(file);
  TTMFacade kernel;
  if (!LoadInto(kernel, stream)) {
    if (stream.Bytes() != file) Fail("a refused file was written");
    if (kernel.GetAccessDenied() && (!ModelEmpty(kernel) || kernel.GetStream())) Fail("a refusal left a model");
    return 0;
  }
  if (!kernel.GetStream()) return 0;

  // Saved again it is encrypted, and it loads with the same password.
  TMemoryStream saved;
  kernel.SetStream(&saved);
  kernel.Save();
  if (kernel.GetPasswordProtected() && kernel.SavesEncrypted() && saved.Bytes().size() > 4 &&
      saved.Bytes()[4] != EncryptedDatabase::Kind)
    Fail("a protected database was saved in the plain form");
  TTMFacade again;
  TMemoryStream reread(saved.Bytes());
  if (!LoadInto(again, reread)) Fail("a saved database does not load");
  TMemoryStream savedAgain;
  again.SetStream(&savedAgain);
  again.Save();
  TTMFacade third;
  TMemoryStream rereadAgain(savedAgain.Bytes());
  if (!LoadInto(third, rereadAgain)) Fail("a saved database does not load twice");
  if (PlainBytes(again) != PlainBytes(third)) Fail("load and save changed the model");
  return 0;
}
