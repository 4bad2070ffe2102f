#pragma once
// The database file's primitives over a byte stream: little-endian doubles and
// 32-bit integers, bytes, length-prefixed strings and one-byte enumerations.
// The archive neither buffers nor positions the stream; every short read or
// write raises. Reads take their bytes straight from the stream's read window
// when it holds them (no call per field), through Read otherwise; writes go
// into the stream's write window the same way.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Guid.h"
#include "Stream.h"

class TArch {
 public:
  explicit TArch(TStream& stream) : FStream(stream) {}
  virtual ~TArch() = default;

  double ReadDouble() {
    uint64_t bits;
    ReadExact(&bits, 8);
    return std::bit_cast<double>(FromLittleEndian(bits));
  }
  std::string ReadString();
  // Reads into `text`, reusing its storage (readers with a scratch buffer).
  void ReadString(std::string& text) {
    const int32_t length = ReadInteger();
    if (length >= 0)
      if (const uint8_t* bytes = FStream.TakeFromWindow(static_cast<size_t>(length))) {
        text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
        return;
      }
    ReadStringSlow(length, text);
  }
  int32_t ReadInteger() {
    uint32_t u;
    ReadExact(&u, 4);
    return static_cast<int32_t>(FromLittleEndian(u));
  }
  uint8_t ReadByte() {
    uint8_t b;
    ReadExact(&b, 1);
    return b;
  }
  bool ReadBool() { return ReadByte() != 0; }

  void WriteDouble(double value) {
    const uint64_t bits = ToLittleEndian(std::bit_cast<uint64_t>(value));
    WriteExact(&bits, 8);
  }
  void WriteString(const std::string& text) {
    if (text.size() > 0x7FFFFFFF) TooLongString();
    WriteInteger(static_cast<int32_t>(text.size()));
    if (!text.empty()) WriteExact(text.data(), text.size());
  }
  void WriteInteger(int32_t value) {
    const uint32_t u = ToLittleEndian(static_cast<uint32_t>(value));
    WriteExact(&u, 4);
  }
  void WriteByte(uint8_t value) { WriteExact(&value, 1); }
  // Bytes as they are (a run of one-byte fields gathered by the caller).
  void WriteBytes(const void* data, size_t count) { WriteExact(data, count); }
  // An identifier as its 38-character string, without making the string.
  void WriteGuid(const TGuid& guid) {
    char text[4 + Guid::kTextLength];
    const uint32_t length = ToLittleEndian(static_cast<uint32_t>(Guid::kTextLength));
    std::memcpy(text, &length, 4);
    Guid::Format(guid, text + 4);
    WriteExact(text, sizeof text);
  }
  void WriteBool(bool value) { WriteByte(value ? 1 : 0); }

  // Multi-line texts travel as one string, each line followed by CR LF.
  std::vector<std::string> ReadLines();
  void WriteLines(const std::vector<std::string>& lines);

  // Bytes left between the position and the end of the stream; readers use it
  // to refuse counts and lengths the file cannot hold before allocating.
  uint64_t Remaining() const;
  // Reads the count of a list whose records take at least minRecordBytes each;
  // a negative count, or one the rest of the stream cannot hold, raises before
  // anything is allocated.
  int32_t ReadCount(uint64_t minRecordBytes);
  TStream& Stream() { return FStream; }

 private:
  template <typename T>
  static T FromLittleEndian(T value) {
    if constexpr (std::endian::native == std::endian::little) return value;
    T result = 0;
    for (size_t i = 0; i < sizeof(T); ++i) result = static_cast<T>(result << 8 | ((value >> (8 * i)) & 0xFF));
    return result;
  }
  template <typename T>
  static T ToLittleEndian(T value) {
    return FromLittleEndian(value);  // a byte swap is its own inverse
  }
  void ReadExact(void* buffer, size_t count) {
    if (const uint8_t* bytes = FStream.TakeFromWindow(count))
      CopyStreamBytes(buffer, bytes, count);
    else
      ReadThroughStream(buffer, count);
  }
  void ReadThroughStream(void* buffer, size_t count);
  void ReadStringSlow(int32_t length, std::string& text);
  // Field writes land in the stream's write window when it has room, through
  // Write otherwise.
  void WriteExact(const void* buffer, size_t count) {
    if (!FStream.PutToWindow(buffer, count)) WriteThroughStream(buffer, count);
  }
  void WriteThroughStream(const void* buffer, size_t count);
  [[noreturn]] static void TooLongString();
  TStream& FStream;
};

// The database archive: direction of the pass, version and kind of the file.
class TTMArch : public TArch {
 public:
  explicit TTMArch(TStream& stream) : TArch(stream) {}

  uint8_t Mode() const { return FMode; }
  void SetMode(uint8_t mode) {
    FMode = mode;
    FVersion = -1;
  }
  int32_t Version() const { return FVersion; }
  void SetVersion(int32_t version) { FVersion = version; }
  uint8_t Kind() const { return FKind; }
  void SetKind(uint8_t kind) { FKind = kind; }

  // Enumerations: one byte each, returned unchecked.
  uint8_t ReadAppKind() { return ReadByte(); }
  void WriteAppKind(uint8_t v) { WriteByte(v); }
  uint8_t ReadDoneFilter() { return ReadByte(); }
  void WriteDoneFilter(uint8_t v) { WriteByte(v); }
  uint8_t ReadDueDateFilter() { return ReadByte(); }
  void WriteDueDateFilter(uint8_t v) { WriteByte(v); }
  uint8_t ReadPriority() { return ReadByte(); }
  void WritePriority(uint8_t v) { WriteByte(v); }
  uint8_t ReadStatus() { return ReadByte(); }
  void WriteStatus(uint8_t v) { WriteByte(v); }

  static constexpr uint8_t ModeRead = 0;
  static constexpr uint8_t ModeWrite = 1;

 private:
  uint8_t FMode = 0;
  int32_t FVersion = -1;
  uint8_t FKind = 0;
};

// Splits a multi-line text at CR, LF or CR LF; a final line end adds no empty line.
std::vector<std::string> SplitLines(const std::string& text);
// Joins lines, each followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
