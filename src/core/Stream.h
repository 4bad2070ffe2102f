#pragma once
// Byte streams: the database file, memory buffers. Read and Write return how
// many bytes they moved; callers that need all of them check (the archive does).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Copies bytes out of a stream's buffer. The archive reads one field at a
// time (one, four or eight bytes): those sizes are copied in place instead of
// through the library's general copy.
inline void CopyStreamBytes(void* to, const void* from, size_t count) {
  switch (count) {
    case 1: std::memcpy(to, from, 1); break;
    case 4: std::memcpy(to, from, 4); break;
    case 8: std::memcpy(to, from, 8); break;
    default: std::memcpy(to, from, count);
  }
}

class TStream {
 public:
  virtual ~TStream() = default;
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  virtual uint64_t Position() const = 0;
  virtual void Seek(uint64_t position) = 0;
  virtual uint64_t Size() const = 0;
  // Cuts or extends the stream; the position is clamped to the new size.
  virtual void SetSize(uint64_t size) = 0;
  // Makes everything written so far durable. Raises EWriteError when it cannot;
  // a stream that writes straight through does nothing.
  virtual void Commit() {}
  // The content just became confidential (a password was set): the next
  // Commit leaves a file only its owner can read. Streams without a file
  // ignore it.
  virtual void RestrictToOwner() {}
};

// A growable in-memory stream.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : FBytes(std::move(bytes)) {}
  explicit TMemoryStream(const std::string& bytes) : FBytes(bytes.begin(), bytes.end()) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Position() const override { return FPosition; }
  void Seek(uint64_t position) override { FPosition = position; }
  uint64_t Size() const override { return FBytes.size(); }
  void SetSize(uint64_t size) override;

  const std::vector<uint8_t>& Bytes() const { return FBytes; }
  std::vector<uint8_t>& Bytes() { return FBytes; }
  std::string Text() const { return std::string(FBytes.begin(), FBytes.end()); }

 private:
  std::vector<uint8_t> FBytes;
  uint64_t FPosition = 0;
};
