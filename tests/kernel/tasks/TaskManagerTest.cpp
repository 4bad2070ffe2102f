/*
 * Drives the task manager through a complete facade on a pinned clock and checks both the
 * resulting list and the exact sequence of events. The fixture registers one log as kernel, task
 * and assignment listener, so the order of events across these sources can be compared as a single
 * list. The log becomes the reminder listener only in tests that ask for it. Many tests set up
 * their tasks first and then clear the log, so that it holds nothing but the effects of the call
 * under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "FormatSettings.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"

namespace {

// The clock stands five and a half hours after Day0, so a daily task starting at Day0 is already
// past its due time when a test completes it.
const TDateTime Now0 = EncodeDateTime(2026, 3, 10, 14, 30);
const TDateTime Day0 = EncodeDateTime(2026, 3, 10, 9, 0);

// One log of kernel brackets and task events, in the order they happen.
class TLog : public IKernelEventListener, public ITaskEventListener, public IAssignmentEventListener,
             public IReminderListener {
 public:
  std::vector<std::string> Events;
  // Optional hook that lets a test look at the model while a deletion is under way.
  std::function<void(ITMTask*, int)> BeforeDelete;

  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream*) override {}
  void OnAfterLoad(TStream*, bool) override {}
  void OnBeginUpdate() override { Events.push_back("begin"); }
  void OnEndUpdate() override { Events.push_back("end"); }

  void OnTaskAdded(ITMTask* t, int i) override { Add("added", t, i); }
  // Only the index arrives here, so the name of a deleted task can be read only from its
  // before-delete entry.
  void OnTaskDeleted(int i) override { Events.push_back("deleted(" + std::to_string(i) + ")"); }
  void OnBeforeTaskDelete(ITMTask* t, int i) override {
    // Runs before the entry is added, so whatever the hook itself causes would be logged ahead of
    // it.
    if (BeforeDelete) BeforeDelete(t, i);
    Add("before-delete", t, i);
  }
  void OnTaskChanged(ITMTask* t, int i) override { Add("changed", t, i); }
  void OnTaskMoved(int from, int to) override {
    Events.push_back("moved(" + std::to_string(from) + "," + std::to_string(to) + ")");
  }
  void OnTasksCleared() override { Events.push_back("cleared"); }

  // Of the assignment events only the deletion is logged; assigning a resource leaves no entry.
  void OnAssignmentAdded(ITMAssignment*, int) override {}
  void OnAssignmentDeleted(int i) override { Events.push_back("assignment-deleted(" + std::to_string(i) + ")"); }
  void OnBeforeAssignmentDelete(ITMAssignment*, int) override {}
  void OnAssignmentChanged(ITMAssignment*, int) override {}

  void RemindersChecked() override { Events.push_back("checked"); }
  void Remind(ITMTask* t) override { Events.push_back("remind(" + t->GetName() + ")"); }

 private:
  void Add(const char* what, ITMTask* t, int i) {
    Events.push_back(std::string(what) + "(" + t->GetName() + "," + std::to_string(i) + ")");
  }
};

class TaskManagerTest : public ::testing::Test {
 protected:
  TaskManagerTest() : FClock(Now0), M(K.TaskManager()) {
    // Puts the default settings in place, so expected texts such as "15 minutes" do not depend on
    // what an earlier test had set.
    Format::SetSettings(TFormatSettings{});
    K.AddListener(&Log);
    M.AddListener(&Log);
    K.GetAssignmentManager()->AddListener(&Log);
  }

  // Tasks named by the letters of `names`, appended without notification.
  void AddTasks(const std::string& names) {
    for (char c : names) M.AddTask()->SetName(std::string(1, c));
  }
  // Joins the names in list order, so with one-letter names a whole arrangement can be compared as
  // one string, such as "ACBD".
  std::string Names() const {
    std::string s;
    for (int i = 0; i < M.GetCount(); ++i) s += M.GetItem(i)->GetName();
    return s;
  }
  ITMCategory* AddCategory(const std::string& name) {
    ITMCategory* c = K.CategoryManager().GetRootCategory()->AddChild();
    c->SetName(name);
    return c;
  }
  // A daily task due at Day0.
  TTMTask* AddDaily(const std::string& name) {
    TTMTask* t = M.AddTask();
    t->SetName(name);
    t->SetHasDueDate(true);
    // The rule is filled in before the task is switched to it. The start date then serves as the
    // due date, which is why SetDueDate is not called.
    t->GetRecurrenceRules()->FindByKind(RecurrenceDaily)->SetStartDate(Day0);
    t->SetRecurrenceKind(RecurrenceDaily);
    return t;
  }

  // Members are built in this order: the clock is pinned before the facade exists, and M refers to
  // an object inside K, so it has to come after K.
  TPinnedClock FClock;
  TScriptedPrompt Prompt;
  TTMFacade K;
  TTMTaskManager& M;
  TLog Log;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(TaskManagerTest, AddTaskLookupsAndBadIndex) {
  TTMTask* a = M.AddTask();
  EXPECT_EQ(a->GetTaskManager(), &M);
  EXPECT_EQ(M.GetKernel(), &K);
  EXPECT_TRUE(Log.Events.empty());  // AddTask tells nobody
  EXPECT_EQ(M.IndexOfIdentifier(a->GetIdentifier()), 0);
  EXPECT_EQ(M.FindByIdentifier(a->GetIdentifier()), a);
  std::string lower = a->GetIdentifier();
  // The cast to unsigned char is required because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(M.IndexOfIdentifier(lower), -1);  // exact comparison
  EXPECT_EQ(M.FindByIdentifier("{00000000-0000-0000-0000-000000000000}"), nullptr);
  EXPECT_THROW(M.GetItem(1), EPlenvarError);
  EXPECT_THROW(M.GetItem(-1), EPlenvarError);
}

TEST_F(TaskManagerTest, MoveTakesTheLargerIndexOutAndInsertsItAtTheSmaller) {
  // The order of the two arguments does not matter. For 0,3 as for 3,0 the task at 3, D, is taken
  // out and inserted at 0, giving DABC; for 1,2 and 2,1 C goes in front of B. Equal indices change
  // nothing but still succeed and send the event.
  struct Case {
    int from, to;
    const char* result;
  } cases[] = {{1, 2, "ACBD"}, {2, 1, "ACBD"}, {0, 3, "DABC"}, {3, 0, "DABC"}, {2, 2, "ABCD"}};
  for (const Case& c : cases) {
    M.Clear();
    AddTasks("ABCD");
    Log.Events.clear();
    EXPECT_TRUE(M.Move(c.from, c.to));
    EXPECT_EQ(Names(), c.result) << c.from << "->" << c.to;
    // The event carries the indices as the caller gave them, not sorted by size.
    const std::string moved = "moved(" + std::to_string(c.from) + "," + std::to_string(c.to) + ")";
    EXPECT_EQ(Log.Events, (Events{"begin", moved, "end"}));
  }
  Log.Events.clear();
  // With four tasks the valid indices are 0 to 3. A bad index on either side returns false and
  // does not even open a bracket.
  EXPECT_FALSE(M.Move(0, 4));
  EXPECT_FALSE(M.Move(4, 0));
  EXPECT_FALSE(M.Move(-1, 2));
  EXPECT_EQ(Names(), "ABCD");
  EXPECT_TRUE(Log.Events.empty());
}

TEST_F(TaskManagerTest, DeleteRemovesAssignmentsBeforeTellingListeners) {
  AddTasks("ABCDE");
  ITMResource* ann = K.GetResourceManager()->AddResource();
  ITMTask* c = M.GetItem(2);
  K.GetAssignmentManager()->Assign(M.GetItem(1), ann);
  K.GetAssignmentManager()->Assign(c, ann);
  // Stays at -1 if the hook is not called, which keeps that case apart from a count of zero.
  int assignmentsSeen = -1;
  Log.BeforeDelete = [&](ITMTask* t, int) {
    std::vector<ITMResource*> resources;
    K.GetAssignmentManager()->GetResourcesOfTask(t, resources);
    assignmentsSeen = static_cast<int>(resources.size());
  };
  Log.Events.clear();
  EXPECT_TRUE(M.Delete(2, false));
  // The assignment of C was the second one made, hence index 1. It is gone before the task
  // listeners hear of the deletion, so they find no resources on the task. A single deletion opens
  // no update bracket.
  EXPECT_EQ(Log.Events, (Events{"assignment-deleted(1)", "before-delete(C,2)", "deleted(2)"}));
  EXPECT_EQ(assignmentsSeen, 0);
  EXPECT_EQ(Names(), "ABDE");
  EXPECT_EQ(K.GetAssignmentManager()->GetCount(), 1);
  EXPECT_FALSE(M.Delete(4, false));
  // The index is checked before the question is asked, so even with true no message appears.
  EXPECT_FALSE(M.Delete(-1, true));
  EXPECT_TRUE(Prompt.Messages().empty());
}

TEST_F(TaskManagerTest, DeleteAsksWithTheTaskName) {
  AddTasks("AB");
  M.GetItem(1)->SetName("Buy milk");
  Prompt.Answer(false);
  EXPECT_FALSE(M.Delete(1, true));
  EXPECT_EQ(M.GetCount(), 2);
  Prompt.Answer(true);
  EXPECT_TRUE(M.Delete(1, true));
  EXPECT_EQ(Names(), "A");
  EXPECT_EQ(Prompt.Texts(TScriptedPrompt::TKind::Confirmation),
            (Events{"Are you sure you want to delete this task?\n'Buy milk'",
                    "Are you sure you want to delete this task?\n'Buy milk'"}));
  // Pending events are handled when the mark is set and when it is cleared.
  EXPECT_EQ(Prompt.EventsProcessed(), 4);
}

namespace {
// Answers Yes, but first tries a second delete as a timer in the dialog's
// message loop would.
class TReentrantPrompt : public IUserPrompt {
 public:
  // The scope member installs this object as the current prompt and so takes over from the
  // fixture's own prompt while it exists.
  explicit TReentrantPrompt(TTMTaskManager& m) : FManager(m), FScope(*this) {}
  void ShowError(const std::string&) override {}
  void ShowWarning(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  bool Confirm(const std::string&) override {
    // Asks for no confirmation, so a refusal can only come from the deletion still in progress.
    // The result is stored as 1 or 0, and -1 means that Confirm was not called.
    NestedResult = FManager.Delete(0, false) ? 1 : 0;
    return true;
  }
  void ProcessPendingEvents() override {}
  int NestedResult = -1;

 private:
  TTMTaskManager& FManager;
  TScopedPrompt FScope;
};
}  // namespace

TEST_F(TaskManagerTest, DeleteRefusesReentry) {
  AddTasks("AB");
  TReentrantPrompt prompt(M);
  // The outer call deletes B after the nested attempt on A was refused, so only A remains.
  EXPECT_TRUE(M.Delete(1, true));
  EXPECT_EQ(prompt.NestedResult, 0);
  EXPECT_EQ(Names(), "A");
  EXPECT_TRUE(M.Delete(0, false));  // the mark was cleared
}

TEST_F(TaskManagerTest, DeleteSelected) {
  AddTasks("ABCD");
  // The identifiers are out of list order and include an unknown one, which has to be skipped
  // without stopping the rest.
  const std::vector<std::string> ids = {M.GetItem(3)->GetIdentifier(), "{no such task}",
                                        M.GetItem(1)->GetIdentifier()};
  Log.Events.clear();
  Prompt.Answer(false);
  M.DeleteSelected(ids);
  EXPECT_EQ(Names(), "ABCD");
  EXPECT_TRUE(Log.Events.empty());  // not even a bracket
  Prompt.Answer(true);
  M.DeleteSelected(ids);
  EXPECT_EQ(Names(), "AC");
  // One question and one bracket cover the whole selection, and tasks go in the order of the
  // identifiers. Each index is the one valid at that moment: B is still at 1 after D has left from
  // 3.
  EXPECT_EQ(Log.Events,
            (Events{"begin", "before-delete(D,3)", "deleted(3)", "before-delete(B,1)", "deleted(1)", "end"}));
  EXPECT_EQ(Prompt.Texts(), (Events{"Do you want to delete all selected tasks?",
                                    "Do you want to delete all selected tasks?"}));
}

TEST_F(TaskManagerTest, DeleteTasksOfCategoryAndClear) {
  ITMCategory* work = AddCategory("Work");
  ITMCategory* home = AddCategory("Home");
  AddTasks("ABCD");
  M.GetItem(0)->SetCategory(work);
  M.GetItem(1)->SetCategory(home);
  M.GetItem(3)->SetCategory(work);
  Log.Events.clear();
  M.DeleteTasksOfCategory(work->GetIdentifier());
  EXPECT_EQ(Names(), "BC");
  // The list is worked through from the end, so removing D at 3 does not shift A at 0. Going
  // forwards, each removal would move the tasks still to be looked at.
  EXPECT_EQ(Log.Events,
            (Events{"begin", "before-delete(D,3)", "deleted(3)", "before-delete(A,0)", "deleted(0)", "end"}));
  Log.Events.clear();
  M.Clear();
  EXPECT_EQ(M.GetCount(), 0);
  // Clear sends one event for the whole list instead of a pair for each task.
  EXPECT_EQ(Log.Events, (Events{"begin", "cleared", "end"}));
}

TEST_F(TaskManagerTest, MoveToCategory) {
  ITMCategory* work = AddCategory("Work");
  AddTasks("ABC");
  Log.Events.clear();
  // An unknown target category stops the call before the bracket opens, while an unknown task
  // further below is merely passed over.
  M.MoveToCategory({M.GetItem(2)->GetIdentifier(), "{gone}", M.GetItem(0)->GetIdentifier()}, "{unknown}");
  EXPECT_TRUE(Log.Events.empty());
  M.MoveToCategory({M.GetItem(2)->GetIdentifier(), "{gone}", M.GetItem(0)->GetIdentifier()}, work->GetIdentifier());
  EXPECT_EQ(Log.Events, (Events{"begin", "changed(C,2)", "changed(A,0)", "end"}));
  EXPECT_EQ(M.GetItem(0)->GetCategory(), work);
  EXPECT_EQ(M.GetItem(1)->GetCategory(), nullptr);
  EXPECT_EQ(M.GetItem(2)->GetCategory(), work);
}

TEST_F(TaskManagerTest, AddTasksFromTextSkipsBlankLinesAndKeepsLeadingSpaces) {
  ITMCategory* inbox = AddCategory("Inbox");
  AddTasks("X");
  Log.Events.clear();
  M.AddTasksFromText("{unknown}", "Alpha");
  EXPECT_EQ(M.GetCount(), 1);
  EXPECT_TRUE(Log.Events.empty());

  // The text splits into "Alpha", a line of blanks and a tab, and "  Beta". The middle one is
  // dropped, and the last keeps its two leading spaces.
  M.AddTasksFromText(inbox->GetIdentifier(), "Alpha\r\n \t \r\n  Beta");
  EXPECT_EQ(M.GetCount(), 3);
  EXPECT_EQ(M.GetItem(1)->GetName(), "Alpha");
  EXPECT_EQ(M.GetItem(2)->GetName(), "  Beta");
  EXPECT_EQ(M.GetItem(1)->GetCategory(), inbox);
  EXPECT_EQ(M.GetItem(2)->GetCategory(), inbox);
  // Unlike AddTask, this call announces each new task, with its name already set.
  EXPECT_EQ(Log.Events, (Events{"begin", "added(Alpha,1)", "added(  Beta,2)", "end"}));

  // Lone CR and LF break lines as well; empty lines add nothing.
  M.AddTasksFromText(inbox->GetIdentifier(), "one\rtwo\n\n\rthree\n");
  // The text adds one, two and three; the empty lines between two and three and the break at the
  // end leave no tasks.
  EXPECT_EQ(Names(), "XAlpha  Betaonetwothree");
}

TEST_F(TaskManagerTest, NotifyPassesTheTaskIndex) {
  AddTasks("ABCDEFGHIJ");
  M.NotifyTaskChanged(M.GetItem(4));
  M.NotifyTaskAdded(M.GetItem(9));
  EXPECT_EQ(Log.Events, (Events{"changed(E,4)", "added(J,9)"}));
}

TEST_F(TaskManagerTest, SetDueDatesMovesOnceTasksToTheDayKeepingTheirTime) {
  AddTasks("AB");
  TTMTask* a = M.GetItem(0);
  TTMTask* b = M.GetItem(1);
  a->SetDueDate(EncodeDateTime(2026, 3, 1, 16, 45));
  TTMTask* daily = AddDaily("R");
  Log.Events.clear();
  M.SetDueDates({}, EncodeDate(2026, 5, 1));
  EXPECT_TRUE(Log.Events.empty());
  // Only the day is taken from the argument, not its 3:00. Task A keeps its 16:45, B had no due
  // date and takes its time from its creation, and the daily task is left out because its date
  // belongs to its rule.
  M.SetDueDates({a, daily, b}, EncodeDateTime(2026, 5, 1, 3, 0));
  EXPECT_TRUE(a->GetHasDueDate());
  EXPECT_TRUE(b->GetHasDueDate());
  EXPECT_DOUBLE_EQ(a->GetDueDate(), EncodeDateTime(2026, 5, 1, 16, 45));
  EXPECT_DOUBLE_EQ(b->GetDueDate(), EncodeDateTime(2026, 5, 1, 14, 30));  // created at Now0
  EXPECT_EQ(daily->GetDueDate(), Day0);
  EXPECT_EQ(Log.Events, (Events{"begin", "changed(A,0)", "changed(B,1)", "end"}));
}

TEST_F(TaskManagerTest, CompletingADailyTaskAddsACopyAndMovesTheSeriesOn) {
  TTMTask* t = AddDaily("Water plants");
  t->SetNote({"the ferns"});
  ITMCategory* home = AddCategory("Home");
  t->SetCategory(home);
  t->SetPriority(4);
  t->SetHyperlink("https://example.org/ferns");
  // Durations are fractions of a day, and a day has 1440 minutes.
  t->SetEstimatedTime(15.0 / 1440);
  t->SetResourceNames("Ann");
  t->SetStatus(StatusOpen);
  t->SetReminder(true);
  t->SetReminderKind(ReminderBeforeDue);
  t->SetLeadUnit(LeadHours);
  t->SetLeadAmount(1);
  M.SetReminderListener(&Log);
  Log.Events.clear();
  M.ToggleCompleted(0);

  ASSERT_EQ(M.GetCount(), 2);
  EXPECT_EQ(M.GetItem(0), t);
  // The original task carries the series on and is open again; the finished occurrence lives in
  // the copy.
  EXPECT_FALSE(t->GetCompleted());
  EXPECT_EQ(t->GetRecurrenceKind(), RecurrenceDaily);
  EXPECT_DOUBLE_EQ(t->GetDueDate(), Day0 + 1);
  // One hour before the new due time of 9:00, thus 8:00 on the next day.
  EXPECT_DOUBLE_EQ(t->GetNextReminder(), Day0 + 1 - 1.0 / 24);

  TTMTask* copy = M.GetItem(1);
  EXPECT_NE(copy->GetIdentifier(), t->GetIdentifier());
  EXPECT_EQ(copy->GetName(), "Water plants");
  EXPECT_EQ(copy->GetNote(), (TTaskLines{"the ferns"}));
  EXPECT_EQ(copy->GetCategory(), home);
  EXPECT_EQ(copy->GetPriority(), 4);
  EXPECT_EQ(copy->GetHyperlink(), "https://example.org/ferns");
  EXPECT_EQ(copy->GetEstimatedTimeText(), "15 minutes");
  EXPECT_EQ(copy->GetResourceNames(), "Ann");
  EXPECT_EQ(copy->GetDateCreated(), t->GetDateCreated());
  EXPECT_TRUE(copy->GetCompleted());
  // The copy no longer repeats and has its reminder off, so it stands as a plain record of the
  // finished occurrence.
  EXPECT_EQ(copy->GetRecurrenceKind(), RecurrenceOnce);
  EXPECT_TRUE(copy->GetHasDueDate());
  EXPECT_EQ(copy->GetDueDate(), Day0);
  EXPECT_EQ(copy->GetStatus(), StatusOk);
  EXPECT_EQ(copy->GetPercentComplete(), 100);
  EXPECT_FALSE(copy->GetReminder());
  EXPECT_EQ(copy->GetDateCompleted(), Now0);

  // The copy is announced before the series that moved on, both inside the bracket. The reminder
  // check follows after the end, and it reminds of nothing because the next reminder already lies
  // on the following day.
  EXPECT_EQ(Log.Events, (Events{"begin", "added(Water plants,1)", "changed(Water plants,0)", "end", "checked",
                                "changed(Water plants,0)"}));

  // The next occurrence goes the same way.
  M.ToggleCompleted(0);
  EXPECT_EQ(M.GetCount(), 3);
  EXPECT_EQ(M.GetItem(2)->GetDueDate(), Day0 + 1);
  EXPECT_DOUBLE_EQ(t->GetDueDate(), Day0 + 2);
}

TEST_F(TaskManagerTest, ASeriesEndingAfterACountEndsOnItsLastOccurrence) {
  TTMTask* t = AddDaily("Pills");
  ITMRecurrenceRule* rule = t->GetCurrentRule();
  rule->SetEndKind(RecurrenceEnd::AfterRepeats);
  // With a single repeat the first occurrence is also the last, so the task itself is completed
  // and no copy is made.
  rule->SetRepeatCount(1);
  t->SetCompleted(true);
  EXPECT_EQ(M.GetCount(), 1);  // no copy
  EXPECT_EQ(t->GetRecurrenceKind(), RecurrenceOnce);
  EXPECT_TRUE(t->GetCompleted());
  EXPECT_EQ(t->GetDueDate(), Day0);

  // Three repeats: two copies, then the task itself ends completed on the third.
  TTMTask* u = AddDaily("Course");
  u->GetCurrentRule()->SetEndKind(RecurrenceEnd::AfterRepeats);
  u->GetCurrentRule()->SetRepeatCount(3);
  // The first completion leaves a copy due at Day0 and the second one due at Day0 + 1. The third
  // finds no repeat left, so the task stays completed on Day0 + 2.
  u->SetCompleted(true);
  u->SetCompleted(true);
  EXPECT_FALSE(u->GetCompleted());
  u->SetCompleted(true);
  ASSERT_EQ(M.GetCount(), 4);
  EXPECT_EQ(M.GetItem(2)->GetDueDate(), Day0);
  EXPECT_DOUBLE_EQ(M.GetItem(3)->GetDueDate(), Day0 + 1);
  EXPECT_TRUE(u->GetCompleted());
  EXPECT_EQ(u->GetRecurrenceKind(), RecurrenceOnce);
  EXPECT_DOUBLE_EQ(u->GetDueDate(), Day0 + 2);
}

TEST_F(TaskManagerTest, ASeriesEndingOnADateEndsWhenTheNextOccurrenceReachesIt) {
  TTMTask* t = AddDaily("Report");
  t->GetCurrentRule()->SetEndKind(RecurrenceEnd::OnDate);
  // The next occurrence would fall exactly on the end date, and reaching it already ends the
  // series.
  t->GetCurrentRule()->SetEndDate(Day0 + 1);
  t->SetCompleted(true);
  EXPECT_EQ(M.GetCount(), 1);
  EXPECT_TRUE(t->GetCompleted());
  EXPECT_EQ(t->GetRecurrenceKind(), RecurrenceOnce);
  EXPECT_EQ(t->GetDueDate(), Day0);

  // An end two days on: one copy, then the second completion ends the series
  // instead of standing still on its last occurrence.
  TTMTask* u = AddDaily("Review");
  u->GetCurrentRule()->SetEndKind(RecurrenceEnd::OnDate);
  // The first completion moves the task to Day0 + 1, which lies before the end. The second would
  // reach Day0 + 2, so it completes the task where it stands.
  u->GetCurrentRule()->SetEndDate(Day0 + 2);
  u->SetCompleted(true);
  EXPECT_EQ(M.GetCount(), 3);
  EXPECT_FALSE(u->GetCompleted());
  EXPECT_DOUBLE_EQ(u->GetDueDate(), Day0 + 1);
  u->SetCompleted(true);
  EXPECT_EQ(M.GetCount(), 3);
  EXPECT_TRUE(u->GetCompleted());
  EXPECT_DOUBLE_EQ(u->GetDueDate(), Day0 + 1);
}

TEST_F(TaskManagerTest, ToggleCompletedReopensAsOpen) {
  AddTasks("A");
  M.ToggleCompleted(0);
  EXPECT_TRUE(M.GetItem(0)->GetCompleted());
  M.ToggleCompleted(0);
  EXPECT_FALSE(M.GetItem(0)->GetCompleted());
  EXPECT_EQ(M.GetItem(0)->GetStatusText(), "Open");
  Log.Events.clear();
  // Only index 0 exists; a bad index is ignored here, whereas GetItem throws.
  M.ToggleCompleted(1);
  EXPECT_TRUE(Log.Events.empty());
}

TEST_F(TaskManagerTest, CheckRemindersTellsTheReminderListener) {
  AddTasks("ABC");
  for (int i = 0; i < 3; ++i) M.GetItem(i)->SetReminder(true);
  // A is due exactly now, B in one minute and C since two days ago, so the check must include
  // equal times and old ones but not later ones.
  M.GetItem(0)->SetNextReminder(Now0);
  M.GetItem(1)->SetNextReminder(Now0 + OneMinute);
  M.GetItem(2)->SetNextReminder(Now0 - 2);
  Log.Events.clear();
  M.CheckReminders();  // no reminder listener: nothing happens
  EXPECT_TRUE(M.GetItem(0)->GetReminder());
  M.SetReminderListener(&Log);
  EXPECT_EQ(M.GetReminderListener(), &Log);
  M.CheckReminders();
  EXPECT_EQ(Log.Events, (Events{"remind(A)", "remind(C)", "checked"}));
  FClock.Advance(OneMinute);
  M.CheckReminders();
  // B became due when the clock advanced. A and C are not repeated, so one reminder is given once.
  EXPECT_EQ(Log.Events, (Events{"remind(A)", "remind(C)", "checked", "remind(B)", "checked"}));
}

TEST_F(TaskManagerTest, ForEachStaleTaskRebuildsTheResourceTexts) {
  AddTasks("ABC");
  ITMResource* ann = K.GetResourceManager()->AddResource();
  ann->SetName("Ann");
  ann->SetDepartment("Sales");
  K.GetAssignmentManager()->Assign(M.GetItem(0), ann);
  // New tasks start out stale, as C shows without having any assignment. B is marked as up to date
  // by hand and therefore has to be skipped.
  M.GetItem(1)->SetAssignmentTextStale(false);
  std::string seen;
  M.ForEachStaleTask([&](ITMTask* t) { seen += t->GetName(); });
  EXPECT_EQ(seen, "AC");
  EXPECT_EQ(M.GetItem(0)->GetResourceNames(), "Ann");
  EXPECT_EQ(M.GetItem(0)->GetResourceDepartments(), "Sales");
  EXPECT_FALSE(M.GetItem(0)->GetAssignmentTextStale());
  EXPECT_FALSE(M.GetItem(2)->GetAssignmentTextStale());
  M.ForEachStaleTask(nullptr);  // nothing stale left, no handler: fine
}
