#include <gtest/gtest.h>

#include <cstring>

#include "Archive.h"
#include "ColumnLayouts.h"
#include "DbFileWriter.h"
#include "DbTestKernel.h"
#include "FullModel.h"
#include "PasswordVerifier.h"
#include "PinnedClock.h"
#include "TTMResource.h"

namespace {
// A refused file kind gives exactly this text; damaged files add a line break and a reason to it.
const char* const kErrorReading = "Error while reading file.";

// "Error while reading file." with the reader's reason on the next line.
void ExpectReadingErrorWithReason(const std::vector<std::string>& texts) {
  // ASSERT leaves only this function, which is enough here: with no message, texts[0] below would
  // read past the end.
  ASSERT_EQ(texts.size(), 1u);
  const std::string prefix = std::string(kErrorReading) + "\n";
  EXPECT_EQ(texts[0].rfind(prefix, 0), 0u) << texts[0];
  // Asks for a reason of at least four characters and leaves its wording open.
  EXPECT_GT(texts[0].size(), prefix.size() + 3) << "no reason after the message: " << texts[0];
}

}  // namespace

TEST(DatabaseFormat, FullModelRoundTripsExactly) {
  TDbKernel first;
  first.Kernel.SetStream(&first.Stream);
  first.Kernel.Clear();
  BuildFullModel(first.Kernel);
  const std::string bytes = first.Save();

  TDbKernel second(bytes);
  ASSERT_TRUE(second.Load());  // no check installed: loaded without converting
  EXPECT_EQ(second.Recorder.Loads.back(), "stream,current");
  EXPECT_FALSE(second.Kernel.GetAccessDenied());
  // This also requires loading to leave stored dates alone: a modification date set to the current
  // time by some setter would change the bytes.
  EXPECT_EQ(second.Save(), bytes);  // every field read back as written

  // Spot checks that the values arrived where they belong.
  ASSERT_EQ(second.TopCount(), 2);
  ITMCategory* work = second.TopCategory(0);
  EXPECT_EQ(work->GetName(), "Work");
  EXPECT_EQ(work->GetImageIndex(), 3);
  ITMCategory* deep = work->GetChild(0)->GetChild(0);
  EXPECT_EQ(deep->GetName(), "Deep");
  // The lookup by identifier must reach nested categories too; this one sits on the third level.
  EXPECT_EQ(second.Categories().FindByIdentifier(deep->GetIdentifier()), deep);
  ASSERT_EQ(second.Tasks().GetCount(), 4);
  TTMTask* a = second.Task(0);
  EXPECT_EQ(a->GetCategory(), deep);
  EXPECT_EQ(a->GetNote(), (TTaskLines{"first line", "", "third line"}));
  EXPECT_EQ(a->GetRichNote(), (TTaskLines{"{\\rtf1 first line}"}));
  EXPECT_EQ(a->GetStatus(), 2);
  EXPECT_EQ(a->GetPercentComplete(), 40);
  EXPECT_EQ(a->GetDateModified(), 44003.4);
  EXPECT_EQ(a->GetDateOpened(), 44001.2);
  EXPECT_EQ(a->GetEstimatedTime(), 1.5);
  EXPECT_EQ(a->GetLeadAmount(), 3);
  EXPECT_FALSE(a->GetReminderMsgBox());
  TTMTask* b = second.Task(1);
  EXPECT_EQ(b->GetRecurrenceKind(), 2);
  EXPECT_EQ(b->GetRecurrenceRules()->FindByKind(2)->GetRepeatCount(), 8);
  EXPECT_TRUE(second.Task(2)->GetCompleted());
  EXPECT_EQ(second.Task(3)->GetCategory(), nullptr);
  ASSERT_EQ(second.Resources().GetCount(), 2);
  EXPECT_EQ(second.Resources().GetItem(0)->GetDepartment(), "QA");
  ASSERT_EQ(second.Assignments().GetCount(), 3);
  // The file names both ends of an assignment by identifier, and loading must turn them into
  // pointers to the objects it has just created.
  EXPECT_EQ(second.Assignments().GetItem(1)->GetResource(), second.Resources().GetItem(1));
  EXPECT_EQ(second.Assignments().GetItem(2)->GetTask(), b);
  EXPECT_EQ(second.Filter().GetCategoryCount(), 2);
  EXPECT_EQ(second.Filter().GetDueDateFilter(), 4);
  EXPECT_EQ(second.Kernel.ColumnLayouts().PeekCurrent(0)->GetName(), "Planning");
  EXPECT_EQ(second.Kernel.ColumnLayouts().PeekCurrent(1), nullptr);
  EXPECT_TRUE(second.Kernel.GetPasswordProtected());
}

