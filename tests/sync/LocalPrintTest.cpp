// A task's print moves whenever a synced field of its form does: the sync
// writes the form only of a task whose print changed, so a value the print
// left out would be a change never sent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "FieldMerge.h"
#include "ICSTime.h"
#include "ITMCategory.h"
#include "TTMCategoryManager.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMTask.h"
#include "IcsText.h"
#include "LocalPrint.h"
#include "PinnedClock.h"
#include "SyncViews.h"
#include "TTMAssignmentManager.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace {
// Changes a prepared task one edit at a time and checks that LocalPrint::Of gives a different
// print when the exported form differs in a synced field, and the same print when it does not.
// TList builds the task with its category, resource and reminder under a pinned clock, TEdit holds
// a setup and a change to run on it, and SyncedFieldsDiffer tells whether the form moved. TZone
// sets the process's TZ variable for a scope and then puts the former value back, since both form
// and print depend on the local zone.
class TZone {
 public:
  explicit TZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) FOld = old;
    Set(zone);
  }
  ~TZone() { Set(FOld.empty() ? nullptr : FOld.c_str()); }
  static void Set(const char* zone) {
    if (zone) setenv("TZ", zone, 1);
    else unsetenv("TZ");
    // The C library may keep using the old zone until tzset reads TZ again.
    tzset();
  }

 private:
  std::string FOld;
};

struct TList {
  // Declared first, so the clock is pinned before Kernel and the task are made and released only
  // after they are gone; otherwise times taken from the clock could differ between runs.
  TPinnedClock Clock{EncodeDateTime(2027, 1, 4, 9, 0)};
  TTMFacade Kernel;
  ITMTask* Task = nullptr;
  ITMCategory* Category = nullptr;
  ITMResource* Ann = nullptr;
  TList() {
    Category = Kernel.CategoryManager().GetRoot()->AddChild();
    Category->SetName("Work");
    // The task goes into this child, so the category above it can be renamed without touching the
    // task itself.
    ITMCategory* child = Category->AddChild();
    child->SetName("Reports");
    Ann = Kernel.ResourceManager().AddResource();
    Ann->SetName("Ann");
    Ann->SetEMail("ann@example.com");
    Task = Kernel.TaskManager().AddTask();
    Task->SetName("Report");
    Task->SetNote({"first", "second"});
    Task->SetHasDueDate(true);
    Task->SetDueDate(EncodeDateTime(2027, 2, 1, 17, 0));
    Task->SetCategory(child);
    Task->SetHyperlink("https://example.com/a");
    Task->SetReminder(true);
    Task->SetReminderKind(ReminderBeforeDue);
    Task->SetLeadUnit(LeadHours);
    Task->SetLeadAmount(2);
    Kernel.AssignmentManager().Assign(Task, Ann);
  }
  // Exports this one task, so the first entry is its form. The export must not be empty, as
  // begin() is read unchecked.
  std::string Form() { return SyncViews::Export({Task}).Todos.begin()->second; }
  std::string Print() { return LocalPrint::Of(*Task, IcsTime::LocalZoneName()); }
  // Makes the task weekly and returns its own rule, so edits through the reference change the
  // task. A rule of another type would throw std::bad_cast.
  TTMRecurrenceRuleWeekly& Weekly() {
    Task->SetRecurrenceKind(RecurrenceWeekly);
    return dynamic_cast<TTMRecurrenceRuleWeekly&>(*Task->GetRecurrenceRules()->FindByKind(RecurrenceWeekly));
  }
};

bool SyncedFieldsDiffer(const std::string& a, const std::string& b) {
  const TIcsText x(a), y(b);
  for (const TSyncField& f : SyncFields::All())
    if (SyncFields::ValueOf(x, f) != SyncFields::ValueOf(y, f)) return true;
  return false;
}

// Prepare runs before the first print, Change after it. The completion moment, for example, is
// edited alone because Prepare has already completed the task.
struct TEdit {
  const char* What;
  std::function<void(TList&)> Prepare, Change;
};

