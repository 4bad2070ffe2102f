/*
 * Passes writes on to the memory stream up to a total byte limit and then cuts them short.
 */
#include "FailingStream.h"

#include <algorithm>

size_t TFailingStream::Write(const void* buffer, size_t count) {
  // With a limit of 10 and 8 bytes written, a write of 5 stores 2 and returns 2.
  const uint64_t room = FWritten < FLimit ? FLimit - FWritten : 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, room));
  if (n) TMemoryStream::Write(buffer, n);
  FWritten += n;
  return n;
}
