// plenvar-cli export-ics and import-ics, run as the real program against a
// database file in a temporary folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "CliDatabaseFixture.h"
#include "DatabaseFileStream.h"
#include "TempDir.h"

namespace {
using ::testing::HasSubstr;

// Saves a small to-do list to a database file, lets the command-line program export from it and
// import into it as a separate process, and checks exit status, output and stored tasks. Cli puts
// the two output streams into out.txt and err.txt and overwrites them on each run, so they must be
// read before the next call. SavedNames loads the file afresh and so sees what the process wrote.
class IcsCli : public ::testing::Test, public TCliDatabaseFixture {
 protected:
  std::vector<std::string> SavedNames() {
    auto kernel = LoadDatabase();
    std::vector<std::string> names;
    for (int i = 0; i < kernel->TaskManager().GetCount(); ++i) names.push_back(kernel->TaskManager().GetItem(i)->GetName());
    return names;
  }
  // PLENVAR_HOME and HOME point into the temporary folder, so the user's own settings take no
  // part. The shell splits the arguments at spaces, and setsid -w waits for the program and passes
  // on its exit status.
  int Cli(const std::string& arguments) {
    const std::string home = Dir.Path().string();
    const std::string command = "setsid -w env PLENVAR_HOME=" + home + " HOME=" + home + " TZ=Europe/Berlin " +
                                PLENVAR_CLI_PATH " " + arguments + " >" + Dir.File("out.txt").string() + " 2>" +
                                Dir.File("err.txt").string();
    const int status = std::system(command.c_str());
    return WEXITSTATUS(status);
  }
};
}  // namespace

TEST_F(IcsCli, ExportsChosenCategoriesAndImportsAllOrNothing) {
  ITMCategory* work = AddCategory("Work");
  ITMCategory* sub = work->AddChild();
  sub->SetName("Sub");
  AddTask("at work")->SetCategory(work);
  AddTask("below work")->SetCategory(sub);
  AddTask("at home")->SetCategory(AddCategory("Home"));
  SaveDatabase();

  const std::string out = Dir.File("work.ics").string();
  // Sub lies below Work, so its task is exported too: 2 tasks, without the one in Home.
  ASSERT_EQ(Cli("export-ics " + Db() + " " + out + " --category Work"), 0) << Dir.Read("err.txt");
  EXPECT_EQ(Dir.Read("out.txt"), "Exported 2 tasks to " + out + "\n");
  const std::string text = Dir.Read("work.ics");
  EXPECT_THAT(text, HasSubstr("SUMMARY:at work\r\n"));
  EXPECT_THAT(text, HasSubstr("CATEGORIES:Work/Sub\r\n"));
  EXPECT_EQ(text.find("at home"), std::string::npos);
  EXPECT_EQ(Cli("export-ics " + Db() + " " + out + " --category Nowhere"), 1);
  EXPECT_EQ(Cli("export-ics " + Db()), 2);

  // The first to-do is complete and only the second is broken, so a partial import would add
  // "new".
  Dir.Write("bad.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:new\r\nEND:VTODO\r\nBEGIN:VTODO\r\n"
                       "DUE;TZID=Mars/Olympus:20240101T000000\r\nEND:VCALENDAR\r\n");
  EXPECT_EQ(Cli("import-ics " + Db() + " " + Dir.File("bad.ics").string()), 1);
  EXPECT_THAT(Dir.Read("err.txt"), HasSubstr("Line 7: \"END:VCALENDAR\" does not close \"BEGIN:VTODO\" of line 5"));
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"at work", "below work", "at home"}));

  Dir.Write("good.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:n\r\nSUMMARY:new\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  ASSERT_EQ(Cli("import-ics " + Db() + " " + Dir.File("good.ics").string()), 0) << Dir.Read("err.txt");
  EXPECT_EQ(Dir.Read("out.txt"), "1 tasks added, 0 tasks updated, 0 entries skipped, 0 warnings\n");
  // These two tasks came from this same list, so they are updated, not added.
  ASSERT_EQ(Cli("import-ics " + Db() + " " + out), 0);
  EXPECT_EQ(Dir.Read("out.txt"), "0 tasks added, 2 tasks updated, 0 entries skipped, 0 warnings\n");
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"at work", "below work", "at home", "new"}));
}