TEST(DatabaseFormat, EmptyDatabaseBytes) {
  TDbKernel k;
  k.Kernel.SetStream(&k.Stream);
  ASSERT_TRUE(k.Kernel.Load(true));  // empty stream: "My Tasks" stays
  const std::string bytes = k.Save();
  // The file is spelled out field by field. A round trip would not notice a change made to reading
  // and writing alike, but this comparison fails as soon as the order, width or default of a saved
  // field changes.
  TDbFileWriter w;
  w.Header(18, 2, false, "").Int(1);
  WriteCategory(w, k.TopCategory(0)->GetIdentifier(), "My Tasks", 1);
  w.Int(0);                                // tasks
  w.Byte(0).Double(0).Byte(0).Int(0);      // filter
  w.Int(0).Int(0);                         // resources, assignments
  w.Int(0).Str("").Str("");                // layouts, current names
  EXPECT_EQ(bytes, w.Bytes());
}

TEST(DatabaseFormat, SaveShortensTheStreamAndKeepsListenerBytesBehindTheSections) {
  // The main window appends its grid filter behind the sections; a shorter
  // save leaves nothing of an older, longer one behind.
  class TAppender : public TLoadRecorder {
   public:
    std::string Tail;
    void OnAfterSave(TStream* s) override { s->Write(Tail.data(), Tail.size()); }
  } appender;
  // Declared after the appender, so the kernel is destroyed first and cannot call a listener that
  // is gone.
  TDbKernel k;
  k.Kernel.SetStream(&k.Stream);
  k.Kernel.AddListener(&appender);
  // The second tail is 4994 bytes shorter than this one. If Save did not cut the stream, the file
  // would still end in F's and not in "FILTER".
  appender.Tail = std::string(5000, 'F');
  const size_t longSize = k.Save().size();
  appender.Tail = "FILTER";
  const std::string bytes = k.Save();
  EXPECT_LT(bytes.size(), longSize);
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "FILTER");
  // Bytes behind the last section do not keep the file from loading.
  EXPECT_TRUE(TDbKernel(bytes).Result);
}

