/*
 * Keeps the task grid in step with the kernel and turns focus, selection and drops in the grid
 * into task commands. Manager events call Refresh, which does nothing while a kernel update is
 * open; OnEndUpdate then re-reads once for the whole bracket. Focus requested inside a bracket
 * waits in FPendingFocus and is applied after the grid is released. In the other direction,
 * FocusedRecordChanged hands the grid's focus to the focus listeners. Records are used as task
 * indexes of the task manager, while rows are positions on screen, so the two must not be mixed.
 */
#include "TTMTaskViewController.h"

#include <QTabWidget>
#include <algorithm>

#include "GridTreeView.h"
#include "GridView.h"
#include "ITMAssignment.h"
#include "ITMAssignmentManager.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMResourceManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"

TTMTaskViewController::TTMTaskViewController(ITMKernel& kernel, QObject* parent)
    : QObject(parent), FKernel(kernel), FDataSource(std::make_unique<TTMTaskDataSource>(kernel.GetTaskManager())) {
  FKernel.GetTaskManager()->AddListener(this);
  FKernel.GetCategoryManager()->AddListener(this);
  FKernel.GetResourceManager()->AddListener(this);
  FKernel.GetAssignmentManager()->AddListener(this);
}

TTMTaskViewController::~TTMTaskViewController() {
  for (auto& c : FViewConnections) disconnect(c);
  // The grid may live on, so it has to let go of the data source before FDataSource is freed.
  if (FView) FView->SetDataSource(nullptr);
  if (FKernelListener) FKernel.RemoveListener(this);
  FKernel.GetTaskManager()->RemoveListener(this);
  FKernel.GetCategoryManager()->RemoveListener(this);
  FKernel.GetResourceManager()->RemoveListener(this);
  FKernel.GetAssignmentManager()->RemoveListener(this);
}

// A second call does nothing. Without this registration OnEndUpdate is not received, and changes
// made inside an update bracket would not reach the grid.
void TTMTaskViewController::RegisterKernelListener() {
  if (FKernelListener) return;
  FKernel.AddListener(this);
  FKernelListener = true;
}

ITMTaskManager* TTMTaskViewController::TaskManager() const { return FKernel.GetTaskManager(); }

void TTMTaskViewController::SetTaskGridView(TGridView* view) {
  for (auto& c : FViewConnections) disconnect(c);
  FViewConnections.clear();
  FView = view;
  if (!view) return;
  view->TreeView()->setAccessibleName(tr("Task list"));
  // The source is attached before the signals are connected, so focus changes during the attach do
  // not reach the focus listeners.
  view->SetDataSource(FDataSource.get());

  FViewConnections.push_back(
      connect(view, &TGridView::FocusedRecordChanged, this, &TTMTaskViewController::FocusedRecordChanged));
  FViewConnections.push_back(connect(view, &TGridView::DragOver, this, &TTMTaskViewController::HandleDragOver));
  FViewConnections.push_back(connect(view, &TGridView::Dropped, this, &TTMTaskViewController::HandleDrop));
}

// ---- focus -----------------------------------------------------------------------

int TTMTaskViewController::FocusedTaskIndex() const { return FView ? FView->FocusedRecordIndex() : -1; }

// An index outside the records, such as -1 for a task not found, is ignored. Rows already selected
// stay selected; SelectOnlyTask clears them first for that reason.
void TTMTaskViewController::SetFocusedTaskIndex(int index) {
  if (!FView || index < 0 || index >= FDataSource->RecordCount()) return;
  FView->SetFocusedRecordIndex(index);
  const int row = FView->FocusedRow();
  if (row >= 0 && !FView->IsRowSelected(row)) FView->SelectRow(row);
}

ITMTask* TTMTaskViewController::FocusedTask() const { return FDataSource->Task(FocusedTaskIndex()); }

// During an update the grid still shows the old records, so an index taken now could point to the
// wrong one. The identifier is kept instead until OnEndUpdate, and the last request in the bracket
// wins.
void TTMTaskViewController::SetFocusedTask(ITMTask* task) {
  if (!task) return;
  if (FKernel.IsNotUpdating())
    SetFocusedTaskIndex(TaskManager()->IndexOfIdentifier(task->GetIdentifier()));
  else
    FPendingFocus = task->GetIdentifier();
}

