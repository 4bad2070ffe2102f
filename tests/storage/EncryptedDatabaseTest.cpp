// The encrypted container and its key derivation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Archive.h"
#include "EncryptedDatabase.h"
#include "Errors.h"

namespace {
// Seals small byte strings into the encrypted container and reads them back, checking the header
// layout, the refusals and the cost a new key gets. TDatabaseKey::Create makes a key from a
// password, Seal writes a clear header before the sealed content, and ReadHeader returns the salt
// and cost with which Derive rebuilds the key for Open. Bad headers are made by overwriting fixed
// offsets in a sealed file, so a change of layout must be carried into those offsets.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(EncryptedContainer, SealsUnderTheKeyAndOpensOnlyWithIt) {
  const auto key = TDatabaseKey::Create("pw");
  const std::vector<uint8_t> content = Bytes("the sections of a database");
  const std::vector<uint8_t> file = EncryptedDatabase::Seal(18, *key, content);
  ASSERT_EQ(file.size(), EncryptedDatabase::HeaderBytes + content.size() + EncryptedDatabase::TagBytes);

  // The clear header, field by field.
  TMemoryStream s(file);
  TArch a(s);
  EXPECT_EQ(a.ReadInteger(), 18);
  EXPECT_EQ(a.ReadByte(), 0x82);
  EXPECT_EQ(a.ReadByte(), 1);
  EXPECT_EQ(a.ReadInteger(), -1);
  EXPECT_EQ(a.ReadByte(), 1);
  EXPECT_EQ(a.ReadByte(), 2);
  EXPECT_EQ(a.ReadByte(), 1);
  EXPECT_EQ(a.ReadInteger(), static_cast<int32_t>(key->Cost().Passes));
  EXPECT_EQ(a.ReadInteger(), static_cast<int32_t>(key->Cost().MemoryKiB));
  // The fields read above take 4+1+1+4+1+1+1+4+4 = 21 bytes, so the salt starts at offset 21.
  EXPECT_TRUE(std::equal(key->Salt().begin(), key->Salt().end(), file.begin() + 21));

  const EncryptedDatabase::THeader header = EncryptedDatabase::ReadHeader(file);
  EXPECT_EQ(header.Version, 18);
  EXPECT_EQ(header.Cost, key->Cost());
  std::vector<uint8_t> opened;
  // Salt and cost must come from the header: the same password with another salt gives a different
  // key, which Open would reject.
  const auto same = TDatabaseKey::Derive("pw", header.Salt, header.Cost);
  ASSERT_TRUE(same);
  ASSERT_TRUE(EncryptedDatabase::Open(file, header, *same, opened));
  EXPECT_EQ(opened, content);

  const auto other = TDatabaseKey::Derive("pW", header.Salt, header.Cost);
  // A wrong password shows here as false, not as an exception. opened still holds the content from
  // the call before, so the next check proves that a failed Open clears it.
  EXPECT_FALSE(EncryptedDatabase::Open(file, header, *other, opened));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(key->Matches("pw"));
  EXPECT_FALSE(key->Matches("pw\n"));

  // A fresh nonce every time; a new key gets a new salt.
  EXPECT_NE(EncryptedDatabase::Seal(18, *key, content), file);
  EXPECT_NE(TDatabaseKey::Create("pw")->Salt(), key->Salt());
}

