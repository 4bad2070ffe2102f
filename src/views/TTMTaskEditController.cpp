/*
 * Carries a task between the task manager and the task dialog by way of a TTaskDataObject.
 * EditTask loads the object from the task, runs the dialog and writes the values back after OK;
 * CreateTask adds its task only once the dialog is confirmed. The writing and its notification
 * happen inside a kernel update bracket, and the reminder check and the save follow after it has
 * closed. ApplyTaskData depends on its order: old values are compared or kept before they are
 * overwritten, and a recurring task is completed before its rules are replaced. EditRecurrence
 * runs the recurrence wizard for a rule list passed in by the caller.
 */
#include "TTMTaskEditController.h"

#include <memory>

#include "Clock.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TFrmRecurrenceWizard.h"
#include "TFrmTask.h"
#include "TTaskDataObject.h"
#include "ViewDialogs.h"

namespace {
// The same rules in the same order, field for field as far as they show.
bool SameRules(const ITMRecurrenceRuleList& a, const ITMRecurrenceRuleList& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const ITMRecurrenceRule* x = a.GetRule(i);
    const ITMRecurrenceRule* y = b.GetRule(i);
    if (x->GetKind() != y->GetKind() || x->GetStartDate() != y->GetStartDate() || x->GetEndKind() != y->GetEndKind() ||
        x->GetRepeatCount() != y->GetRepeatCount() || x->GetEndDate() != y->GetEndDate() ||
        x->GetDescription() != y->GetDescription())
      return false;
  }
  return true;
}
}  // namespace

TTMTaskEditController::TTMTaskEditController(ITMKernel& kernel) : FKernel(kernel) {}
TTMTaskEditController::~TTMTaskEditController() = default;

bool TTMTaskEditController::RunEditor(int mode, TTaskDataObject& data) {
  TFrmTask form(DialogOwner ? DialogOwner() : nullptr, mode, data, *this);
  ViewDialogs::Exec(form);
  return form.ClosedByOk();
}

void TTMTaskEditController::Save() {
  // The callback, when set, takes the place of the kernel's own save; the two do not both run.
  if (SaveDatabase) SaveDatabase();
  else FKernel.Save();
}

void TTMTaskEditController::EditTask(ITMTask* task) {
  if (!task) return;
  // The callback can veto the edit by returning false, before the data is loaded or a dialog
  // appears.
  if (BeforeEdit && !BeforeEdit(task)) return;
  TTaskDataObject data;
  LoadTaskData(task, data);
  if (!RunEditor(TFrmTask::ModeEdit, data)) return;
  // The dialog ran a nested event loop: the task may be gone meanwhile.
  ITMTaskManager* tasks = FKernel.GetTaskManager();
  if (tasks->IndexOfIdentifier(task->GetIdentifier()) < 0) return;
  {
    // The notification falls inside the bracket too, so listeners that wait while the kernel is
    // updating can refresh once at its end. The inner block closes the bracket before the reminder
    // check.
    TUpdateBracket bracket(FKernel);
    ApplyTaskData(task, data);
    tasks->NotifyTaskChanged(task);
  }
  tasks->CheckReminders();
  Save();
}

void TTMTaskEditController::CreateTask() {
  TTaskDataObject data;
  // With no task yet, the resources are listed with none checked.
  LoadResourceRows(nullptr, data);
  if (!RunEditor(TFrmTask::ModeNew, data)) return;
  ITMTaskManager* tasks = FKernel.GetTaskManager();
  {
    TUpdateBracket bracket(FKernel);
    ITMTask* task = tasks->AddTask();
    ApplyTaskData(task, data);
    // Sent after the fields are filled, so listeners told by this call see the finished task and
    // not an empty one.
    tasks->NotifyTaskAdded(task);
  }
  tasks->CheckReminders();
  Save();
}

