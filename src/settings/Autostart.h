#pragma once
// Run at logon: an XDG autostart entry ($XDG_CONFIG_HOME/autostart/plenvar.desktop)
// that desktop sessions start when the user logs on.
#include <filesystem>
#include <string>

class TAppPaths;

namespace Autostart {
// What the program does at every start and on every change of AutoRun: an
// installed program follows `autoRun` (Apply). A program run from a build tree
// or a portable folder never registers itself; it only removes an entry that
// would start this very executable, left by an earlier version, and leaves any
// other entry (an installed copy's) alone. False when a needed write failed.
// An entry that the desktop's own settings turned off (Hidden=true or
// X-GNOME-Autostart-enabled=false) wins over AutoRun: `disabledByDesktop` is
// set, nothing is written, and the caller turns AutoRun off, whose next Follow
// removes the entry, so the option and the entry never disagree.
bool Follow(bool autoRun, const TAppPaths& paths, bool* disabledByDesktop = nullptr);
// Whether an entry's text says the desktop must not start it.
bool IsDisabledEntry(const std::string& text);

// Writes the entry starting `executable` when `enabled`, removes it otherwise.
// Called on every change of the general settings, also once at every start, so
// the entry follows the program when it moves. False when the entry could not
// be written or removed.
bool Apply(bool enabled, const std::filesystem::path& executable);
// The entry's text for an executable.
std::string DesktopEntry(const std::filesystem::path& executable);
// The Exec value for a program path: quoted and escaped where needed.
std::string ExecValue(const std::filesystem::path& executable);
}  // namespace Autostart
