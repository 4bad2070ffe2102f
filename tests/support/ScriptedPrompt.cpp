#include "ScriptedPrompt.h"

bool TScriptedPrompt::Confirm(const std::string& text) {
  FMessages.push_back({TKind::Confirmation, text});
  if (FAnswers.empty()) return FDefault;
  const bool yes = FAnswers.front();
  FAnswers.pop_front();
  return yes;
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
