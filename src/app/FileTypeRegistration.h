#pragma once
// The ".plnx" file type for the desktop: a shared-mime-info entry
// (application/x-plenvar-database, comment "Plenvar to-do list") and a desktop
// entry whose Exec opens the file.
//
// The Debian package and the install step put both into <prefix>/share, where
// the desktop finds them; an installed program then writes nothing. An
// installed program whose prefix lacks them writes them per user under
// $XDG_DATA_HOME. A program run from a build tree or a portable folder never
// registers itself: it only removes a per-user desktop entry that would start
// this very executable, left by an earlier version.
#include <filesystem>
#include <string>

class TAppPaths;

namespace FileTypeRegistration {
inline constexpr const char* MimeType = "application/x-plenvar-database";
// The desktop entry's name, in <data dir>/applications.
inline constexpr const char* DesktopFileId = "org.plenvar.Plenvar.desktop";
std::string MimeXml();
std::string DesktopEntry(const std::filesystem::path& executable);
// Brings the user's desktop in line with the rule above and refreshes the
// desktop's caches after a change. Failures are skipped silently; the result
// is false when something could not be written or removed.
bool Register(const TAppPaths& paths);
}  // namespace FileTypeRegistration
