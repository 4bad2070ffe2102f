/*
 * Exercises the CSV exporter and importer against an in-memory task manager. The usual path is:
 * build tasks through the fixture, turn them into text with ExportAll, feed text to ImportText,
 * then compare the resulting tasks, counters or error message. Tests that need an empty target
 * make their own TTMFacade, because importing into the fixture's kernel matches exported records
 * to the existing tasks by id. The expected texts depend on the fixture's clock and date formats,
 * so changing either shifts literals in several tests.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CSVCommands.h"
#include "CSVExport.h"
#include "CSVImport.h"
#include "CSVTestSupport.h"
#include "FailingStream.h"
#include "Stream.h"
#include "TMListeners.h"
#include "TempDir.h"

namespace {
// The header record as the export test expects it byte for byte: 20 quoted names closed by a CR.
// Their order also fixes the indexes used with TCSVExport::Values, for instance 3 for due_date, 6
// for done, 8 for reminder_datetime and 9 for reminder_file.
const std::string Header =
    "\"id\",\"name\",\"priority\",\"due_date\",\"estimated_time\",\"actual_time\",\"done\",\"category\","
    "\"reminder_datetime\",\"reminder_file\",\"complete\",\"daysLeft\",\"status\",\"reminder_msgbox\","
    "\"link_file\",\"note\",\"date_created\",\"date_opened\",\"date_modified\",\"date_completed\"\r";

// A failed export is recorded without ending the test, so the caller still gets whatever text
// reached the stream.
std::string ExportAll(ITMTaskManager& tasks) {
  TMemoryStream stream;
  TCSVExport exporter(&tasks, &stream);
  EXPECT_TRUE(exporter.Export());
  return stream.Text();
}

// Outcome of one import, copied out because the importer lives only inside ImportText. After a
// failed import the counters still matter, since records before the failing one stay imported.
struct TImportResult {
  bool Ok;
  std::string Error;
  int Added;
  int Updated;
};

// The counters and the message are read after Import() has returned, so they describe the finished
// run.
TImportResult ImportText(ITMTaskManager& tasks, const std::string& text) {
  TMemoryStream stream(text);
  TCSVImport importer(&stream, &tasks);
  const bool ok = importer.Import();
  return {ok, importer.GetErrorMessage(), importer.GetAddedCount(), importer.GetUpdatedCount()};
}

// Counts update brackets and task events.
class TListener : public IKernelEventListener, public ITaskEventListener {
 public:
  int Begins = 0, Ends = 0, Added = 0, Changed = 0;
  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream*) override {}
  void OnAfterLoad(TStream*, bool) override {}
  void OnBeginUpdate() override { ++Begins; }
  void OnEndUpdate() override { ++Ends; }
  void OnTaskAdded(ITMTask*, int) override { ++Added; }
  void OnTaskDeleted(int) override {}
  void OnBeforeTaskDelete(ITMTask*, int) override {}
  void OnTaskChanged(ITMTask*, int) override { ++Changed; }
  void OnTaskMoved(int, int) override {}
  void OnTasksCleared() override {}
};

// googletest builds a new object for each TEST_F, so every test starts with the fixture's own
// fresh kernel, and nothing carries over between tests.
class CSVExchange : public ::testing::Test, public TExchangeFixture {};
}  // namespace

// Compares one fully filled record byte for byte. Inner quotes are doubled, and each note line
// ends in CR LF inside its quotes, while the record itself ends in a bare CR. The 5 under daysLeft
// is the day count from the fixture clock's 15 March 2024 to the due date, 20 March.
TEST_F(CSVExchange, ExportWritesQuotedFieldsAndCROnlyRecordEnds) {
  ITMTask* task = AddTask("Say \"hi\", then go");
  task->SetPriority(4);
  task->SetHasDueDate(true);
  task->SetDueDate(EncodeDateTime(2024, 3, 20, 14, 0, 0));
  task->SetEstimatedTime(1.5);
  task->SetActualTime(0.25);
  task->SetCategory(AddCategory("Home"));
  task->SetPercentComplete(40);
  task->SetStatus(StatusWaiting);
  task->SetReminderMsgBox(false);
  task->SetHyperlink("http://example.org/?a=1&b=2");
  task->SetNote({"first line", "second, \"quoted\" line"});
  task->SetDateCreated(EncodeDateTime(2024, 1, 2, 3, 4, 5));
  // A moment at midnight is written without its time part, hence "01/03/2024" in the expected
  // text, while the neighbouring dates carry hours, minutes and seconds.
  task->SetDateOpened(EncodeDate(2024, 1, 3));
  task->SetDateModified(EncodeDateTime(2024, 1, 4, 23, 59, 59));
  // Zero is not written as an empty cell: it is day zero of the date type and comes out as
  // 12/30/1899. The importer needs this, because it refuses a record whose date_completed is
  // empty.
  task->SetDateCompleted(0);

  const std::string text = ExportAll(Tasks());
  const std::string expected =
      Header + "\"" + task->GetIdentifier() +
      "\",\"Say \"\"hi\"\", then go\",\"Highest\",\"03/20/2024 14:00:00\",\"1.5\",\"0.25\",\"False\",\"Home\","
      "\"\",\"\",\"40\",\"5\",\"Waiting\",\"False\",\"http://example.org/?a=1&b=2\","
      "\"first line\r\nsecond, \"\"quoted\"\" line\r\n\",\"01/02/2024 03:04:05\",\"01/03/2024\","
      "\"01/04/2024 23:59:59\",\"12/30/1899\"\r";
  EXPECT_EQ(text, expected);
  // This search works because no note line here ends in a quote. A line such as: he said "hi"
  // would put a quote directly before the CR LF inside the cell and trip the check.
  EXPECT_EQ(text.find("\"\r\n"), std::string::npos) << "records end with CR alone";
}

// The file has a column for a moment but none for a lead time, so a before-due reminder leaves
// both its date and its sound cell empty, even though a sound is set.
TEST_F(CSVExchange, ExportWritesOnlyAtMomentReminders) {
  ITMTask* atMoment = AddTask("a");
  atMoment->SetReminder(true);
  atMoment->SetReminderKind(ReminderAtMoment);
  atMoment->SetReminderDate(EncodeDate(2024, 4, 1));
  atMoment->SetReminderTime(EncodeTime(8, 15));
  atMoment->SetReminderSound("/sounds/bell.wav");
  ITMTask* beforeDue = AddTask("b");
  beforeDue->SetReminder(true);
  beforeDue->SetReminderKind(ReminderBeforeDue);
  beforeDue->SetReminderSound("/sounds/bell.wav");

  const auto a = TCSVExport::Values(*atMoment);
  EXPECT_EQ(a[8], "04/01/2024 08:15:00");
  EXPECT_EQ(a[9], "/sounds/bell.wav");
  const auto b = TCSVExport::Values(*beforeDue);
  EXPECT_EQ(b[8], "");
  EXPECT_EQ(b[9], "");
  EXPECT_EQ(b[6], "False");
  EXPECT_EQ(b[3], "") << "no due date";
}

TEST_F(CSVExchange, ExportOfAGivenListAndMissingParts) {
  ITMTask* a = AddTask("a");
  AddTask("b");
  ITMTask* c = AddTask("c");
  TMemoryStream stream;
  TCSVExport exporter(&Tasks(), &stream);
  // The list decides both which tasks are written and in what order: c comes before a although a
  // was added first, and b is left out.
  std::vector<ITMTask*> list = {c, a};
  ASSERT_TRUE(exporter.Export(&list));
  const std::string text = stream.Text();
  // The quotes belong to the search text. A bare c or a would already be found in the header
  // names.
  EXPECT_LT(text.find("\"c\""), text.find("\"a\""));
  EXPECT_EQ(text.find("\"b\""), std::string::npos);

  TCSVExport noManager(nullptr, &stream);
  EXPECT_FALSE(noManager.Export());
  TCSVExport noStream(&Tasks(), nullptr);
  EXPECT_FALSE(noStream.Export());

  TFailingStream full(100);
  TCSVExport refused(&Tasks(), &full);
  EXPECT_FALSE(refused.Export()) << "a stream that refuses bytes is a failed export";
}

TEST_F(CSVExchange, ExportTasksToFile) {
  TTempDir dir;
  ITMTask* a = AddTask("a");
  EXPECT_FALSE(ExportTasksToFile({}, dir.File("x.csv").string()));
  EXPECT_FALSE(ExportTasksToFile({a}, ""));
  EXPECT_FALSE(ExportTasksToFile({a}, dir.File("missing/x.csv").string()));
  // On Linux this device can be opened but refuses written data as if the disk were full, so it
  // covers a failure after a successful open. The check skips it on systems that lack it.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(ExportTasksToFile({a}, "/dev/full"));
  }

  // The file exists beforehand, so the comparison below also proves that its old content is
  // replaced and not appended to.
  dir.Write("x.csv", "old content that is longer than nothing");
  ASSERT_TRUE(ExportTasksToFile({a}, dir.File("x.csv").string()));
  // Holds because a is the fixture's only task; with a second one the given list and the full
  // export would differ.
  EXPECT_EQ(dir.Read("x.csv"), ExportAll(Tasks()));
}

// The target kernel is empty, so no id matches and both records count as added. Fields are then
// compared one by one, and finally the whole text is compared through a second export.
TEST_F(CSVExchange, RoundTripRestoresEveryColumn) {
  ITMTask* task = AddTask("Quote \" and, comma");
  task->SetPriority(5);
  task->SetHasDueDate(true);
  task->SetDueDate(EncodeDateTime(2024, 5, 6, 7, 8, 9));
  // Two and a half hours as a fraction of a day, 0.104166..., which has no finite decimal form.
  // Cutting it to 15 significant digits loses at most about 5e-16, so the check below allows
  // 1e-14, while the short decimal 0.1 can be compared as a double.
  task->SetEstimatedTime(2.5 / 24);
  task->SetActualTime(0.1);
  task->SetCategory(AddCategory("Work"));
  task->SetReminder(true);
  task->SetReminderDate(EncodeDate(2024, 5, 5));
  task->SetReminderTime(EncodeTime(18, 30));
  task->SetReminderSound("bell.wav");
  task->SetPercentComplete(70);
  task->SetStatus(StatusPutOnHold);
  task->SetReminderMsgBox(false);
  task->SetHyperlink("file:///tmp/a b");
  task->SetNote({"one", "", "three \"x\""});
  task->SetDateCreated(EncodeDateTime(2024, 1, 1, 1, 1, 1));
  task->SetDateOpened(EncodeDateTime(2024, 1, 2, 2, 2, 2));
  task->SetDateModified(EncodeDateTime(2024, 1, 3, 3, 3, 3));
  task->SetDateCompleted(EncodeDateTime(2024, 1, 4, 4, 4, 4));
  ITMTask* done = AddTask("erledigt – Größe €");
  // Only SetCompleted(true) is called on this task, yet the copy is expected at StatusOk and 100
  // percent as well.
  done->SetCompleted(true);
  const std::string text = ExportAll(Tasks());

  TTMFacade other;
  const auto result = ImportText(other.TaskManager(), text);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(result.Added, 2);
  ASSERT_EQ(other.TaskManager().GetCount(), 2);
  ITMTask* copy = other.TaskManager().GetItem(0);
  EXPECT_EQ(copy->GetIdentifier(), task->GetIdentifier());
  EXPECT_EQ(copy->GetName(), task->GetName());
  EXPECT_EQ(copy->GetPriority(), 5);
  EXPECT_TRUE(copy->GetHasDueDate());
  EXPECT_EQ(MinuteOf(copy->GetDueDate()), MinuteOf(task->GetDueDate()));
  EXPECT_NEAR(copy->GetEstimatedTime(), task->GetEstimatedTime(), 1e-14) << "15 significant digits";
  EXPECT_DOUBLE_EQ(copy->GetActualTime(), 0.1);
  ASSERT_NE(copy->GetCategory(), nullptr);
  EXPECT_EQ(copy->GetCategory()->GetName(), "Work");
  EXPECT_TRUE(copy->GetReminder());
  EXPECT_EQ(MinuteOf(copy->GetReminderDate() + copy->GetReminderTime()),
            MinuteOf(EncodeDateTime(2024, 5, 5, 18, 30)));
  EXPECT_EQ(copy->GetReminderSound(), "bell.wav");
  EXPECT_EQ(copy->GetPercentComplete(), 70);
  EXPECT_EQ(copy->GetStatus(), StatusPutOnHold);
  EXPECT_FALSE(copy->GetReminderMsgBox());
  EXPECT_EQ(copy->GetHyperlink(), "file:///tmp/a b");
  EXPECT_EQ(copy->GetNote(), (TTaskLines{"one", "", "three \"x\""}));
  EXPECT_DOUBLE_EQ(copy->GetDateCreated(), task->GetDateCreated());
  EXPECT_DOUBLE_EQ(copy->GetDateOpened(), task->GetDateOpened());
  EXPECT_DOUBLE_EQ(copy->GetDateModified(), task->GetDateModified());
  EXPECT_DOUBLE_EQ(copy->GetDateCompleted(), task->GetDateCompleted());
  EXPECT_EQ(ExportAll(other.TaskManager()), text) << "a second export gives the same bytes";

  ITMTask* doneCopy = other.TaskManager().GetItem(1);
  EXPECT_EQ(doneCopy->GetName(), "erledigt – Größe €") << "UTF-8 passes unchanged";
  EXPECT_TRUE(doneCopy->GetCompleted());
  EXPECT_EQ(doneCopy->GetStatus(), StatusOk);
  EXPECT_EQ(doneCopy->GetPercentComplete(), 100);
}

// Changes the tasks after the export and imports the old text over them. Name and priority go back
// to the file's values, but the category does not: a stays in Work although its record says Home.
TEST_F(CSVExchange, ReimportUpdatesByIdAndKeepsCategories) {
  ITMCategory* home = AddCategory("Home");
  ITMCategory* work = AddCategory("Work");
  ITMTask* a = AddTask("a");
  a->SetCategory(home);
  ITMTask* b = AddTask("b");
  const std::string text = ExportAll(Tasks());

  a->SetName("renamed");
  a->SetCategory(work);
  b->SetPriority(0);
  TListener listener;
  // Registered with the task manager alone, so only the task events are of interest here. The
  // listener is a local object and has to be removed before it goes out of scope.
  Tasks().AddListener(&listener);
  const auto result = ImportText(Tasks(), text);
  Tasks().RemoveListener(&listener);
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(result.Added, 0);
  EXPECT_EQ(result.Updated, 2);
  EXPECT_EQ(TaskNames(), (std::vector<std::string>{"a", "b"}));
  // Compares pointers: the import must change the existing task object in place, not replace it
  // with an equal one.
  EXPECT_EQ(Tasks().GetItem(0), a);
  EXPECT_EQ(a->GetCategory(), work) << "a matched task keeps its category";
  // For a new task an empty category cell creates a category with an empty name, as
  // CategoriesAreFoundOrCreatedAtTopLevel shows. For a matched task it must not, which the
  // category count of 3 confirms.
  EXPECT_EQ(b->GetCategory(), nullptr) << "b had no category and gets none";
  EXPECT_EQ(b->GetPriority(), PriorityNormal);
  EXPECT_EQ(listener.Changed, 2);
  EXPECT_EQ(Categories().GetCount(), 3) << "root, Home and Work only";
}

// HeaderCodeOf answers csvId for a name it doesn't know. An importer that stored cells by that
// code alone would write "free text" over the task's identifier, so unknown columns have to be
// told apart with IsKnownColumn.
TEST_F(CSVExchange, AnExtraColumnDoesNotChangeTheIdentityOfAMatchedTask) {
  ITMTask* a = AddTask("a");
  const std::string id = a->GetIdentifier();
  const auto result = ImportText(Tasks(), "\"id\",\"name\",\"comment\"\r\"" + id + "\",\"b\",\"free text\"\r");
  ASSERT_TRUE(result.Ok) << result.Error;
  EXPECT_EQ(Tasks().GetCount(), 1);
  EXPECT_EQ(a->GetIdentifier(), id);
  EXPECT_EQ(a->GetName(), "b");
}

TEST_F(CSVExchange, BadInputCases) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Ok;
    std::vector<std::string> Names;  // tasks after the import
    // Searched for inside the error of a failing case. It is empty for the cases that succeed,
    // whose error must be exactly empty.
    const char* ErrorPart;
  };
  // Record numbers count the header as 1. In "more fields than the header", a is record 2 and is
  // kept, "b","c" is record 3 and stops the import, and d is never reached. Where a literal reads
  // "\xEF\xBB\xBF" "a", the split is needed: a is a hex digit, so joined to the escape it would
  // become part of it. The n of name is not one, so those marks can stand directly before it.
  const std::vector<TCase> cases = {
      {"empty file", "", true, {}, ""},
      {"unquoted file", "id,name\r1,two\r3,four\r", true, {"two", "four"}, ""},
      {"header only", "\"name\"\r", true, {}, ""},
      {"header-less quoted data", "\"{8C3B6E6E-0000-4000-8000-000000000001}\",\"Buy milk\"\r\"x\",\"y\"\r", false,
       {}, "header"},
      {"unquoted header, quoted data", "id,name\r\"1\",\"one\"\r\"2\",\"two\"\r", true, {"one", "two"}, ""},
      {"last record without line end", "\"name\",\"link_file\"\r\"a\",\"x\"\r\"b\",\"y\"", true, {"a", "b"}, ""},
      {"blank lines and CR LF between records", "\"name\"\r\n\r\n\"a\"\n\n\"b\"\r\n", true, {"a", "b"}, ""},
      // A record that fails is refused whole: no half-filled task stays.
      {"more fields than the header", "\"name\"\r\"a\"\r\"b\",\"c\"\r\"d\"\r", false, {"a"},
       "Record 3: more fields than the header"},
      {"unreadable due date", "\"name\",\"due_date\"\r\"a\",\"\"\r\"b\",\"soon\"\r", false, {"a"},
       "\"soon\" of column \"due_date\" is not a date and time; the record was not imported"},
      {"unreadable date after the name", "\"due_date\",\"name\",\"date_created\"\r\"01/02/2024\",\"b\",\"x\"\r",
       false, {}, "Record 2"},
      {"empty date_completed stops", "\"name\",\"date_completed\"\r\"a\",\"01/02/2024\"\r\"b\",\"\"\r", false,
       {"a"}, "date_completed"},
      {"quote open at the end", "\"name\",\"note\"\r\"a\",\"\"\r\"b\",\"never closed\r\nc,\r\n", false, {"a"},
       "Record 3: the quote opened on line 3 is not closed"},
      {"stray quotes are text", "\"name\",\"note\"\r\"a\",\"stray \"quote,\"\r\"b\"\"\",\"\"\r\"he said \"hi\" ok\",\"\"\r",
       true, {"a", "b\"", "he said \"hi\" ok"}, ""},
      // Editors that each add a byte order mark: every one is taken away.
      {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF\"name\",\"note\"\r\"a\",\"n\"\r", true, {"a"}, ""},
      {"byte order marks before an unquoted header", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFname\ra\r", true, {"a"}, ""},
      {"a byte order mark inside a name is text", "\"name\"\r\"\xEF\xBB\xBF" "a\"\r", true, {"\xEF\xBB\xBF" "a"}, ""},
      {"a known column named twice", "\"name\",\"note\",\"name\"\r\"a\",\"n\",\"b\"\r", false, {},
       "The header names the column \"name\" twice; nothing was imported."},
      {"unknown columns named twice", "\"name\",\"extra\",\"extra\"\r\"a\",\"\",\"\"\r", true, {"a"}, ""},
  };
  // Each case gets its own kernel, so tasks and ids of an earlier case can't be matched or counted
  // in a later one.
  for (const auto& c : cases) {
    TTMFacade kernel;
    const auto result = ImportText(kernel.TaskManager(), c.Text);
    EXPECT_EQ(result.Ok, c.Ok) << c.Name << ": " << result.Error;
    std::vector<std::string> names;
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) names.push_back(kernel.TaskManager().GetItem(i)->GetName());
    EXPECT_EQ(names, c.Names) << c.Name;
    if (!c.Ok) {
      EXPECT_NE(result.Error.find(c.ErrorPart), std::string::npos) << c.Name << ": " << result.Error;
    }
    if (c.Ok) {
      EXPECT_EQ(result.Error, "") << c.Name;
    }
  }
}

// The case table compares names only. This test also reads the final field, the one that is cut
// off by the end of the text instead of a CR.
TEST_F(CSVExchange, LastRecordWithoutLineEndIsReadWhole) {
  const auto result = ImportText(Tasks(), "\"name\",\"link_file\"\r\"a\",\"x\"");
  ASSERT_TRUE(result.Ok);
  ASSERT_EQ(Tasks().GetCount(), 1);
  EXPECT_EQ(Tasks().GetItem(0)->GetName(), "a");
  EXPECT_EQ(Tasks().GetItem(0)->GetHyperlink(), "x");
}

// A cell that a spreadsheet would take for a formula is written with a leading apostrophe, which
// the import removes again. Texts that already begin with an apostrophe must survive too: =x and
// '=x have to look different in the file, or both would come back as the same name.
TEST_F(CSVExchange, FormulaCellsAreProtectedAndTakenBack) {
  const std::vector<std::string> texts = {
      "=cmd|' /C calc'!A0", "=HYPERLINK(\"http://evil.example\",\"x\")", "+1+1", "-2", "@SUM(A1)", "\tx", "\rx",
      "'=already quoted", "''@twice", "'plain", "it's fine", "", "a=b", "'", "=",
  };
  for (const std::string& text : texts) {
    TTMFacade source;
    ITMTask* task = source.TaskManager().AddTask();
    task->SetName(text);
    task->SetHyperlink(text);
    // A note is lines; a line break inside one is a line end.
    task->SetNote(text.empty() || text.find('\r') != std::string::npos ? TTaskLines{} : TTaskLines{text});
    // The name goes into the category cell as well, so all four free-text columns, name, link,
    // note and category, are tested with the same text.
    ITMCategory* category = source.CategoryManager().GetRoot()->AddChild();
    category->SetName(text);
    task->SetCategory(category);
    // The search below begins with a comma, so it covers the cells of a record except the first,
    // which holds the identifier and not user text.
    const std::string csv = ExportAll(source.TaskManager());
    // No cell of the file starts a formula.
    for (const char* start : {"\"=", "\"+", "\"-", "\"@", "\"\t", "\"\r"})
      EXPECT_EQ(csv.find(std::string(",") + start), std::string::npos) << text << "\n" << csv;

    // In an empty kernel the task and its category can only come from the file, so equal texts
    // prove that the protection was undone.
    TTMFacade target;
    const auto result = ImportText(target.TaskManager(), csv);
    ASSERT_TRUE(result.Ok) << result.Error;
    ASSERT_EQ(target.TaskManager().GetCount(), 1);
    ITMTask* back = target.TaskManager().GetItem(0);
    EXPECT_EQ(back->GetName(), text);
    EXPECT_EQ(back->GetHyperlink(), text);
    EXPECT_EQ(back->GetNote(), task->GetNote()) << text;
    ASSERT_NE(back->GetCategory(), nullptr);
    EXPECT_EQ(back->GetCategory()->GetName(), text);
  }
  AddTask("=1+1");
  // Pins the written form itself; the loop above would accept any reversible marking.
  EXPECT_NE(ExportAll(Tasks()).find(",\"'=1+1\","), std::string::npos);
}

// Out-of-range input is adjusted and the import still succeeds. Percentages are clamped to 0..100,
// even for 99999999999999, which doesn't fit in 32 bits. Negative, NaN or too large estimates
// become 0 and are not clamped. A two-digit year 01 means 2001, while the four-digit 0001 and 0099
// are taken literally as the years 1 and 99.
TEST_F(CSVExchange, LooseValuesAreKeptToWhatATaskTakes) {
  struct TCase {
    std::string Complete, Estimated, DueDate;
    int32_t Percent;
    double EstimatedDays;
    TDateTime Due;
  };
  // 1e15 minutes expressed in days, about 694444444444.44. The row with 694444444444 lies just
  // below it and is kept; the row with 1e15 days lies far above it and gives 0.
  const double maxDays = 1e15 / 1440;
  const std::vector<TCase> cases = {
      {"-5", "-1e15", "01/01/0001", 0, 0, EncodeDate(1, 1, 1)},
      {"2147483647", "1e15", "12/31/9999", 100, 0, EncodeDate(9999, 12, 31)},
      {"99999999999999", "-0.5", "02/29/2024", 100, 0, EncodeDate(2024, 2, 29)},
      {"100", "2.5", "01/01/01", 100, 2.5, EncodeDate(2001, 1, 1)},
      {"050", "694444444444", "01/01/1999", 50, 694444444444.0, EncodeDate(1999, 1, 1)},
      {"+7", "NaN", "03/04/0099", 7, 0, EncodeDate(99, 3, 4)},
  };
  ASSERT_LT(694444444444.0, maxDays);
  for (const auto& c : cases) {
    TTMFacade kernel;
    const auto result = ImportText(kernel.TaskManager(), "\"name\",\"complete\",\"estimated_time\",\"due_date\"\r\"a\",\"" +
                                                             c.Complete + "\",\"" + c.Estimated + "\",\"" + c.DueDate +
                                                             "\"\r");
    ASSERT_TRUE(result.Ok) << result.Error;
    ITMTask* task = kernel.TaskManager().GetItem(0);
    EXPECT_EQ(task->GetPercentComplete(), c.Percent) << c.Complete;
    EXPECT_DOUBLE_EQ(task->GetEstimatedTime(), c.EstimatedDays) << c.Estimated;
    EXPECT_EQ(task->GetDueDate(), c.Due) << c.DueDate;
  }
}

// Unlike an unreadable date, an unknown word or number does not refuse the record; the field falls
// back to a default. Record a shows the fallbacks and b the accepted forms. Case matters: "urgent"
// gives normal priority and "true" gives false, while "Urgent" and "True" are recognised. "50%" is
// not read as 50 but gives 0.
TEST_F(CSVExchange, ValuesThatAreNotNamesOrNumbers) {
  const auto result = ImportText(
      Tasks(),
      "\"name\",\"priority\",\"done\",\"status\",\"complete\",\"estimated_time\",\"actual_time\",\"reminder_msgbox\","
      "\"due_date\",\"daysLeft\"\r"
      "\"a\",\"urgent\",\"true\",\"Closed\",\"50%\",\"1e308\",\"NAN\",\"yes\",\"\",\"12\"\r"
      "\"b\",\"Urgent\",\"True\",\"Put On Hold\",\"-3\",\"0.5\",\"1e-3\",\"True\",\"03/01/2024 10:00\",\"\"\r");
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_EQ(Tasks().GetCount(), 2);
  ITMTask* a = Tasks().GetItem(0);
  EXPECT_EQ(a->GetPriority(), PriorityNormal);
  EXPECT_EQ(a->GetStatus(), StatusCreated);
  EXPECT_EQ(a->GetPercentComplete(), 0);
  EXPECT_EQ(a->GetEstimatedTime(), 0);
  EXPECT_EQ(a->GetActualTime(), 0);
  EXPECT_FALSE(a->GetCompleted());
  EXPECT_FALSE(a->GetReminderMsgBox());
  EXPECT_FALSE(a->GetHasDueDate());
  ITMTask* b = Tasks().GetItem(1);
  EXPECT_EQ(b->GetPriority(), PriorityUrgent);
  EXPECT_EQ(b->GetStatus(), StatusPutOnHold);
  EXPECT_EQ(b->GetPercentComplete(), 0);
  EXPECT_DOUBLE_EQ(b->GetEstimatedTime(), 0.5);
  EXPECT_DOUBLE_EQ(b->GetActualTime(), 0.001);
  EXPECT_TRUE(b->GetCompleted());
  EXPECT_TRUE(b->GetHasDueDate());
  EXPECT_EQ(MinuteOf(b->GetDueDate()), MinuteOf(EncodeDateTime(2024, 3, 1, 10, 0)));
}

// An existing category is found by name at any depth, so "Nested" resolves to the child of Work,
// and "Root" to the root itself. Only names found nowhere are created, directly under the root.
TEST_F(CSVExchange, CategoriesAreFoundOrCreatedAtTopLevel) {
  ITMCategory* work = AddCategory("Work");
  ITMCategory* nested = work->AddChild();
  nested->SetName("Nested");
  const auto result = ImportText(Tasks(),
                                 "\"name\",\"category\"\r\"a\",\"Work\"\r\"b\",\"Nested\"\r\"c\",\"New\"\r"
                                 "\"d\",\"New\"\r\"e\",\"\"\r\"f\",\"Root\"\r");
  ASSERT_TRUE(result.Ok) << result.Error;
  ASSERT_EQ(Tasks().GetCount(), 6);
  EXPECT_EQ(Tasks().GetItem(0)->GetCategory(), work);
  EXPECT_EQ(Tasks().GetItem(1)->GetCategory(), nested);
  ITMCategory* created = Tasks().GetItem(2)->GetCategory();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetParent(), Categories().GetRoot()) << "made at the top level";
  EXPECT_EQ(created->GetName(), "New");
  EXPECT_EQ(Tasks().GetItem(3)->GetCategory(), created) << "made once";
  ITMCategory* empty = Tasks().GetItem(4)->GetCategory();
  // For a new task an empty cell is a name like any other: a category called "" is created, which
  // is why the count below is 5 and not 4.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetName(), "");
  EXPECT_EQ(empty->GetParent(), Categories().GetRoot());
  EXPECT_EQ(Tasks().GetItem(5)->GetCategory(), Categories().GetRoot());
  EXPECT_EQ(Categories().GetCount(), 5) << "root, Work, Nested, New and the empty name";
}

// A date value holds days in its whole part and the time of day in its fraction, so 18:45 is
// 0.78125. The importer splits the one column at that point, and adding date and time gives the
// moment back.
TEST_F(CSVExchange, ReminderMomentIsSplitIntoDateAndTime) {
  const auto result =
      ImportText(Tasks(), "\"name\",\"reminder_datetime\",\"reminder_file\"\r\"a\",\"03/16/2024 18:45:00\",\"b.wav\"\r"
                          "\"b\",\"\",\"\"\r");
  ASSERT_TRUE(result.Ok) << result.Error;
  ITMTask* a = Tasks().GetItem(0);
  const TDateTime moment = EncodeDateTime(2024, 3, 16, 18, 45);
  EXPECT_TRUE(a->GetReminder());
  EXPECT_EQ(a->GetReminderKind(), ReminderAtMoment);
  EXPECT_DOUBLE_EQ(a->GetReminderDate(), EncodeDate(2024, 3, 16));
  EXPECT_EQ(MinuteOf(a->GetReminderDate() + a->GetReminderTime()), MinuteOf(moment));
  // The moment lies after the fixture clock's 15 March, so it is still to come when the import
  // runs.
  EXPECT_EQ(MinuteOf(a->GetNextReminder()), MinuteOf(moment)) << "the imported reminder is armed";
  EXPECT_EQ(a->GetReminderSound(), "b.wav");
  // An empty moment on a new task means no reminder. On a matched task it must not erase one, as
  // the next test checks.
  EXPECT_FALSE(Tasks().GetItem(1)->GetReminder());
}

// The export leaves the reminder cells of this task empty. If the import read them as "no
// reminder", re-importing an unchanged file would delete the lead-time reminder and its sound.
TEST_F(CSVExchange, ReimportKeepsALeadTimeReminder) {
  ITMTask* a = AddTask("a");
  a->SetHasDueDate(true);
  a->SetDueDate(EncodeDate(2024, 4, 1));
  a->SetReminder(true);
  a->SetReminderKind(ReminderBeforeDue);
  a->SetReminderSound("bell.wav");
  const std::string text = ExportAll(Tasks());
  ASSERT_TRUE(ImportText(Tasks(), text).Ok);
  EXPECT_TRUE(a->GetReminder());
  EXPECT_EQ(a->GetReminderKind(), ReminderBeforeDue);
  EXPECT_EQ(a->GetReminderSound(), "bell.wav");
}

TEST_F(CSVExchange, ReimportKeepsTheStoredDueDateOfTasksWithoutOne) {
  // The once-task has no due date but holds a value (its due date until then).
  TTMTask* a = Tasks().AddTask();
  a->SetName("a");
  // The date is set first and the flag cleared afterwards, leaving a stored value that the export
  // doesn't show: the due_date cell is empty.
  a->SetDueDate(EncodeDateTime(2024, 4, 1, 12, 0, 0));
  a->SetHasDueDate(false);
  const std::string text = ExportAll(Tasks());
  Clock.Advance(3);  // the import runs later than the export
  ASSERT_TRUE(ImportText(Tasks(), text).Ok);
  EXPECT_FALSE(a->GetHasDueDate());
  // An import that filled the empty cell with its own moment would leave 18 March 09:30 here
  // instead of 1 April 12:00.
  EXPECT_EQ(a->GetDueDateValue(), EncodeDateTime(2024, 4, 1, 12, 0, 0));
  EXPECT_EQ(a->GetDueDate(), EncodeDateTime(2024, 4, 1, 12, 0, 0));

  // A new task of a record without due date falls due at the import moment.
  ASSERT_TRUE(ImportText(Tasks(), "\"name\",\"due_date\"\r\"b\",\"\"\r").Ok);
  // This text has no id column, so its record can't match a and makes a second task.
  ASSERT_EQ(Tasks().GetCount(), 2);
  EXPECT_EQ(Tasks().GetItem(1)->GetDueDate(), EncodeDateTime(2024, 3, 18, 9, 30, 0));
}

// One listener object is registered twice, with the kernel for the update brackets and with the
// task manager for the task events. Both registrations must be undone before it goes out of scope.
TEST_F(CSVExchange, ImportRunsInOneUpdateBracketAndAnnouncesNewTasks) {
  TListener listener;
  Kernel.AddListener(&listener);
  Tasks().AddListener(&listener);
  EXPECT_TRUE(ImportText(Tasks(), "\"name\"\r\"a\"\r\"b\"\r").Ok);
  EXPECT_EQ(listener.Begins, 1);
  EXPECT_EQ(listener.Ends, 1);
  EXPECT_EQ(listener.Added, 2);
  // c is complete and raises Added from 2 to 3. The next record has two fields under a header of
  // one and ends the import.
  const auto failed = ImportText(Tasks(), "\"name\"\r\"c\"\r\"d\",\"e\"\r");
  EXPECT_FALSE(failed.Ok);
  EXPECT_EQ(listener.Begins, 2);
  EXPECT_EQ(listener.Ends, 2) << "the bracket is closed after a failure";
  EXPECT_EQ(listener.Added, 3) << "c is kept and announced; the failing record makes no task";
  EXPECT_TRUE(Kernel.IsNotUpdating());
  Tasks().RemoveListener(&listener);
  Kernel.RemoveListener(&listener);
}

TEST_F(CSVExchange, MissingPartsFailAtOnce) {
  TMemoryStream stream(std::string("\"name\"\r\"a\"\r"));
  TCSVImport noManager(&stream, nullptr);
  EXPECT_FALSE(noManager.Import());
  TCSVImport noStream(nullptr, &Tasks());
  EXPECT_FALSE(noStream.Import());
  // The check for a missing manager comes before any reading, so the stream has not moved.
  EXPECT_EQ(stream.Position(), 0u);
  EXPECT_EQ(Tasks().GetCount(), 0);
}

TEST_F(CSVExchange, ColumnCodesAndLineSplitting) {
  EXPECT_EQ(TCSVImport::HeaderCodeOf("id"), csvId);
  // An unknown name gets the same code as the real id column, so the code alone doesn't prove that
  // a column is known.
  EXPECT_EQ(TCSVImport::HeaderCodeOf("Name"), csvId) << "names compare case-sensitively";
  EXPECT_EQ(TCSVImport::HeaderCodeOf("daysLeft"), csvDaysLeft);
  EXPECT_EQ(TCSVImport::HeaderCodeOf("actual_time"), csvActualTime);
  // Ties the two sides together: a column added to the exporter but not to the importer fails
  // here.
  for (const char* name : TCSVExport::ColumnNames()) EXPECT_TRUE(TCSVImport::IsKnownColumn(name)) << name;
  using V = std::vector<std::string>;
  // A line end closes a line and doesn't open another, so a trailing one adds no empty entry, and
  // CR LF counts as a single end. Two bare CR LF pairs therefore give two empty lines, and an
  // empty text gives none.
  EXPECT_EQ(TCSVImport::SplitLines(""), V{});
  EXPECT_EQ(TCSVImport::SplitLines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(TCSVImport::SplitLines("a\rb\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(TCSVImport::SplitLines("\r\n\r\n"), (V{"", ""}));
}

TEST_F(CSVExchange, ExportReimportsUnderAnotherLocaleOfTheSameMachine) {
  TFormatSettings german;
  german.ShortDateFormat = "dd.MM.yyyy";
  german.DecimalSeparator = ',';
  german.ThousandSeparator = '.';
  // Must stay in scope until the last import, so that writing and reading use the same formats.
  // Read with a decimal point and month-first dates, "1,25" and "24.12.2024" would not mean the
  // same.
  TPinnedFormats formats(german);
  ITMTask* a = AddTask("a");
  a->SetEstimatedTime(1.25);
  a->SetHasDueDate(true);
  a->SetDueDate(EncodeDateTime(2024, 12, 24, 18, 0));
  const std::string text = ExportAll(Tasks());
  // The decimal comma does not split the cell, because the value stands inside quotes.
  EXPECT_NE(text.find("\"1,25\""), std::string::npos);
  EXPECT_NE(text.find("\"24.12.2024 18:00:00\""), std::string::npos);
  TTMFacade other;
  ASSERT_TRUE(ImportText(other.TaskManager(), text).Ok);
  EXPECT_DOUBLE_EQ(other.TaskManager().GetItem(0)->GetEstimatedTime(), 1.25);
  EXPECT_EQ(MinuteOf(other.TaskManager().GetItem(0)->GetDueDate()), MinuteOf(a->GetDueDate()));
}

// Puts a valid header before the noise, so the bytes reach the record parsing and are not already
// refused for a missing header.
TEST_F(CSVExchange, RandomBytesNeverCrash) {
  // A fixed seed makes this generator give the same sequence on every run, so a failing round can
  // be repeated.
  std::mt19937 random(20240315);
  // Mostly characters that steer the parser. The quote is listed twice and is therefore drawn
  // twice as often. Even rounds pick from this set, odd rounds use arbitrary bytes.
  const std::string alphabet = "\"\",\r\n aZ09{}-:/.\xff";
  for (int round = 0; round < 300; ++round) {
    std::string text = Header;
    const int length = static_cast<int>(random() % 400);
    for (int i = 0; i < length; ++i)
      text += (round % 2) ? static_cast<char>(random() & 0xff) : alphabet[random() % alphabet.size()];
    TTMFacade kernel;
    const auto result = ImportText(kernel.TaskManager(), text);
    // Either outcome is accepted, but a failure must come with a message.
    if (!result.Ok) {
      EXPECT_FALSE(result.Error.empty());
    }
    // Whatever tasks the noise produced must also be exportable; the text itself is not checked.
    ExportAll(kernel.TaskManager());
  }
}

// Runs the file commands on top of the importer and checks what the user is told: one information
// message after a complete import, one error message after a partial one, and none for a file that
// can't be opened.
TEST_F(CSVExchange, ImportCommandTellsSuccessOnlyForACompleteImport) {
  TTempDir dir;
  TListener listener;
  Kernel.AddListener(&listener);
  dir.Write("good.csv", "\"name\"\r\"a\"\r");
  EXPECT_TRUE(ImportTasksFromCSVFile(Kernel, dir.File("good.csv")));
  EXPECT_EQ(Prompt.Texts(TScriptedPrompt::TKind::Information),
            std::vector<std::string>{"Operation is successfully accomplished"});
  // The prompt collects messages across calls. Without clearing, the success text would still be
  // there when the next step expects no information message.
  Prompt.ClearMessages();

  // An empty date_created is refused, whereas an empty due_date is a valid way to say that there
  // is no due date.
  dir.Write("bad.csv", "\"name\",\"date_created\"\r\"b\",\"\"\r");
  EXPECT_FALSE(ImportTasksFromCSVFile(Kernel, dir.File("bad.csv")));
  EXPECT_TRUE(Prompt.Texts(TScriptedPrompt::TKind::Information).empty());
  const auto errors = Prompt.Texts(TScriptedPrompt::TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("date_created"), std::string::npos) << errors[0];
  EXPECT_EQ(TaskNames(), (std::vector<std::string>{"a"})) << "the failing record is refused whole";
  Prompt.ClearMessages();

  EXPECT_FALSE(ImportTasksFromCSVFile(Kernel, dir.File("missing.csv")));
  EXPECT_TRUE(Prompt.Messages().empty());
  // The two brackets come from good.csv and bad.csv.
  EXPECT_EQ(listener.Begins, 2);
  EXPECT_EQ(listener.Ends, 2) << "no bracket for a file that cannot be opened";
  EXPECT_TRUE(Kernel.IsNotUpdating());
  Kernel.RemoveListener(&listener);

  EXPECT_TRUE(ExportAllTasksToCSVFile(Kernel, dir.File("out.csv")));
  EXPECT_EQ(dir.Read("out.csv"), ExportAll(Tasks()));
  EXPECT_FALSE(ExportAllTasksToCSVFile(Kernel, dir.File("no/such/folder.csv")));
}
