/*
 * Works out the program's folders from the executable's location and a few environment variables.
 * Detect first decides whether the layout is an installed one, then picks the settings and data
 * folders, and last finds the help and sound folders independently of that choice. Detection
 * creates nothing on disk; CreateFolders does that as a separate step.
 */
#include "AppPaths.h"

#include "PrivateFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Folders that belong to the system even when the user can write them (root).
bool IsSystemFolder(const fs::path& folder) {
  const std::string s = folder.lexically_normal().string();
  for (const char* prefix : {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/etc", "/boot", "/proc", "/sys"}) {
    const std::string p(prefix);
    // The added slash keeps the match to whole folder names: "/usr/bin" matches "/usr", while
    // "/library" does not match "/lib".
    if (s == p || s.rfind(p + "/", 0) == 0) return true;
  }
  return false;
}

bool IsWritableFolder(const fs::path& folder) {
  std::error_code ec;
  // Creating files in a folder takes search permission as well as write permission.
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// "<prefix>/bin" beside "<prefix>/share/plenvar/Help"; a build tree and a
// portable folder keep their Help folder beside the program.
bool IsInstalledLayout(const fs::path& exeDir) {
  std::error_code ec;
  return exeDir.filename() == "bin" && !fs::is_directory(exeDir / "Help", ec) &&
         fs::is_directory(exeDir.parent_path() / "share" / "plenvar" / "Help", ec);
}
}  // namespace

fs::path TAppPaths::ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec) / "plenvar";
  return exe;
}

fs::path TAppPaths::UserHome() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

fs::path TAppPaths::ConfigHome() {
  fs::path p = Env("XDG_CONFIG_HOME");
  // An unset variable gives an empty path, which is not absolute, so one test covers both unset
  // and relative values.
  return p.is_absolute() ? p : UserHome() / ".config";
}

fs::path TAppPaths::DataHome() {
  fs::path p = Env("XDG_DATA_HOME");
  return p.is_absolute() ? p : UserHome() / ".local" / "share";
}

fs::path TAppPaths::AutostartFileName() { return ConfigHome() / "autostart" / "plenvar.desktop"; }

TAppPaths TAppPaths::Detect() { return Detect(ExecutablePath()); }

TAppPaths TAppPaths::Detect(const fs::path& executable) {
  TAppPaths paths;
  paths.FExecutable = executable;
  const fs::path exeDir = executable.parent_path();
  paths.FInstalled = IsInstalledLayout(exeDir);

  const std::string home = Env("PLENVAR_HOME");
  if (!home.empty()) {
    paths.FMode = TMode::Home;
    // Made absolute now, so a later change of the current folder cannot move the settings.
    fs::path base = fs::absolute(fs::path(home));
    paths.FDskDir = base / "Dsk";
    paths.FDataDir = base / "Data";
  } else if (!paths.FInstalled && IsWritableFolder(exeDir) && !IsSystemFolder(exeDir)) {
    paths.FMode = TMode::Portable;
    paths.FDskDir = exeDir / "Dsk";
    paths.FDataDir = exeDir / "Data";
  } else {
    // This mode is also the fallback for a program that is not laid out as installed, such as one
    // in a read-only folder; FInstalled stays false then.
    paths.FMode = TMode::Installed;
    paths.FDskDir = ConfigHome() / "plenvar" / "Dsk";
    paths.FDataDir = DataHome() / "plenvar" / "Data";
  }

  std::error_code ec;
  const fs::path resources = fs::is_directory(exeDir / "Help", ec) ? exeDir : exeDir.parent_path() / "share" / "plenvar";
  paths.FHelpDir = resources / "Help";
  paths.FSoundDir = resources / "Sound";
  return paths;
}

bool TAppPaths::CreateFolders() const {
  bool ok = true;
  // Goes on after a failure, so one bad folder does not keep the other from being made.
  for (const fs::path& folder : {FDataDir, FDskDir}) {
    if (!CreatePrivateFolders(folder)) ok = false;
  }
  return ok;
}
