// Which hyperlinks open at once, which ask first and which are refused.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "HyperlinkPolicy.h"
#include "TempDir.h"

namespace {
using HyperlinkPolicy::TAction;

// Gives each action a word, so that a failed comparison prints text such as "ask" rather than a
// value GoogleTest cannot show by name. The switch has no default, which lets compilers warn when
// an enumerator is added; the last return serves values outside the four.
const char* Name(TAction a) {
  switch (a) {
    case TAction::Nothing: return "nothing";
    case TAction::Open: return "open";
    case TAction::Ask: return "ask";
    case TAction::Refuse: return "refuse";
  }
  return "?";
}

TEST(HyperlinkPolicy, WebAndMailOpenScriptsAreRefusedOtherSchemesAsk) {
  struct TCase {
    std::string Link;
    TAction Action;
    std::string Target;
  };
  const std::vector<TCase> cases = {
      {"", TAction::Nothing, ""},
      {"   ", TAction::Nothing, ""},
      {"https://example.org/a?b=c", TAction::Open, "https://example.org/a?b=c"},
      {"  HTTP://example.org\n", TAction::Open, "HTTP://example.org"},
      {"ftp://files.example.org/x.zip", TAction::Open, "ftp://files.example.org/x.zip"},
      {"mailto:ann@example.org?subject=Hi", TAction::Open, "mailto:ann@example.org?subject=Hi"},
      {"www.example.org/plan", TAction::Open, "http://www.example.org/plan"},
      {"javascript:alert(1)", TAction::Refuse, ""},
      {"JavaScript:alert(1)", TAction::Refuse, ""},
      {"vbscript:msgbox", TAction::Refuse, ""},
      {"data:text/html,<script>alert(1)</script>", TAction::Refuse, ""},
      {"smb://server/share/evil.desktop", TAction::Ask, "smb://server/share/evil.desktop"},
      {"tel:+4930123", TAction::Ask, "tel:+4930123"},
      {"file://server/share/doc.pdf", TAction::Ask, "file://server/share/doc.pdf"},
      {"file:relative", TAction::Refuse, ""},
      // Programs and launchers by their names, whether they exist or not.
      {"/tmp/no-such-folder/evil.desktop", TAction::Ask, "/tmp/no-such-folder/evil.desktop"},
      {"file:///tmp/no-such-folder/evil.sh", TAction::Ask, "/tmp/no-such-folder/evil.sh"},
      {"file:///tmp/no-such-folder/evil%2Edesktop", TAction::Ask, "/tmp/no-such-folder/evil.desktop"},
      {"file://localhost/tmp/no-such-folder/Setup.EXE", TAction::Ask, "/tmp/no-such-folder/Setup.EXE"},
      {"/tmp/no-such-folder/../no-such-folder/report.pdf", TAction::Open, "/tmp/no-such-folder/report.pdf"},
      {"file:///tmp/no-such-folder/report%20one.pdf#page=2", TAction::Open, "/tmp/no-such-folder/report one.pdf"},
  };
  for (const TCase& c : cases) {
    const auto d = HyperlinkPolicy::Decide(c.Link);
    // One side must be a std::string: EXPECT_EQ on two const char pointers would compare
    // addresses, not letters.
    EXPECT_EQ(Name(d.Action), std::string(Name(c.Action))) << c.Link;
    if (d.Action == TAction::Open || d.Action == TAction::Ask) EXPECT_EQ(d.Target, c.Target) << c.Link;
    if (d.Action == TAction::Ask || d.Action == TAction::Refuse) {
      // The message names the link it is about.
      std::string shown = c.Link;
      while (!shown.empty() && static_cast<unsigned char>(shown.back()) <= ' ') shown.pop_back();
      // The link must appear as it was written, not in its decoded form, and 40 characters
      // suffice, so a message may shorten what follows. The link with "evil%2Edesktop" has 41
      // characters and is sought without its final "p"; shorter links are sought whole.
      EXPECT_NE(d.Message.find(shown.substr(0, 40)), std::string::npos) << c.Link << ": " << d.Message;
    }
  }
}

TEST(HyperlinkPolicy, ExistingFilesOpenUnlessTheyCanBeRun) {
  TTempDir dir;
  dir.Write("plan.odt", "doc");
  dir.Write("tool", "#!/bin/sh\n");
  // The name "tool" has no telling extension, so these execute bits alone must make Decide ask. If
  // chmod failed, the expectations further down would fail for a misleading reason, hence the
  // ASSERT.
  ASSERT_EQ(chmod(dir.File("tool").c_str(), 0755), 0);
  dir.Write("-rf", "doc");
  std::filesystem::create_directory(dir.File("folder"));
  const std::string base = dir.Path().string();
  EXPECT_EQ(HyperlinkPolicy::Decide(base + "/plan.odt").Action, TAction::Open);
  EXPECT_EQ(HyperlinkPolicy::Decide("file://" + base + "/plan.odt").Target, base + "/plan.odt");
  // A directory normally carries execute bits too, where they mean search permission. A decision
  // by those bits alone would wrongly ask here.
  EXPECT_EQ(HyperlinkPolicy::Decide(base + "/folder").Action, TAction::Open);
  EXPECT_EQ(HyperlinkPolicy::Decide(base + "/tool").Action, TAction::Ask);  // execute permission
  // A link to a launcher through a symbolic link with a harmless name.
  std::filesystem::create_symlink(dir.File("tool"), dir.File("notes.txt"));
  EXPECT_EQ(HyperlinkPolicy::Decide(base + "/notes.txt").Action, TAction::Ask);

  // A relative name that exists is handed over as an absolute path, so the
  // opener never takes it for an option.
  const auto cwd = std::filesystem::current_path();
  // The working directory belongs to the whole process. It is changed for the one Decide call and
  // restored before any expectation, so later tests do not inherit it.
  std::filesystem::current_path(dir.Path());
  const auto d = HyperlinkPolicy::Decide("-rf");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(Name(d.Action), std::string("open"));
  EXPECT_EQ(d.Target, base + "/-rf");
}
}  // namespace
