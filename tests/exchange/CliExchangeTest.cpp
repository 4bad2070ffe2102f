// The export-csv, import-csv and render-html commands of plenvar-cli, run as
// the real program against database files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CSVExport.h"
#include "CSVTestSupport.h"
#include "CliDatabaseFixture.h"
#include "DatabaseFileStream.h"
#include "ITMResource.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TempDir.h"

namespace {
// Result of one run: the exit status and the full contents of what the program wrote to standard
// output and standard error.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// The tests and the program share nothing but files. A test has to call SaveDatabase before Cli
// can see its tasks, and LoadDatabase to see what the program changed, because the fixture's own
// Kernel stays as it was.
class CliExchange : public ::testing::Test, public TCliDatabaseFixture {
 protected:
  // The arguments go into a shell command as they are, so a caller must quote values with spaces
  // or special characters. The environment text lands between env and the program path, so it can
  // hold variables or a whole wrapper command that receives the path as its first argument.
  TRun Cli(const std::string& arguments, const std::string& environment = "") {
    // Every run reuses these two names, so the files hold the output of the latest run only.
    const std::string out = Dir.File("out.txt").string(), err = Dir.File("err.txt").string();
    // With all the home and configuration folders inside the temporary one, the settings of
    // whoever runs the tests have no influence.
    const std::string home = Dir.Path().string();
    // setsid: no controlling terminal, so a password is never asked for.
    const std::string command = "setsid -w env PLENVAR_HOME=" + home + " HOME=" + home +
                                " XDG_CONFIG_HOME=" + home + " XDG_DATA_HOME=" + home + " LC_ALL=C " +
                                environment + " " PLENVAR_CLI_PATH " " + arguments + " >" + out + " 2>" + err;
    // The -w option makes setsid wait and pass on the program's exit status. The value from
    // system() is a wait status, from which WEXITSTATUS takes the exit code.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), ReadFileBytes(out), ReadFileBytes(err)};
  }
};
}  // namespace

TEST_F(CliExchange, ExportWritesEveryTask) {
  AddTask("a")->SetNote({"x", "y"});
  AddTask("b \"quoted\"");
  SaveDatabase();
  ASSERT_EQ(Cli("export-csv " + Db() + " " + Dir.File("out.csv").string()).Status, 0);
  TMemoryStream expected;
  // The expected text comes from the exporter run in this process on a kernel loaded from the same
  // file, so both sides start from what the database really holds.
  auto kernel = LoadDatabase();
  TCSVExport(&kernel->TaskManager(), &expected).Export();
  EXPECT_EQ(Dir.Read("out.csv"), expected.Text());
  // A missing argument gives status 2, while a target that cannot be written or a database that
  // does not exist gives 1.
  EXPECT_EQ(Cli("export-csv " + Db()).Status, 2);
  EXPECT_EQ(Cli("export-csv " + Db() + " " + Dir.File("no/such/dir.csv").string()).Status, 1);
  EXPECT_EQ(Cli("export-csv " + Dir.File("missing.plnx").string() + " x.csv").Status, 1);
}

TEST_F(CliExchange, ImportAddsThenUpdatesAndSaves) {
  ITMTask* a = AddTask("a");
  SaveDatabase();
  // The first row carries the identifier of the stored task and so updates it. The second leaves
  // the id blank and becomes a new task, in a category that the database does not have yet.
  Dir.Write("in.csv", "\"id\",\"name\",\"category\"\r\"" + a->GetIdentifier() + "\",\"a2\",\"\"\r\"\",\"new\",\"Errands\"\r");
  const TRun first = Cli("import-csv " + Db() + " " + Dir.File("in.csv").string());
  EXPECT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Out, "1 tasks added, 1 tasks updated\n");
  auto kernel = LoadDatabase();
  ASSERT_EQ(kernel->TaskManager().GetCount(), 2);
  EXPECT_EQ(kernel->TaskManager().GetItem(0)->GetName(), "a2");
  EXPECT_EQ(kernel->TaskManager().GetItem(1)->GetName(), "new");
  // Checked fatally, because the next line dereferences the category.
  ASSERT_NE(kernel->TaskManager().GetItem(1)->GetCategory(), nullptr);
  EXPECT_EQ(kernel->TaskManager().GetItem(1)->GetCategory()->GetName(), "Errands");
}

