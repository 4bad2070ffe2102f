#pragma once
// The ".plnx" file type for the desktop: a shared-mime-info entry
// (application/x-plenvar-database, comment "Plenvar.DBFILE") and a desktop
// entry whose Exec opens the file, written per user under $XDG_DATA_HOME.
// Failures are skipped silently.
#include <filesystem>
#include <string>

namespace FileTypeRegistration {
inline constexpr const char* MimeType = "application/x-plenvar-database";
std::string MimeXml();
std::string DesktopEntry(const std::filesystem::path& executable);
// Writes both entries when they differ from what is there and refreshes the
// desktop's caches. Returns false when something could not be written.
bool Register(const std::filesystem::path& executable);
}  // namespace FileTypeRegistration
