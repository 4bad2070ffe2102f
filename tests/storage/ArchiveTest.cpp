/*
 * These tests fix the exact bytes an archive writes and what it does with short or damaged data.
 * An archive works on a stream it is given, so a test writes through one, rewinds the stream and
 * reads it back through another. Reads must follow the order of the writes, because the bytes
 * carry no type marks.
 */
#include <gtest/gtest.h>

#include "Archive.h"
#include "Errors.h"
#include "FailingStream.h"

namespace {
std::string Hex(const TMemoryStream& s) {
  std::string out;
  // Two digits, a space and the terminator fill the four bytes exactly.
  char buf[4];
  for (uint8_t b : s.Bytes()) {
    snprintf(buf, sizeof buf, "%02X ", b);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}
}  // namespace

TEST(Archive, PrimitiveEncodings) {
  struct Case {
    std::function<void(TArch&)> write;
    const char* bytes;
  };
  // Integers take four bytes, lowest first, so 18 is 12 00 00 00. A string has its length in
  // front, and each line ends in CR LF: two lines of one letter make 6 bytes.
  const Case cases[] = {
      {[](TArch& a) { a.WriteString(""); }, "00 00 00 00"},
      {[](TArch& a) { a.WriteString("abc"); }, "03 00 00 00 61 62 63"},
      {[](TArch& a) { a.WriteInteger(-1); }, "FF FF FF FF"},
      {[](TArch& a) { a.WriteInteger(18); }, "12 00 00 00"},
      {[](TArch& a) { a.WriteDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
      {[](TArch& a) { a.WriteLines({"a", "b"}); }, "06 00 00 00 61 0D 0A 62 0D 0A"},
  };
  for (const auto& c : cases) {
    TMemoryStream s;
    TArch a(s);
    c.write(a);
    EXPECT_EQ(Hex(s), c.bytes);
  }
}

TEST(Archive, RoundTripAndEnumerationsUnchecked) {
  TMemoryStream s;
  TTMArch w(s);
  w.WriteDouble(45123.5);
  w.WriteString(std::string("x\0y", 3));
  // 200 must come back unchanged, since the archive does not check statuses.
  w.WriteStatus(200);
  w.WriteLines({});
  s.Seek(0);
  TTMArch r(s);
  EXPECT_EQ(r.ReadDouble(), 45123.5);
  EXPECT_EQ(r.ReadString(), std::string("x\0y", 3));
  EXPECT_EQ(r.ReadStatus(), 200);
  EXPECT_TRUE(r.ReadLines().empty());
}

TEST(Archive, ShortReadsAndBadLengthsRaise) {
  {
    TMemoryStream s(std::string("\x01\x02\x03", 3));
    TArch a(s);
    EXPECT_THROW(a.ReadInteger(), EReadError);
  }
  {
    // Lowest byte first, this length is 0x80000000, a negative number as a signed integer.
    TMemoryStream s(std::string("\x00\x00\x00\x80", 4));
    TArch a(s);
    EXPECT_THROW(a.ReadString(), EReadError);
  }
  {
    // A length far beyond the stream fails before allocating.
    TMemoryStream s(std::string("\xFF\xFF\xFF\x7F" "ab", 6));
    TArch a(s);
    EXPECT_THROW(a.ReadString(), EReadError);
  }
  TFailingStream f(3);
  TArch a(f);
  EXPECT_THROW(a.WriteInteger(7), EWriteError);
}

TEST(Archive, SetModeResetsVersionAndLinesSplitOnAnyBreak) {
  TMemoryStream s;
  TTMArch a(s);
  a.SetVersion(12);
  a.SetMode(TTMArch::ModeWrite);
  EXPECT_EQ(a.Version(), -1);
  EXPECT_EQ(SplitLines("a\rb\nc\r\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A final break ends the last line and does not open another, so two breaks give "a" and one
  // empty line.
  EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
}