TEST(LocalPrint, MovesWithEverySyncedFieldOfTheForm) {
  TZone zone("Europe/Berlin");
  auto none = [](TList&) {};
  const TEdit edits[] = {
      {"name", none, [](TList& l) { l.Task->SetName("Report, final"); }},
      {"note", none, [](TList& l) { l.Task->SetNote({"first", "second", "third"}); }},
      {"note lines joined", none, [](TList& l) { l.Task->SetNote({"firstsecond"}); }},
      {"due date", none, [](TList& l) { l.Task->SetDueDate(EncodeDateTime(2027, 2, 1, 18, 0)); }},
      {"no due date", none, [](TList& l) { l.Task->SetHasDueDate(false); }},
      {"priority", none, [](TList& l) { l.Task->SetPriority(PriorityUrgent); }},
      {"status", none, [](TList& l) { l.Task->SetStatus(StatusWaiting); }},
      {"completed", none, [](TList& l) { l.Task->SetCompleted(true); }},
      {"completion moment", [](TList& l) { l.Task->SetCompleted(true); },
       [](TList& l) { l.Task->SetDateCompleted(EncodeDateTime(2027, 1, 3, 8, 0)); }},
      {"percent", none, [](TList& l) { l.Task->SetPercentComplete(50); }},
      {"category", none, [](TList& l) { l.Task->SetCategory(l.Category); }},
      {"category above renamed", none, [](TList& l) { l.Category->SetName("Office"); }},
      {"hyperlink", none, [](TList& l) { l.Task->SetHyperlink("https://example.com/b"); }},
      {"resource's mail", none, [](TList& l) { l.Ann->SetEMail("ann@example.org"); }},
      {"resource's name", none, [](TList& l) { l.Ann->SetName("Ann B."); }},
      {"resource unassigned", none,
       [](TList& l) { l.Kernel.AssignmentManager().Unassign(l.Task, l.Ann); }},
      {"reminder off", none, [](TList& l) { l.Task->SetReminder(false); }},
      {"lead amount", none, [](TList& l) { l.Task->SetLeadAmount(3); }},
      {"lead unit", none, [](TList& l) { l.Task->SetLeadUnit(LeadDays); }},
      {"reminder at a moment", none,
       [](TList& l) {
         l.Task->SetReminderKind(ReminderAtMoment);
         l.Task->SetReminderDate(EncodeDate(2027, 1, 31));
         l.Task->SetReminderTime(EncodeTime(8, 0));
       }},
      {"reminder's time", [](TList& l) {
         // The kind and day are set up in Prepare, so the change moves only the time, from 8:00 to
         // 9:00.
         l.Task->SetReminderKind(ReminderAtMoment);
         l.Task->SetReminderDate(EncodeDate(2027, 1, 31));
         l.Task->SetReminderTime(EncodeTime(8, 0));
       },
       [](TList& l) { l.Task->SetReminderTime(EncodeTime(9, 0)); }},
      {"reminder's day", [](TList& l) {
         l.Task->SetReminderKind(ReminderAtMoment);
         l.Task->SetReminderDate(EncodeDate(2027, 1, 31));
       },
       [](TList& l) { l.Task->SetReminderDate(EncodeDate(2027, 1, 30)); }},
      {"made recurring", none, [](TList& l) { l.Weekly(); }},
      {"the rule's days", [](TList& l) { l.Weekly().SetDaysOfWeek(0x04); },
       [](TList& l) { l.Weekly().SetDaysOfWeek(0x0C); }},
      {"the rule's interval", none, [](TList& l) { l.Weekly().SetEveryWeeks(2); }},
      {"the rule's end", [](TList& l) { l.Weekly(); },
       [](TList& l) {
         l.Weekly().SetEndKind(RecurrenceEnd::AfterRepeats);
         l.Weekly().SetRepeatCount(4);
       }},
      {"the rule's start", [](TList& l) { l.Weekly(); },
       [](TList& l) { l.Weekly().SetStartDate(EncodeDateTime(2027, 1, 11, 9, 0)); }},
      {"the local zone", none, [](TList&) { TZone::Set("America/New_York"); }},
  };
  for (const TEdit& edit : edits) {
    // Set anew for each edit, because one of them switches to New York and that zone would
    // otherwise carry over to an edit placed after it.
    TZone::Set("Europe/Berlin");
    TList list;
    edit.Prepare(list);
    const std::string form = list.Form(), print = list.Print();
    // Without this, a print that differed at every call would pass the last check of the loop.
    EXPECT_EQ(print, list.Print()) << edit.What << ": the same task, the same print";
    EXPECT_EQ(print.size(), 32u);
    edit.Change(list);
    // Guards the table itself: an edit that leaves the form alone would prove nothing about the
    // print.
    ASSERT_TRUE(SyncedFieldsDiffer(form, list.Form())) << edit.What << " changes no synced field of the form";
    EXPECT_NE(print, list.Print()) << edit.What << " leaves the print as it was";
  }
}

TEST(LocalPrint, StaysWhenNoSyncedFieldChanges) {
  TZone zone("Europe/Berlin");
  TList list;
  const std::string form = list.Form(), print = list.Print();
  list.Task->SetDateModified(EncodeDateTime(2027, 1, 4, 10, 0));  // LAST-MODIFIED is no field
  list.Task->SetEstimatedTime(2.5);                                 // not written at all
  EXPECT_FALSE(SyncedFieldsDiffer(form, list.Form()));
  EXPECT_EQ(print, list.Print());
  // Another task with the same values is another item.
  TList other;
  // Both lists come from the same constructor and the same pinned moment, so no edited value or
  // later time explains the different print.
  EXPECT_NE(print, other.Print());
}
}  // namespace
