#pragma once
// Opens a task's hyperlink with the desktop's opener (xdg-open, one argument,
// no shell) as HyperlinkPolicy decides: at once, after a Yes to the policy's
// question, or not at all with its warning.
#include <string>

namespace HyperlinkOpener {
void Open(const std::string& link);
}  // namespace HyperlinkOpener
