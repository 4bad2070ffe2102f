/*
 * Keeps one process-wide pointer to the current prompt and falls back to a stderr prompt that
 * answers questions with No while the pointer is null.
 */
#include "UserPrompt.h"

#include <iostream>

namespace {
class TConsolePrompt final : public IUserPrompt {
 public:
  void ShowError(const std::string& text) override { std::cerr << "Error: " << text << "\n"; }
  void ShowWarning(const std::string& text) override { std::cerr << "Warning: " << text << "\n"; }
  void ShowInformation(const std::string& text) override { std::cerr << text << "\n"; }
  bool Confirm(const std::string& text) override {
    std::cerr << text << " [answered No]\n";
    return false;
  }
  void ProcessPendingEvents() override {}
};

TConsolePrompt gConsole;
IUserPrompt* gCurrent = nullptr;
}  // namespace

namespace Prompt {
IUserPrompt& Current() { return gCurrent ? *gCurrent : gConsole; }
void Install(IUserPrompt* prompt) { gCurrent = prompt; }
}  // namespace Prompt

// With nothing installed this stores the console prompt's address, not null; installing that again
// has the same effect. Nested scopes must end in reverse order.
TScopedPrompt::TScopedPrompt(IUserPrompt& prompt) : FPrevious(&Prompt::Current()) {
  Prompt::Install(&prompt);
}
TScopedPrompt::~TScopedPrompt() { Prompt::Install(FPrevious); }
