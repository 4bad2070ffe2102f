// plenvar-cli and plenvar-cli-full: the commands plenvar-cli hands over run in
// plenvar-cli-full with the same arguments, streams and terminal, and behave
// as when plenvar-cli-full is run itself; plenvar-cli loads none of their
// libraries; an installed plenvar-cli finds plenvar-cli-full in its libexec
// folder and says so when it is missing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CliRun.h"
#include "CompanionCommands.h"
#include "DatabaseFileStream.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using CliRun::TRun;

namespace {
class CliCompanion : public ::testing::Test {
 protected:
  // A child process takes its environment when it starts, so the variables must be set before a
  // test runs a program. They are not restored; the next test's SetUp overwrites them with its own
  // folder.
  void SetUp() override {
    // Settings and keyring of the commands stay in the test's folder.
    for (const char* name : {"PLENVAR_HOME", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
      setenv(name, Dir.Path().c_str(), 1);
    setenv("PLENVAR_NO_KEYRING", "1", 1);
  }

  // A database holding the task "Pay bills", protected by `password` when given.
  void MakeDatabase(const std::string& name, const std::string& password = "") {
    // Declared before `k`, so it is destroyed after it: `k` is given a plain pointer to this
    // stream.
    auto file = TDatabaseFileStream::Open(Dir.File(name), TDatabaseFileStream::TOpenMode::CreateNew);
    TTMFacade k;
    k.SetStream(file.get());
    k.TaskManager().AddTask()->SetName("Pay bills");
    if (!password.empty()) {
      k.SetPasswordProtected(true);
      k.SetPassword(password);
    }
    k.Save();
  }

  // The command names of a program's --help.
  static std::multiset<std::string> HelpCommands(const std::string& help) {
    // A multiset keeps repeats, so a command listed twice counts 2 and the help test notices.
    std::multiset<std::string> names;
    size_t at = 0;
    // Finds lines indented by at least two blanks and steps past the break and those blanks. In
    // "\n  info\n      Shows" the first match gives "info"; at the second the next character is
    // another blank, so that line is skipped. A name that ends the text is taken whole, since
    // substr cuts an oversized length.
    while ((at = help.find("\n  ", at)) != std::string::npos) {
      at += 3;
      if (help[at] != ' ') names.insert(help.substr(at, help.find_first_of(" \n", at) - at));  // not a summary
    }
    return names;
  }

  TTempDir Dir;
};

TEST_F(CliCompanion, BothProgramsShowTheSameHelpWithEveryCommandOnce) {
  const TRun lean = CliRun::Run(CliRun::Cli(), Dir, {"--help"});
  const TRun full = CliRun::Run(CliRun::CliFull(), Dir, {"--help"});
  ASSERT_EQ(lean.Status, 0) << lean.Err;
  EXPECT_EQ(lean.Out, full.Out);
  const std::multiset<std::string> names = HelpCommands(lean.Out);
  // The leading :: reaches the global CliCompanion; without it the name would mean the fixture
  // class.
  for (const auto& command : ::CliCompanion::All) EXPECT_EQ(names.count(command.Name), 1u) << command.Name;
  for (const char* own : {"info", "dump", "new", "upgrade", "passwd", "export-csv", "import-csv"})
    EXPECT_EQ(names.count(own), 1u) << own;
  // A set drops repeats, so equal sizes mean that no name is listed twice, not even one that both
  // loops above leave out.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << lean.Out;
}

TEST_F(CliCompanion, HandedOverCommandsAnswerAsTheFullProgramDoes) {
  MakeDatabase("db.plnx");
  struct TCase {
    std::vector<std::string> Args;
    int Status;
  };
  const std::vector<TCase> cases = {
      {{"render-html", "db.plnx", "--title", "Mine"}, 0},
      {{"render-html"}, 2},
      {{"export-ics", "db.plnx", "out.ics"}, 0},
      {{"export-ics", "db.plnx", "out.ics", "--category", "Nowhere"}, 1},
      {{"import-ics", "db.plnx", "missing.ics"}, 1},
      {{"send-todo", "db.plnx"}, 2},
      {{"publish", "db.plnx", "--resource", "Nobody"}, 1},
      {{"send-todo", "nothing.plnx", "--all"}, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Args[0] + (c.Args.size() > 1 ? " " + c.Args.back() : ""));
    // Cleared before each of the two runs, so that an out.ics left by another case or by the other
    // program cannot pass for this run's result.
    fs::remove(Dir.File("out.ics"));
    const TRun full = CliRun::Run(CliRun::CliFull(), Dir, c.Args);
    const std::string fullIcs = Dir.Read("out.ics");
    fs::remove(Dir.File("out.ics"));
    const TRun lean = CliRun::Run(CliRun::Cli(), Dir, c.Args);
    EXPECT_EQ(lean.Status, c.Status) << lean.Err;
    EXPECT_EQ(lean.Status, full.Status);
    EXPECT_EQ(lean.Out, full.Out);
    EXPECT_EQ(lean.Err, full.Err);
    // Only the lengths are compared, so files that differ in a time stamp of fixed width still
    // match.
    EXPECT_EQ(Dir.Read("out.ics").size(), fullIcs.size());
    EXPECT_FALSE(lean.Err.empty() && c.Status != 0);
  }
  // Two programs that agree could both print the wrong thing, so this looks for the task itself.
  EXPECT_NE(CliRun::Run(CliRun::Cli(), Dir, {"render-html", "db.plnx"}).Out.find("Pay bills"), std::string::npos);
}

TEST_F(CliCompanion, PasswordTypedOnTheTerminalReachesTheHandedOverCommand) {
  MakeDatabase("p.plnx", "s3cret");
  TRun r = CliRun::RunOnTerminal(CliRun::Cli(), Dir, {"render-html", "p.plnx"}, "s3cret\n");
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("Pay bills"), std::string::npos) << r.Out;
  r = CliRun::RunOnTerminal(CliRun::Cli(), Dir, {"render-html", "p.plnx"}, "wrong\n");
  EXPECT_EQ(r.Status, 3) << r.Err;
}

TEST_F(CliCompanion, PlenvarCliLinksNoNetworkKeyringOrCalendarLibrary) {
  const std::string command = "readelf -d '" + CliRun::Cli().string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string dynamic;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) dynamic += buffer;
  // pclose returns the status of the shell, which is not 0 when readelf fails or is not installed.
  ASSERT_EQ(pclose(pipe), 0);
  // Without this check, output that lists no libraries at all would pass the search below.
  ASSERT_NE(dynamic.find("(NEEDED)"), std::string::npos) << dynamic;
  // These are beginnings of names, so "libicu" also finds libicuuc. readelf -d lists the libraries
  // the program itself names, not the ones those load in turn.
  for (const char* heavy : {"libcurl", "libsecret", "libglib", "libgio", "libical", "libgnutls", "libicu"})
    EXPECT_EQ(dynamic.find(heavy), std::string::npos) << heavy << " in\n" << dynamic;
}

TEST_F(CliCompanion, InstalledPlenvarCliFindsItsCompanionInTheLibexecFolder) {
  MakeDatabase("db.plnx");
  const fs::path bin = Dir.File("usr/bin"), libexec = Dir.File("usr/libexec/plenvar");
  fs::create_directories(bin);
  // Copied alone at first, so the lookup from usr/bin has to fail until the libexec folder is
  // filled below.
  fs::copy_file(CliRun::Cli(), bin / "plenvar-cli");
  TRun r = CliRun::Run(bin / "plenvar-cli", Dir, {"export-ics", "db.plnx", "out.ics"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("plenvar-cli-full is missing"), std::string::npos) << r.Err;
  EXPECT_FALSE(fs::exists(Dir.File("out.ics")));
  EXPECT_EQ(CliRun::Run(bin / "plenvar-cli", Dir, {"info", "db.plnx"}).Status, 0);  // its own commands run

  fs::create_directories(libexec);
  fs::copy_file(CliRun::CliFull(), libexec / "plenvar-cli-full");
  r = CliRun::Run(bin / "plenvar-cli", Dir, {"export-ics", "db.plnx", "out.ics"});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(Dir.Read("out.ics").find("SUMMARY:Pay bills"), std::string::npos);
}
}  // namespace