// A program without the main window's listener (the command line) saves what
// the file held behind the sections as it was, so the grid filter survives
// its edits; bytes behind an older version's sections are not carried over.
TEST(DatabaseFormat, SaveWithoutAListenerKeepsTheBytesBehindTheSections) {
  for (const int32_t version : {18, 17}) {
    TDbFile f;
    f.Version = version;
    TDbKernel k(f.Bytes() + "GRID-FILTER");
    ASSERT_TRUE(k.Result) << version;
    k.Tasks().AddTask()->SetName("added by cron");
    std::string bytes = k.Save();
    EXPECT_EQ(bytes.size() >= 11 && bytes.substr(bytes.size() - 11) == "GRID-FILTER", version == 18) << version;
    // And again from the saved file.
    if (version == 18) {
      TDbKernel again(bytes);
      bytes = again.Save();
      EXPECT_EQ(bytes.substr(bytes.size() - 11), "GRID-FILTER");
    }
  }
  // A listener that writes its own bytes replaces them.
  class TAppender : public TLoadRecorder {
    void OnAfterSave(TStream* s) override { s->Write("NEW", 3); }
  } appender;
  TDbFile f;
  TDbKernel k(f.Bytes() + "GRID-FILTER");
  k.Kernel.AddListener(&appender);
  const std::string bytes = k.Save();
  EXPECT_EQ(bytes.find("GRID-FILTER"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "NEW");
}

// Files of each version of the current layout with one rich task, a resource,
// an assignment and a layout; what each version brings must arrive, what it
// lacks keeps the default.
TEST(DatabaseFormat, EveryVersionOfTheCurrentLayout) {
  for (int32_t version : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    SCOPED_TRACE(version);
    TDbFile f;
    f.Version = version;
    TDbTask t;
    t.Identifier = TestId(1);
    t.Category = TestId(90);
    t.Note = {"plain"};
    t.HasDueDate = true;
    // The due date 45100.5, the rule start 45200.25 and the due date value 45400.75 all differ, so
    // the checks below can tell which field a version's result came from.
    t.DueDate = 45100.5;
    t.Rules = SixRules(45200.25);
    t.Rules[1].A = 3;  // daily every 3 days
    t.RecurrenceKind = 1;
    t.LastRecurrenceKind = 1;
    t.ReminderKind = 1;
    t.LeadAmount = 2;
    t.LeadUnit = 3;
    t.ReminderOccurrence = 45300;
    t.NextReminder = 45299;
    t.DueDateValue = 45400.75;
    t.RichNote = {"{\\rtf1 rich}"};
    t.Estimated = 0.5;
    t.Actual = 0.125;
    f.Tasks = {t};
    f.Resources = {{TestId(50), "Ann", "a@x", "addr", "555", "Boss", "ann.html", "Sales"}};
    f.Assignments = {{TestId(60), "", TestId(50), TestId(1)}};
    // The layout is called "FromFile", while the current name is stored as "fromfile".
    // PeekCurrent(0) must still find it, so that name is matched without regard to case.
    TDbFileWriter layouts;
    layouts.Int(1).Str("FromFile").Int(0).Int(0).Str("").Str("fromfile").Str("");
    f.Layouts = layouts.Bytes();

    TDbKernel k;
    // The stream is filled and a layout added before loading, which the constructor that loads at
    // once would not allow. Whether "Kept" survives shows if the file's layouts replaced the
    // existing ones.
    k.Stream = TMemoryStream(f.Bytes());
    k.Kernel.ColumnLayouts().AddLayout("Kept");
    ASSERT_TRUE(k.Load(false)) << k.Prompt.Texts().size();
    EXPECT_EQ(k.Recorder.Loads.back(), version == 18 ? "stream,current" : "stream,older");
    EXPECT_EQ(k.StoredVersion(), version);  // not rewritten without saveIfOlder
    ASSERT_EQ(k.Tasks().GetCount(), 1);
    TTMTask* task = k.Task(0);
    EXPECT_EQ(task->GetCategory(), k.TopCategory(0));

    // Resources and assignments from 8, to-do file name from 9, department from 11.
    if (version < 8) {
      EXPECT_EQ(k.Resources().GetCount(), 0);
      EXPECT_EQ(k.Assignments().GetCount(), 0);
    } else {
      ASSERT_EQ(k.Resources().GetCount(), 1);
      EXPECT_EQ(k.Resources().GetItem(0)->GetJobTitle(), "Boss");
      EXPECT_EQ(k.Resources().GetItem(0)->GetToDoFileName(), version >= 9 ? "ann.html" : "");
      EXPECT_EQ(k.Resources().GetItem(0)->GetDepartment(), version >= 11 ? "Sales" : "");
      ASSERT_EQ(k.Assignments().GetCount(), 1);
      EXPECT_EQ(k.Assignments().GetItem(0)->GetTask(), task);
    }
    // Column layouts from 10; older files leave them as they were.
    EXPECT_EQ(k.Kernel.ColumnLayouts().FindByName("Kept") != nullptr, version < 10);
    EXPECT_EQ(k.Kernel.ColumnLayouts().FindByName("FromFile") != nullptr, version >= 10);
    if (version >= 10) {
      EXPECT_EQ(k.Kernel.ColumnLayouts().PeekCurrent(0)->GetName(), "FromFile");
    }
    // Rules from 12; older files keep six default rules whose once-rule starts
    // at the stored due date.
    ASSERT_EQ(task->GetRecurrenceRules()->Count(), 6);
    if (version < 12) {
      EXPECT_EQ(task->GetRecurrenceKind(), 5);
      EXPECT_EQ(task->GetRecurrenceRules()->FindByKind(5)->GetStartDate(), 45100.5);
      EXPECT_EQ(task->GetDueDate(), 45100.5);
    } else {
      EXPECT_EQ(task->GetRecurrenceKind(), 1);
      EXPECT_EQ(task->GetRecurrenceRules()->FindByKind(1)->GetStartDate(), 45200.25);
    }
    // Reminder fields come with 13, the due date value with 14, the rich note with 17 and the
    // times with 18. Some missing values are taken from elsewhere and not left empty: before 14
    // the due date value is the stored due date 45100.5, and before 17 the rich note repeats the
    // plain one.
    EXPECT_EQ(task->GetReminderKind(), version >= 13 ? 1 : 0);
    EXPECT_EQ(task->GetLeadAmount(), version >= 13 ? 2 : 1);
    EXPECT_EQ(task->GetNextReminder(), version >= 13 ? 45299 : 0);
    EXPECT_EQ(task->GetDueDateValue(), version >= 14 ? 45400.75 : 45100.5);
    EXPECT_EQ(task->GetRichNote(), version >= 17 ? TTaskLines{"{\\rtf1 rich}"} : TTaskLines{"plain"});
    EXPECT_EQ(task->GetEstimatedTime(), version >= 18 ? 0.5 : 0);
    EXPECT_EQ(task->GetActualTime(), version >= 18 ? 0.125 : 0);
    EXPECT_EQ(task->GetDateModified(), 1003);  // restored last whatever the setters did

    if (version != 18) {  // with saveIfOlder the file is rewritten as 18
      TDbKernel upgraded(f.Bytes(), true);
      ASSERT_TRUE(upgraded.Result);
      EXPECT_EQ(upgraded.StoredVersion(), 18);
      EXPECT_EQ(upgraded.Recorder.Saves, 1);
      // The rewritten file must be stable: loading it reports the current version, and saving it
      // again gives the same bytes.
      TDbKernel again(upgraded.Stream.Text());
      EXPECT_EQ(again.Recorder.Loads.back(), "stream,current");
      EXPECT_EQ(again.Save(), upgraded.Stream.Text());
    }
  }
}

TEST(DatabaseFormat, LaterVersionIsReadAsTheCurrentLayoutAndReportedOlder) {
  TDbFile f;
  f.Version = 25;
  f.Tasks = {TDbTask{}};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  // "Older" stands for any version other than 18 here, so 25 gets it too, and with saveIfOlder the
  // file is written back as 18.
  EXPECT_EQ(k.Recorder.Loads.back(), "stream,older");
  EXPECT_EQ(k.Tasks().GetCount(), 1);
  EXPECT_EQ(k.StoredVersion(), 25);
  TDbKernel rewritten(f.Bytes(), true);
  EXPECT_EQ(rewritten.StoredVersion(), 18);
}

TEST(DatabaseFormat, CompletedRecurringTaskLoadsOpen) {
  TDbFile f;
  TDbTask t;
  // A recurring task cannot stay completed. Status 5 and 100 percent are therefore reset along
  // with the flag, to status 1 and 0 percent.
  t.Completed = true;
  t.Percent = 100;
  t.Status = 5;
  t.RecurrenceKind = 2;
  t.Category = TestId(4711);  // names no category
  f.Tasks = {t};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  TTMTask* task = k.Task(0);
  EXPECT_FALSE(task->GetCompleted());
  EXPECT_EQ(task->GetStatus(), 1);
  EXPECT_EQ(task->GetPercentComplete(), 0);
  EXPECT_EQ(task->GetCategory(), nullptr);
  EXPECT_EQ(k.Tasks().GetCount(), 1);  // no occurrence copy made while loading
}

TEST(DatabaseFormat, AssignmentsWithoutTaskOrRepeatedAreDropped) {
  TDbFile f;
  TDbTask second;
  second.Identifier = TestId(2);
  f.Tasks = {TDbTask{}, second};
  const std::string t1 = f.Tasks[0].Identifier, t2 = TestId(2);
  f.Resources = {{TestId(50), "Ann"}, {TestId(51), "Bob"}};
  const std::string upper = "{ABCDEF00-0000-0000-0000-000000000001}";
  const std::string lower = "{abcdef00-0000-0000-0000-000000000001}";
  // Five records leave two. The fourth has a new pair, t1 with Bob, but is dropped because stored
  // identifiers count as equal in either case, although FindByIdentifier compares exactly. The
  // fifth loses only its unusable identifier: it gets a new one and keeps its name and task.
  f.Assignments = {{TestId(60), "", TestId(50), TestId(999)},  // no such task
                   {upper, "kept", TestId(50), t1},
                   {TestId(62), "", TestId(50), t1},  // same task and resource
                   {lower, "", TestId(51), t1},       // same identifier, in lower case
                   {"damaged", "fresh id", TestId(51), t2}};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  ASSERT_EQ(k.Assignments().GetCount(), 2);
  EXPECT_EQ(k.Assignments().GetItem(0)->GetIdentifier(), upper);
  EXPECT_EQ(k.Assignments().GetItem(0)->GetName(), "kept");
  EXPECT_EQ(k.Assignments().GetItem(1)->GetName(), "fresh id");
  EXPECT_NE(k.Assignments().GetItem(1)->GetIdentifier(), "damaged");
  EXPECT_EQ(k.Assignments().GetItem(1)->GetTask(), k.Task(1));
  EXPECT_EQ(k.Assignments().GetResourceNamesText(k.Task(0)), "Ann");
}

TEST(DatabaseFormat, DuplicateCategoryIdentifierStaysInTheTree) {
  TDbFile f;
  f.Categories = [](TDbFileWriter& w) {
    w.Int(2);
    WriteCategory(w, TestId(7), "First", 0);
    WriteCategory(w, TestId(7), "Second", 0);
  };
  TDbTask t;
  t.Category = TestId(7);
  f.Tasks = {t};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  EXPECT_EQ(k.TopCount(), 2);
  // Both categories stay, but a task names its category by identifier alone, so the first one read
  // gets it.
  EXPECT_EQ(k.Task(0)->GetCategory()->GetName(), "First");
}

// ---- the older layout (versions 1 to 6) ----

namespace {
// The task fields that tests vary; OldFile writes the others as constants. Category is the number
// given to a category in the same file, not an identifier.
struct TOldTask {
  int32_t Number = 1;
  std::string Name = "old";
  // Stored as 0 low, 1 normal, 2 high in the lower seven bits; the loaded task has 1, 2 and 3 for
  // these.
  uint8_t Priority = 1;
  int32_t Category = 10;
  int32_t Percent = 50;
};

// Writes a file of the older layout. Fields that came with a later version sit between the others,
// so both their order and the version conditions must match the reader: percent from 3, password
// from 4, e-mail address from 5 and a last flag from 6. The version is written as given, so 0 or
// -7 yields a file that has to be refused.
std::string OldFile(int32_t version, const std::vector<std::pair<int32_t, std::string>>& categories,
                    const std::vector<TOldTask>& tasks, const std::string& password = "") {
  TDbFileWriter w;
  w.Int(version);
  if (version >= 4) w.Byte(!password.empty()).Str(password);
  w.Int(12345);  // unused
  w.Int(static_cast<int32_t>(categories.size()));
  // The image index is the number modulo 5, so category 10 gets 0.
  for (const auto& [number, name] : categories) w.Int(number).Str(name).Int(number % 5);
  w.Int(static_cast<int32_t>(tasks.size()));
  for (const auto& t : tasks) {
    w.Int(t.Number).Str(t.Name).Lines({"note"}).Byte(t.Priority).Byte(1).Double(40000.5).Byte(0);
    w.Int(t.Category).Byte(1).Double(40001).Double(0.25).Str("ding.wav");
    if (version >= 3) w.Int(t.Percent);
    if (version >= 5) w.Str("old@example.org");
    // Switches the reminder's message box off. Files before version 6 lack the flag and load with
    // it on, which is how the two can be told apart.
    if (version >= 6) w.Byte(0);
  }
  return w.Bytes();
}
}  // namespace

TEST(DatabaseFormat, OlderLayoutVersions) {
  for (int32_t version : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(version);
    // Task c names category 99, which the file does not have; it is loaded without a category and
    // does not fail the load.
    TDbKernel k(OldFile(version, {{10, "Same"}, {20, "Same"}},
                        {{1, "a", 0, 20, 50}, {2, "b", 2, 10, 100}, {3, "c", 0x81, 99, 0}}));
    ASSERT_TRUE(k.Result);
    EXPECT_EQ(k.Recorder.Loads.back(), "stream,older");
    EXPECT_EQ(k.StoredVersion(), 18);  // always rewritten, saveIfOlder or not
    ASSERT_EQ(k.TopCount(), 2);        // "My Tasks" is replaced by the file's categories
    EXPECT_EQ(k.TopCategory(0)->GetName(), "Same");
    EXPECT_EQ(k.TopCategory(0)->GetImageIndex(), 0);
    ASSERT_EQ(k.Tasks().GetCount(), 3);
    TTMTask* a = k.Task(0);
    EXPECT_EQ(a->GetCategory(), k.TopCategory(1));  // by number, not by name
    EXPECT_EQ(k.Task(1)->GetCategory(), k.TopCategory(0));
    EXPECT_EQ(k.Task(2)->GetCategory(), nullptr);
    EXPECT_EQ(a->GetPriority(), 1);          // old low
    EXPECT_EQ(k.Task(1)->GetPriority(), 3);  // old high
    EXPECT_EQ(k.Task(2)->GetPriority(), 2);  // 0x81: low seven bits 1, normal
    EXPECT_EQ(a->GetNote(), TTaskLines{"note"});
    EXPECT_EQ(a->GetDueDate(), 40000.5);
    EXPECT_TRUE(a->GetReminder());
    EXPECT_EQ(a->GetReminderSound(), "ding.wav");
    EXPECT_EQ(a->GetPercentComplete(), version >= 3 ? 50 : 0);
    EXPECT_EQ(a->GetStatus(), version >= 3 ? 1 : 0);  // strictly between 0 and 100 opens it
    EXPECT_EQ(k.Task(1)->GetStatus(), 0);
    EXPECT_EQ(a->GetReminderEMail(), version >= 5 ? "old@example.org" : "");
    EXPECT_EQ(a->GetReminderMsgBox(), version < 6);
    // The rewritten file loads as a current one with the same content.
    TDbKernel again(k.Stream.Text());
    ASSERT_TRUE(again.Result);
    EXPECT_EQ(again.Tasks().GetCount(), 3);
    // The new file refers to categories by identifier, so task a must still lead to the category
    // that number 20 stood for.
    EXPECT_EQ(again.Task(0)->GetCategory()->GetIdentifier(), k.TopCategory(1)->GetIdentifier());
  }
}

TEST(DatabaseFormat, OlderLayoutPasswordIsCheckedAndStoredAsVerifier) {
  TDbKernel k(OldFile(5, {{1, "c"}}, {{}}, "Pa55"));
  // Loaded without a check installed; the plain password becomes a verifier.
  ASSERT_TRUE(k.Result);
  EXPECT_TRUE(k.Kernel.GetPasswordProtected());
  // Files of the older layout are rewritten while loading, so the verifier has to replace the
  // plain password before that save. The last check searches the new bytes for the password.
  EXPECT_TRUE(PasswordVerifier::IsVerifier(k.Kernel.GetPasswordVerifier()));
  EXPECT_TRUE(k.Kernel.CheckPassword("Pa55"));
  EXPECT_FALSE(k.Kernel.CheckPassword("pa55"));
  EXPECT_EQ(k.Stream.Text().find("Pa55"), std::string::npos);  // never in clear in the new file
}

// ---- damaged files ----

namespace {
// Checks what a damaged file must leave behind: a false result, a single error with a reason, an
// empty model and no stream, so the kernel is no longer attached to the damaged data. The second
// argument only labels a failure.
void ExpectReadError(const std::string& bytes, const std::string& what) {
  SCOPED_TRACE(what);
  TDbKernel k(bytes);
  EXPECT_FALSE(k.Result);
  ExpectReadingErrorWithReason(k.Prompt.Texts(TScriptedPrompt::TKind::Error));
  EXPECT_TRUE(k.ModelEmpty());
  EXPECT_EQ(k.Kernel.GetStream(), nullptr);
}

// Makes a complete file with one task and overwrites the four bytes that hold the length of its
// name. Strings are stored with their length in front, so these bytes start right behind the
// identifier's text. The file has no assignment, so the first match of the identifier is the
// task's own record.
std::string WithTaskName(int32_t length) {
  TDbFile f;
  f.Tasks = {TDbTask{}};
  std::string bytes = f.Bytes();
  // The name's length follows the identifier string of the first task.
  const std::string id = f.Tasks[0].Identifier;
  const size_t at = bytes.find(id) + id.size();
  std::memcpy(&bytes[at], &length, 4);
  return bytes;
}
}  // namespace

TEST(DatabaseFormat, DamagedFilesFailCleanly) {
  ExpectReadError(WithTaskName(-5), "negative string length");
  // This length is positive and fits the field, so a check for negative values would let it
  // through; it must be compared with what the file still holds.
  ExpectReadError(WithTaskName(0x7FFFFFF0), "string longer than the file");
  {
    TDbFile f;
    f.Categories = [](TDbFileWriter& w) { w.Int(0x7FFFFFFF); };
    ExpectReadError(f.Bytes(), "absurd category count");
  }
  {
    TDbFile f;
    f.Categories = [](TDbFileWriter& w) { w.Int(-1); };
    ExpectReadError(f.Bytes(), "negative category count");
  }
  {
    TDbFileWriter w;
    // No categories, then a task count with nothing behind it: the file ends right after the
    // number.
    w.Header(18).Int(0).Int(0x40000000);
    ExpectReadError(w.Bytes(), "absurd task count");
  }
  {
    TDbFile f;
    TDbTask t;
    t.Rules[3].Kind = 9;
    f.Tasks = {t};
    ExpectReadError(f.Bytes(), "unknown rule kind");
  }
  {
    TDbFile f;
    TDbTask t;
    // Kind 5 is the last of the six rules, so 6 lies just past them.
    t.RecurrenceKind = 6;
    f.Tasks = {t};
    ExpectReadError(f.Bytes(), "unknown recurrence kind");
  }
  {
    TDbFile f;
    f.Tasks = {TDbTask{}};
    f.Resources = {{TestId(50), "Ann"}};
    // Resource 51 is not in the file. An unknown task only costs the record, but an unknown
    // resource fails the whole load.
    f.Assignments = {{TestId(60), "", TestId(51), f.Tasks[0].Identifier}};
    ExpectReadError(f.Bytes(), "assignment of an unknown resource");
  }
  {
    TDbFile f;
    f.Categories = [](TDbFileWriter& w) {
      // Each round writes a child count of one and then a category, whose own child count is the
      // first number of the next round. The final 0 closes the innermost. The bytes are
      // consistent, so it is the depth alone that makes the load fail.
      for (int i = 0; i < 300; ++i) w.Int(1).Str(TestId(i)).Str("nested").Int(0);
      w.Int(0);
    };
    ExpectReadError(f.Bytes(), "categories nested 300 deep");
  }
  // The number is all a task of the older layout has to name its category, so a repeated one is
  // damage. In the current layout a repeated identifier still loads.
  ExpectReadError(OldFile(3, {{1, "a"}, {1, "b"}}, {}), "two old categories with one number");
  ExpectReadError(OldFile(0, {}, {}), "version 0");
  ExpectReadError(OldFile(-7, {}, {}), "negative version");
  // The length is given because the bytes contain zeros, at which a plain literal would end. A
  // version takes four bytes, so the file stops inside it.
  ExpectReadError(std::string("\x12\x00\x00", 3), "three bytes");
}

// A record names its task and resource by their exact text: another case is
// another name (no such task: dropped; no such resource: damage).
TEST(DatabaseFormat, AssignmentsNameItemsByExactText) {
  TDbFile f;
  f.Tasks = {TDbTask{}};
  // Identifiers with letters are needed here, since case makes no difference to digits.
  f.Tasks[0].Identifier = "{ABCDEF00-0000-0000-0000-0000000000AA}";
  f.Resources = {{"{BBBBBBBB-0000-0000-0000-000000000050}", "Ann"}};
  f.Assignments = {{TestId(60), "", "{BBBBBBBB-0000-0000-0000-000000000050}", "{abcdef00-0000-0000-0000-0000000000aa}"},
                   {TestId(61), "", "{BBBBBBBB-0000-0000-0000-000000000050}", f.Tasks[0].Identifier}};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  ASSERT_EQ(k.Assignments().GetCount(), 1);
  EXPECT_EQ(k.Assignments().GetItem(0)->GetIdentifier(), TestId(61));
  f.Assignments = {{TestId(60), "", "{bbbbbbbb-0000-0000-0000-000000000050}", f.Tasks[0].Identifier}};
  ExpectReadError(f.Bytes(), "resource named in another case");
}

TEST(DatabaseFormat, AnotherApplicationsFileIsRefusedKeepingTheModel) {
  for (uint8_t kind : {0, 1, 2, 3, 200}) {
    TDbFile f;
    f.Kind = kind;
    TDbKernel k(f.Bytes());
    // Kinds 0 to 2 load; 3 and 200 are refused. A refusal shows two messages, the cause and then
    // the general error without a reason line, and unlike damage it leaves the model as it was.
    if (kind <= 2) {
      EXPECT_TRUE(k.Result) << int(kind);
      continue;
    }
    EXPECT_FALSE(k.Result);
    EXPECT_EQ(k.Prompt.Texts(TScriptedPrompt::TKind::Error),
              (std::vector<std::string>{"The file ownership is another application.", kErrorReading}));
    EXPECT_EQ(k.TopCount(), 1);  // "My Tasks" as before the load
    EXPECT_EQ(k.Kernel.GetStream(), nullptr);
  }
}

// Every prefix of a small but complete file fails cleanly (the empty prefix
// is a new database and loads).
TEST(DatabaseFormat, TruncatedAtEveryByte) {
  TDbKernel full;
  full.Kernel.SetStream(&full.Stream);
  full.Kernel.Clear();
  {
    // Lives until the closing brace, so the update has ended before Save runs. The block puts at
    // least one item into each section, nested categories and a layout column included, so that
    // the cuts below fall inside all of them.
    TUpdateBracket bracket(full.Kernel);
    ITMCategory* c = full.Categories().GetRootCategory()->AddChild();
    c->SetName("C");
    c->AddChild()->SetName("D");
    TTMTask* t = full.Tasks().AddTask();
    t->SetName("T");
    t->SetNote({"n"});
    t->SetCategory(c);
    ITMResource* r = full.Resources().AddResource();
    r->SetName("R");
    full.Assignments().Assign(t, r);
    full.Filter().AddCategory(c->GetIdentifier());
    full.Kernel.ColumnLayouts().AddLayout("L")->AddColumn()->SetName("c");
    full.Kernel.ColumnLayouts().SetCurrent(0, full.Kernel.ColumnLayouts().FindByName("L"));
  }
  const std::string bytes = full.Save();
  // Without this, a file that fails even when complete would make all the checks below pass.
  ASSERT_TRUE(TDbKernel(bytes).Result);
  // Runs up to one byte short of the whole, so losing just the last byte must already be noticed.
  for (size_t n = 1; n < bytes.size(); ++n) {
    TDbKernel k(bytes.substr(0, n));
    ASSERT_FALSE(k.Result) << n;
    ASSERT_TRUE(k.ModelEmpty()) << n;
    ASSERT_EQ(k.Kernel.ColumnLayouts().Count(), 0) << n;  // a half-read section leaves the layouts alone
    // The helper's own messages do not tell the length, so the trace adds it.
    SCOPED_TRACE(n);
    ExpectReadingErrorWithReason(k.Prompt.Texts());
  }
}

// A file that stores an empty rich note beside a note (what an import writes)
// is saved back as it was: the reader takes the note for the rich note, the
// writer keeps the stored form instead of writing a copy of the note.
TEST(DatabaseFormat, AnEmptyRichNoteIsSavedAsStored) {
  TDbFile f;
  TDbTask plain;
  plain.Identifier = TestId(1);
  plain.Note = {"only a note", "of two lines"};
  TDbTask rich = plain;
  rich.Identifier = TestId(2);
  rich.RichNote = {"{\\rtf1 its own}"};
  f.Tasks = {plain, rich};
  TDbKernel k(f.Bytes());
  ASSERT_TRUE(k.Result);
  EXPECT_EQ(k.Task(0)->GetRichNoteLines(), (TTaskLines{"only a note", "of two lines"}));
  EXPECT_EQ(k.Save(), f.Bytes());
  // Once the rich note is written to, it is stored as it then reads.
  k.Task(0)->GetRichNote() = {"{\\rtf1 new}"};
  TDbKernel again(k.Save());
  EXPECT_EQ(again.Task(0)->GetRichNote(), (TTaskLines{"{\\rtf1 new}"}));
  EXPECT_EQ(again.Task(0)->GetNote(), (TTaskLines{"only a note", "of two lines"}));
}