void TTMTaskViewController::SelectOnlyTask(ITMTask* task) {
  if (!task || !FView) return;
  const int index = TaskManager()->IndexOfIdentifier(task->GetIdentifier());
  if (index < 0 || index >= FDataSource->RecordCount()) return;
  FView->ClearSelection();
  SetFocusedTaskIndex(index);
  const int row = FView->FocusedRow();
  if (row >= 0 && !FView->IsRowSelected(row)) FView->SelectRow(row);
}

void TTMTaskViewController::FocusedRecordChanged() {
  ITMTask* task = FocusedTask();
  // Looping over a copy keeps the iteration valid when a listener adds or removes listeners while
  // it is being told.
  const auto listeners = FFocusListeners;
  for (ITaskFocusListener* l : listeners) l->FocusedTaskChanged(task);
}

void TTMTaskViewController::AddFocusListener(ITaskFocusListener* listener) {
  // Null and repeated listeners are ignored, so one focus change is reported once to each.
  if (listener && std::find(FFocusListeners.begin(), FFocusListeners.end(), listener) == FFocusListeners.end())
    FFocusListeners.push_back(listener);
}

void TTMTaskViewController::RemoveFocusListener(ITaskFocusListener* listener) {
  FFocusListeners.erase(std::remove(FFocusListeners.begin(), FFocusListeners.end(), listener), FFocusListeners.end());
}

// ---- refresh ---------------------------------------------------------------------

void TTMTaskViewController::Refresh() {
  if (!FKernel.IsNotUpdating()) return;
  ++FRefreshCount;
  if (!FView) {
    FDataSource->DataChanged();
    return;
  }
  // The selection must be read before DataChanged. It is held as record numbers, not tasks: with
  // records 1 and 4 selected and 4 records left afterwards, 4 is dropped and 1 is selected again,
  // whichever task is there now.
  const std::vector<int> selected = FView->SelectedRecords();
  FDataSource->DataChanged();
  const int count = FDataSource->RecordCount();
  for (int record : selected) {
    if (record >= count) continue;
    const int row = FView->RowOfRecord(record, false);
    if (row >= 0 && !FView->IsRowSelected(row)) FView->SelectRow(row);
  }
}

void TTMTaskViewController::OnBeginUpdate() {
  if (FView) FView->BeginUpdate();
  // A focus request left from an earlier bracket must not be applied at the end of this one.
  FPendingFocus.clear();
}

// The re-read happens while the grid is still locked. With a focus pending, the selection restored
// by Refresh is cleared, so that the pending task ends up as the only one selected. Refresh works
// here only if the kernel already reports that it is not updating.
void TTMTaskViewController::OnEndUpdate() {
  Refresh();
  if (FView && !FPendingFocus.empty()) FView->ClearSelection();
  if (FView) FView->EndUpdate();
  // The request is taken out before it is applied, because moving the focus calls listeners that
  // may ask for another focus.
  const std::string pending = std::move(FPendingFocus);
  FPendingFocus.clear();
  if (!pending.empty()) SetFocusedTaskIndex(TaskManager()->IndexOfIdentifier(pending));
}

void TTMTaskViewController::OnTaskAdded(ITMTask* task, int) {
  Refresh();
  SetFocusedTask(task);
}

// The changed task takes the focus, even when another row had it before. Inside a bracket this
// only records the request.
void TTMTaskViewController::OnTaskChanged(ITMTask* task, int) {
  Refresh();
  SetFocusedTask(task);
}

void TTMTaskViewController::OnTaskDeleted(int) {
  // The row is taken before the re-read, which may move the focus. If the last of 5 rows is
  // deleted, row 4 becomes row 3; with an empty list it becomes -1 and nothing is focused.
  int row = FView ? FView->FocusedRow() : -1;
  Refresh();
  if (!FView || !FKernel.IsNotUpdating()) return;
  if (row >= FView->RowCount()) row = FView->RowCount() - 1;
  if (row >= 0) {
    FView->ClearSelection();
    FView->SetFocusedRow(row);
    FView->SelectRow(row);
  }
}

// Runs while the resource still has its assignments, so the tasks whose assignment text must be
// rebuilt can still be found through them.
void TTMTaskViewController::OnBeforeResourceDelete(ITMResource* resource, int) {
  FKernel.GetAssignmentManager()->MarkTasksOfResourceStale(resource);
  Refresh();
}

