#include "CSVParser.h"

#include <cstring>

#include "Stream.h"
#include "Translate.h"

namespace {
constexpr char Quote = '"';
constexpr char Comma = ',';
constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr size_t ReadChunk = 64 * 1024;

bool IsLineEnd(char ch) { return ch == CR || ch == LF; }
bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

// A comma or a line end closes the field: the code to report, and the state
// that follows. csvNothing for any other character.
int CloseField(TCSVParser& parser, char ch) {
  if (ch == Comma) {
    parser.SetCurrent(TCSVParser::stWaitBeginField);
    return csvFieldAtComma;
  }
  if (IsLineEnd(ch)) {
    parser.SetCurrent(TCSVParser::stWaitBeginRecord);
    return csvFieldAtLineEnd;
  }
  return csvNothing;
}
}  // namespace

int TCSVStateWaitBeginField::Handle(char ch) {
  if (IsSpace(ch)) return csvNothing;
  FParser.ClearField();
  if (ch == Quote) {
    FParser.QuoteOpened();
    FParser.SetCurrent(TCSVParser::stWaitEndField);
    return csvNothing;
  }
  if (const int code = CloseField(FParser, ch)) return code;  // an empty field
  FParser.AppendToField(ch);
  FParser.SetCurrent(TCSVParser::stInPlainField);
  return csvNothing;
}

int TCSVStateWaitEndField::Handle(char ch) {
  if (ch == Quote)
    FParser.SetCurrent(TCSVParser::stWaitDelimetr);
  else
    FParser.AppendToField(ch);
  return csvNothing;
}

size_t TCSVStateWaitEndField::TextRun(const char* text, size_t size) const {
  const void* quote = std::memchr(text, Quote, size);
  return quote ? static_cast<size_t>(static_cast<const char*>(quote) - text) : size;
}

int TCSVStateWaitDelimetr::Handle(char ch) {
  if (const int code = CloseField(FParser, ch)) return code;
  if (IsSpace(ch)) {
    FParser.HoldSpace(ch);
    return csvNothing;
  }
  if (ch == Quote) {
    if (FParser.HasHeldSpaces()) {
      // `"a" "`: the first quote was text, this one may close the field.
      FParser.TakeQuoteAsText();
      return csvNothing;
    }
    FParser.AppendToField(Quote);  // a doubled quote
  } else {
    FParser.TakeQuoteAsText();
    FParser.AppendToField(ch);
  }
  FParser.SetCurrent(TCSVParser::stWaitEndField);
  return csvNothing;
}

int TCSVStateWaitBeginRecord::Handle(char ch) {
  if (IsLineEnd(ch) || IsSpace(ch)) return csvNothing;
  FParser.SetCurrent(TCSVParser::stWaitBeginField);
  return csvRecordBegin;
}

int TCSVStateInPlainField::Handle(char ch) {
  if (const int code = CloseField(FParser, ch)) return code;
  FParser.AppendToField(ch);
  return csvNothing;
}

size_t TCSVStateInPlainField::TextRun(const char* text, size_t size) const {
  size_t i = 0;
  while (i < size && text[i] != Comma && !IsLineEnd(text[i])) ++i;
  return i;
}

TCSVParser::TCSVParser() {
  FStates[stWaitBeginField] = std::make_unique<TCSVStateWaitBeginField>(*this);
  FStates[stWaitEndField] = std::make_unique<TCSVStateWaitEndField>(*this);
  FStates[stWaitDelimetr] = std::make_unique<TCSVStateWaitDelimetr>(*this);
  FStates[stWaitBeginRecord] = std::make_unique<TCSVStateWaitBeginRecord>(*this);
  FStates[stInPlainField] = std::make_unique<TCSVStateInPlainField>(*this);
  FCurrent = FStates[stWaitBeginRecord].get();
}

TCSVParser::TCSVParser(TStream* stream, ICSVCallback* callback) : TCSVParser() {
  FStream = stream;
  FCallback = callback;
}

TCSVParser::~TCSVParser() = default;

void TCSVParser::CountLine(char ch) {
  if (ch == LF) {
    if (!FAfterCR) ++FLine;
  } else if (ch == CR) {
    ++FLine;
  }
  FAfterCR = ch == CR;
}

void TCSVParser::Feed(char ch) {
  int code = FCurrent->Handle(ch);
  if (code == csvRecordBegin) {
    ++FRecord;
    FCallback->OnRecordBegin();
    code = FCurrent->Handle(ch);
  }
  if (code == csvFieldAtComma || code == csvFieldAtLineEnd) FCallback->OnField(FField);
  CountLine(ch);
}

void TCSVParser::FeedRun(const char* text, size_t size) {
  FField.append(text, size);
  // As CountLine for each byte: a LF right after a CR ends no further line.
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == CR)
      ++FLine;
    else if (text[i] == LF && !(i > 0 ? text[i - 1] == CR : FAfterCR))
      ++FLine;
  }
  FAfterCR = text[size - 1] == CR;
}

bool TCSVParser::Parse() {
  if (!FStream || !FCallback) return false;
  SetCurrent(stWaitBeginRecord);
  ClearField();
  FLine = 1;
  FAfterCR = false;
  FRecord = 0;
  // The stream is read in chunks; the states still see one byte at a time.
  std::string buffer(ReadChunk, '\0');
  bool atStart = true;
  for (;;) {
    const size_t got = FStream->Read(buffer.data(), buffer.size());
    if (got == 0) break;
    size_t i = 0;
    // Byte order marks some editors put first are not text, however many a
    // chain of editors has left there.
    while (atStart && got - i >= 3 && buffer.compare(i, 3, "\xEF\xBB\xBF") == 0) i += 3;
    atStart = atStart && i == got;
    while (i < got) {
      const char* rest = buffer.data() + i;
      if (const size_t run = FCurrent->TextRun(rest, got - i)) {
        FeedRun(rest, run);
        i += run;
      } else {
        Feed(*rest);
        ++i;
      }
    }
  }
  // The end of the file ends the last field like a line end.
  if (FCurrent == FStates[stWaitEndField].get())
    throw ECSVFormatError(
        PlTrArgs(PlTr("CSVImport", "Record %1: the quote opened on line %2 is not closed before the end of the file."),
                 {std::to_string(FRecord), std::to_string(FQuoteLine)}));
  if (FCurrent != FStates[stWaitBeginRecord].get()) {
    SetCurrent(stWaitBeginRecord);
    FCallback->OnField(FField);
  }
  return true;
}