void TTMTaskEditController::LoadTaskData(ITMTask* task, TTaskDataObject& data) {
  data.Name = task->GetName();
  // A task without a category gives an empty identifier, which ApplyTaskData later hands to
  // FindByIdentifier like any other.
  data.CategoryId = task->GetCategory() ? task->GetCategory()->GetIdentifier() : std::string();
  data.NoteLines = task->GetNoteLines();
  data.RichNoteLines = task->GetRichNoteLines();
  data.Priority = task->GetPriority();
  data.HasDueDate = task->GetHasDueDate();
  data.DueDate = task->GetDueDate();
  data.Reminder = task->GetReminder();
  data.ReminderDate = task->GetReminderDate();
  data.ReminderTime = task->GetReminderTime();
  data.ReminderKind = task->GetReminderKind();
  data.LeadAmount = task->GetLeadAmount();
  data.LeadUnit = task->GetLeadUnit();
  data.ReminderSound = task->GetReminderSound();
  data.ReminderEMail = task->GetReminderEMail();
  data.ReminderMsgBox = task->GetReminderMsgBox();
  data.PercentComplete = task->GetPercentComplete();
  data.Status = task->GetStatus();
  data.Hyperlink = task->GetHyperlink();
  data.EstimatedTime = task->GetEstimatedTime();
  data.ActualTime = task->GetActualTime();
  data.DateCreatedText = task->GetDateCreatedText();
  data.DateOpenedText = task->GetDateOpenedText();
  data.DateCompletedText = task->GetDateCompletedText();
  data.DateModifiedText = task->GetDateModifiedText();
  data.Completed = task->GetCompleted();
  LoadResourceRows(task, data);
  if (ITMRecurrenceRuleList* rules = task->GetRecurrenceRules()) data.RecurrenceRules->Assign(*rules);
  data.CompleteKinds();
  data.RecurrenceKind = task->GetRecurrenceKind();
  data.LastRecurrenceKind = task->GetLastRecurrenceKind();
}

void TTMTaskEditController::LoadResourceRows(ITMTask* task, TTaskDataObject& data) {
  data.Resources.Clear();
  ITMResourceManager* resources = FKernel.GetResourceManager();
  ITMAssignmentManager* assignments = FKernel.GetAssignmentManager();
  for (int i = 0; i < resources->GetCount(); ++i) {
    ITMResource* resource = resources->GetItem(i);
    // The null test comes first, so a new task does not reach IsAssigned and its rows start
    // unchecked.
    data.Resources.SetChecked(i, task && assignments->IsAssigned(task, resource));
    data.Resources.SetCell(i, ResourceCell::Name, resource->GetName());
    data.Resources.SetCell(i, ResourceCell::EMail, resource->GetEMail());
    data.Resources.SetCell(i, ResourceCell::JobTitle, resource->GetJobTitle());
    // ApplyTaskData finds the resource again by this cell, not by row number, so a list that
    // changed while the dialog was open does not shift the assignments.
    data.Resources.SetCell(i, ResourceCell::Identifier, resource->GetIdentifier());
  }
}

