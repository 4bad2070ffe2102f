// Files as other programs write them (tests/exchange/clients, each written
// here to reproduce one program's quirk), imported by the real plenvar-cli:
// the counts on standard output, each warning with its line on standard
// error, exit status 0, and the saved tasks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "CliDatabaseFixture.h"
#include "ICSExport.h"

namespace {
using ::testing::HasSubstr;

// Runs the command-line program on one sample file per case and compares its output, its exit
// status and the tasks it saved. A case carries the expected count line, the expected warnings and
// a Check that looks into the reloaded database. Moments are compared through Second, which turns
// a count of days into whole seconds, so that tiny floating-point differences do not fail a case.
// All cases share one database path, so the loop makes the database anew each time.
int64_t Second(TDateTime moment) { return std::llround(moment * 86400.0); }

// Walks from the task's category up to the root and puts each name in front, so the outermost
// comes first. The root itself adds no name, and a task without a category leaves the list empty.
std::string PathOf(const ITMTask& task) {
  std::vector<std::string> names;
  for (const ITMCategory* c = task.GetCategory(); c && !c->IsRoot(); c = c->GetParent()) names.insert(names.begin(), c->GetName());
  return TICSExport::JoinPath(names);
}

// The members are public because the Check functions reach them through a plain IcsClientFiles
// reference, which protected access would not allow.
class IcsClientFiles : public ::testing::Test, public TCliDatabaseFixture {
 public:
  // Pins the home folder and the time zone, as the due dates expected below are Berlin times. Both
  // output files are overwritten by the next run.
  int Cli(const std::string& arguments) {
    const std::string home = Dir.Path().string();
    const std::string command = "setsid -w env PLENVAR_HOME=" + home + " HOME=" + home + " TZ=Europe/Berlin " +
                                PLENVAR_CLI_PATH " " + arguments + " >" + Dir.File("out.txt").string() + " 2>" +
                                Dir.File("err.txt").string();
    return WEXITSTATUS(std::system(command.c_str()));
  }
  // Gives the first task of that name, or records a failure and returns null. The task belongs to
  // the kernel, so the pointer is good only while that kernel lives.
  ITMTask* Named(TTMFacade& kernel, const std::string& name) {
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i)
      if (kernel.TaskManager().GetItem(i)->GetName() == name) return kernel.TaskManager().GetItem(i);
    ADD_FAILURE() << "no task " << name;
    return nullptr;
  }
};
}  // namespace

