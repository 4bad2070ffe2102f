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
