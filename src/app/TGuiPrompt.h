#pragma once
// The core's prompt shown as message boxes; pending events are processed so
// the window stays responsive during network waits.
#include "UserPrompt.h"

class QWidget;

class TGuiPrompt : public IUserPrompt {
 public:
  void ShowError(const std::string& text) override;
  void ShowCaptionedError(const std::string& caption, const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  bool Confirm(const std::string& text) override;
  bool ConfirmDefaultNo(const std::string& text) override;
  TPromptAnswer ConfirmOrCancel(const std::string& text) override;
  void ProcessPendingEvents() override;
};
