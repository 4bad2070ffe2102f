// How the program meets the user's desktop: the file type, the run-at-logon
// entry, and the options answered before any window exists.
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "AppFixture.h"
#include "Autostart.h"
#include "CommandLineInfo.h"
#include "FileTypeRegistration.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "TestPaths.h"
#include "Version.h"

namespace fs = std::filesystem;

namespace {
class DesktopIntegration : public AppFixture {
 protected:
  // "<prefix>/bin/plenvar" as an install lays it out; `registered`: the
  // prefix holds the desktop entry and the MIME type, as the package does.
  fs::path InstallPrefix(const std::string& prefix, bool registered) {
    const fs::path base = FDir->Path() / prefix;
    fs::create_directories(base / "bin");
    fs::create_directories(base / "share" / "plenvar" / "Help");
    if (registered) {
      fs::create_directories(base / "share" / "applications");
      fs::create_directories(base / "share" / "mime" / "packages");
      WriteFileBytes(base / "share" / "applications" / FileTypeRegistration::DesktopFileId, "[Desktop Entry]\n");
      WriteFileBytes(base / "share" / "mime" / "packages" / "plenvar.xml", FileTypeRegistration::MimeXml());
    }
    return base / "bin" / "plenvar";
  }
  fs::path Data(const std::string& relative) const { return FDir->Path() / "data" / relative; }
  fs::path AutostartEntry() const { return FDir->Path() / "config" / "autostart" / "plenvar.desktop"; }
  fs::path UserDesktopEntry() const { return Data("applications/org.plenvar.Plenvar.desktop"); }
};

// A fresh start has AutoRun on; still a program run from a build tree leaves
// the user's desktop as it was.
TEST_F(DesktopIntegration, AProgramOutsideAnInstallNeverRegistersItself) {
  Start();
  Stop();
  EXPECT_FALSE(fs::exists(AutostartEntry()));
  EXPECT_FALSE(fs::exists(Data("applications")));
  EXPECT_FALSE(fs::exists(Data("mime")));
}

TEST_F(DesktopIntegration, AnInstalledProgramFollowsAutoRunAndRegistersTheTypeWhereTheInstallDidNot) {
  FPaths = TAppPaths::Detect(InstallPrefix("opt", false));
  Start();
  Stop();
  EXPECT_EQ(ReadFileBytes(AutostartEntry()), Autostart::DesktopEntry(FPaths.Executable()));
  EXPECT_EQ(ReadFileBytes(UserDesktopEntry()), FileTypeRegistration::DesktopEntry(FPaths.Executable()));
  EXPECT_EQ(ReadFileBytes(Data("mime/packages/plenvar.xml")), FileTypeRegistration::MimeXml());
}

// The desktop's own settings turn the start at logon off by editing the entry;
// that wins over AutoRun, which is turned off with it, and the next start
// leaves the user's choice alone.
TEST_F(DesktopIntegration, TheDesktopsDisableWinsOverAutoRun) {
  FPaths = TAppPaths::Detect(InstallPrefix("opt", false));
  for (const std::string off : {"Hidden=true", "X-GNOME-Autostart-enabled=false"}) {
    SCOPED_TRACE(off);
    Start();
    ASSERT_TRUE(FDm->Settings().GetAutoRun());
    Stop();
    std::string entry = ReadFileBytes(AutostartEntry());
    EXPECT_NE(entry.find("TryExec=" + FPaths.Executable().string() + "\n"), std::string::npos) << entry;
    const size_t at = entry.find("X-GNOME-Autostart-enabled=true\n");
    if (at != std::string::npos) entry.erase(at, std::string("X-GNOME-Autostart-enabled=true\n").size());
    WriteFileBytes(AutostartEntry(), entry + off + "\n");

    Start();
    EXPECT_FALSE(FDm->Settings().GetAutoRun());
    EXPECT_FALSE(fs::exists(AutostartEntry()));
    Stop();
    Start();  // the option stays off and writes nothing
    EXPECT_FALSE(FDm->Settings().GetAutoRun());
    EXPECT_FALSE(fs::exists(AutostartEntry()));
    FDm->Settings().SetAutoRun(true);  // turned on again in the Options
    EXPECT_TRUE(fs::exists(AutostartEntry()));
    Stop();
  }
}

TEST_F(DesktopIntegration, TheFileTypeIsRegisteredOnlyWhenNoInstallDidIt) {
  const TAppPaths buildTree = TAppPaths::Detect(FDir->Path() / "bin" / "plenvar");
  const TAppPaths package = TAppPaths::Detect(InstallPrefix("usr", true));
  const TAppPaths bare = TAppPaths::Detect(InstallPrefix("opt", false));
  ASSERT_TRUE(package.IsInstalled());
  ASSERT_FALSE(buildTree.IsInstalled());

  EXPECT_TRUE(FileTypeRegistration::Register(buildTree));
  EXPECT_TRUE(FileTypeRegistration::Register(package));
  EXPECT_FALSE(fs::exists(Data("applications")));
  EXPECT_FALSE(fs::exists(Data("mime")));

  EXPECT_TRUE(FileTypeRegistration::Register(bare));
  EXPECT_TRUE(fs::exists(UserDesktopEntry()));
  // Another copy leaves an entry that starts a different program alone...
  EXPECT_TRUE(FileTypeRegistration::Register(buildTree));
  EXPECT_TRUE(FileTypeRegistration::Register(package));
  EXPECT_EQ(ReadFileBytes(UserDesktopEntry()), FileTypeRegistration::DesktopEntry(bare.Executable()));

  // ...but takes away one that starts itself, under the current or the old
  // name, so an earlier build's registration does not shadow the package.
  const std::string own = FileTypeRegistration::DesktopEntry(buildTree.Executable());
  fs::create_directories(Data("applications"));
  WriteFileBytes(UserDesktopEntry(), own);
  WriteFileBytes(Data("applications/plenvar.desktop"), own);
  WriteFileBytes(Data("applications/other.desktop"), own);
  EXPECT_TRUE(FileTypeRegistration::Register(buildTree));
  EXPECT_FALSE(fs::exists(UserDesktopEntry()));
  EXPECT_FALSE(fs::exists(Data("applications/plenvar.desktop")));
  EXPECT_TRUE(fs::exists(Data("applications/other.desktop")));
}

// The MIME type the package installs is the one the program writes per user.
TEST(DesktopFiles, ThePackagedMimeTypeIsTheProgramsOwn) {
  EXPECT_EQ(ReadFileBytes(TestPaths::SourceDir() / "desktop" / "plenvar-mime.xml"), FileTypeRegistration::MimeXml());
}

TEST(CommandLine, HelpAndVersionAnswerAndEnd) {
  struct TCase {
    std::vector<const char*> Args;
    std::optional<int> Status;
    std::string Expected;
  };
  const std::string version = "plenvar " + Version::Text() + "\n";
  const TCase cases[] = {
      {{"plenvar", "--help"}, 0, "Usage: plenvar [FILE]\n"},
      {{"plenvar", "-h"}, 0, "Usage: plenvar [FILE]\n"},
      {{"plenvar", "--version"}, 0, version},
      {{"plenvar", "-platform", "offscreen", "-V"}, 0, version},
      {{"plenvar"}, std::nullopt, ""},
      {{"plenvar", "todo.plnx"}, std::nullopt, ""},
      {{"plenvar", "-style", "fusion", "--helpful"}, std::nullopt, ""},
  };
  for (const TCase& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(CommandLineInfo::Handle(static_cast<int>(c.Args.size()), c.Args.data(), out), c.Status) << c.Args.back();
    EXPECT_EQ(out.str().substr(0, c.Expected.size()), c.Expected) << c.Args.back();
    if (c.Expected.empty()) {
      EXPECT_EQ(out.str(), "");
    }
  }
  const std::string usage = CommandLineInfo::Usage();
  for (const char* variable : {"PLENVAR_HOME", "PLENVAR_NO_KEYRING", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "DISPLAY"})
    EXPECT_NE(usage.find(variable), std::string::npos) << variable;
}
}  // namespace
