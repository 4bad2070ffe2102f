/*
 * Leaves all judging of the link to the policy; only Open, or Ask answered with yes, reaches the
 * single call that starts a process.
 */
#include "HyperlinkOpener.h"

#include <QProcess>
#include <QString>

#include "HyperlinkPolicy.h"
#include "UserPrompt.h"

namespace HyperlinkOpener {
void Open(const std::string& link) {
  using HyperlinkPolicy::TAction;
  const HyperlinkPolicy::TDecision decision = HyperlinkPolicy::Decide(link);
  switch (decision.Action) {
    case TAction::Nothing:
      return;
    case TAction::Refuse:
      Prompt::Warning(decision.Message);
      return;
    case TAction::Ask:
      if (!Prompt::Confirm(decision.Message)) return;
      break;
    case TAction::Open:
      break;
  }
  // Opens the decision's target, not `link`, and does not wait for the opener to end.
  QProcess::startDetached("xdg-open", {QString::fromStdString(decision.Target)});
}
}  // namespace HyperlinkOpener