TEST(EncryptedContainer, AHeaderThisReaderDoesNotKnowIsDamage) {
  const auto key = TDatabaseKey::Create("pw");
  const std::vector<uint8_t> file = EncryptedDatabase::Seal(18, *key, Bytes("x"));
  struct TCase {
    size_t Offset;
    uint8_t Value;
  };
  // version, kind, protection, length marker, format, key derivation, cipher,
  // passes 0 and above the limit, memory below and above the limits.
  for (const TCase c : std::vector<TCase>{{0, 17}, {4, 2}, {5, 0}, {6, 0}, {10, 2}, {11, 1}, {12, 2},
                                          {13, 0}, {13, 101}, {17, 7}, {19, 0x20}}) {
    std::vector<uint8_t> bad = file;
    bad[c.Offset] = c.Value;
    // The passes field is four bytes, lowest first. Clearing the upper three makes the value
    // exactly 0 or 101, whatever cost the key was made with.
    if (c.Offset == 13) bad[14] = bad[15] = bad[16] = 0;
    // Likewise exactly 7 KiB, one below the accepted 8. Offset 19 needs no clearing: 0x20 there
    // means at least 2097152 KiB.
    if (c.Offset == 17) bad[18] = bad[19] = bad[20] = 0;
    EXPECT_THROW(EncryptedDatabase::ReadHeader(bad), EReadError) << c.Offset << "=" << int(c.Value);
  }
  EXPECT_THROW(EncryptedDatabase::ReadHeader(std::vector<uint8_t>(file.begin(), file.begin() + 76)), EReadError);
}

// A header may ask for no more key derivation than twice what this program
// writes; a forged cost is refused before any key is derived, saying why.
TEST(EncryptedContainer, KeyDerivationCostsAboveWhatThisProgramWritesAreRefused) {
  const auto key = TDatabaseKey::Create("pw");
  const std::vector<uint8_t> file = EncryptedDatabase::Seal(18, *key, Bytes("x"));
  const auto withCost = [&](uint32_t passes, uint32_t memoryKiB) {
    std::vector<uint8_t> bytes = file;
    for (int i = 0; i < 4; ++i) {
      // Lowest byte first: 131073 KiB becomes 01 00 02 00 at offsets 17 to 20.
      bytes[13 + i] = static_cast<uint8_t>(passes >> (8 * i));
      bytes[17 + i] = static_cast<uint8_t>(memoryKiB >> (8 * i));
    }
    return bytes;
  };
  struct TCase {
    uint32_t Passes, MemoryKiB;
    bool Accepted;
  };
  // Both limits are inclusive. 21 passes and 131073 KiB each break one limit while the other value
  // stays acceptable, so neither check can hide the other.
  for (const TCase c : std::vector<TCase>{{10, 64 * 1024, true},
                                          {20, 128 * 1024, true},
                                          {1, 8, true},
                                          {21, 64 * 1024, false},
                                          {10, 128 * 1024 + 1, false},
                                          {100, 1024 * 1024, false}}) {
    const std::vector<uint8_t> bytes = withCost(c.Passes, c.MemoryKiB);
    if (c.Accepted) {
      EXPECT_EQ(EncryptedDatabase::ReadHeader(bytes).Cost, (TKeyDerivationCost{c.Passes, c.MemoryKiB}));
      continue;
    }
    try {
      EncryptedDatabase::ReadHeader(bytes);
      ADD_FAILURE() << c.Passes << " passes over " << c.MemoryKiB << " KiB accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(std::string(e.what()), "The encrypted database asks for a key derivation of " +
                                           std::to_string(c.Passes) + " passes over " + std::to_string(c.MemoryKiB) +
                                           " KiB; Plenvar takes at most 20 passes over 131072 KiB, so the file is "
                                           "damaged or forged.");
    }
  }
}

TEST(EncryptedContainer, NewKeysAreStrongUnlessTheTestSettingAsksOtherwise) {
  const char* saved = std::getenv("PLENVAR_FAST_KDF");
  // Copied because setenv and unsetenv may invalidate the pointer from getenv; afterwards saved
  // only tells whether the variable was set.
  const std::string keep = saved ? saved : "";
  unsetenv("PLENVAR_FAST_KDF");
  EXPECT_EQ(TKeyDerivationCost::Default(), (TKeyDerivationCost {10, 64 * 1024}));
  setenv("PLENVAR_FAST_KDF", "1", 1);
  EXPECT_EQ(TKeyDerivationCost::Default(), (TKeyDerivationCost {1, 8}));
  // The checks above use EXPECT, not ASSERT, so a failure still reaches this restore.
  if (saved) setenv("PLENVAR_FAST_KDF", keep.c_str(), 1);
  else unsetenv("PLENVAR_FAST_KDF");
}
