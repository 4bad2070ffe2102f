/*
 * Keeps the list of fired reminders in step with the reminder window and the task manager.
 * AddReminder puts a task into FPending, FById and a window row; the window's callbacks and the
 * task events take it out again. FPending holds the order and FById serves the lookups, so both
 * must change together. The callbacks pass identifiers, which FindPending turns back into tasks,
 * so a row whose task has left the list does nothing. Actions that can empty the window end with
 * CloseIfEmpty.
 */
#include "TTMReminderController.h"

#include <algorithm>

#include "Clock.h"
#include "FormatSettings.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TFrmReminder.h"

namespace {
QString IdOf(const ITMTask& task) { return QString::fromStdString(task.GetIdentifier()); }

// A kernel bracket when there is a kernel.
struct TMaybeBracket {
  // The destructor ends the update on every way out of the scope, on the same kernel that began
  // it, even if the controller's kernel is changed meanwhile.
  explicit TMaybeBracket(ITMKernel* kernel) : Kernel(kernel) {
    if (Kernel) Kernel->BeginUpdate();
  }
  ~TMaybeBracket() {
    if (Kernel) Kernel->EndUpdate();
  }
  ITMKernel* Kernel;
};
}  // namespace

TTMReminderController::TTMReminderController(QWidget* owner) : FWindow(std::make_unique<TFrmReminder>(owner)) {
  TFrmReminder& w = *FWindow;
  w.OnFocusChanged = [this](const QString& id) { ShowTaskInfo(id); };
  w.OnSnooze = [this](const QString& id, double offset) { SnoozeReminder(id, offset); };
  w.OnCheck = [this](const QString& id) { CompleteFromReminder(id); };
  w.OnDelete = [this](const QString& id) { DeleteFromReminder(id); };
  w.OnClosed = [this] { WindowClosed(); };
}

TTMReminderController::~TTMReminderController() {
  SetTaskManager(nullptr);
  // FWindow is declared before the containers and so is destroyed after them. Closing or losing
  // focus during its destruction would otherwise call into a list and map that no longer exist.
  FWindow->OnClosed = nullptr;
  FWindow->OnFocusChanged = nullptr;
}

void TTMReminderController::SetTaskManager(ITMTaskManager* manager) {
  // Setting the same manager again must not register the listener twice.
  if (manager == FTaskManager) return;
  if (FTaskManager) FTaskManager->RemoveListener(this);
  FTaskManager = manager;
  if (FTaskManager) FTaskManager->AddListener(this);
}

ITMTask* TTMReminderController::FindPending(const QString& id) const {
  const auto found = FById.find(id.toUpper().toStdString());
  return found == FById.end() ? nullptr : found->second;
}

std::vector<ITMTask*> TTMReminderController::Pending() const {
  std::vector<ITMTask*> tasks;
  for (const TPending& p : FPending) tasks.push_back(p.Task);
  return tasks;
}

void TTMReminderController::AddReminder(ITMTask* task) {
  if (!task) return;
  std::string id = IdOf(*task).toUpper().toStdString();
  // A task already pending is turned away here, before it gets a second row or raises a change.
  if (!FById.emplace(id, task).second) return;
  FPending.push_back({task, std::move(id)});
  FWindow->AddRow(IdOf(*task), QString::fromStdString(task->GetName()));
  Changed();
}

void TTMReminderController::Clear() {
  DropAll();
  FWindow->Reset();
}

void TTMReminderController::DropAll() {
  std::vector<TPending> dropped;
  // The list is emptied before the callbacks run, so they see nothing pending and may add
  // reminders without disturbing the loop. Only the stored Id is used, since the Task pointers may
  // already dangle.
  dropped.swap(FPending);
  FById.clear();
  if (OnPendingRemoved)
    for (const TPending& p : dropped) OnPendingRemoved(p.Id);
  Changed();
}

void TTMReminderController::ShowIfPending() {
  if (FPending.empty() || FWindow->isVisible()) return;
  FWindow->show();
  FWindow->raise();
  FWindow->activateWindow();
}

bool TTMReminderController::RemovePending(ITMTask* task) {
  auto it = std::find_if(FPending.begin(), FPending.end(), [task](const TPending& p) { return p.Task == task; });
  if (it == FPending.end()) return false;
  // Copied because erasing invalidates the iterator, and the identifier is still needed for the
  // map and the callback.
  const std::string id = it->Id;
  FPending.erase(it);
  FById.erase(id);
  if (OnPendingRemoved) OnPendingRemoved(id);
  Changed();
  return true;
}

