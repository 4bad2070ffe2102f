#include "Autostart.h"

#include "AppPaths.h"
#include "AtomicTextFile.h"
#include "Errors.h"

namespace fs = std::filesystem;

namespace Autostart {

std::string ExecValue(const fs::path& executable) {
  const std::string path = executable.string();
  // Characters that make the argument need quotes in an Exec line.
  bool quote = false;
  for (char c : path)
    if (std::string(" \t\"'\\><~|&;$*?#()`").find(c) != std::string::npos) quote = true;
  std::string arg;
  if (quote) {
    arg += '"';
    for (char c : path) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') arg += '\\';
      arg += c;
    }
    arg += '"';
  } else {
    arg = path;
  }
  // The value is a string of the entry file: backslashes are escaped once more,
  // and a literal percent sign is doubled so it is no field code.
  std::string value;
  for (char c : arg) {
    if (c == '\\') value += "\\\\";
    else if (c == '%') value += "%%";
    else value += c;
  }
  return value;
}

std::string DesktopEntry(const fs::path& executable) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Plenvar\n"
         "Comment=To-do list manager\n"
         "Exec=" + ExecValue(executable) + "\n"
         "TryExec=" + ExecValue(executable) + "\n"
         "Icon=plenvar\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool Apply(bool enabled, const fs::path& executable) {
  const fs::path entry = TAppPaths::AutostartFileName();
  std::error_code ec;
  if (!enabled) {
    fs::remove(entry, ec);
    return !ec;
  }
  const std::string path = executable.string();
  if (path.empty() || path.find_first_of("\n\r") != std::string::npos) return false;
  const std::string text = DesktopEntry(executable);
  if (ReadTextFile(entry) == text) return true;
  fs::create_directories(entry.parent_path(), ec);
  try {
    WriteTextFileAtomically(entry, text, 0644, true);
  } catch (const EWriteError&) {
    return false;
  }
  return true;
}

bool IsDisabledEntry(const std::string& text) {
  // Keys of the [Desktop Entry] group only; values are compared as the
  // desktops write them (true/false, no spaces around the sign).
  bool inEntry = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false") return true;
  }
  return false;
}

bool Follow(bool autoRun, const TAppPaths& paths, bool* disabledByDesktop) {
  if (disabledByDesktop) *disabledByDesktop = false;
  if (paths.IsInstalled()) {
    if (autoRun && IsDisabledEntry(ReadTextFile(TAppPaths::AutostartFileName()).value_or(""))) {
      if (disabledByDesktop) *disabledByDesktop = true;
      return true;
    }
    return Apply(autoRun, paths.Executable());
  }
  return RemoveTextFileIfItHolds(TAppPaths::AutostartFileName(), DesktopEntry(paths.Executable()));
}
}  // namespace Autostart
