#pragma once
// The "Resource Assignment Bar": every resource with a check mark telling
// whether it is assigned to the task focused in the task list. A click on a
// check mark, Space or Enter toggles the focused resource for the selected
// tasks; tasks dropped from the task list on a resource are assigned to it.
// The panel also offers the resource commands for its resources.
#include <QPointer>
#include <memory>

#include "TMListeners.h"
#include "TTMAssignmentDataSource.h"
#include "TTMResourceGridController.h"
#include "TaskFocusListener.h"

class ITMAssignmentManager;
class ITMKernel;
class TTMTaskViewController;
struct TGridDragInfo;
struct TGridHitInfo;

class TTMAssignmentListController : public TTMResourceGridController,
                                    public IResourceEventListener,
                                    public IAssignmentEventListener,
                                    public IKernelEventListener,
                                    public ITaskEventListener,
                                    public ITaskFocusListener {
  Q_OBJECT
 public:
  TTMAssignmentListController(ITMAssignmentManager* assignments, ITMResourceManager* resources,
                              QObject* parent = nullptr);
  ~TTMAssignmentListController() override;

  TTMAssignmentDataSource& DataSource() { return *FDataSource; }
  // Binds the view (check column, name column sorted ascending, single
  // selection, no header) and takes its clicks, keys and drops.
  void SetGridView(TGridView* view);
  // The task list whose focused task is shown and whose selected tasks are
  // assigned; registers as its focus listener.
  void SetTaskController(TTMTaskViewController* tasks);
  bool IsTaskTabActive() const;

  // Enabling rules of the panel's commands.
  bool CanCreate() const { return IsTaskTabActive(); }
  bool CanEdit() const { return IsTaskTabActive() && GetFocusedIndex() >= 0; }
  bool CanDelete() const { return CanEdit(); }
  bool CanSend() const { return IsTaskTabActive() && HasSelection(); }

  // The check state of the focused task decides the direction for all
  // selected tasks (the focused task alone when none is selected).
  void ToggleAssignment();
  // Assigns the resource to the tasks selected in the task list.
  void AssignTo(ITMResource* resource);

  // ITaskFocusListener
  void FocusedTaskChanged(ITMTask* task) override;
  // IResourceEventListener
  void OnResourceAdded(ITMResource*, int) override { Changed(); }
  void OnResourceDeleted(int) override { Changed(); }
  void OnBeforeResourceDelete(ITMResource*, int) override { Changed(); }
  void OnResourceChanged(ITMResource*, int) override { Changed(); }
  // IAssignmentEventListener
  void OnAssignmentDeleted(int) override;
  void OnBeforeAssignmentDelete(ITMAssignment* assignment, int) override;
  void OnAssignmentChanged(ITMAssignment* assignment, int) override;
  // IKernelEventListener
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  // ITaskEventListener: the shown task must never outlive its deletion.
  void OnBeforeTaskDelete(ITMTask* task, int) override;
  void OnTasksCleared() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Changed();
  void TasksToChange(std::vector<ITMTask*>& tasks) const;
  void CellClicked(int row, int column, Qt::MouseButton button);
  void DragOver(TGridDragInfo* info);
  void Dropped(TGridDragInfo* info);

  ITMAssignmentManager* FAssignments;
  ITMKernel* FKernel;
  std::unique_ptr<TTMAssignmentDataSource> FDataSource;
  QPointer<TTMTaskViewController> FTasks;
  bool FRefreshPending = false;
};