void TTMTaskViewController::OnResourceChanged(ITMResource* resource, int) {
  FKernel.GetAssignmentManager()->MarkTasksOfResourceStale(resource);
  Refresh();
}

// The task has to be marked now, since OnAssignmentDeleted gets only an index. That later event
// also does the refresh.
void TTMTaskViewController::OnBeforeAssignmentDelete(ITMAssignment* assignment, int) {
  if (assignment && assignment->GetTask()) assignment->GetTask()->SetAssignmentTextStale(true);
}

void TTMTaskViewController::OnAssignmentChanged(ITMAssignment* assignment, int) {
  if (assignment && assignment->GetTask()) assignment->GetTask()->SetAssignmentTextStale(true);
  Refresh();
}

// ---- selection -------------------------------------------------------------------

void TTMTaskViewController::GetSelectedTasks(std::vector<ITMTask*>& list) const {
  list.clear();
  if (!FView) return;
  for (int record : FView->SelectedRecords())
    if (ITMTask* task = FDataSource->Task(record)) list.push_back(task);
}

void TTMTaskViewController::GetSelectedTaskIdentifiers(std::vector<std::pair<std::string, ITMTask*>>& list) const {
  std::vector<ITMTask*> tasks;
  GetSelectedTasks(tasks);
  list.clear();
  for (ITMTask* task : tasks) list.emplace_back(task->GetIdentifier(), task);
}

bool TTMTaskViewController::HasSelection() const { return FView && FView->SelectedRowCount() > 0; }

bool TTMTaskViewController::IsTaskShown(ITMTask* task) {
  if (!FView || !task) return false;
  const int record = TaskManager()->IndexOfIdentifier(task->GetIdentifier());
  // Asks the filter rather than the rows, so a task that passes it counts as shown even if it has
  // no row at the moment.
  return record >= 0 && FView->Controller().RecordPassesFilter(record);
}

// Without a tab widget the grid alone decides; otherwise the current page must be the grid or
// contain it. True implies that FView is set, which CanMoveUp and CanMoveDown rely on.
bool TTMTaskViewController::IsActive() const {
  if (!FView) return false;
  if (!FGrid) return true;
  QWidget* current = FGrid->currentWidget();
  return current && (current == FView || current->isAncestorOf(FView));
}

bool TTMTaskViewController::IsTaskRow(int row) const {
  return FView && row >= 0 && row < FView->RowCount() && FView->RowKind(row) == TGridRowKind::Data;
}

// ---- commands --------------------------------------------------------------------

void TTMTaskViewController::NewTask() {
  if (FEditController) FEditController->CreateTask();
}

void TTMTaskViewController::EditFocusedTask() {
  ITMTask* task = FocusedTask();
  if (!task) NewTask();
  else if (FEditController) FEditController->EditTask(task);
}

void TTMTaskViewController::DeleteSelectedTasks() {
  if (!FView) return;
  // Several tasks are deleted by identifier, because indexes shift as tasks go. With one row
  // selected or none, the focused task is the one deleted.
  if (FView->SelectedRowCount() > 1) {
    std::vector<std::pair<std::string, ITMTask*>> selected;
    GetSelectedTaskIdentifiers(selected);
    std::vector<std::string> identifiers;
    for (auto& [id, task] : selected) identifiers.push_back(id);
    TaskManager()->DeleteSelected(identifiers);
  } else {
    TaskManager()->Delete(FocusedTaskIndex(), true);
  }
}

void TTMTaskViewController::IncreasePriority() {
  ITMTask* task = FocusedTask();
  if (!task) return;
  // The task is changed directly, so the manager has to be told before other listeners can learn
  // of it.
  task->IncreasePriority();
  TaskManager()->NotifyTaskChanged(task);
  SetFocusedTask(task);
  Refresh();
}

void TTMTaskViewController::DecreasePriority() {
  ITMTask* task = FocusedTask();
  if (!task) return;
  task->DecreasePriority();
  TaskManager()->NotifyTaskChanged(task);
  SetFocusedTask(task);
  Refresh();
}

