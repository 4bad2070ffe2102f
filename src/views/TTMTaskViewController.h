#pragma once
// Sits between the kernel and the task list: owns the task data source,
// listens to the kernel and its managers, re-reads the grid after every change
// keeping selection and focus, carries out the task commands on the focused or
// selected rows and answers whether each of them can run.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Moment.h"
#include "TMListeners.h"
#include "GridView.h"
#include "TTMTaskDataSource.h"
#include "TaskFocusListener.h"

class ITMKernel;
class ITMResource;
class QTabWidget;
class TGridView;
struct TGridDragInfo;

class TTMTaskViewController : public QObject,
                              public IKernelEventListener,
                              public ITaskEventListener,
                              public ICategoryEventListener,
                              public IResourceEventListener,
                              public IAssignmentEventListener {
  Q_OBJECT
 public:
  // Registers with the managers of the kernel; the kernel listener itself is
  // registered by the owner (RegisterKernelListener).
  explicit TTMTaskViewController(ITMKernel& kernel, QObject* parent = nullptr);
  ~TTMTaskViewController() override;
  void RegisterKernelListener();

  TTMTaskDataSource& TaskDataSource() { return *FDataSource; }
  ITMTaskManager* TaskManager() const;
  ITMKernel& Kernel() const { return FKernel; }
  TGridView* TaskGridView() const { return FView; }
  void SetTaskGridView(TGridView* view);
  QTabWidget* Grid() const { return FGrid; }
  void SetGrid(QTabWidget* grid) { FGrid = grid; }
  TGridView* AssignmentView() const { return FAssignmentView; }
  void SetAssignmentView(TGridView* view) { FAssignmentView = view; }
  ITaskEditController* EditController() const { return FEditController; }
  void SetEditController(ITaskEditController* controller) { FEditController = controller; }
  // The resource being dragged from the assignment list (none when not dragging).
  std::function<ITMResource*()> DraggedResource;

  ITMTask* FocusedTask() const;
  void SetFocusedTask(ITMTask* task);
  int FocusedTaskIndex() const;
  void SetFocusedTaskIndex(int index);
  // Focuses the task and makes it the only selected row.
  void SelectOnlyTask(ITMTask* task);

  // Commands.
  void NewTask();
  void EditFocusedTask();
  void DeleteSelectedTasks();
  void IncreasePriority();
  void DecreasePriority();
  void MoveFocusedTaskUp();
  void MoveFocusedTaskDown();
  void ClearSorting();
  void SetDueDateForSelected(TDateTime date);
  void ToggleFocusedCompleted();
  void GetSelectedTasks(std::vector<ITMTask*>& list) const;
  void GetSelectedTaskIdentifiers(std::vector<std::pair<std::string, ITMTask*>>& list) const;
  bool HasSelection() const;
  bool IsTaskShown(ITMTask* task);
  bool IsActive() const;
  void AddFocusListener(ITaskFocusListener* listener);
  void RemoveFocusListener(ITaskFocusListener* listener);

  // Enabling rules.
  bool CanCreate() const;
  bool CanEdit() const;
  bool CanDelete() const;
  bool CanIncreasePriority() const;
  bool CanDecreasePriority() const;
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanSetDueDate() const;
  bool CanSendToResources() const;

  // Re-reads the grid keeping the selection by position (skipped inside an
  // update bracket). RefreshCount counts the re-reads done.
  void Refresh();
  int RefreshCount() const { return FRefreshCount; }

  // IKernelEventListener
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  // ITaskEventListener
  void OnTaskAdded(ITMTask* task, int index) override;
  void OnTaskDeleted(int index) override;
  void OnTaskChanged(ITMTask* task, int index) override;
  void OnTaskMoved(int, int) override { Refresh(); }
  void OnTasksCleared() override { Refresh(); }
  // ICategoryEventListener
  void OnCategoryChanged(ITMCategory*, int) override { Refresh(); }
  void OnCategoryChildMoved(ITMCategory*, int, int) override { Refresh(); }
  void OnCategoryChildrenSorted(ITMCategory*) override { Refresh(); }
  void OnCategoriesMoved(const std::vector<std::string>&) override { Refresh(); }
  void OnCategoryOutdented(ITMCategory*) override { Refresh(); }
  // IResourceEventListener
  void OnResourceAdded(ITMResource*, int) override { Refresh(); }
  void OnResourceDeleted(int) override { Refresh(); }
  void OnBeforeResourceDelete(ITMResource* resource, int) override;
  void OnResourceChanged(ITMResource* resource, int) override;
  // IAssignmentEventListener
  void OnAssignmentDeleted(int) override { Refresh(); }
  void OnBeforeAssignmentDelete(ITMAssignment* assignment, int) override;
  void OnAssignmentChanged(ITMAssignment* assignment, int) override;

 private:
  void FocusedRecordChanged();
  void HandleDragOver(TGridDragInfo* info);
  void HandleDrop(TGridDragInfo* info);
  bool IsTaskRow(int row) const;

  ITMKernel& FKernel;
  std::unique_ptr<TTMTaskDataSource> FDataSource;
  QPointer<TGridView> FView;
  QPointer<QTabWidget> FGrid;
  QPointer<TGridView> FAssignmentView;
  ITaskEditController* FEditController = nullptr;
  // Kept by identifier: the task may be deleted before the bracket closes.
  std::string FPendingFocus;
  std::vector<ITaskFocusListener*> FFocusListeners;
  std::vector<QMetaObject::Connection> FViewConnections;
  bool FKernelListener = false;
  int FRefreshCount = 0;
};
