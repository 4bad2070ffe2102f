/*
 * Fills a facade with categories, tasks, resources, assignments, a filter, column layouts and a
 * password verifier, all while one update bracket object is alive. The order follows the pointers:
 * categories come first because tasks and the filter refer to them, and tasks and resources must
 * exist before they can be assigned to each other.
 */
#include "FullModel.h"

#include "ColumnLayouts.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "PasswordVerifier.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFilter.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

void BuildFullModel(TTMFacade& k) {
  TUpdateBracket bracket(k);
  TTMCategory* root = k.CategoryManager().GetRootCategory();
  ITMCategory* work = root->AddChild();
  work->SetName("Work");
  work->SetImageIndex(3);
  ITMCategory* office = work->AddChild();
  office->SetName("Office");
  ITMCategory* deep = office->AddChild();
  deep->SetName("Deep");
  deep->SetImageIndex(7);
  ITMCategory* home = root->AddChild();
  home->SetName("Home");

  TTMTaskManager& tm = k.TaskManager();
  TTMTask* a = tm.AddTask();
  a->SetName("Write report");
  // The empty middle line has to survive as an element of its own between the two that have text.
  a->SetNote({"first line", "", "third line"});
  a->SetRichNote({"{\\rtf1 first line}"});
  a->SetPriority(4);
  a->SetHasDueDate(true);
  // Dates count days, with the time of day as the fraction: 0.375 of a day is 9:00.
  a->SetDueDate(45000.375);
  a->SetCategory(deep);
  a->SetReminder(true);
  a->SetReminderKind(1);
  a->SetLeadUnit(1);
  a->SetLeadAmount(3);
  // Unlike the due date, the reminder gets its day and its time of day in two calls; 0.5 is noon.
  a->SetReminderDate(44999);
  a->SetReminderTime(0.5);
  a->SetReminderSound("/usr/share/sounds/bell.oga");
  a->SetReminderEMail("ann@example.org");
  a->SetReminderMsgBox(false);
  a->SetPercentComplete(40);
  a->SetStatus(2);
  a->SetHyperlink("https://example.org/report");
  a->SetEstimatedTime(1.5);
  a->SetActualTime(0.25);
  // Comes after the due date and the reminder settings, so that they are in place when the next
  // reminder is worked out.
  a->RecalcNextReminder();
  // The four dates lie a day and a tenth apart, so two swapped fields would show in a comparison.
  a->SetDateCreated(44000.1);
  a->SetDateOpened(44001.2);
  a->SetDateCompleted(44002.3);
  a->SetDateModified(44003.4);

  TTMTask* b = tm.AddTask();
  b->SetName("Water plants");
  b->SetCategory(home);
  b->SetHasDueDate(true);
  ITMRecurrenceRule* weekly = b->GetRecurrenceRules()->FindByKind(2);
  // A repeating task takes its due date from the start date of its rule, so b gets no SetDueDate
  // call.
  weekly->SetStartDate(45010.25);
  weekly->SetEndKind(1);
  weekly->SetRepeatCount(8);
  b->SetRecurrenceKind(2);
  b->SetLastRecurrenceKind(2);

  TTMTask* c = tm.AddTask();
  c->SetName("Done once");
  c->SetCompleted(true);

  TTMTask* d = tm.AddTask();  // no category, defaults
  d->SetName("Loose end");

  ITMResource* ann = k.ResourceManager().AddResource();
  ann->SetName("Ann");
  ann->SetEMail("ann@example.org");
  ann->SetAddress("1 Main St");
  ann->SetPhone("555-1");
  ann->SetJobTitle("Tester");
  ann->SetToDoFileName("ann.html");
  ann->SetDepartment("QA");
  ITMResource* bob = k.ResourceManager().AddResource();
  bob->SetName("Bob");
  // One task has two resources and one resource has two tasks, so the links branch in both
  // directions.
  k.AssignmentManager().Assign(a, ann);
  k.AssignmentManager().Assign(a, bob);
  k.AssignmentManager().Assign(b, bob);

  // The cast relies on the facade's filter being a TTMFilter; static_cast does not check it.
  auto* filter = static_cast<TTMFilter*>(k.GetFilter());
  filter->SetState({work->GetIdentifier(), office->GetIdentifier()}, 2, 45000, 4);

  TSTColumnList* layout = k.ColumnLayouts().AddLayout("Planning");
  TSTColumn* col = layout->AddColumn();
  col->SetName("gridTaskViewColumnTasksName");
  col->SetWidth(200);
  col = layout->AddColumn();
  col->SetName("gridTaskViewColumnTasksPriority");
  col->SetVisible(false);
  col->SetGroupIndex(0);
  layout->SetSorting({"3=2"});
  k.ColumnLayouts().AddLayout("People")->SetViewKind(1);
  k.ColumnLayouts().SetCurrent(0, layout);
  // Protected by the verifier of an older writer: a password set now would
  // encrypt the file (a fresh nonce on every save, EncryptedDatabaseTest).
  k.SetPasswordProtected(true);
  k.SetPasswordVerifier(PasswordVerifier::Make("secret", 1000));
}
