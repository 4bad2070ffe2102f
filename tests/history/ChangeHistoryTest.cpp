/*
 * Checks the undo history by comparing complete saved files before and after each change. A table
 * of named changes drives one parameterised test, which undoes and redoes each of them twice, and
 * later tests reuse its entries by position to build longer sequences. Changes reach the history
 * through the managers' notifications: a closing bracket makes them one step, while changes
 * outside a bracket wait for CommitPending. The remaining tests cover the limits of the history,
 * loading, filter choices, modification times and reminders.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CSVExport.h"
#include "CSVImport.h"
#include "HistoryFixture.h"
#include "ICSCommands.h"
#include "ITMFilter.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "TempDir.h"

namespace {
// Caption is the step's name without the "Undo " or "Redo " in front. Change must leave exactly
// one finished step, so it either works in a bracket or commits at its end.
struct TChangeCase {
  const char* Name;
  const char* Caption;
  std::function<void(THistoryFixture&)> Change;
};

// The bracket closes when this returns, so the step is finished before the caller reads the file
// or the history.
void Bracketed(THistoryFixture& f, const std::function<void()>& change) {
  TUpdateBracket bracket(f.Kernel);
  change();
}

std::string Id(ITMCategory* c) { return c->GetIdentifier(); }

// Built on first use, so it is ready whenever the test registration asks for its size. Tests below
// use positions 1, 3, 4, 7 and 10, so new entries belong at the end.
const std::vector<TChangeCase>& Cases() {
  static const std::vector<TChangeCase> cases = {
      {"EditTask", "Edit Task",
       [](THistoryFixture& f) {
         Bracketed(f, [&] {
           ITMTask* t = f.Task("Plan");
           t->SetName("Plan the year");
           t->SetNote({"replaced"});
           t->SetPriority(0);
           t->SetHasDueDate(true);
           t->SetDueDate(46100);
           t->SetRecurrenceKind(RecurrenceDaily);
           f.Kernel.TaskManager().NotifyTaskChanged(t);
         });
       }},
      {"DoneBoxOutsideBracket", "Edit Task",
       [](THistoryFixture& f) {
         f.Kernel.TaskManager().ToggleCompleted(f.Kernel.TaskManager().IndexOf(f.Task("Plan")));
         // A toggle outside a bracket stays pending. Without the commit there would be nothing to
         // undo yet.
         f.History->CommitPending();
       }},
      {"CompleteRecurring", "New Task",
       [](THistoryFixture& f) { f.Kernel.TaskManager().CompleteRecurring(f.Task("Water plants")); }},
      {"DeleteSelectedTasks", "Delete Task(s)",
       [](THistoryFixture& f) {
         f.Kernel.TaskManager().DeleteSelected({f.Task("Plan")->GetIdentifier(), f.Task("Call")->GetIdentifier()});
       }},
      {"PasteLines", "New Tasks (3 tasks)",
       [](THistoryFixture& f) { f.Kernel.TaskManager().AddTasksFromText(Id(f.Category("Home")), "a\nb\r\nc\n"); }},
      {"MoveTaskUp", "Move Task", [](THistoryFixture& f) { f.Kernel.TaskManager().Move(1, 3); }},
      {"MoveToCategory", "Edit Tasks (2 tasks)",
       [](THistoryFixture& f) {
         f.Kernel.TaskManager().MoveToCategory({f.Task("Plan")->GetIdentifier(), f.Task("Shop")->GetIdentifier()},
                                               Id(f.Category("Home")));
       }},
      {"DeleteCategoryWithTasksAndChild", "Delete Category",
       [](THistoryFixture& f) {
         ITMCategory* work = f.Category("Work");
         // Takes the subcategory Reports and three tasks along, all in one step that is named
         // after the category.
         Bracketed(f, [&] { work->GetParent()->DeleteChild(work->GetIndex()); });
       }},
      {"NewSubCategory", "New Category",
       [](THistoryFixture& f) {
         Bracketed(f, [&] {
           ITMCategory* c = f.Category("Home")->AddChild();
           c->SetName("Garden");
           f.Kernel.CategoryManager().NotifyCategoryAdded(c);
         });
       }},
      {"RenameCategory", "Edit Category",
       [](THistoryFixture& f) {
         ITMCategory* c = f.Category("Home");
         c->SetName("House");
         c->SetImageIndex(9);
         f.Kernel.CategoryManager().NotifyCategoryChanged(c);
         // The notification came outside a bracket, so the step has to be closed by hand.
         f.History->CommitPending();
       }},
      {"SortCategories", "Sort Categories",
       [](THistoryFixture& f) { Bracketed(f, [&] { f.Kernel.CategoryManager().GetRoot()->SortChildren(); }); }},
      {"MoveCategoryDown", "Move Category",
       [](THistoryFixture& f) { Bracketed(f, [&] { f.Category("My Tasks")->MoveDown(); }); }},
      {"IndentCategory", "Move Category",
       [](THistoryFixture& f) { Bracketed(f, [&] { f.Category("Home")->Indent(); }); }},
      {"OutdentCategory", "Move Category",
       [](THistoryFixture& f) { Bracketed(f, [&] { f.Category("Reports")->Outdent(); }); }},
      {"DragCategoryIntoAnother", "Move Category",
       [](THistoryFixture& f) {
         Bracketed(f, [&] { f.Kernel.CategoryManager().MoveCategories({Id(f.Category("Work"))}, Id(f.Category("Home"))); });
       }},
      {"NewResource", "New Resource",
       [](THistoryFixture& f) {
         Bracketed(f, [&] {
           ITMResource* r = f.Kernel.ResourceManager().AddResource();
           r->SetName("Cleo");
           f.Kernel.ResourceManager().NotifyResourceAdded(r);
         });
       }},
      {"EditResource", "Edit Resource",
       [](THistoryFixture& f) {
         Bracketed(f, [&] {
           ITMResource* r = f.Kernel.ResourceManager().GetItem(0);
           r->SetPhone("123");
           r->SetDepartment("Sales");
           f.Kernel.ResourceManager().NotifyResourceChanged(r);
         });
       }},
      {"DeleteResourceWithAssignments", "Delete Resource",
       [](THistoryFixture& f) { Bracketed(f, [&] { f.Kernel.ResourceManager().Delete(0); }); }},
      {"AssignAndUnassign", "Change Assignments",
       [](THistoryFixture& f) {
         Bracketed(f, [&] {
           TTMAssignmentManager& a = f.Kernel.AssignmentManager();
           // Removing one assignment and adding another in the same bracket gives a single step.
           a.Unassign(f.Task("Plan"), f.Kernel.ResourceManager().GetItem(0));
           a.Assign(f.Task("Call"), f.Kernel.ResourceManager().GetItem(0));
         });
       }},
      {"ReassignWithinOneStep", "Edit Task",
       [](THistoryFixture& f) {
         // As the task editor writes them: the task's assignments go and
         // come again (new identifiers, the same pairs).
         Bracketed(f, [&] {
           TTMAssignmentManager& a = f.Kernel.AssignmentManager();
           ITMTask* plan = f.Task("Plan");
           a.DeleteAssignmentsOfTask(plan);
           // The resources come back in the opposite order. Undo still has to restore the old
           // identifiers and order, because the files are compared exactly.
           a.Assign(plan, f.Kernel.ResourceManager().GetItem(1));
           a.Assign(plan, f.Kernel.ResourceManager().GetItem(0));
           // With the task itself changed as well, the step is called "Edit Task" and not "Change
           // Assignments".
           plan->SetName("Plan B");
           f.Kernel.TaskManager().NotifyTaskChanged(plan);
         });
       }},
      {"NoteApply", "Apply Note",
       [](THistoryFixture& f) {
         // The label has to outlive the bracket, because the step gets its caption when the
         // bracket closes.
         TChangeHistory::TLabel label(*f.History, "Apply Note");
         Bracketed(f, [&] {
           ITMTask* t = f.Task("Call");
           t->SetNote({"call back"});
           t->SetRichNote({"<p>call <b>back</b></p>"});
           f.Kernel.TaskManager().NotifyTaskChanged(t);
         });
       }},
      {"ImportCSV", "Import from CSV (2 tasks)",
       [](THistoryFixture& f) {
         // One new task and one update of an existing task, by identifier.
         const auto& names = TCSVExport::ColumnNames();
         // Both records start from Plan's current values, so columns not touched below keep their
         // contents.
         std::array<std::string, CSVColumnCount> update = TCSVExport::Values(*f.Task("Plan"));
         std::array<std::string, CSVColumnCount> added = update;
         std::string csv;
         for (int i = 0; i < CSVColumnCount; ++i) {
           // Writes the header and adjusts the records in one pass, finding columns by name so
           // that their order doesn't matter. The second argument is false for the last column
           // alone; the loop adds no separator itself.
           csv += TCSVExport::QuoteField(names[i], i + 1 < CSVColumnCount);
           if (std::string(names[i]) == "name") {
             update[i] = "Plan renamed";
             added[i] = "Imported";
           }
           // Without an identifier the record counts as a new task. With Plan's it would be a
           // second update, and the caption would not say two tasks.
           if (std::string(names[i]) == "id") added[i].clear();
         }
         for (const auto* record : {&update, &added}) {
           csv += "\r\n";
           for (int i = 0; i < CSVColumnCount; ++i) csv += TCSVExport::QuoteField((*record)[i], i + 1 < CSVColumnCount);
         }
         csv += "\r\n";
         TMemoryStream stream(csv);
         // With true as the last argument the caption also gets the number of tasks, here "Import
         // from CSV (2 tasks)".
         TChangeHistory::TLabel label(*f.History, "Import from CSV", true);
         TCSVImport importer(&stream, &f.Kernel.TaskManager());
         // A failed ASSERT leaves only this lambda. The test that called it goes on and reports
         // what follows from it.
         ASSERT_TRUE(importer.Import()) << importer.GetErrorMessage();
       }},
      {"ImportICS", "Import from iCalendar (1 task)",
       [](THistoryFixture& f) {
         TTempDir dir;
         const std::filesystem::path file = dir.Path() / "in.ics";
         // The stream is a temporary, destroyed at the end of the statement, so the file is
         // written and closed before the import opens it.
         std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VTODO\r\n"
                                "UID:x-1@example.org\r\nSUMMARY:From calendar\r\nDUE;VALUE=DATE:20270110\r\n"
                                "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
         TChangeHistory::TLabel label(*f.History, "Import from iCalendar", true);
         ASSERT_TRUE(ImportTasksFromICSFile(f.Kernel, file));
       }},
  };
  return cases;
}

// The parameter is a position in Cases(), which serves both to pick the change and to name the
// test.
class ChangeHistoryCases : public ::testing::TestWithParam<size_t> {};
}  // namespace

// Every kind of change comes back byte for byte: undo gives the file as it
// was, redo the file as the change left it, and both again after a second round.
TEST_P(ChangeHistoryCases, UndoAndRedoRestoreTheFileExactly) {
  const TChangeCase& c = Cases()[GetParam()];
  THistoryFixture f;
  const std::string before = f.File();
  c.Change(f);
  const std::string after = f.File();
  // Guards against a case that would pass without testing anything. ASSERT_NE would print both
  // files in full.
  ASSERT_TRUE(after != before) << "the change changed nothing";
  ASSERT_TRUE(f.History->CanUndo());
  EXPECT_EQ(f.History->UndoCaption(), std::string("Undo ") + c.Caption);
  EXPECT_EQ(f.History->UndoCount(), 1u);
  // The second round shows that a redone step can be undone again with the same result.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(f.History->Undo());
    EXPECT_TRUE(SameFile(f.File(), before)) << "round " << round;
    EXPECT_EQ(f.History->RedoCaption(), std::string("Redo ") + c.Caption);
    // The change made one step, so after undoing it nothing may be left.
    EXPECT_FALSE(f.History->CanUndo());
    ASSERT_TRUE(f.History->Redo());
    EXPECT_TRUE(SameFile(f.File(), after)) << "round " << round;
  }
  // Applying a step records nothing of its own.
  EXPECT_EQ(f.History->UndoCount(), 1u);
  EXPECT_EQ(f.History->RedoCount(), 0u);
}

// The range excludes its end, so it covers each position in the table. The names become part of
// the test names and must be unique, with no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(EveryChange, ChangeHistoryCases, ::testing::Range<size_t>(0, Cases().size()),
                         [](const auto& info) { return std::string(Cases()[info.param].Name); });

TEST(ChangeHistory, StepsUndoInReverseOrderAndANewChangeDropsTheRedoSteps) {
  THistoryFixture f;
  std::vector<std::string> files{f.File()};
  // The order matters: Plan lies in Work, so deleting the task by name has to come before deleting
  // the category.
  for (size_t i : {3u, 7u, 10u, 4u}) {  // delete tasks, delete category, sort, paste
    Cases()[i].Change(f);
    files.push_back(f.File());
  }
  // files[i] is the state after i changes. Undoing the fourth change must give files[3], and so on
  // down to files[0].
  for (size_t i = files.size() - 1; i > 0; --i) {
    ASSERT_TRUE(f.History->Undo());
    EXPECT_TRUE(SameFile(f.File(), files[i - 1])) << i;
  }
  EXPECT_FALSE(f.History->Undo());
  ASSERT_TRUE(f.History->Redo());
  EXPECT_TRUE(SameFile(f.File(), files[1]));
  // After four undos and one redo, one step is done and three could be redone. The paste drops
  // those three and becomes the second step.
  Cases()[4].Change(f);
  EXPECT_FALSE(f.History->CanRedo());
  EXPECT_EQ(f.History->UndoCount(), 2u);
}

// Deletes a whole branch and looks at the restored objects themselves, where the other tests
// compare files.
TEST(ChangeHistory, RestoresIdentifiersAndThePlacesOfDeletedItems) {
  THistoryFixture f;
  ITMCategory* work = f.Category("Work");
  // Identifiers are kept as strings because the deletion ends the life of the objects, and undo
  // brings them back as new ones to be looked up.
  const std::string workId = work->GetIdentifier();
  const std::string planId = f.Task("Plan")->GetIdentifier();
  const int planIndex = f.Kernel.TaskManager().IndexOf(f.Task("Plan"));
  Cases()[7].Change(f);  // deletes Work with Reports and three tasks
  ASSERT_EQ(f.Kernel.CategoryManager().FindByIdentifier(workId), nullptr);
  ASSERT_TRUE(f.History->Undo());
  ITMCategory* back = f.Kernel.CategoryManager().FindByIdentifier(workId);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetIndex(), 1);
  EXPECT_EQ(back->GetChild(0)->GetName(), "Reports");
  ITMTask* plan = f.Kernel.TaskManager().FindByIdentifier(planId);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(f.Kernel.TaskManager().IndexOf(plan), planIndex);
  EXPECT_EQ(plan->GetCategory(), back);
  // The assignments went with the task and must return with it, in their old order.
  EXPECT_EQ(f.Kernel.AssignmentManager().GetResourceNamesText(plan), "Ann, Bob");
  EXPECT_TRUE(f.Kernel.GetFilter()->HasCategory(workId));
  EXPECT_EQ(back->CountTasks(), 3);
  // Two categories, Work and Reports, and three tasks: the history names what the last undo
  // brought back.
  EXPECT_EQ(f.History->RestoredCategories().size(), 2u);
  EXPECT_EQ(f.History->RestoredTasks().size(), 3u);
}

TEST(ChangeHistory, ChangesThatChangeNothingAndFilterChoicesMakeNoStep) {
  THistoryFixture f;
  // A notification alone is no change. The history has to find that the task is as before and make
  // no step.
  f.Kernel.TaskManager().NotifyTaskChanged(f.Task("Plan"));
  f.History->CommitPending();
  f.Kernel.GetFilter()->ClearCategories();
  f.Kernel.GetFilter()->SetDoneFilter(DoneFilterUndone);
  EXPECT_FALSE(f.History->CanUndo());
  // A later change takes the filter as it was chosen, and gives it back.
  const std::string before = f.File();
  Cases()[7].Change(f);
  ASSERT_TRUE(f.History->Undo());
  EXPECT_TRUE(SameFile(f.File(), before));
}

TEST(ChangeHistory, ChangesOutsideABracketMakeOneStepUntilCommit) {
  THistoryFixture f;
  int told = 0;
  f.History->SetOnChange([&] { ++told; });
  TTMTaskManager& tasks = f.Kernel.TaskManager();
  const std::string before = f.File();
  // A command that brackets only part of its work: two clicks, a paste and
  // a category deleted outside any bracket (its tasks go inside one).
  tasks.ToggleCompleted(0);
  tasks.ToggleCompleted(1);
  EXPECT_TRUE(f.History->HasPending());
  // Two toggles, one call: the listener hears when something becomes pending, not about each
  // further change.
  EXPECT_EQ(told, 1);
  Cases()[4].Change(f);
  ITMCategory* work = f.Category("Work");
  work->GetParent()->DeleteChild(work->GetIndex());
  // Pending changes are not undoable until they are committed, even though the paste and the
  // deletion used managers that bracket part of their own work.
  EXPECT_FALSE(f.History->CanUndo());
  f.History->CommitPending();
  EXPECT_EQ(f.History->UndoCount(), 1u);
  // One caption has to stand for toggles, new tasks and a deletion, and here the deleted category
  // gives it.
  EXPECT_EQ(f.History->UndoCaption(), "Undo Delete Category");
  const std::string after = f.File();
  ASSERT_TRUE(f.History->Undo());
  EXPECT_TRUE(SameFile(f.File(), before));
  ASSERT_TRUE(f.History->Redo());
  EXPECT_TRUE(SameFile(f.File(), after));
}

TEST(ChangeHistory, KeepsAtMostTheGivenStepsAndBytes) {
  THistoryFixture f;
  TChangeHistory& h = *f.History;
  // Each toggle is committed by itself, which makes 130 steps. The oldest 30 must go, leaving 100
  // to undo.
  for (int i = 0; i < 130; ++i) {
    f.Kernel.TaskManager().ToggleCompleted(0);
    h.CommitPending();
  }
  EXPECT_EQ(h.UndoCount(), TChangeHistory::DefaultMaxSteps);
  int undone = 0;
  while (h.Undo()) ++undone;
  EXPECT_EQ(undone, 100);

  THistoryFixture small;
  // The fixture gives up its own history before another one is set on the same kernel.
  small.History = nullptr;
  // Allows 100 steps but only 4096 bytes. Twenty pastes stay well below the first limit, so any
  // step dropped below is dropped for its size.
  TChangeHistory tight(small.Kernel, 100, 4096);
  for (int i = 0; i < 20; ++i) small.Kernel.TaskManager().AddTasksFromText(Id(small.Category("Home")), "x\ny\nz\n");
  EXPECT_LE(tight.StepBytes(), 4096u);
  // However tight the byte limit, the latest change here must remain undoable.
  EXPECT_GE(tight.UndoCount(), 1u);
  EXPECT_LT(tight.UndoCount(), 20u);
}

// Steps describe the objects from before the load, so none may survive it.
TEST(ChangeHistory, ALoadForgetsEveryStep) {
  THistoryFixture f;
  const std::string file = f.File();
  Cases()[3].Change(f);
  ASSERT_TRUE(f.History->CanUndo());
  TMemoryStream other(file);
  f.Kernel.SetStreamToLoad(&other);
  ASSERT_TRUE(f.Kernel.Load(false));
  // Read after the load and used as the reference, so the undo below is measured against the
  // loaded state.
  const std::string loaded = f.File();
  EXPECT_FALSE(f.History->CanUndo());
  EXPECT_FALSE(f.History->CanRedo());
  // And what was loaded is the new starting point.
  Cases()[7].Change(f);
  ASSERT_TRUE(f.History->Undo());
  EXPECT_TRUE(SameFile(f.File(), loaded));
  // The local stream is destroyed before the fixture, so the kernel is pointed back at the
  // fixture's own stream first.
  f.Kernel.SetStream(&f.Stream);
}

TEST(ChangeHistory, TasksWrittenBackTakeTheMomentAsTheirModificationTime) {
  THistoryFixture f;
  ITMTask* plan = f.Task("Plan");
  const std::string id = plan->GetIdentifier();
  const TDateTime created = plan->GetDateModified();
  const TDateTime untouched = f.Task("Shop")->GetDateModified();
  Cases()[3].Change(f);  // deletes Plan and Call
  // One whole day, since TDateTime counts in days.
  f.PinnedClock.Advance(1.0);
  ASSERT_TRUE(f.History->Undo());
  // The old pointer died with the deleted task, so the restored one is looked up by its
  // identifier.
  plan = f.Kernel.TaskManager().FindByIdentifier(id);
  ASSERT_NE(plan, nullptr);
  // A local change like any other (a synchronisation sends it); the rest of
  // the task and the other tasks are as they were.
  EXPECT_DOUBLE_EQ(plan->GetDateModified(), created + 1.0);
  EXPECT_DOUBLE_EQ(f.Task("Shop")->GetDateModified(), untouched);
  EXPECT_EQ(plan->GetNoteLines(), (TTaskLines{"first line", "second line"}));
  // The next step starts from the task as it is now.
  f.PinnedClock.Advance(1.0);
  Cases()[1].Change(f);
  ASSERT_TRUE(f.History->Undo());
  // The toggle and its undo both happen on the second day. Undo stamps the task with that moment
  // and doesn't return to created + 1. The pointer is still good because undoing an edit changes
  // the task in place.
  EXPECT_DOUBLE_EQ(plan->GetDateModified(), created + 2.0);
  EXPECT_FALSE(plan->GetCompleted());
}

namespace {
// Counts the reminders it is given and does nothing else, so the test can see whether one comes
// twice.
class TSilentReminders : public IReminderListener {
 public:
  void RemindersChecked() override {}
  void Remind(ITMTask*) override { ++Reminded; }
  int Reminded = 0;
};
}  // namespace

// The reminder check consumes a due reminder without announcing it: a later
// undo of another change of the task must not bring the reminder back.
TEST(ChangeHistory, AReminderConsumedMeanwhileStaysConsumed) {
  THistoryFixture f;
  TSilentReminders reminders;
  f.Kernel.TaskManager().SetReminderListener(&reminders);
  ITMTask* call = f.Task("Call");
  // A hundredth of a day, about 14 minutes, puts the clock past the reminder so that the check
  // finds it due.
  f.PinnedClock.Set(call->GetNextReminder() + 0.01);
  f.Kernel.TaskManager().CheckReminders();
  ASSERT_EQ(reminders.Reminded, 1);
  // The state after the reminder was consumed. Undoing the rename must return to this one, not to
  // the state before the check.
  const std::string consumed = f.File();
  Bracketed(f, [&] {
    call->SetName("Call back");
    f.Kernel.TaskManager().NotifyTaskChanged(call);
  });
  ASSERT_TRUE(f.History->Undo());
  EXPECT_TRUE(SameFile(f.File(), consumed));
  // The clock still stands past the old reminder, so a reminder brought back by the undo would
  // fire now and raise the count to 2.
  f.Kernel.TaskManager().CheckReminders();
  EXPECT_EQ(reminders.Reminded, 1);
  // The listener is destroyed before the fixture, so the manager must let go of it first.
  f.Kernel.TaskManager().SetReminderListener(nullptr);
}
