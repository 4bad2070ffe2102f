#pragma once
// The encrypted form of a protected database: a clear header followed by the
// sections of the database (and whatever the program appends behind them),
// encrypted with XChaCha20-Poly1305 (IETF) under a key derived from the
// password (DatabaseKey.h). The whole clear header is the cipher's associated
// data, so a change to any byte of the file makes the decryption fail.
//
// Clear header (61 bytes, little-endian; docs/file-format.md):
//   0  integer  version of the sections inside (18)
//   4  byte     application kind 0x82: kind 2 with the "encrypted" bit; a
//               reader that knows only plain files refuses any kind above 2
//   5  byte     1 (password protected)
//   6  integer  -1, where a plain file stores the length of its password
//               field: no reader takes this for a plain file
//  10  byte     container format, 1
//  11  byte     key derivation, 2 = Argon2id v1.3
//  12  byte     cipher, 1 = XChaCha20-Poly1305 IETF
//  13  integer  key derivation passes
//  17  integer  key derivation memory in KiB
//  21  16 bytes salt
//  37  24 bytes nonce, fresh for every save
//  61  the encrypted content followed by its 16-byte authentication tag
#include <array>
#include <cstdint>
#include <vector>

#include "DatabaseKey.h"

namespace EncryptedDatabase {
inline constexpr uint8_t Kind = 0x82;
inline constexpr size_t HeaderBytes = 61;
inline constexpr size_t NonceBytes = 24;
inline constexpr size_t TagBytes = 16;

struct THeader {
  int32_t Version = 0;
  TKeyDerivationCost Cost;
  TDatabaseKey::TSalt Salt {};
  std::array<uint8_t, NonceBytes> Nonce {};
};

// Reads the clear header at the start of the file; raises EReadError when it
// is not one this reader understands (a damaged header).
THeader ReadHeader(const std::vector<uint8_t>& file);
// Decrypts the content of the file. False when the authentication fails: a
// wrong key and a changed byte look alike. `content` is left empty then.
bool Open(const std::vector<uint8_t>& file, const THeader& header, const TDatabaseKey& key,
          std::vector<uint8_t>& content);
// The whole encrypted file for `content`, under a fresh random nonce.
std::vector<uint8_t> Seal(int32_t version, const TDatabaseKey& key, const std::vector<uint8_t>& content);
}  // namespace EncryptedDatabase
