#pragma once
// A memory stream that accepts only the first N bytes written, for write-error paths.
#include "Stream.h"

class TFailingStream : public TMemoryStream {
 public:
  explicit TFailingStream(uint64_t writeLimit) : FLimit(writeLimit) {}
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Written() const { return FWritten; }

 private:
  uint64_t FLimit;
  uint64_t FWritten = 0;
};