void TTMReminderController::Changed() {
  if (OnPendingChanged) OnPendingChanged();
}

void TTMReminderController::SnoozeReminder(const QString& id, double offset) {
  if (!FindPending(id)) return;
  // The offset counts from now and matters only when the window is set to "remind in"; otherwise
  // the window's own moment is taken.
  SnoozeUntil(id, FWindow->IsRemindInChosen() ? Clock::Now() + offset : FWindow->RemindAtMoment());
}

void TTMReminderController::SnoozeUntil(const QString& id, TDateTime moment) {
  ITMTask* task = FindPending(id);
  if (!task) return;
  task->SetReminder(true);
  task->SetNextReminder(moment);
  FWindow->RemoveRow(id);
  // The manager is asked of the task itself, so snoozing works even when no manager was set here.
  if (ITMTaskManager* manager = task->GetTaskManager()) manager->NotifyTaskChanged(task);
  RemovePending(task);
  FWindow->CloseIfEmpty();
}

void TTMReminderController::CompleteFromReminder(const QString& id) {
  ITMTask* task = FindPending(id);
  if (!task) return;
  FWindow->RemoveRow(id);
  {
    // The inner scope ends the update before CloseIfEmpty runs.
    TMaybeBracket bracket(FKernel);
    // Off the list before completing: completing an occurrence runs a check,
    // and the next occurrence's reminder may be due at once.
    RemovePending(task);
    task->SetCompleted(true);
    if (ITMTaskManager* manager = task->GetTaskManager()) manager->NotifyTaskChanged(task);
  }
  FWindow->CloseIfEmpty();
}

void TTMReminderController::DeleteFromReminder(const QString& id) {
  ITMTask* task = FindPending(id);
  if (!task || !FTaskManager) return;
  {
    TMaybeBracket bracket(FKernel);
    const int index = FTaskManager->IndexOfIdentifier(task->GetIdentifier());
    // Deleting tells OnBeforeTaskDelete, which takes the task off the list.
    if (FTaskManager->Delete(index, true)) {
      FWindow->RemoveRow(id);
      // Usually finds nothing, as OnBeforeTaskDelete came first. The pointer is only compared, not
      // followed, so a deleted task does no harm here.
      RemovePending(task);
    }
  }
  FWindow->CloseIfEmpty();
}

void TTMReminderController::ShowTaskInfo(const QString& id) {
  ITMTask* task = id.isEmpty() ? nullptr : FindPending(id);
  if (!task) {
    // An empty id means no row has the focus and clears the text; an unknown id leaves the text as
    // it is.
    if (id.isEmpty()) FWindow->SetTaskInfo({}, {});
    return;
  }
  QStringList note;
  for (const std::string& line : task->GetNoteLines()) note << QString::fromStdString(line);
  FWindow->SetTaskInfo(DueDateText(*task), note.join('\n'));
}

QString TTMReminderController::DueDateText(const ITMTask& task) {
  // Only a one-off task needs the due date flag. A recurring one shows its date regardless,
  // provided it is above zero.
  if (task.GetRecurrenceKind() == RecurrenceOnce && !task.GetHasDueDate()) return {};
  const TDateTime due = task.GetDueDate();
  return due > 0 ? QString::fromStdString(Format::DateTime(due)) : QString();
}

void TTMReminderController::WindowClosed() {
  if (FTaskManager) Clear();
}

void TTMReminderController::OnBeforeTaskDelete(ITMTask* task, int) {
  // Reads the identifier from the task, so this must run while the task still exists.
  if (!task || !FindPending(IdOf(*task))) return;
  FWindow->RemoveRow(IdOf(*task));
  RemovePending(task);
  FWindow->CloseIfEmpty();
}

void TTMReminderController::OnTaskChanged(ITMTask* task, int) {
  // Comparing the pointers ignores another task object that carries the same identifier.
  if (task && FindPending(IdOf(*task)) == task)
    FWindow->RenameRow(IdOf(*task), QString::fromStdString(task->GetName()));
}

void TTMReminderController::OnTasksCleared() {
  // With nothing pending, Clear would still reset the window and raise OnPendingChanged.
  if (FPending.empty()) return;
  // The tasks are gone: only their identifiers are left.
  Clear();
  FWindow->CloseIfEmpty();
}
