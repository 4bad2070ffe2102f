/*
 * Reads and writes a growable byte vector at one shared position, showing the read window again
 * around each step that may have moved or resized the storage.
 */
#include "Stream.h"

#include <algorithm>
#include <cstring>

size_t TMemoryStream::Read(void* buffer, size_t count) {
  ShowAll();
  if (FWindowPosition >= FBytes.size()) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, FBytes.size() - FWindowPosition));
  if (n) CopyStreamBytes(buffer, FBytes.data() + FWindowPosition, n);
  FWindowPosition += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const uint64_t end = FWindowPosition + count;
  // Writing 4 bytes at position 10 of a 6-byte stream grows it to 14 and leaves zeros in bytes 6
  // to 9.
  if (end > FBytes.size()) FBytes.resize(static_cast<size_t>(end));
  std::memcpy(FBytes.data() + FWindowPosition, buffer, count);
  FWindowPosition = end;
  ShowAll();
  return count;
}

void TMemoryStream::SetSize(uint64_t size) {
  FBytes.resize(static_cast<size_t>(size));
  if (FWindowPosition > size) FWindowPosition = size;
  ShowAll();
}
