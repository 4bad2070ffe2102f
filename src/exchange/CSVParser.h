#pragma once
// A character-driven CSV reader. Fields are separated by commas and records by
// line ends (CR, LF or CR LF); blank lines between records are skipped. A
// field may be quoted ("a, ""b"""), and inside quotes commas and line ends are
// text. Spaces and tabs before a field and after its closing quote are
// dropped. The reader is lenient where hand-written files are sloppy: a quote
// inside an unquoted field is text, and so is a quote that closes a quoted
// field too early (one followed by anything but a comma, a line end or a
// second quote): "he said "hi" ok" reads as he said "hi" ok. A quote still
// open at the end of the file is an error naming the record and the line
// where it was opened; a last field not followed by a line end still counts.
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "Errors.h"

class TStream;

// The text cannot be read as CSV (a quote left open at the end).
class ECSVFormatError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

// Receives what the parser finds, in file order.
class ICSVCallback {
 public:
  virtual ~ICSVCallback() = default;
  virtual void OnField(const std::string& text) = 0;
  virtual void OnRecordBegin() = 0;
};

// What a state reports for one character.
enum TCSVCode : int {
  csvNothing = 0,
  csvFieldAtComma = 1,
  csvFieldAtLineEnd = 2,
  // A record begins; the parser hands the same character to the new state.
  csvRecordBegin = 3,
};

class TCSVParser;

class TCSVState {
 public:
  explicit TCSVState(TCSVParser& parser) : FParser(parser) {}
  virtual ~TCSVState() = default;
  TCSVState(const TCSVState&) = delete;
  TCSVState& operator=(const TCSVState&) = delete;
  virtual int Handle(char ch) = 0;
  // How many of the next `size` bytes this state takes as field text while
  // staying in itself: what Handle would append one by one. 0 when the first
  // byte needs Handle.
  virtual size_t TextRun(const char* /*text*/, size_t /*size*/) const { return 0; }

 protected:
  TCSVParser& FParser;
};

// Before a field: a quote opens a quoted field, a comma or a line end ends an
// empty one, spaces are dropped, anything else starts an unquoted field.
class TCSVStateWaitBeginField : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
};

// Inside a quoted field: everything but a quote is field text.
class TCSVStateWaitEndField : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
  size_t TextRun(const char* text, size_t size) const override;
};

// After a quote inside a quoted field: a comma or a line end closes the field,
// a second quote stands for one quote character, spaces wait for what
// follows, anything else shows the quote was text.
class TCSVStateWaitDelimetr : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
};

// Between records: line ends and spaces are skipped; anything else begins the
// next record.
class TCSVStateWaitBeginRecord : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
};

// Inside an unquoted field: a comma or a line end closes it, everything else,
// quotes included, is text.
class TCSVStateInPlainField : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
  size_t TextRun(const char* text, size_t size) const override;
};

class TCSVParser {
 public:
  enum TStateIndex {
    stWaitBeginField = 0,
    stWaitEndField = 1,
    stWaitDelimetr = 2,
    stWaitBeginRecord = 3,
    stInPlainField = 4,
  };

  TCSVParser();
  TCSVParser(TStream* stream, ICSVCallback* callback);
  ~TCSVParser();
  TCSVParser(const TCSVParser&) = delete;
  TCSVParser& operator=(const TCSVParser&) = delete;

  TStream* GetStream() const { return FStream; }
  void SetStream(TStream* stream) { FStream = stream; }
  ICSVCallback* GetCallback() const { return FCallback; }
  void SetCallback(ICSVCallback* callback) { FCallback = callback; }

  // Reads the stream to its end, reporting to the callback. False at once when
  // stream or callback is missing. A quote open at the end raises
  // ECSVFormatError; errors of the stream or the callback pass through.
  bool Parse();

  // Used by the states.
  const std::string& GetField() const { return FField; }
  void ClearField() {
    FField.clear();
    FSpaces.clear();
  }
  void AppendToField(char ch) { FField.push_back(ch); }
  // Spaces after a closing quote, kept until it is known whether the quote
  // ended the field.
  void HoldSpace(char ch) { FSpaces.push_back(ch); }
  bool HasHeldSpaces() const { return !FSpaces.empty(); }
  // The quote before the held spaces was text: it and the spaces join the field.
  void TakeQuoteAsText() {
    FField.push_back('"');
    FField += FSpaces;
    FSpaces.clear();
  }
  void QuoteOpened() { FQuoteLine = FLine; }
  TCSVState& GetState(TStateIndex index) { return *FStates[index]; }
  TCSVState& GetCurrent() { return *FCurrent; }
  void SetCurrent(TStateIndex index) { FCurrent = FStates[index].get(); }

 private:
  void Feed(char ch);
  void CountLine(char ch);
  // Takes a run of field text (see TCSVState::TextRun) at once.
  void FeedRun(const char* text, size_t size);

  TStream* FStream = nullptr;
  ICSVCallback* FCallback = nullptr;
  std::string FField;
  std::string FSpaces;
  std::array<std::unique_ptr<TCSVState>, 5> FStates;
  TCSVState* FCurrent = nullptr;
  // Where the reader is, for the message about an open quote.
  size_t FLine = 1;
  bool FAfterCR = false;
  size_t FRecord = 0;
  size_t FQuoteLine = 0;
};