TEST_F(IcsClientFiles, ImportsWhatEachProgramWritesAndReportsTheRest) {
  struct TCase {
    const char* Program;
    const char* File;
    const char* Summary;
    std::vector<std::string> Warnings;  // the lines of standard error after the file name
    std::function<void(IcsClientFiles&, TTMFacade&)> Check;
  };
  const std::vector<TCase> cases = {
      {"Synology Calendar (LAST-MOD for LAST-MODIFIED)", "synology-last-mod.ics", "2 tasks added, 0 tasks updated, 0 entries skipped, 2 warnings",
       {"Line 8: \"LAST-MOD:20190111T085501\" could not be read (Parse error in property name); it was left out.",
        "Line 16: \"LAST-MOD:20190111T090000\" could not be read (Parse error in property name); it was left out."},
       [](IcsClientFiles& f, TTMFacade& k) {
         // A date without a time is a whole number of days, so it can be compared exactly, without
         // Second.
         EXPECT_EQ(f.Named(k, "Water the plants")->GetDueDate(), EncodeDate(2019, 1, 20));
         EXPECT_TRUE(f.Named(k, "Call the plumber"));
       }},
      {"a client writing DTSTART with a trailing T", "trailing-t-dtstart.ics",
       "1 tasks added, 0 tasks updated, 0 entries skipped, 1 warning",
       {"Line 7: \"DTSTART:20131009T170000T\" could not be read (Can't parse as DATE-TIME value in DTSTART property); it was left out."},
       [](IcsClientFiles& f, TTMFacade& k) {
         // Only the unreadable start is lost; the due date of the same to-do must still arrive.
         EXPECT_EQ(Second(f.Named(k, "Quarterly report")->GetDueDate()), Second(EncodeDateTime(2013, 10, 10, 19, 0)));
       }},
      {"a file saved again on Windows in ISO-8859-1", "windows-latin1.ics",
       "2 tasks added, 0 tasks updated, 0 entries skipped, 1 warning",
       {"Line 6: the text is not UTF-8; it was read as Latin-1 (2 lines)."},
       [](IcsClientFiles& f, TTMFacade& k) {
         // Finding the task by name already checks the umlauts of the summary; the note checks
         // those of a second line.
         EXPECT_EQ(f.Named(k, "Bücher zurückgeben")->GetNote(), TTaskLines{"Stadtbücherei, Öffnungszeiten prüfen"});
       }},
      {"Evolution (bare VTODOs, LF line ends)", "evolution-bare-vtodo.ics",
       "2 tasks added, 0 tasks updated, 0 entries skipped, 0 warnings", {},
       [](IcsClientFiles& f, TTMFacade& k) {
         EXPECT_EQ(f.Named(k, "Renew passport")->GetDueDate(), EncodeDate(2024, 4, 15));
         EXPECT_EQ(f.Named(k, "Book flights")->GetPercentComplete(), 40);
       }},
      {"Apple macOS (VALUE=DATETIME)", "macos-value-datetime.ics",
       "1 tasks added, 0 tasks updated, 0 entries skipped, 1 warning",
       {"Line 7: a parameter could not be read (Invalid VALUE type for property DUE); it was left out."},
       [](IcsClientFiles& f, TTMFacade& k) {
         // The warning drops the parameter, not the property: the value of DUE is still read as a
         // moment.
         EXPECT_EQ(Second(f.Named(k, "Pick up parcel")->GetDueDate()), Second(EncodeDateTime(2026, 1, 1, 11, 0)));
       }},
      {"ownCloud 8 (empty VALUE=, a word for PRIORITY)", "owncloud-empty-value-parameter.ics",
       "1 tasks added, 0 tasks updated, 0 entries skipped, 2 warnings",
       {"Line 7: a parameter could not be read (Invalid VALUE type for property DUE); it was left out.",
        "Line 8: \"PRIORITY:high\" holds no whole number; it was left out."},
       [](IcsClientFiles& f, TTMFacade& k) {
         EXPECT_EQ(Second(f.Named(k, "Pay the rent")->GetDueDate()), Second(EncodeDateTime(2024, 2, 1, 10, 0)));
       }},
      {"OpenTasks and aCalendar Tasks (empty DTSTART, STATUS, COMPLETED)", "opentasks-empty-values.ics",
       "1 tasks added, 0 tasks updated, 0 entries skipped, 0 warnings", {},
       [](IcsClientFiles& f, TTMFacade& k) {
         // Empty values count as absent and give no warning, so an empty COMPLETED must not
         // complete the task.
         ITMTask* t = f.Named(k, "Empty fields");
         EXPECT_FALSE(t->GetCompleted());
         EXPECT_EQ(Second(t->GetDueDate()), Second(EncodeDateTime(2024, 3, 10, 9, 0)));
       }},
      // The completed current occurrence moves the series on, as completing
      // it in Plenvar would; no task is added for it.
      {"Thunderbird (a series with its completed occurrence)", "thunderbird-series-instance.ics",
       "1 tasks added, 0 tasks updated, 0 entries skipped, 0 warnings", {},
       [](IcsClientFiles& f, TTMFacade& k) {
         EXPECT_EQ(k.TaskManager().GetCount(), 1);
         ITMTask* bins = f.Named(k, "Take out the bins");
         EXPECT_EQ(bins->GetRecurrenceKind(), RecurrenceDaily);
         // DateOf leaves the time of day out, so only the day the series has moved on to is
         // checked.
         EXPECT_EQ(DateOf(bins->GetDueDate()), EncodeDate(2024, 1, 3));
       }},
      {"Outlook (zone rules from 1601)", "outlook-zone-from-1601.ics",
       "2 tasks added, 0 tasks updated, 0 entries skipped, 0 warnings", {},
       [](IcsClientFiles& f, TTMFacade& k) {
         // Berlin is two hours ahead of UTC in July and one in January, so both tasks are due at
         // 09:00 only if each gets the offset of its own date.
         EXPECT_EQ(Second(f.Named(k, "Summer task")->GetDueDate()), Second(EncodeDateTime(2024, 7, 10, 9, 0)));
         EXPECT_EQ(Second(f.Named(k, "Winter task")->GetDueDate()), Second(EncodeDateTime(2024, 1, 10, 9, 0)));
       }},
      {"Nextcloud Tasks (several categories, none)", "nextcloud-tasks-categories.ics",
       "2 tasks added, 0 tasks updated, 0 entries skipped, 1 warning",
       {"Line 7: the to-do has 3 categories; it was filed under \"Home\", not under \"Hobby\", \"Later\"."},
       [](IcsClientFiles& f, TTMFacade& k) {
         EXPECT_EQ(PathOf(*f.Named(k, "Sort photos")), "Home");
         // A to-do that names no category is still filed under one.
         EXPECT_EQ(PathOf(*f.Named(k, "No category")), "My Tasks");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Program);
    Dir.Write("list.plnx", "");
    // Takes away the database of the case before, so the counts and tasks below come from this
    // file alone.
    std::remove(Db().c_str());
    ASSERT_EQ(Cli("new " + Db()), 0);
    const std::string file = std::string(PLENVAR_ICS_CLIENTS) + "/" + c.File;
    ASSERT_EQ(Cli("import-ics " + Db() + " " + file), 0) << Dir.Read("err.txt");
    EXPECT_EQ(Dir.Read("out.txt"), std::string(c.Summary) + "\n");
    // The whole error output is compared, so a missing, extra or reordered warning fails the case.
    // A case without warnings expects no output at all.
    std::string expected;
    for (const std::string& w : c.Warnings) expected += "plenvar-cli: " + file + ": " + w + "\n";
    EXPECT_EQ(Dir.Read("err.txt"), expected);
    // Reads the database back from disk, which shows that the program saved it. The kernel must
    // stay alive until Check returns, since the tasks belong to it.
    auto kernel = LoadDatabase();
    c.Check(*this, *kernel);
  }
}

// A changed occurrence whose series is not in the file is kept as a task of
// its own, with a warning.
TEST_F(IcsClientFiles, AnOccurrenceWithoutItsSeriesBecomesATaskOfItsOwn) {
  // Nothing was added before, so this saves an empty list and the one task counted at the end must
  // be the imported one.
  SaveDatabase();
  // RECURRENCE-ID marks one occurrence of the series with this UID, and no other to-do here has
  // UID "s".
  Dir.Write("only.ics", "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:s\r\nRECURRENCE-ID:20240102T100000Z\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  EXPECT_EQ(Cli("import-ics " + Db() + " " + Dir.File("only.ics").string()), 0);
  EXPECT_EQ(Dir.Read("out.txt"), "1 tasks added, 0 tasks updated, 0 entries skipped, 1 warning\n");
  EXPECT_THAT(Dir.Read("err.txt"), HasSubstr("a series that is not in the file"));
  EXPECT_EQ(LoadDatabase()->TaskManager().GetCount(), 1);
}