void TTMTaskEditController::ApplyTaskData(ITMTask* task, const TTaskDataObject& data) {
  task->SetName(data.Name);
  task->SetCategory(FKernel.GetCategoryManager()->FindByIdentifier(data.CategoryId));
  task->GetNote() = data.NoteLines;
  task->GetRichNote() = data.RichNoteLines;
  task->SetPriority(data.Priority);
  task->SetHasDueDate(data.HasDueDate);
  task->SetDueDate(data.DueDate);

  // Must be worked out before the setters below: after them both sides would be equal, and the
  // recalculation at the end would not run.
  const bool reminderChanged =
      !(task->GetReminder() == data.Reminder && task->GetLeadUnit() == data.LeadUnit &&
        task->GetLeadAmount() == data.LeadAmount && task->GetReminderKind() == data.ReminderKind &&
        task->GetReminderEMail() == data.ReminderEMail && task->GetReminderSound() == data.ReminderSound &&
        task->GetReminderDate() == data.ReminderDate && task->GetReminderTime() == data.ReminderTime);

  task->SetReminder(data.Reminder);
  task->SetReminderDate(data.ReminderDate);
  task->SetReminderTime(data.ReminderTime);
  task->SetReminderSound(data.ReminderSound);
  task->SetReminderEMail(data.ReminderEMail);
  task->SetReminderMsgBox(data.ReminderMsgBox);
  task->SetReminderKind(data.ReminderKind);
  task->SetLeadAmount(data.LeadAmount);
  task->SetLeadUnit(data.LeadUnit);
  // Kept for a series that moves on to its next occurrence below.
  const uint8_t oldStatus = task->GetStatus();
  const int32_t oldPercent = task->GetPercentComplete();
  // True when this edit completes an open recurring task. It has to be read before SetCompleted,
  // which changes the state it tests.
  const bool stepsSeries = data.Completed && !task->GetCompleted() && task->GetRecurrenceKind() != RecurrenceKind::Once;
  // Compares against the rules as they stand before the completion, which may move them on. It is
  // false for an edit that completes no series, so such an edit writes the dialog's rules.
  const bool rulesKept = stepsSeries && task->GetRecurrenceKind() == data.RecurrenceKind &&
                         task->GetRecurrenceRules() && SameRules(*task->GetRecurrenceRules(), *data.RecurrenceRules);
  task->SetPercentComplete(data.PercentComplete);
  task->SetStatus(data.Status);
  task->SetHyperlink(data.Hyperlink);
  task->SetEstimatedTime(data.EstimatedTime);
  task->SetActualTime(data.ActualTime);
  // Before the rules are replaced: completing a series completes one
  // occurrence with the task's previous rules.
  task->SetCompleted(data.Completed);
  // A series that SetCompleted leaves completed skips this and keeps the dialog's status and
  // percentage.
  if (stepsSeries && !task->GetCompleted()) {
    // The completed occurrence went to a copy; the series itself stays open.
    task->SetStatus(oldStatus == StatusOk || oldStatus == StatusCancelled ? StatusOpen : oldStatus);
    // The dialog's percentage belonged to the completed occurrence, so the series gets its earlier
    // one back: 40 stays 40, while 100 becomes 0 for the next occurrence.
    task->SetPercentComplete(oldPercent == 100 ? 0 : oldPercent);
  }
  task->SetDateModified(Clock::Now());

  ITMAssignmentManager* assignments = FKernel.GetAssignmentManager();
  ITMResourceManager* resources = FKernel.GetResourceManager();
  // Starting from no assignments and adding the checked rows removes an unchecked resource without
  // comparing the old and new sets.
  assignments->DeleteAssignmentsOfTask(task);
  for (int row = 0; row < data.Resources.RowCount(); ++row) {
    if (!data.Resources.IsChecked(row)) continue;
    const int index = resources->IndexOfIdentifier(data.Resources.Cell(row, ResourceCell::Identifier));
    // A resource deleted while the dialog was open has index -1, and its row is passed over.
    if (index >= 0) assignments->Assign(task, resources->GetItem(index));
  }

  // Rules the user left as they were would take the series back to the
  // occurrence just completed (or reopen a finished series): they stay as the
  // completion left them.
  if (!rulesKept) {
    // Completing a series with untouched rules skips this block. If the repeat count was also
    // changed from 5 to 8, the rules differ, and the dialog's rules and kinds replace what the
    // completion left.
    task->AssignRecurrenceRules(*data.RecurrenceRules);
    task->SetRecurrenceKind(data.RecurrenceKind);
    task->SetLastRecurrenceKind(data.LastRecurrenceKind);
  }

  // Comes last so that it works from the final reminder fields, completion state and rules.
  if (reminderChanged) task->RecalcNextReminder();
}

bool TTMTaskEditController::EditRecurrence(ITMRecurrenceRuleList& rules, uint8_t& kind) {
  TFrmRecurrenceWizard wizard(DialogOwner ? DialogOwner() : nullptr);
  wizard.SetRules(rules);
  // Looks in the wizard's own list, so the rules must be set first; the rule of the caller's
  // present kind becomes the current one.
  wizard.SetCurrentRule(wizard.Rules().FindByKind(kind));
  wizard.Prepare();
  ViewDialogs::Exec(wizard);
  // Leaves before either output is written, so after false the caller's rules and kind still
  // belong together.
  if (!wizard.Finished() || !wizard.CurrentRule()) return false;
  rules.Assign(wizard.Rules());
  kind = wizard.CurrentRule()->GetKind();
  return true;
}
