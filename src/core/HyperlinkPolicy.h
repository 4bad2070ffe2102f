#pragma once
// What may happen when the user opens a task's hyperlink. Hyperlinks arrive
// from anywhere (typed, CSV "link_file", iCalendar URL, synchronised data),
// so the desktop is handed only what is safe to open without a word:
//   - web and mail addresses (http, https, ftp, mailto) and a text without a
//     scheme that names no file, which is taken for a web address;
//   - documents and folders: a path or a file: URL on this machine.
// The user is asked first, with the link named, for
//   - a program or launcher: a file with an execute permission, or one whose
//     name ends in an extension of programs, scripts or desktop launchers
//     (.desktop, .sh, .py, .exe, .jar, .AppImage ...);
//   - a file: URL on another host, and any scheme not listed here (smb:,
//     ssh:, tel: ...), which the desktop would hand to whatever handles it.
// Refused outright: javascript:, vbscript: and data: links, which carry
// their own code or content instead of naming a place.
#include <string>

namespace HyperlinkPolicy {
enum class TAction { Nothing, Open, Ask, Refuse };

struct TDecision {
  TAction Action = TAction::Nothing;
  // What to hand to the desktop's opener (Open, or Ask answered Yes): an
  // absolute path or a URL, never beginning with "-".
  std::string Target;
  // The question (Ask) or the warning (Refuse), naming the link.
  std::string Message;
};

TDecision Decide(const std::string& link);
}  // namespace HyperlinkPolicy
