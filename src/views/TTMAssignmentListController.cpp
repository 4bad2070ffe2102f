/*
 * Drives a grid of resources whose check marks and bold text show who is assigned to the task
 * focused in the task list. The task view reports that task through FocusedTaskChanged. Clicks,
 * keys and drops change assignments for the selected tasks, and the assignment manager's
 * notifications then refresh the grid. Refreshes from those notifications are skipped while the
 * kernel is updating, so a change to many tasks does not redraw for each one.
 */
#include "TTMAssignmentListController.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>

#include "GridHeaderView.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMAssignment.h"
#include "ITMAssignmentManager.h"
#include "ITMKernel.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TTMTaskViewController.h"

TTMAssignmentListController::TTMAssignmentListController(ITMAssignmentManager* assignments,
                                                         ITMResourceManager* resources, QObject* parent)
    : TTMResourceGridController(resources, parent),
      FAssignments(assignments),
      FKernel(resources ? resources->GetKernel() : nullptr),
      FDataSource(std::make_unique<TTMAssignmentDataSource>(resources, assignments)) {
  if (resources) resources->AddListener(this);
  if (assignments) assignments->AddListener(this);
  if (FKernel) {
    FKernel->AddListener(this);
    FKernel->GetTaskManager()->AddListener(this);
  }
}

TTMAssignmentListController::~TTMAssignmentListController() {
  // Undoes the registrations of the constructor and SetTaskController, so that no source calls a
  // dead listener. The kernel is still needed here to reach its task manager. Last, the view lets
  // go of the data source, which dies with this controller.
  if (FTasks) FTasks->RemoveFocusListener(this);
  if (FKernel) {
    FKernel->GetTaskManager()->RemoveListener(this);
    FKernel->RemoveListener(this);
  }
  if (FAssignments) FAssignments->RemoveListener(this);
  if (ResourceManager()) ResourceManager()->RemoveListener(this);
  if (TGridView* view = GridView()) view->SetDataSource(nullptr);
}

void TTMAssignmentListController::SetTaskController(TTMTaskViewController* tasks) {
  // The former task view is left first, so that it no longer reports its focus here. The shown
  // task stays until the next focus notice.
  if (FTasks) FTasks->RemoveFocusListener(this);
  FTasks = tasks;
  if (tasks) tasks->AddFocusListener(this);
}

bool TTMAssignmentListController::IsTaskTabActive() const { return FTasks && FTasks->IsActive(); }

void TTMAssignmentListController::SetGridView(TGridView* view) {
  AttachView(view);
  if (!view) return;
  view->TreeView()->setAccessibleName(tr("Resource assignment"));
  TGridColumn* check =
      view->AddColumn(TTMAssignmentDataSource::ItemAssigned, tr("Assigned"), TGridValueType::Boolean, "colAssigned");
  check->ShowCheckBox = true;
  check->Width = 20;
  check->Filterable = false;
  TGridColumn* name = view->AddColumn(TTMAssignmentDataSource::ItemDisplayName, tr("Name"), TGridValueType::String,

                                      "colName");
  name->Filterable = false;
  view->UpdateColumns();
  view->SetColumnWidth(0, 20);
  view->Header()->setSectionResizeMode(0, QHeaderView::Fixed);
  view->Header()->hide();
  view->SetGroupByBoxVisible(false);
  view->SetColumnAutoWidth(true);
  view->TreeView()->setSelectionMode(QAbstractItemView::SingleSelection);
  // Index 1 is the name column, the second one added; index 0 is the check column, fixed at a
  // width of 20.
  view->SetSortOrder(1, TGridSortOrder::Ascending);
  // The style asks the data source each time, so the bold text follows the assignments without a
  // state of its own.
  view->CellStyle = [this](int record, int, TGridCellStyle& style) {
    if (FDataSource->Value(record, TTMAssignmentDataSource::ItemAssigned).toBool()) style.Bold = true;
  };
  view->SetDataSource(FDataSource.get());
  connect(view, &TGridView::CellClicked, this,
          [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) { CellClicked(row, column, button); });
  connect(view, &TGridView::DoubleClicked, this, [this](const TGridHitInfo&) {
    if (GetFocusedIndex() < 0) NewResource();
    else EditResource();
  });
  connect(view, &TGridView::ContextMenuRequested, this, [this](const TGridHitInfo&, const QPoint& pos) {
    if (PopupMenu()) PopupMenu()->exec(pos);
  });
  connect(view, &TGridView::DragOver, this, &TTMAssignmentListController::DragOver);
  connect(view, &TGridView::Dropped, this, &TTMAssignmentListController::Dropped);
  view->TreeView()->installEventFilter(this);
  // One row at a time is highlighted, and it is the focused one, which the
  // commands act on: a focus moved by a drag or by the program takes the
  // highlight along.
  connect(view, &TGridView::FocusedRowChanged, this, [view](int row) {
    if (row >= 0 && view->RowKind(row) == TGridRowKind::Data && !view->IsRowSelected(row)) {
      view->ClearSelection();
      view->SelectRow(row);
    }
  });
}

void TTMAssignmentListController::Changed() {
  // With a kernel, a refresh happens only outside an update; without one it is immediate.
  if (!FKernel || FKernel->IsNotUpdating()) DataChanged();
}

// ---- the shown task ------------------------------------------------------------------