// Rows read before the bad one are saved even though the command fails, and nothing after it is
// imported: a stays, b is refused and c is never added.
TEST_F(CliExchange, FailedImportKeepsWhatWasReadButFails) {
  SaveDatabase();
  Dir.Write("in.csv", "\"name\",\"due_date\"\r\"a\",\"\"\r\"b\",\"someday\"\r\"c\",\"\"\r");
  const TRun run = Cli("import-csv " + Db() + " " + Dir.File("in.csv").string());
  EXPECT_EQ(run.Status, 1);
  // The header counts as record 1, so the row of b is record 3.
  EXPECT_NE(run.Err.find("Record 3"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("\"someday\""), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("the record was not imported"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "1 tasks added, 0 tasks updated\n");
  EXPECT_EQ((run.Out + run.Err).find("Operation is successfully accomplished"), std::string::npos);
  auto kernel = LoadDatabase();
  ASSERT_EQ(kernel->TaskManager().GetCount(), 1) << "a stays; b is refused whole";
  EXPECT_EQ(kernel->TaskManager().GetItem(0)->GetName(), "a");

  // An import file that cannot be opened must leave the database the same byte for byte.
  const std::string before = Dir.Read("list.plnx");
  const TRun missing = Cli("import-csv " + Db() + " " + Dir.File("nothing.csv").string());
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Err.find("nothing.csv"), std::string::npos);
  EXPECT_EQ(Dir.Read("list.plnx"), before);
}

TEST_F(CliExchange, SloppyQuotesAreReadAndCountedExactly) {
  struct TCase {
    const char* Name;
    std::string Csv;
    int Status;
    std::string Out;
    std::vector<std::string> Names;
    const char* ErrorPart;
  };
  const std::string header = "\"name\",\"note\",\"category\"\r";
  const std::string good = "\"g1\",\"n\",\"C\"\r\"g2\",\"n\",\"C\"\r\"g3\",\"n\",\"C\"\r";
  const std::vector<TCase> cases = {
      {"stray quote", header + "\"a\",\"stray \"quote,\"\r" + good, 0, "4 tasks added, 0 tasks updated\n",
       {"a", "g1", "g2", "g3"}, ""},
      {"quote inside a quoted field", header + "\"he said \"hi\" ok\",\"\",\"C\"\r" + good, 0,
       "4 tasks added, 0 tasks updated\n", {"he said \"hi\" ok", "g1", "g2", "g3"}, ""},
      {"unquoted with quotes", "name,note\r5\" disk,it's \"fine\"\r", 0, "1 tasks added, 0 tasks updated\n",
       {"5\" disk"}, ""},
      {"quote left open", header + good + "\"x\",\"open note,\r\nstill open\r\n", 1,
       "3 tasks added, 0 tasks updated\n", {"g1", "g2", "g3"}, "Record 5: the quote opened on line 5 is not closed"},
  };
  for (const auto& c : cases) {
    // The fixture's kernel has no tasks, so saving it again empties the database. Otherwise tasks
    // from the case before would show up among the names.
    SaveDatabase();
    Dir.Write("in.csv", c.Csv);
    const TRun run = Cli("import-csv " + Db() + " " + Dir.File("in.csv").string());
    EXPECT_EQ(run.Status, c.Status) << c.Name << ": " << run.Err;
    EXPECT_EQ(run.Out, c.Out) << c.Name;
    EXPECT_NE(run.Err.find(c.ErrorPart), std::string::npos) << c.Name << ": " << run.Err;
    auto kernel = LoadDatabase();
    std::vector<std::string> names;
    for (int i = 0; i < kernel->TaskManager().GetCount(); ++i) names.push_back(kernel->TaskManager().GetItem(i)->GetName());
    EXPECT_EQ(names, c.Names) << c.Name;
  }
}

// A spreadsheet may evaluate a cell that begins with = or @. The export therefore puts an
// apostrophe in front of such texts, and the import has to take it off again for the round trip to
// be exact.
TEST_F(CliExchange, FormulasAreNeutralisedInTheFileAndSurviveTheRoundTrip) {
  AddTask("=cmd|' /C calc'!A0")->SetHyperlink("=HYPERLINK(\"http://evil.example\",\"click\")");
  AddTask("@SUM(1+1)*cmd|' /C calc'!A0");
  SaveDatabase();
  const std::string csv = Dir.File("out.csv").string();
  ASSERT_EQ(Cli("export-csv " + Db() + " " + csv).Status, 0);
  const std::string text = Dir.Read("out.csv");
  // The comma and the quote in the searched text tie the apostrophe to the very start of a field.
  EXPECT_NE(text.find(",\"'=cmd|' /C calc'!A0\","), std::string::npos) << text;
  EXPECT_NE(text.find(",\"'=HYPERLINK("), std::string::npos) << text;
  EXPECT_NE(text.find(",\"'@SUM("), std::string::npos) << text;

  // Into a new database: the texts come back without the apostrophes.
  std::filesystem::remove(Db());
  // The kernel still holds both tasks. Unless it is emptied before saving, the identifiers in the
  // CSV would match stored tasks, and the import would update them instead of creating them from
  // the file.
  Kernel.TaskManager().Clear();
  SaveDatabase();
  const TRun run = Cli("import-csv " + Db() + " " + csv);
  ASSERT_EQ(run.Status, 0) << run.Err;
  auto kernel = LoadDatabase();
  ASSERT_EQ(kernel->TaskManager().GetCount(), 2);
  EXPECT_EQ(kernel->TaskManager().GetItem(0)->GetName(), "=cmd|' /C calc'!A0");
  EXPECT_EQ(kernel->TaskManager().GetItem(0)->GetHyperlink(), "=HYPERLINK(\"http://evil.example\",\"click\")");
  EXPECT_EQ(kernel->TaskManager().GetItem(1)->GetName(), "@SUM(1+1)*cmd|' /C calc'!A0");
}

// The wrapper passed as environment text gets the program path as $0 and the remaining words as
// $@. That is why import-csv stands inside the wrapper and is absent from the arguments.
TEST_F(CliExchange, CountsArePrintedOnlyOnceSaved) {
  SaveDatabase();
  std::string csv = "\"name\",\"note\"\r";
  // A thousand rows come to about 64 KB of CSV, meant to make the save outgrow the limit of 8
  // blocks set below.
  for (int i = 0; i < 1000; ++i) csv += "\"task " + std::to_string(i) + "\",\"" + std::string(50, 'n') + "\"\r";
  Dir.Write("in.csv", csv);
  const std::string before = Dir.Read("list.plnx");
  // A file size limit stands for a full disk: the save cannot write the file.
  const TRun run = Cli(Db() + " " + Dir.File("in.csv").string(),
                       "sh -c 'ulimit -f 8; exec \"$0\" import-csv \"$@\"'");
  EXPECT_EQ(run.Status, 1) << run.Err;
  // The import itself worked in memory, so a count printed before the save would appear here.
  EXPECT_EQ(run.Out.find("tasks added"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("Could not save"), std::string::npos) << run.Err;
  EXPECT_EQ(Dir.Read("list.plnx"), before);
}

TEST_F(CliExchange, RenderHtmlForAResourceSortsItsOpenTasks) {
  ITMResource* ann = Kernel.ResourceManager().AddResource();
  ann->SetName("Ann <QA>");
  // Adds a task with a due date and assigns it to Ann. The default arguments keep it open; passing
  // true completes it.
  auto add = [&](const std::string& name, TDateTime due, TTaskPriority priority, bool done = false) {
    ITMTask* task = AddTask(name);
    task->SetHasDueDate(true);
    task->SetDueDate(due);
    task->SetPriority(priority);
    if (done) task->SetCompleted(true);
    Kernel.AssignmentManager().Assign(task, ann);
    return task;
  };
  // The expected order is by due date, then priority number, then name without regard to case. So
  // late comes last despite priority 0, b-high follows the two tasks of priority 1, and alpha
  // precedes Zeta, although a plain byte comparison would put Z first.
  add("late", EncodeDate(2024, 4, 2), 0);
  add("b-high", EncodeDate(2024, 4, 1), 4);
  add("Zeta", EncodeDate(2024, 4, 1), 1);
  add("alpha", EncodeDate(2024, 4, 1), 1);
  add("done", EncodeDate(2024, 3, 1), 0, true);
  AddTask("not Ann's");
  SaveDatabase();

  const TRun run = Cli("render-html " + Db() + " --resource 'Ann <QA>'");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("<title>\r\nTo Do List for 'Ann &lt;QA&gt;'\r\n</title>\r\n"), std::string::npos);
  std::vector<size_t> at;
  // Looking for each name between line breaks finds it on a line of its own, not as part of some
  // other text.
  for (const char* name : {"alpha", "Zeta", "b-high", "late"}) at.push_back(run.Out.find(std::string("\r\n") + name + "\r\n"));
  // npos is the largest size_t, so a missing last name would pass the order check below if it were
  // not ruled out first.
  for (size_t i = 0; i < at.size(); ++i) ASSERT_NE(at[i], std::string::npos) << i;
  EXPECT_TRUE(at[0] < at[1] && at[1] < at[2] && at[2] < at[3]) << run.Out;
  EXPECT_EQ(run.Out.find("done"), std::string::npos);
  EXPECT_EQ(run.Out.find("not Ann"), std::string::npos);

  // Without --resource the page covers tasks that are assigned to nobody too.
  const TRun all = Cli("render-html " + Db() + " --title 'All & more'");
  ASSERT_EQ(all.Status, 0) << all.Err;
  EXPECT_NE(all.Out.find("<h3>All &amp; more</h3>"), std::string::npos);
  EXPECT_NE(all.Out.find("not Ann's"), std::string::npos);

  // An unknown resource is an error, whereas the known one without tasks below succeeds with empty
  // output and a message on standard error.
  EXPECT_EQ(Cli("render-html " + Db() + " --resource Nobody").Status, 1);
  ITMResource* idle = Kernel.ResourceManager().AddResource();
  idle->SetName("Idle");
  SaveDatabase();
  const TRun none = Cli("render-html " + Db() + " --resource Idle");
  EXPECT_EQ(none.Status, 0);
  EXPECT_EQ(none.Out, "") << "no page without tasks";
  EXPECT_NE(none.Err.find("No data to send for resource 'Idle'"), std::string::npos) << none.Err;
  // Status 2 covers wrong usage: no database, an unknown option, an option without its value and
  // one argument too many.
  EXPECT_EQ(Cli("render-html").Status, 2);
  EXPECT_EQ(Cli("render-html " + Db() + " --colour red").Status, 2);
  EXPECT_EQ(Cli("render-html " + Db() + " --resource").Status, 2);
  EXPECT_EQ(Cli("render-html " + Db() + " extra").Status, 2);
}

TEST_F(CliExchange, RenderHtmlTakesColumnsFromTheSettingsFile) {
  AddTask("a")->SetPriority(5);
  AddTask("b");
  SaveDatabase();
  // Only "Name" (4th) visible.
  std::filesystem::create_directories(Dir.File("Dsk"));
  // Cli points PLENVAR_HOME at this folder, so the program finds the settings under Dsk here. Each
  // digit switches one column, and only the fourth is 1.
  WriteFileBytes(Dir.File("Dsk") / "plenvar.dsk", "[TaskColumnListVisible]\nTaskColumnListVisible=0001000000000000000000\n");
  const TRun run = Cli("render-html " + Db());
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("<th>\r\nName\r\n</th>"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Out.find("Urgent"), std::string::npos) << run.Out;
}

// Status 3 means that the password is absent or wrong. As Cli gives the program no terminal, a
// missing password ends the run instead of waiting for input.
TEST_F(CliExchange, ProtectedDatabaseNeedsThePassword) {
  AddTask("secret");
  Kernel.SetPasswordProtected(true);
  Kernel.SetPassword("pw");
  SaveDatabase();
  Dir.Write("wrong.txt", "wrong\n");
  // The line break after the password is not part of it: this file has to match the password "pw".
  Dir.Write("right.txt", "pw\n");
  EXPECT_EQ(Cli("render-html " + Db()).Status, 3);
  EXPECT_EQ(Cli("render-html " + Db() + " --password-file " + Dir.File("wrong.txt").string()).Status, 3);
  EXPECT_EQ(Cli("export-csv --password-file " + Dir.File("wrong.txt").string() + " " + Db() + " x.csv").Status, 3);
  // The option is accepted ahead of the database here and after the other arguments in the export
  // below.
  const TRun run = Cli("render-html --password-file " + Dir.File("right.txt").string() + " " + Db());
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_NE(run.Out.find("secret"), std::string::npos);
  const TRun exported = Cli("export-csv " + Db() + " " + Dir.File("s.csv").string() + " --password-file " +
                            Dir.File("right.txt").string());
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  EXPECT_NE(Dir.Read("s.csv").find("\"secret\""), std::string::npos);
}
