/*
 * Feeds CSV text to TCSVParser from a memory stream and checks what comes back through
 * ICSCSVCallback-style calls, held by TRecorder. A record must be announced before its fields,
 * since each field is filed under the latest record. Most tests go through ParseText and compare
 * whole lists of records. Two look inside the parser instead, at its state objects and at what
 * each character does to the current state and the field buffer. The rest cover refused arguments,
 * an unclosed quote and fields longer than one read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSVParser.h"
#include "Stream.h"

namespace {
// Records what the parser reports: each record as its list of fields.
class TRecorder : public ICSVCallback {
 public:
  std::vector<std::vector<std::string>> Records;
  std::vector<std::string> Orphans;  // fields before any record began
  void OnField(const std::string& text) override {
    // Calling back() on an empty vector is undefined, so a field reported too early is kept apart,
    // where a test can assert that there were none.
    if (Records.empty()) Orphans.push_back(text);
    else Records.back().push_back(text);
  }
  void OnRecordBegin() override { Records.emplace_back(); }
};

// The parser gets pointers to the two locals, so parsing has to finish before the recorder is
// returned. A false result is noted as a failure, yet the records are still handed back for
// comparison.
TRecorder ParseText(const std::string& text) {
  TMemoryStream stream(text);
  TRecorder recorder;
  TCSVParser parser(&stream, &recorder);
  EXPECT_TRUE(parser.Parse());
  return recorder;
}

using TRecords = std::vector<std::vector<std::string>>;
}  // namespace

TEST(CSVParser, MissingStreamOrCallbackFails) {
  TMemoryStream stream(std::string("\"a\"\r"));
  TRecorder recorder;
  TCSVParser noStream(nullptr, &recorder);
  EXPECT_FALSE(noStream.Parse());
  TCSVParser noCallback(&stream, nullptr);
  EXPECT_FALSE(noCallback.Parse());
  // The refused parse must not have consumed any of the stream, so its position is still at the
  // start.
  EXPECT_EQ(stream.Position(), 0u);
}

TEST(CSVParser, StatesAreCreatedInOrderAndStartWaitingForARecord) {
  TCSVParser parser;
  // A dynamic_cast of a pointer gives null for the wrong type, so each check ties one enum value
  // to the class stored under it.
  EXPECT_NE(dynamic_cast<TCSVStateWaitBeginField*>(&parser.GetState(TCSVParser::stWaitBeginField)), nullptr);
  EXPECT_NE(dynamic_cast<TCSVStateWaitEndField*>(&parser.GetState(TCSVParser::stWaitEndField)), nullptr);
  EXPECT_NE(dynamic_cast<TCSVStateWaitDelimetr*>(&parser.GetState(TCSVParser::stWaitDelimetr)), nullptr);
  EXPECT_NE(dynamic_cast<TCSVStateWaitBeginRecord*>(&parser.GetState(TCSVParser::stWaitBeginRecord)), nullptr);
  // The current state is compared by address, so GetState has to return the stored object itself
  // and not a copy.
  EXPECT_EQ(&parser.GetCurrent(), &parser.GetState(TCSVParser::stWaitBeginRecord));
}

// One parser is carried through the whole test. Each step starts from the state and field text
// left by the one before, so steps cannot be moved or dropped alone.
TEST(CSVParser, TransitionTable) {
  TCSVParser parser;
  auto& s = parser;
  // wait for record: line ends and spaces are skipped, anything else begins a
  // record and is handed on
  EXPECT_EQ(s.GetCurrent().Handle('\r'), csvNothing);
  EXPECT_EQ(s.GetCurrent().Handle(' '), csvNothing);
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitBeginRecord));
  // Plants a leftover character, so that the empty field seen after the opening quote proves that
  // the buffer was cleared.
  s.AppendToField('z');
  // The same quote is handled twice: here it only announces the record, and the next call, now in
  // stWaitBeginField, opens the field with it.
  EXPECT_EQ(s.GetCurrent().Handle('"'), csvRecordBegin);
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitBeginField));
  EXPECT_EQ(s.GetCurrent().Handle('"'), csvNothing);
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitEndField));
  EXPECT_EQ(s.GetField(), "");  // the opening quote cleared the field
  // inside a field: commas and line breaks are text
  for (char ch : std::string("a,\r\n")) EXPECT_EQ(s.GetCurrent().Handle(ch), csvNothing);
  EXPECT_EQ(s.GetField(), "a,\r\n");
  // At this point the quote may be a closing one, half of a doubled one or plain text. The next
  // character decides, so the state moves on without settling it.
  EXPECT_EQ(s.GetCurrent().Handle('"'), csvNothing);
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitDelimetr));
  // after a quote: a second quote is one quote
  EXPECT_EQ(s.GetCurrent().Handle('"'), csvNothing);
  EXPECT_EQ(s.GetField(), "a,\r\n\"");
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitEndField));
  // a quote followed by text was text
  s.GetCurrent().Handle('"');
  EXPECT_EQ(s.GetCurrent().Handle('x'), csvNothing);
  // The first of the two quotes comes from the doubled pair, the second is the one that the x
  // turned into text.
  EXPECT_EQ(s.GetField(), "a,\r\n\"\"x");
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitEndField));
  // spaces after a closing quote wait for what follows
  s.GetCurrent().Handle('"');
  EXPECT_EQ(s.GetCurrent().Handle(' '), csvNothing);
  EXPECT_EQ(s.GetCurrent().Handle(','), csvFieldAtComma);
  // The comma settles the pending quote as the closing one, so neither that quote nor the space
  // after it reaches the field.
  EXPECT_EQ(s.GetField(), "a,\r\n\"\"x");
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitBeginField));
  // wait for field: spaces dropped, a comma ends an empty field, other text
  // starts an unquoted field in which quotes are text
  EXPECT_EQ(s.GetCurrent().Handle(' '), csvNothing);
  EXPECT_EQ(s.GetCurrent().Handle(','), csvFieldAtComma);
  // No quote opened this field, so the text of the previous field must have been cleared in
  // another way than above.
  EXPECT_EQ(s.GetField(), "");
  EXPECT_EQ(s.GetCurrent().Handle('q'), csvNothing);
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stInPlainField));
  EXPECT_EQ(s.GetCurrent().Handle('"'), csvNothing);
  // A line end closes the field and the record in one step, which is why the result differs from
  // csvFieldAtComma and the state returns to waiting for a record.
  EXPECT_EQ(s.GetCurrent().Handle('\n'), csvFieldAtLineEnd);
  EXPECT_EQ(s.GetField(), "q\"");
  EXPECT_EQ(&s.GetCurrent(), &s.GetState(TCSVParser::stWaitBeginRecord));
}

TEST(CSVParser, ReadsRecordsAsWritten) {
  // A lone CR ends each record here. In the second record the three quotes after hi are a doubled
  // quote, read as one, and then the closing quote.
  const auto r = ParseText("\"id\",\"name\"\r\"1\",\"say \"\"hi\"\"\"\r\"2\",\"two\r\nlines, and a comma\"\r");
  EXPECT_EQ(r.Records, (TRecords{{"id", "name"}, {"1", "say \"hi\""}, {"2", "two\r\nlines, and a comma"}}));
  EXPECT_TRUE(r.Orphans.empty());
}

TEST(CSVParser, EdgeCases) {
  struct TCase {
    const char* Name;
    std::string Text;
    TRecords Expected;
  };
  // In "a,,\"\",\r" the comma before the line end opens a fourth, empty field, and ",\r" gives two
  // empty ones. The binary case passes its length of 6, because a zero byte would otherwise end
  // the literal early.
  const std::vector<TCase> cases = {
      {"empty input", "", {}},
      {"unquoted fields", "id,name\r1,two\r", {{"id", "name"}, {"1", "two"}}},
      {"last field without line end still counts", "\"a\",\"b\"\r\"c\",\"d\"", {{"a", "b"}, {"c", "d"}}},
      {"empty fields between commas and at the end", "a,,\"\",\r,\r", {{"a", "", "", ""}, {"", ""}}},
      {"CR LF and blank lines between records are skipped", "\"a\"\r\n\r\n\r\"b\"\n", {{"a"}, {"b"}}},
      {"spaces around quoted fields are skipped", " \"a\" , \"b\" \r", {{"a", "b"}}},
      {"unquoted value between quoted ones", "\"a\",x y,\"b\"\r", {{"a", "x y", "b"}}},
      {"quote inside an unquoted field is text", "5\" disk,a\"b\"\r", {{"5\" disk", "a\"b\""}}},
      {"quote followed by text is text", "\"he said \"hi\" ok\"\r", {{"he said \"hi\" ok"}}},
      {"stray quote before a comma inside quotes", "\"a\",\"stray \"quote,\"\r\"b\",\"c\"\r",
       {{"a", "stray \"quote,"}, {"b", "c"}}},
      {"field quoted only at its end", "ab\"cd\",e\r", {{"ab\"cd\"", "e"}}},
      {"quote inside a quoted field before text", "\"ab\"cd\"\r", {{"ab\"cd"}}},
      {"quote, spaces, quote", "\"a\" \"b\"\r", {{"a\" \"b"}}},
      {"empty quoted fields", "\"\",\"\"\r", {{"", ""}}},
      {"byte order mark is skipped", "\xEF\xBB\xBF\"id\"\r", {{"id"}}},
      {"binary bytes inside a field are kept", std::string("\"\0\xff\x01\"\r", 6), {{std::string("\0\xff\x01", 3)}}},
  };
  for (const auto& c : cases) {
    const auto r = ParseText(c.Text);
    EXPECT_EQ(r.Records, c.Expected) << c.Name;
    EXPECT_TRUE(r.Orphans.empty()) << c.Name;
  }
}

TEST(CSVParser, QuoteOpenAtTheEndNamesItsRecordAndLine) {
  struct TCase {
    std::string Text;
    const char* Message;
  };
  const std::vector<TCase> cases = {
      {"\"a\"\r\"b,\rc", "Record 2: the quote opened on line 2 is not closed"},
      {"\"id\",\"note\"\r\n\"1\",\"x\"\r\n\"2\",\"two\r\nlines\r\n", "Record 3: the quote opened on line 3"},
      {"h\n1,\"x\"\"\n", "Record 2: the quote opened on line 2"},
      // line ends of every kind inside a quoted field, and a CR LF split
      // between two reads of the file (64 KiB)
      {"\"a\r\nb\rc\nd\"\r\"e", "Record 2: the quote opened on line 5"},
      {"\"" + std::string(65534, 'x') + "\r\n\"\r\"e", "Record 2: the quote opened on line 3"},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.Text);
    TRecorder recorder;
    TCSVParser parser(&stream, &recorder);
    try {
      parser.Parse();
      // Reached only when Parse returns normally; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << c.Text;
    } catch (const ECSVFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
  }
}

TEST(CSVParser, LongFieldSpanningReadChunks) {
  const std::string big(300 * 1024, 'x');
  // Each field is 307200 bytes, so it spans several 64 KiB reads. The second one ends in a doubled
  // quote followed by the closing quote.
  const auto r = ParseText("\"" + big + "\",\"" + big + "\"\"\"\r");
  // The sizes are asserted fatally, because the lines below index into the lists.
  ASSERT_EQ(r.Records.size(), 1u);
  ASSERT_EQ(r.Records[0].size(), 2u);
  EXPECT_EQ(r.Records[0][0], big);
  EXPECT_EQ(r.Records[0][1], big + "\"");
}
