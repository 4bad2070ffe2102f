#include "Guid.h"

#include <openssl/rand.h>
#include <pthread.h>

#include <cstring>
#include <mutex>
#include <random>
#include <stdexcept>

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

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
    if (RAND_bytes(FBytes, static_cast<int>(kSize)) != 1) {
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

std::string ToString(const TGuid& guid) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(38);
  s += '{';
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += digits[guid.Bytes[i] >> 4];
    s += digits[guid.Bytes[i] & 0x0F];
  }
  s += '}';
  return s;
}

bool TryParse(const std::string& text, TGuid& guid) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  TGuid g;
  size_t pos = 1;
  for (size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      if (text[pos] != '-') return false;
      ++pos;
    }
    const int hi = HexValue(text[pos]), lo = HexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return false;
    g.Bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    pos += 2;
  }
  if (pos != 37) return false;
  guid = g;
  return true;
}

std::string NewText() { return ToString(New()); }
}  // namespace Guid
