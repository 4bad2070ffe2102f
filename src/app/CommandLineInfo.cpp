/*
 * Supplies the texts the program prints about itself and decides from the raw arguments whether to
 * print one instead of starting. Handle scans argv and, on a match, writes Usage or VersionLine to
 * the caller's stream and returns an exit status; an empty result tells the caller to go on.
 * AsksForNewTask is a separate test on Qt's argument list. The functions share no state.
 */
#include "CommandLineInfo.h"

#include <QCoreApplication>
#include <QStringList>
#include <string_view>

#include "Version.h"

namespace CommandLineInfo {
std::string Usage() {
  // translate is static and gives back the source text when no application object exists. The
  // pieces form a single string, so changing any line of it changes the key the translations are
  // found by.
  return QCoreApplication::translate("CommandLineInfo",
         "Usage: plenvar [FILE]\n"
         "       plenvar --new-task\n"
         "       plenvar --help | --version\n"
         "\n"
         "Plenvar keeps a to-do list: tasks in a tree of categories, with priorities,\n"
         "due dates, reminders and the team members they are assigned to.\n"
         "\n"
         "FILE is the to-do list (*.plnx) to open; it becomes the remembered one.\n"
         "Without FILE the last used to-do list is opened. When a copy started from\n"
         "the same program is already running, its window comes to the front and\n"
         "this one ends.\n"
         "\n"
         "Options:\n"
         "  --new-task        open Create Task (in the running copy, when there is one)\n"
         "  -h, --help        show this help and exit\n"
         "  -V, --version     show the version and exit\n"
         "  The toolkit's own options (-platform, -style, -display) are accepted too.\n"
         "\n"
         "Environment:\n"
         "  PLENVAR_HOME        folder holding the Dsk (settings) and Data folders;\n"
         "                      shared with plenvar-cli\n"
         "  PLENVAR_NO_KEYRING  1: keep the SMTP and FTP passwords in\n"
         "                      Dsk/plenvar.credentials, never in the desktop keyring\n"
         "  XDG_CONFIG_HOME     an installed program keeps its settings in\n"
         "                      $XDG_CONFIG_HOME/plenvar/Dsk (default ~/.config)\n"
         "  XDG_DATA_HOME       and its data in $XDG_DATA_HOME/plenvar/Data\n"
         "                      (default ~/.local/share)\n"
         "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
         "                      where the window is shown\n"
         "\n"
         "See plenvar(1) and plenvar-cli(1).\n")
      .toStdString();
}

std::string VersionLine() { return "plenvar " + Version::Text() + "\n"; }

// Only a whole argument counts: "--new-task=x" does not match.
bool AsksForNewTask(const QStringList& arguments) { return arguments.contains(QStringLiteral("--new-task")); }

// The first matching argument decides, so "--version --help" prints the version alone.
std::optional<int> Handle(int argc, const char* const* argv, std::ostream& out) {
  // Starts at 1 because argv[0] is the program's name. With no further arguments the result is
  // empty.
  for (int i = 1; i < argc; ++i) {
    // The view makes the comparisons below compare text; two char pointers would be compared by
    // address.
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      out << Usage();
      return 0;
    }
    if (arg == "--version" || arg == "-V") {
      out << VersionLine();
      return 0;
    }
  }
  // Other arguments, such as a file name or an unknown option, are neither judged nor reported
  // here.
  return std::nullopt;
}
}  // namespace CommandLineInfo
