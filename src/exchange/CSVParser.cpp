#include "CSVParser.h"

#include "Stream.h"

namespace {
constexpr char Quote = '"';
constexpr char Comma = ',';
constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr size_t ReadChunk = 64 * 1024;
}  // namespace

int TCSVStateWaitBeginField::Handle(char ch) {
  if (ch == Quote) {
    FParser.ClearField();
    FParser.SetCurrent(TCSVParser::stWaitEndField);
  }
  return csvNothing;
}

int TCSVStateWaitEndField::Handle(char ch) {
  if (ch == Quote)
    FParser.SetCurrent(TCSVParser::stWaitDelimetr);
  else
    FParser.AppendToField(ch);
  return csvNothing;
}

int TCSVStateWaitDelimetr::Handle(char ch) {
  switch (ch) {
    case Comma:
      FParser.SetCurrent(TCSVParser::stWaitBeginField);
      return csvFieldAtComma;
    case CR:
    case LF:
      FParser.SetCurrent(TCSVParser::stWaitBeginRecord);
      return csvFieldAtLineEnd;
    case Quote:
      FParser.AppendToField(Quote);
      FParser.SetCurrent(TCSVParser::stWaitEndField);
      return csvNothing;
    default:
      return csvNothing;
  }
}

int TCSVStateWaitBeginRecord::Handle(char ch) {
  if (ch != Quote) return csvNothing;
  FParser.SetCurrent(TCSVParser::stWaitBeginField);
  FParser.GetCurrent().Handle(ch);
  return csvRecordBegin;
}

TCSVParser::TCSVParser() {
  FStates[stWaitBeginField] = std::make_unique<TCSVStateWaitBeginField>(*this);
  FStates[stWaitEndField] = std::make_unique<TCSVStateWaitEndField>(*this);
  FStates[stWaitDelimetr] = std::make_unique<TCSVStateWaitDelimetr>(*this);
  FStates[stWaitBeginRecord] = std::make_unique<TCSVStateWaitBeginRecord>(*this);
  FCurrent = FStates[stWaitBeginRecord].get();
}

TCSVParser::TCSVParser(TStream* stream, ICSVCallback* callback) : TCSVParser() {
  FStream = stream;
  FCallback = callback;
}

TCSVParser::~TCSVParser() = default;

bool TCSVParser::Parse() {
  if (!FStream || !FCallback) return false;
  SetCurrent(stWaitBeginRecord);
  FField.clear();
  // The stream is read in chunks; the states still see one byte at a time.
  std::string buffer(ReadChunk, '\0');
  for (;;) {
    const size_t got = FStream->Read(buffer.data(), buffer.size());
    if (got == 0) break;
    for (size_t i = 0; i < got; ++i) {
      switch (FCurrent->Handle(buffer[i])) {
        case csvFieldAtComma:
        case csvFieldAtLineEnd:
          FCallback->OnField(FField);
          break;
        case csvRecordBegin:
          FCallback->OnRecordBegin();
          break;
        default:
          break;
      }
    }
  }
  return true;
}
