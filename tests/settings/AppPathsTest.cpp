#include <gtest/gtest.h>

#include <fstream>

#include "AppPaths.h"
#include "Autostart.h"
#include "ScopedEnv.h"
#include "TTMApplicationPropManager.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {
class AppPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FEnv.Set("HOME", (FDir.Path() / "home").string())
        .Set("XDG_CONFIG_HOME", (FDir.Path() / "config").string())
        .Set("XDG_DATA_HOME", (FDir.Path() / "data").string())
        .Unset("PLENVAR_HOME");
  }
  TTempDir FDir;
  TScopedEnv FEnv;
};

TEST_F(AppPathsTest, PlenvarHomeOverridesEverything) {
  FEnv.Set("PLENVAR_HOME", (FDir.Path() / "base").string());
  const TAppPaths paths = TAppPaths::Detect(FDir.Path() / "bin" / "plenvar-cli");
  EXPECT_EQ(paths.Mode(), TAppPaths::TMode::Home);
  EXPECT_EQ(paths.DskDir(), FDir.Path() / "base" / "Dsk");
  EXPECT_EQ(paths.DataDir(), FDir.Path() / "base" / "Data");
  // Whatever the executable is called, the settings file is the GUI's.
  EXPECT_EQ(paths.SettingsFileName(), FDir.Path() / "base" / "Dsk" / "plenvar.dsk");
  EXPECT_TRUE(paths.CreateFolders());
  EXPECT_TRUE(fs::is_directory(paths.DskDir()));
  EXPECT_TRUE(fs::is_directory(paths.DataDir()));
}

TEST_F(AppPathsTest, AWritableProgramFolderIsAPortableInstall) {
  fs::create_directories(FDir.Path() / "app");
  const TAppPaths paths = TAppPaths::Detect(FDir.Path() / "app" / "plenvar");
  EXPECT_EQ(paths.Mode(), TAppPaths::TMode::Portable);
  EXPECT_EQ(paths.DskDir(), FDir.Path() / "app" / "Dsk");
  EXPECT_EQ(paths.DataDir(), FDir.Path() / "app" / "Data");
  EXPECT_EQ(paths.BarLayoutFileName(), FDir.Path() / "app" / "Dsk" / "BarMplenvar.dsk");
  EXPECT_EQ(paths.DockLayoutFileName(), FDir.Path() / "app" / "Dsk" / "plenvar_dock.dsk");
}

TEST_F(AppPathsTest, AnInstalledProgramUsesTheXdgFolders) {
  // A system folder counts as installed even for a user who may write it.
  TAppPaths paths = TAppPaths::Detect("/usr/bin/plenvar");
  EXPECT_EQ(paths.Mode(), TAppPaths::TMode::Installed);
  EXPECT_EQ(paths.DskDir(), FDir.Path() / "config" / "plenvar" / "Dsk");
  EXPECT_EQ(paths.DataDir(), FDir.Path() / "data" / "plenvar" / "Data");
  EXPECT_EQ(paths.HelpDir(), fs::path("/usr/share/plenvar/Help"));

  // Unset or relative XDG variables fall back to the home folder.
  FEnv.Unset("XDG_CONFIG_HOME").Set("XDG_DATA_HOME", "relative/data");
  paths = TAppPaths::Detect("/usr/bin/plenvar");
  EXPECT_EQ(paths.DskDir(), FDir.Path() / "home" / ".config" / "plenvar" / "Dsk");
  EXPECT_EQ(paths.DataDir(), FDir.Path() / "home" / ".local" / "share" / "plenvar" / "Data");
  EXPECT_EQ(TAppPaths::AutostartFileName(), FDir.Path() / "home" / ".config" / "autostart" / "plenvar.desktop");
}

TEST_F(AppPathsTest, ExecValueQuotesAndEscapes) {
  struct TCase {
    const char* Path;
    const char* Exec;
  };
  const TCase cases[] = {
      {"/opt/plenvar/plenvar", "/opt/plenvar/plenvar"},
      {"/home/u/My Apps/plenvar", "\"/home/u/My Apps/plenvar\""},
      {"/home/u/100%/plenvar", "/home/u/100%%/plenvar"},
      {"/home/u/a\"b$c/plenvar", "\"/home/u/a\\\\\"b\\\\$c/plenvar\""},
  };
  for (const TCase& c : cases) EXPECT_EQ(Autostart::ExecValue(c.Path), c.Exec) << c.Path;
}

