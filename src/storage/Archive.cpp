#include "Archive.h"

#include <cstring>

#include "Errors.h"
#include "Translate.h"

void TArch::ReadThroughStream(void* buffer, size_t count) {
  if (FStream.Read(buffer, count) != count) throw EReadError(PlTr("TArch", "Read past the end of the stream."));
}

void TArch::WriteThroughStream(const void* buffer, size_t count) {
  if (FStream.Write(buffer, count) != count) throw EWriteError(PlTr("TArch", "The stream did not take all bytes written."));
}

void TArch::TooLongString() { throw EWriteError(PlTr("TArch", "String too long for the file format.")); }

// A position at or past the end gives 0; the plain unsigned subtraction would wrap to a huge
// number.
uint64_t TArch::Remaining() const {
  const uint64_t size = FStream.Size(), pos = FStream.Position();
  return pos < size ? size - pos : 0;
}

int32_t TArch::ReadCount(uint64_t minRecordBytes) {
  const int32_t count = ReadInteger();
  if (count < 0) throw EReadError(PlTr("TArch", "Negative count."));
  if (minRecordBytes > 0 && static_cast<uint64_t>(count) > Remaining() / minRecordBytes)
    throw EReadError(PlTr("TArch", "Count larger than the stream can hold."));
  return count;
}

std::string TArch::ReadString() {
  std::string s;
  ReadString(s);
  return s;
}

void TArch::ReadStringSlow(int32_t length, std::string& text) {
  if (length < 0) throw EReadError(PlTr("TArch", "Negative string length."));
  if (static_cast<uint64_t>(length) > Remaining()) throw EReadError(PlTr("TArch", "String longer than the stream."));
  text.resize(static_cast<size_t>(length));
  if (length > 0) ReadThroughStream(text.data(), text.size());
}

std::vector<std::string> TArch::ReadLines() { return SplitLines(ReadString()); }
void TArch::WriteLines(const std::vector<std::string>& lines) { WriteString(JoinLines(lines)); }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(text.substr(start, i - start));
      // CR LF counts as one line end: "a", CR LF, CR LF, "b" gives "a", an empty line and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& line : lines) {
    s += line;
    s += "\r\n";
  }
  return s;
}
