#include "Stream.h"

#include <algorithm>
#include <cstring>

size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (FPosition >= FBytes.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, FBytes.size() - FPosition));
  if (n) CopyStreamBytes(buffer, FBytes.data() + FPosition, n);
  FPosition += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const uint64_t end = FPosition + count;
  if (end > FBytes.size()) FBytes.resize(static_cast<size_t>(end));
  std::memcpy(FBytes.data() + FPosition, buffer, count);
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(uint64_t size) {
  FBytes.resize(static_cast<size_t>(size));
  if (FPosition > size) FPosition = size;
}
