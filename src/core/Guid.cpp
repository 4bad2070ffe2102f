#include "Guid.h"

#include <pthread.h>

#include <cstring>
#include <mutex>
#include <random>
#include <stdexcept>

#include "LibCrypto.h"

namespace {
// Value of each character as a hexadecimal digit, or -1.
struct THexTable {
  int8_t Value[256];
  constexpr THexTable() : Value() {
    for (int c = 0; c < 256; ++c) Value[c] = -1;
    for (int c = '0'; c <= '9'; ++c) Value[c] = static_cast<int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) Value[c] = static_cast<int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) Value[c] = static_cast<int8_t>(c - 'A' + 10);
  }
};
constexpr THexTable kHex;

// Where each byte's two digits start in the registry form.
constexpr uint8_t kDigitAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};

// The process's hash key: identifiers come from files, so the table layout
// must not be something a crafted file can predict.
struct THashKey {
  uint64_t K0, K1;
};
THashKey MakeHashKey() {
  THashKey key{0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full};
  uint8_t bytes[16];
  int drawn = 0;
  try {
    drawn = LibCrypto::Get().RandBytes(bytes, sizeof bytes);
  } catch (const std::exception&) {
    // The hash is noexcept; without libcrypto the first identifier made says why.
  }
  if (drawn == 1) {
    std::memcpy(&key.K0, bytes, 8);
    std::memcpy(&key.K1, bytes + 8, 8);
  }
  return key;
}
}  // namespace

size_t TGuidHash::operator()(const TGuid& guid) const noexcept {
  static const THashKey key = MakeHashKey();
  uint64_t a, b;
  std::memcpy(&a, guid.Bytes.data(), 8);
  std::memcpy(&b, guid.Bytes.data() + 8, 8);
  // One keyed 64 x 64 -> 128 bit multiplication, folded.
  const unsigned __int128 m = static_cast<unsigned __int128>(a ^ key.K0) * (b ^ key.K1);
  return static_cast<size_t>(static_cast<uint64_t>(m) ^ static_cast<uint64_t>(m >> 64));
}

namespace Guid {
namespace {
// Random bytes are drawn in blocks: one generator call per 256 identifiers
// instead of one each (loading a large database makes hundreds of thousands).
// A forked child discards the parent's block so the two never share one.
class TRandomPool {
 public:
  TRandomPool() { pthread_atfork(nullptr, nullptr, [] { Pool().FUsed = kSize; }); }
  static TRandomPool& Pool() {
    static TRandomPool pool;
    return pool;
  }
  void Take(uint8_t* out, size_t count) {
    std::lock_guard<std::mutex> lock(FMutex);
    if (FUsed + count > kSize) Refill();
    std::memcpy(out, FBytes + FUsed, count);
    std::memset(FBytes + FUsed, 0, count);
    FUsed += count;
  }

 private:
  static constexpr size_t kSize = 4096;
  void Refill() {
    if (LibCrypto::Get().RandBytes(FBytes, static_cast<int>(kSize)) != 1) {
      std::random_device rd;
      for (auto& b : FBytes) b = static_cast<uint8_t>(rd());
    }
    FUsed = 0;
  }
  std::mutex FMutex;
  uint8_t FBytes[kSize];
  size_t FUsed = kSize;
};
}  // namespace

TGuid New() {
  TGuid g;
  TRandomPool::Pool().Take(g.Bytes.data(), g.Bytes.size());
  g.Bytes[6] = static_cast<uint8_t>((g.Bytes[6] & 0x0F) | 0x40);  // version 4
  g.Bytes[8] = static_cast<uint8_t>((g.Bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return g;
}

namespace {
// Both digits of every byte, and where each byte's digits stand in the text.
struct THexPairs {
  char Pair[256][2];
  constexpr THexPairs() : Pair() {
    const char digits[] = "0123456789ABCDEF";
    for (int b = 0; b < 256; ++b) {
      Pair[b][0] = digits[b >> 4];
      Pair[b][1] = digits[b & 0x0F];
    }
  }
};
constexpr THexPairs kHexPairs;
constexpr uint8_t kPairAt[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
}  // namespace

void Format(const TGuid& guid, char* out) {
  out[0] = '{';
  out[9] = out[14] = out[19] = out[24] = '-';
  out[37] = '}';
  for (size_t i = 0; i < 16; ++i) std::memcpy(out + kPairAt[i], kHexPairs.Pair[guid.Bytes[i]], 2);
}

std::string ToString(const TGuid& guid) {
  std::string s(kTextLength, '\0');
  Format(guid, s.data());
  return s;
}

bool TryParse(const std::string& text, TGuid& guid) {
  if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-')
    return false;
  TGuid g;
  const auto* digits = reinterpret_cast<const unsigned char*>(text.data());
  int bad = 0;
  for (size_t i = 0; i < 16; ++i) {
    const int hi = kHex.Value[digits[kDigitAt[i]]], lo = kHex.Value[digits[kDigitAt[i] + 1]];
    bad |= hi | lo;  // any -1 sets the sign bit
    g.Bytes[i] = static_cast<uint8_t>(static_cast<unsigned>(hi) << 4 | static_cast<unsigned>(lo));
  }
  if (bad < 0) return false;
  guid = g;
  return true;
}

bool TryParseExact(const std::string& text, TGuid& guid) {
  for (const char c : text)
    if (c >= 'a' && c <= 'f') return false;
  return TryParse(text, guid);
}

std::string NewText() { return ToString(New()); }
}  // namespace Guid