// Moves the focused record to the place of the record shown one row below. Sorting and rows that
// are not tasks are checked by CanMoveDown, not here.
void TTMTaskViewController::MoveFocusedTaskDown() {
  if (!FView) return;
  const int r = FView->FocusedRow();
  if (r < 0 || r + 1 >= FView->RowCount()) return;
  const int t = FView->RecordOfRow(r + 1);
  const int f = FocusedTaskIndex();
  // Holds back the re-read until the method ends. Moving row 2 to row 3 also moves the selection
  // to 3, and Refresh then restores it by position, where the moved task now is.
  TUpdateBracket bracket(FKernel);
  if (TaskManager()->Move(f, t)) {
    FView->SetFocusedRow(r + 1);
    if (FView->FocusedRow() >= 0) {
      FView->DeselectRow(r);
      FView->SelectRow(r + 1);
    }
  }
}

void TTMTaskViewController::MoveFocusedTaskUp() {
  if (!FView) return;
  const int r = FView->FocusedRow();
  // Row 0 has no row above it to change places with.
  if (r <= 0 || r >= FView->RowCount()) return;
  const int t = FView->RecordOfRow(r - 1);
  const int f = FocusedTaskIndex();
  TUpdateBracket bracket(FKernel);
  if (TaskManager()->Move(f, t)) {
    FView->SetFocusedRow(r - 1);
    if (FView->FocusedRow() >= 0) {
      FView->DeselectRow(r);
      FView->SelectRow(r - 1);
    }
  }
}

void TTMTaskViewController::ClearSorting() {
  if (FView) FView->ClearSorting(true);
}

void TTMTaskViewController::SetDueDateForSelected(TDateTime date) {
  std::vector<ITMTask*> tasks;
  GetSelectedTasks(tasks);
  if (!tasks.empty()) TaskManager()->SetDueDates(tasks, date);
}


void TTMTaskViewController::ToggleFocusedCompleted() {
  const int index = FocusedTaskIndex();
  if (index >= 0) TaskManager()->ToggleCompleted(index);
}

// ---- enabling rules --------------------------------------------------------------

bool TTMTaskViewController::CanCreate() const { return FEditController && IsActive(); }
bool TTMTaskViewController::CanEdit() const { return FEditController && FocusedTask() && IsActive(); }
// Follows the two ways of DeleteSelectedTasks: a focused task or a selection is enough.
bool TTMTaskViewController::CanDelete() const { return IsActive() && (CanEdit() || HasSelection()); }

bool TTMTaskViewController::CanIncreasePriority() const {
  ITMTask* task = FocusedTask();
  return task && task->GetPriority() != PriorityUrgent && IsActive();
}

bool TTMTaskViewController::CanDecreasePriority() const {
  ITMTask* task = FocusedTask();
  return task && task->GetPriority() != PriorityLowest && IsActive();
}

bool TTMTaskViewController::CanMoveUp() const {
  if (!IsActive()) return false;
  const int r = FView->FocusedRow();
  // While a column is sorted, the sort decides the row order and a move in the task manager would
  // not show as one.
  return r > 0 && IsTaskRow(r) && IsTaskRow(r - 1) && FView->SortedColumnCount() == 0;
}

bool TTMTaskViewController::CanMoveDown() const {
  if (!IsActive()) return false;
  const int r = FView->FocusedRow();
  return r >= 0 && r + 1 < FView->RowCount() && IsTaskRow(r) && IsTaskRow(r + 1) && FView->SortedColumnCount() == 0;
}

bool TTMTaskViewController::CanSetDueDate() const { return IsActive() && HasSelection(); }
bool TTMTaskViewController::CanSendToResources() const { return IsActive() && HasSelection(); }

// ---- dropping a resource -----------------------------------------------------------

void TTMTaskViewController::HandleDragOver(TGridDragInfo* info) {
  if (info->Entered && FView) FView->setFocus();
  info->Accept = FAssignmentView && info->SourceGrid == FAssignmentView && info->Hit.OnDataRow();
  // Focusing the row under the pointer also picks the drop target, since HandleDrop assigns to the
  // focused task.
  if (info->Accept && FView) FView->SetFocusedRow(info->Hit.Row);
}

void TTMTaskViewController::HandleDrop(TGridDragInfo* info) {
  if (!FAssignmentView || info->SourceGrid != FAssignmentView || !info->Hit.OnDataRow()) return;
  ITMTask* task = FocusedTask();
  ITMResource* resource = DraggedResource ? DraggedResource() : nullptr;
  if (!task || !resource) return;
  // Groups the events of the assignment into one update, so the grid is re-read at its end.
  TUpdateBracket bracket(FKernel);
  FKernel.GetAssignmentManager()->Assign(task, resource);
  info->Accept = true;
}