void TTMAssignmentListController::FocusedTaskChanged(ITMTask* task) {
  // While the task tab is not active no task is shown, which turns every check mark off.
  FDataSource->SetTask(IsTaskTabActive() ? task : nullptr);
  DataChanged();
}

void TTMAssignmentListController::OnBeforeTaskDelete(ITMTask* task, int) {
  // The data source holds a plain pointer, so it must be cleared before the task is gone.
  if (task && task == FDataSource->Task()) FDataSource->SetTask(nullptr);
}

void TTMAssignmentListController::OnTasksCleared() { FDataSource->SetTask(nullptr); }

// ---- toggling and dropping -----------------------------------------------------------

void TTMAssignmentListController::TasksToChange(std::vector<ITMTask*>& tasks) const {
  if (FTasks) FTasks->GetSelectedTasks(tasks);
  // The shown task is only a fallback for when the task list has no selection.
  if (tasks.empty() && FDataSource->Task()) tasks.push_back(FDataSource->Task());
}

// The shown task alone decides the direction, and the other tasks follow. If A is shown and
// assigned while B is not, A's assignment is deleted and B is skipped at index -1. If B is shown,
// both go through Assign. With no shown task the toggle assigns.
void TTMAssignmentListController::ToggleAssignment() {
  ITMResource* resource = GetFocusedResource();
  std::vector<ITMTask*> tasks;
  TasksToChange(tasks);
  if (!resource || tasks.empty() || !FAssignments || !FKernel) return;
  ITMTask* shown = FDataSource->Task();
  const bool unassign = shown && FAssignments->IndexOf(shown->GetIdentifier(), resource->GetIdentifier()) != -1;
  TUpdateBracket bracket(*FKernel);
  for (ITMTask* task : tasks) {
    if (unassign) {
      // Looked up anew for each task, because an earlier Delete may have shifted the indexes.
      const int index = FAssignments->IndexOf(task->GetIdentifier(), resource->GetIdentifier());
      if (index != -1) FAssignments->Delete(index);
    } else {
      FAssignments->Assign(task, resource);
    }
  }
}

// Unlike the toggle, this only adds: dropping on a resource that is already assigned does not
// remove it.
void TTMAssignmentListController::AssignTo(ITMResource* resource) {
  std::vector<ITMTask*> tasks;
  TasksToChange(tasks);
  if (!resource || tasks.empty() || !FAssignments || !FKernel) return;
  TUpdateBracket bracket(*FKernel);
  for (ITMTask* task : tasks) FAssignments->Assign(task, resource);
}

void TTMAssignmentListController::CellClicked(int row, int column, Qt::MouseButton button) {
  TGridView* view = GridView();
  if (!view || button != Qt::LeftButton || column < 0 || GetFocusedIndex() < 0) return;
  if (view->Column(column)->ItemId != TTMAssignmentDataSource::ItemAssigned) return;
  // The toggle acts on the focused resource, not on the row passed in, so it relies on the click
  // having moved the focus. The resource is remembered beforehand and focused again because a
  // refresh may come in between.
  ITMResource* resource = GetFocusedResource();
  ToggleAssignment();
  FocusResource(resource);
  (void)row;
}

void TTMAssignmentListController::DragOver(TGridDragInfo* info) {
  TGridView* view = GridView();
  if (!view) return;
  // Of the grids, only the task list may drop here.
  if (info->SourceGrid && (!FTasks || info->SourceGrid != FTasks->TaskGridView())) {
    info->Accept = false;
    return;
  }
  if (info->Entered) view->setFocus();
  info->Accept = info->Hit.OnDataRow();
  if (info->Accept) view->SetFocusedRow(info->Hit.Row);
}

void TTMAssignmentListController::Dropped(TGridDragInfo* info) {
  if (!info->Hit.OnDataRow()) return;
  ITMResource* resource = ResourceOfRecord(info->Hit.Record);
  AssignTo(resource);
  // The row dropped on is the focused one; the highlight goes with it.
  FocusResource(resource);
  info->Accept = true;
}

bool TTMAssignmentListController::eventFilter(QObject* watched, QEvent* event) {
  if (GridView() && watched == GridView()->TreeView() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier)
      ToggleAssignment();
  }
  // A key that toggled is passed on too, so the base class still sees it.
  return TTMResourceGridController::eventFilter(watched, event);
}

// ---- notifications -------------------------------------------------------------------

void TTMAssignmentListController::OnBeforeAssignmentDelete(ITMAssignment* assignment, int) {
  // After the deletion only an index is passed, so whether the shown task is affected is noted
  // now, for OnAssignmentDeleted to use.
  FRefreshPending = assignment && FDataSource->Task() && assignment->GetTask() == FDataSource->Task();
}

void TTMAssignmentListController::OnAssignmentDeleted(int) {
  if (FRefreshPending && FKernel && FKernel->IsNotUpdating()) DataChanged();
  // Reset even when an update suppressed the refresh, so the flag does not carry over to another
  // deletion.
  FRefreshPending = false;
}

void TTMAssignmentListController::OnAssignmentChanged(ITMAssignment* assignment, int) {
  // Assignments of other tasks do not alter a check mark shown here, so they cause no refresh.
  if (assignment && assignment->GetTask() == FDataSource->Task() && FKernel && FKernel->IsNotUpdating())
    DataChanged();
}

void TTMAssignmentListController::OnBeginUpdate() { BeginBatch(); }

void TTMAssignmentListController::OnEndUpdate() { EndBatch(); }
