#pragma once
// The one way the core talks to the user: the four message boxes and a chance
// for the interface to process pending events during long waits. The GUI
// installs message boxes; tests install a scripted responder.
#include <string>

// The answers of a Yes/No/Cancel question.
enum class TPromptAnswer { Yes, No, Cancel };

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  virtual void ShowError(const std::string& text) = 0;
  // An error box with its own caption; a prompt without captions shows the text alone.
  virtual void ShowCaptionedError(const std::string& caption, const std::string& text) {
    (void)caption;
    ShowError(text);
  }
  virtual void ShowWarning(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // A Yes/No/Cancel question; a prompt without a Cancel answer asks Yes/No.
  virtual TPromptAnswer ConfirmOrCancel(const std::string& text) {
    return Confirm(text) ? TPromptAnswer::Yes : TPromptAnswer::No;
  }
  // A Yes/No question whose default answer (Enter) is No: for questions
  // before something is destroyed.
  virtual bool ConfirmDefaultNo(const std::string& text) { return Confirm(text); }
  virtual void ProcessPendingEvents() = 0;
};

// Shows nothing and answers No: for unattended runs (benchmarks, fuzzers).
class TSilentPrompt final : public IUserPrompt {
 public:
  void ShowError(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
  void ProcessPendingEvents() override {}
};

namespace Prompt {
// The installed prompt; a console prompt (stderr, answers No) when none is.
IUserPrompt& Current();
// Installs a prompt (not owned); nullptr restores the console prompt.
void Install(IUserPrompt* prompt);

inline void Error(const std::string& text) { Current().ShowError(text); }
inline void Error(const std::string& caption, const std::string& text) { Current().ShowCaptionedError(caption, text); }
inline void Warning(const std::string& text) { Current().ShowWarning(text); }
inline void Information(const std::string& text) { Current().ShowInformation(text); }
inline bool Confirm(const std::string& text) { return Current().Confirm(text); }
inline bool ConfirmDefaultNo(const std::string& text) { return Current().ConfirmDefaultNo(text); }
inline TPromptAnswer ConfirmOrCancel(const std::string& text) { return Current().ConfirmOrCancel(text); }
inline void ProcessPendingEvents() { Current().ProcessPendingEvents(); }
}  // namespace Prompt

// Installs a prompt for the lifetime of a scope and restores the previous one.
class TScopedPrompt {
 public:
  explicit TScopedPrompt(IUserPrompt& prompt);
  ~TScopedPrompt();
  TScopedPrompt(const TScopedPrompt&) = delete;
  TScopedPrompt& operator=(const TScopedPrompt&) = delete;

 private:
  IUserPrompt* FPrevious;
};
