#pragma once
// A character-driven CSV reader. Only quoted fields exist for it: characters
// outside quotes (spaces, unquoted values, the LF of a CR LF) are skipped, a
// record starts at the first double quote after a line end, and a field counts
// once it is followed by a comma or a line end.
#include <array>
#include <memory>
#include <string>

class TStream;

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

 protected:
  TCSVParser& FParser;
};

// Before a field: an opening quote starts it.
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
};

// After a quote inside a field: a comma or a line end closes the field, a
// second quote stands for one quote character.
class TCSVStateWaitDelimetr : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
};

// Between records: the first quote opens the next record and its first field.
class TCSVStateWaitBeginRecord : public TCSVState {
 public:
  using TCSVState::TCSVState;
  int Handle(char ch) override;
};

class TCSVParser {
 public:
  enum TStateIndex { stWaitBeginField = 0, stWaitEndField = 1, stWaitDelimetr = 2, stWaitBeginRecord = 3 };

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
  // stream or callback is missing. Errors of the stream or the callback pass
  // through to the caller.
  bool Parse();

  // Used by the states.
  const std::string& GetField() const { return FField; }
  void ClearField() { FField.clear(); }
  void AppendToField(char ch) { FField.push_back(ch); }
  TCSVState& GetState(TStateIndex index) { return *FStates[index]; }
  TCSVState& GetCurrent() { return *FCurrent; }
  void SetCurrent(TStateIndex index) { FCurrent = FStates[index].get(); }

 private:
  TStream* FStream = nullptr;
  ICSVCallback* FCallback = nullptr;
  std::string FField;
  std::array<std::unique_ptr<TCSVState>, 4> FStates;
  TCSVState* FCurrent = nullptr;
};
