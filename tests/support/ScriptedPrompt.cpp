/*
 * Stands in for the user: each question is recorded, then answered from the front of a queue, or
 * by the default once the queue is empty.
 */
#include "ScriptedPrompt.h"

bool TScriptedPrompt::Confirm(const std::string& text) {
  FMessages.push_back({TKind::Confirmation, text});
  if (FAnswers.empty()) return FDefault;
  const TPromptAnswer answer = FAnswers.front();
  FAnswers.pop_front();
  return answer == TPromptAnswer::Yes;
}

TPromptAnswer TScriptedPrompt::ConfirmOrCancel(const std::string& text) {
  FMessages.push_back({TKind::Confirmation, text});
  // The default is only Yes or No, so a Cancel has to be scripted.
  if (FAnswers.empty()) return FDefault ? TPromptAnswer::Yes : TPromptAnswer::No;
  const TPromptAnswer answer = FAnswers.front();
  FAnswers.pop_front();
  return answer;
}

std::vector<std::string> TScriptedPrompt::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : FMessages) out.push_back(m.Text);
  return out;
}

std::vector<std::string> TScriptedPrompt::Texts(TKind kind) const {
  std::vector<std::string> out;
  for (const auto& m : FMessages)
    if (m.Kind == kind) out.push_back(m.Text);
  return out;
}
