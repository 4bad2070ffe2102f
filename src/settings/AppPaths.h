#pragma once
// Where the program keeps its files. Shared by the GUI and plenvar-cli so both
// read and write the same settings whatever their executables are called.
//
// The base folder holding "Dsk" (settings, layouts, dialog placements) and
// "Data" is chosen once:
//  1. the folder named by the environment variable PLENVAR_HOME, when set;
//  2. the executable's folder, when it is writable, not a system folder and
//     not an installed program's (a portable install, or a build tree);
//  3. otherwise $XDG_CONFIG_HOME/plenvar/Dsk and $XDG_DATA_HOME/plenvar/Data
//     (~/.config and ~/.local/share when those variables are unset).
// Help and sounds come from "<exe dir>/Help" when that exists, else from
// "<exe dir>/../share/plenvar".
//
// An installed program is one laid out by the install step or the Debian
// package: "<prefix>/bin/<exe>" with "<prefix>/share/plenvar/Help" and no Help
// folder beside the executable. Only an installed program registers itself
// with the user's desktop (run at logon, file type).
#include <filesystem>
#include <string>

class TAppPaths {
 public:
  enum class TMode { Home, Portable, Installed };

  // The folders for the running program.
  static TAppPaths Detect();
  // The folders for a program at `executable` (tests pass any path).
  static TAppPaths Detect(const std::filesystem::path& executable);
  // The running executable's full path.
  static std::filesystem::path ExecutablePath();
  // $XDG_CONFIG_HOME and $XDG_DATA_HOME with their usual fallbacks.
  static std::filesystem::path ConfigHome();
  static std::filesystem::path DataHome();
  static std::filesystem::path UserHome();

  TMode Mode() const { return FMode; }
  // Laid out by an install (see above); PLENVAR_HOME does not change it.
  bool IsInstalled() const { return FInstalled; }
  const std::filesystem::path& Executable() const { return FExecutable; }
  std::filesystem::path ExeDir() const { return FExecutable.parent_path(); }

  const std::filesystem::path& DskDir() const { return FDskDir; }
  const std::filesystem::path& DataDir() const { return FDataDir; }
  const std::filesystem::path& HelpDir() const { return FHelpDir; }
  const std::filesystem::path& SoundDir() const { return FSoundDir; }

  // Files in DskDir. The base name is always "plenvar".
  std::filesystem::path SettingsFileName() const { return FDskDir / "plenvar.dsk"; }
  std::filesystem::path BarLayoutFileName() const { return FDskDir / "BarMplenvar.dsk"; }
  std::filesystem::path PropertiesStoreFileName() const { return FDskDir / "Storeplenvar.dsk"; }
  std::filesystem::path DockLayoutFileName() const { return FDskDir / "plenvar_dock.dsk"; }
  std::filesystem::path LayoutVersionFileName() const { return FDskDir / "ver.dsk"; }
  std::filesystem::path PrintStyleFileName() const { return FDskDir / "print_style.dsk"; }
  // The per-user password file used when no keyring answers (mode 0600).
  std::filesystem::path CredentialFileName() const { return FDskDir / "plenvar.credentials"; }
  std::filesystem::path TipsFileName() const { return FHelpDir / "tips.txt"; }
  // The run-at-logon entry: $XDG_CONFIG_HOME/autostart/plenvar.desktop.
  static std::filesystem::path AutostartFileName();

  // Creates DataDir and DskDir with any missing parents. False when one of
  // them could not be made.
  bool CreateFolders() const;

 private:
  TMode FMode = TMode::Installed;
  bool FInstalled = false;
  std::filesystem::path FExecutable;
  std::filesystem::path FDskDir, FDataDir, FHelpDir, FSoundDir;
};