// The general change handler re-applies the run-at-logon entry, so a fresh
// installation registers itself and switching AutoRun off removes the entry.
TEST_F(AppPathsTest, TheAutostartEntryFollowsAutoRun) {
  const fs::path entry = FDir.Path() / "config" / "autostart" / "plenvar.desktop";
  const fs::path exe = FDir.Path() / "app dir" / "plenvar";
  TTMApplicationPropManager props;
  props.SetSettingsFileName((FDir.Path() / "plenvar.dsk").string());
  int applied = 0;
  props.SetOnGeneralChange([&](TTMApplicationPropManager& p) {
    ++applied;
    EXPECT_TRUE(Autostart::Apply(p.GetAutoRun(), exe));
  });
  props.Load();
  ASSERT_GT(applied, 0);
  ASSERT_TRUE(fs::exists(entry));
  std::ifstream in(entry);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=\"" + exe.string() + "\"\n"), std::string::npos) << text;

  props.SetAutoRun(false);
  EXPECT_FALSE(fs::exists(entry));
  EXPECT_TRUE(Autostart::Apply(false, exe));  // nothing to remove is fine
  props.SetAutoRun(true);
  EXPECT_TRUE(fs::exists(entry));
}
}  // namespace

namespace {
// Folders laid out the way a program finds itself: installed, in a build tree
// (Help copied beside the program) or in a portable folder.
fs::path MakeProgram(const fs::path& base, bool helpBeside, bool sharedHelp) {
  fs::create_directories(base / "bin");
  if (helpBeside) fs::create_directories(base / "bin" / "Help");
  if (sharedHelp) fs::create_directories(base / "share" / "plenvar" / "Help");
  return base / "bin" / "plenvar";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(AppPathsTest, OnlyAProgramLaidOutByAnInstallIsInstalled) {
  struct TCase {
    const char* Name;
    bool HelpBeside, SharedHelp, Installed;
    TAppPaths::TMode Mode;
  };
  const TCase cases[] = {
      // ~/.local after `cmake --install`: writable, yet the XDG folders apply.
      {"installed", false, true, true, TAppPaths::TMode::Installed},
      {"build tree", true, false, false, TAppPaths::TMode::Portable},
      {"portable folder with a share folder", true, true, false, TAppPaths::TMode::Portable},
      {"lone program", false, false, false, TAppPaths::TMode::Portable},
  };
  for (const TCase& c : cases) {
    const fs::path exe = MakeProgram(FDir.Path() / c.Name, c.HelpBeside, c.SharedHelp);
    const TAppPaths paths = TAppPaths::Detect(exe);
    EXPECT_EQ(paths.IsInstalled(), c.Installed) << c.Name;
    EXPECT_EQ(paths.Mode(), c.Mode) << c.Name;
  }
  const TAppPaths installed = TAppPaths::Detect(FDir.Path() / "installed" / "bin" / "plenvar");
  EXPECT_EQ(installed.HelpDir(), FDir.Path() / "installed" / "share" / "plenvar" / "Help");
  EXPECT_EQ(installed.DskDir(), FDir.Path() / "config" / "plenvar" / "Dsk");
  // PLENVAR_HOME moves the files, not the program.
  FEnv.Set("PLENVAR_HOME", (FDir.Path() / "base").string());
  EXPECT_TRUE(TAppPaths::Detect(FDir.Path() / "installed" / "bin" / "plenvar").IsInstalled());
  EXPECT_FALSE(TAppPaths::Detect(FDir.Path() / "build tree" / "bin" / "plenvar").IsInstalled());
}

TEST_F(AppPathsTest, OnlyAnInstalledProgramFollowsAutoRun) {
  const fs::path entry = TAppPaths::AutostartFileName();
  const TAppPaths installed = TAppPaths::Detect(MakeProgram(FDir.Path() / "usr", false, true));
  const TAppPaths buildTree = TAppPaths::Detect(MakeProgram(FDir.Path() / "build", true, false));

  // A build tree or a portable folder never registers itself, whatever AutoRun says.
  EXPECT_TRUE(Autostart::Follow(true, buildTree));
  EXPECT_FALSE(fs::exists(entry));

  EXPECT_TRUE(Autostart::Follow(true, installed));
  ASSERT_TRUE(fs::exists(entry));
  EXPECT_EQ(ReadAll(entry), Autostart::DesktopEntry(installed.Executable()));
  // The installed copy's entry stays when a build-tree copy starts, AutoRun on or off.
  EXPECT_TRUE(Autostart::Follow(false, buildTree));
  EXPECT_TRUE(Autostart::Follow(true, buildTree));
  EXPECT_EQ(ReadAll(entry), Autostart::DesktopEntry(installed.Executable()));
  EXPECT_TRUE(Autostart::Follow(false, installed));
  EXPECT_FALSE(fs::exists(entry));

  // An entry that starts the build-tree program itself (left by an earlier
  // version) is taken away; the same text edited by the user is not.
  const std::string own = Autostart::DesktopEntry(buildTree.Executable());
  fs::create_directories(entry.parent_path());
  std::ofstream(entry) << own;
  EXPECT_TRUE(Autostart::Follow(true, buildTree));
  EXPECT_FALSE(fs::exists(entry));
  std::ofstream(entry) << own << "Hidden=false\n";
  EXPECT_TRUE(Autostart::Follow(false, buildTree));
  EXPECT_TRUE(fs::exists(entry));
}
}  // namespace
