#pragma once
// A prompt that records every message and answers confirmations from a script.
#include <deque>
#include <string>
#include <vector>

#include "UserPrompt.h"

class TScriptedPrompt : public IUserPrompt {
 public:
  enum class TKind { Error, Warning, Information, Confirmation };
  struct TMessage {
    TKind Kind;
    std::string Text;
  };

  TScriptedPrompt() : FScope(*this) {}

  // Answers for the next confirmations, in turn; when the script runs out the
  // default answer is given.
  void Answer(bool yes) { FAnswers.push_back(yes ? TPromptAnswer::Yes : TPromptAnswer::No); }
  // Cancel for a Yes/No/Cancel question (No for a Yes/No one).
  void AnswerCancel() { FAnswers.push_back(TPromptAnswer::Cancel); }
  void SetDefaultAnswer(bool yes) { FDefault = yes; }

  void ShowError(const std::string& text) override { FMessages.push_back({TKind::Error, text}); }
  void ShowWarning(const std::string& text) override { FMessages.push_back({TKind::Warning, text}); }
  void ShowInformation(const std::string& text) override { FMessages.push_back({TKind::Information, text}); }
  bool Confirm(const std::string& text) override;
  TPromptAnswer ConfirmOrCancel(const std::string& text) override;
  void ProcessPendingEvents() override { ++FEventsProcessed; }

  const std::vector<TMessage>& Messages() const { return FMessages; }
  std::vector<std::string> Texts() const;
  std::vector<std::string> Texts(TKind kind) const;
  void ClearMessages() { FMessages.clear(); }
  int EventsProcessed() const { return FEventsProcessed; }

 private:
  TScopedPrompt FScope;
  std::deque<TPromptAnswer> FAnswers;
  bool FDefault = false;
  std::vector<TMessage> FMessages;
  int FEventsProcessed = 0;
};
