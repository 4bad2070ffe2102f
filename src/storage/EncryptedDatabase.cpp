/*
 * Turns database content held in memory into a sealed file and back, with the clear header serving
 * both as parameters and as authenticated data. Opening takes two steps: ReadHeader yields the
 * salt, cost and nonce, and Open then needs a key derived with that same salt and cost. Seal works
 * in one call and copies cost and salt from the key, so the header it writes describes the key in
 * use. ReadHeader reports a bad header by exception, Open reports failure by its result.
 */
#include "EncryptedDatabase.h"

#include <sodium.h>

#include <string>

#include "Archive.h"
#include "Errors.h"
#include "Translate.h"

namespace EncryptedDatabase {
namespace {
constexpr int32_t kPasswordLengthMarker = -1;
constexpr uint8_t kFormat = 1;
constexpr uint8_t kArgon2id = 2;
constexpr uint8_t kXChaCha20Poly1305 = 1;
// The offsets in the file rest on these sizes, so a libsodium with other constants stops the build
// instead of shifting the layout.
static_assert(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == NonceBytes);
static_assert(crypto_aead_xchacha20poly1305_ietf_ABYTES == TagBytes);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == TDatabaseKey::KeyBytes);
static_assert(crypto_pwhash_ALG_ARGON2ID13 == kArgon2id);

void Expect(bool ok) {
  if (!ok) throw EReadError(PlTr("EncryptedDatabase", "The header of the encrypted database is damaged."));
}

// Order and widths must match ReadHeader and add up to HeaderBytes, where Seal starts the
// ciphertext: 4+1+1+4+1+1+1+4+4+16+24 = 61.
void WriteHeader(TArch& a, const THeader& h) {
  a.WriteInteger(h.Version);
  a.WriteByte(Kind);
  a.WriteByte(1);
  a.WriteInteger(kPasswordLengthMarker);
  a.WriteByte(kFormat);
  a.WriteByte(kArgon2id);
  a.WriteByte(kXChaCha20Poly1305);
  a.WriteInteger(static_cast<int32_t>(h.Cost.Passes));
  a.WriteInteger(static_cast<int32_t>(h.Cost.MemoryKiB));
  a.Stream().Write(h.Salt.data(), h.Salt.size());
  a.Stream().Write(h.Nonce.data(), h.Nonce.size());
}
}  // namespace

THeader ReadHeader(const std::vector<uint8_t>& file) {
  // Even empty content leaves a header and a tag, so the smallest file has 61 + 16 = 77 bytes. The
  // check also keeps the iterator range below inside the buffer.
  Expect(file.size() >= HeaderBytes + TagBytes);
  TMemoryStream s(std::vector<uint8_t>(file.begin(), file.begin() + HeaderBytes));
  TArch a(s);
  THeader h;
  h.Version = a.ReadInteger();
  // This writer puts the current layout inside; nothing older ever was.
  Expect(h.Version == 18);
  Expect(a.ReadByte() == Kind);
  Expect(a.ReadByte() == 1);
  Expect(a.ReadInteger() == kPasswordLengthMarker);
  Expect(a.ReadByte() == kFormat);
  Expect(a.ReadByte() == kArgon2id);
  Expect(a.ReadByte() == kXChaCha20Poly1305);
  const int32_t passes = a.ReadInteger();
  const int32_t memory = a.ReadInteger();
  // Tested while still signed: a negative number cast to unsigned would become a huge cost.
  Expect(passes > 0 && memory > 0);
  h.Cost = {static_cast<uint32_t>(passes), static_cast<uint32_t>(memory)};
  // Nothing is authenticated yet at this point, so the cost is bounded before a key derivation
  // could spend that much time or memory.
  if (!h.Cost.IsAcceptable()) {
    const TKeyDerivationCost most = TKeyDerivationCost::Most();
    throw EReadError(PlTrArgs(PlTr("EncryptedDatabase",
                                   "The encrypted database asks for a key derivation of %1 passes over %2 KiB; "
                                   "Plenvar takes at most %3 passes over %4 KiB, so the file is damaged or forged."),
                              {std::to_string(passes), std::to_string(memory), std::to_string(most.Passes),
                               std::to_string(most.MemoryKiB)}));
  }
  Expect(s.Read(h.Salt.data(), h.Salt.size()) == h.Salt.size());
  Expect(s.Read(h.Nonce.data(), h.Nonce.size()) == h.Nonce.size());
  return h;
}

bool Open(const std::vector<uint8_t>& file, const THeader& header, const TDatabaseKey& key,
          std::vector<uint8_t>& content) {
  content.clear();
  if (file.size() < HeaderBytes + TagBytes) return false;
  content.resize(file.size() - HeaderBytes - TagBytes);
  unsigned long long length = 0;
  // The header bytes are authenticated as they stand in the file, but the nonce comes from
  // `header`, which therefore must have been read from this same file.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(content.data(), &length, nullptr, file.data() + HeaderBytes,
                                                 file.size() - HeaderBytes, file.data(), HeaderBytes,
                                                 header.Nonce.data(), key.Bytes()) != 0) {
    content.clear();
    return false;
  }
  content.resize(static_cast<size_t>(length));
  return true;
}

std::vector<uint8_t> Seal(int32_t version, const TDatabaseKey& key, const std::vector<uint8_t>& content) {
  // libsodium has to be initialised before the nonce is drawn.
  Secret::InitSodium();
  THeader h;
  h.Version = version;
  h.Cost = key.Cost();
  h.Salt = key.Salt();
  randombytes_buf(h.Nonce.data(), h.Nonce.size());
  TMemoryStream s;
  TArch a(s);
  WriteHeader(a, h);
  std::vector<uint8_t> file = std::move(s.Bytes());
  // Makes room behind the header for ciphertext and tag: 100 bytes of content give 61 + 100 + 16 =
  // 177.
  file.resize(HeaderBytes + content.size() + TagBytes);
  unsigned long long length = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(file.data() + HeaderBytes, &length, content.data(), content.size(),
                                             file.data(), HeaderBytes, nullptr, h.Nonce.data(), key.Bytes());
  file.resize(HeaderBytes + static_cast<size_t>(length));
  return file;
}
}  // namespace EncryptedDatabase
