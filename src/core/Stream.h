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
  // Starts writing the whole content anew from the first byte; what is
  // written up to the next Commit becomes the content. A stream may take the
  // bytes straight to their destination then, so until Commit it is written
  // strictly in sequence: no Seek, no Read, and SetSize only to the position.
  // The plain form is a Seek to the start.
  virtual void BeginRewrite() { Seek(0); }
  // A rewrite that will not be committed (its writer failed): the content is
  // the one before BeginRewrite again, where the stream can tell.
  virtual void AbandonRewrite() {}

  // Writes `count` bytes into the stream's write window when they fit there:
  // the archive's field writes take this path without a call per field. A
  // false answer writes nothing; the caller then goes through Write.
  bool PutToWindow(const void* data, size_t count) {
    if (static_cast<size_t>(FPutEnd - FPutCursor) < count) return false;
    CopyStreamBytes(FPutCursor, data, count);
    FPutCursor += count;
    return true;
  }

  // The next `count` bytes, when they lie in the stream's read window: the
  // position moves past them and the answer points at them (valid until the
  // stream is next changed or read through Read). Nothing happens and the
  // answer is null otherwise; the caller then goes through Read. Readers of
  // many small fields (the archive) take them this way without a call per
  // field.
  const uint8_t* TakeFromWindow(size_t count) {
    const uint64_t pos = FWindowPosition;
    if (pos < FWindowStart || pos > FWindowEnd || FWindowEnd - pos < count) return nullptr;
    FWindowPosition = pos + count;
    return FWindow + (pos - FWindowStart);
  }

 protected:
  // A stream that holds some of its bytes in memory shows them here: bytes
  // [FWindowStart, FWindowEnd) of the stream are at FWindow, and such a
  // stream keeps its position in FWindowPosition. Streams without a window
  // leave FWindowEnd at 0 and the position is their own business.
  void SetWindow(const uint8_t* data, uint64_t start, uint64_t end) {
    FWindow = data;
    FWindowStart = start;
    FWindowEnd = end;
  }
  void DropWindow() { SetWindow(nullptr, 0, 0); }
  uint64_t FWindowPosition = 0;
  // A stream that gathers written bytes in a buffer shows its free part here:
  // writes land at FPutCursor while they fit before FPutEnd. Streams without
  // one leave both null.
  void SetPutWindow(uint8_t* cursor, uint8_t* end) {
    FPutCursor = cursor;
    FPutEnd = end;
  }
  uint8_t* FPutCursor = nullptr;
  uint8_t* FPutEnd = nullptr;

 private:
  const uint8_t* FWindow = nullptr;
  uint64_t FWindowStart = 0;
  uint64_t FWindowEnd = 0;
};

// A growable in-memory stream. Its whole content is its read window.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : FBytes(std::move(bytes)) { ShowAll(); }
  explicit TMemoryStream(const std::string& bytes) : FBytes(bytes.begin(), bytes.end()) { ShowAll(); }
  TMemoryStream(const TMemoryStream& other) : TStream(), FBytes(other.FBytes) { FWindowPosition = other.FWindowPosition; ShowAll(); }
  TMemoryStream(TMemoryStream&& other) noexcept : TStream(), FBytes(std::move(other.FBytes)) {
    FWindowPosition = other.FWindowPosition;
    ShowAll();
    other.ShowAll();
  }
  TMemoryStream& operator=(const TMemoryStream& other) {
    if (this != &other) {
      FBytes = other.FBytes;
      FWindowPosition = other.FWindowPosition;
      ShowAll();
    }
    return *this;
  }
  TMemoryStream& operator=(TMemoryStream&& other) noexcept {
    if (this != &other) {
      FBytes = std::move(other.FBytes);
      FWindowPosition = other.FWindowPosition;
      ShowAll();
      other.ShowAll();
    }
    return *this;
  }

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  uint64_t Position() const override { return FWindowPosition; }
  void Seek(uint64_t position) override { FWindowPosition = position; }
  uint64_t Size() const override { return FBytes.size(); }
  void SetSize(uint64_t size) override;

  const std::vector<uint8_t>& Bytes() const { return FBytes; }
  // The content to change in place: the read window is shown again at the
  // next Read, Write or SetSize, so a reference taken here must not be kept
  // across reads.
  std::vector<uint8_t>& Bytes() {
    DropWindow();
    return FBytes;
  }
  std::string Text() const { return std::string(FBytes.begin(), FBytes.end()); }

 private:
  void ShowAll() { SetWindow(FBytes.data(), 0, FBytes.size()); }
  std::vector<uint8_t> FBytes;
};
