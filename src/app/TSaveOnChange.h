#pragma once
// Saves the database shortly after every change to its tasks, categories,
// resources, assignments or filter, so that a crash or a kill loses at most
// the last fraction of a second of work. Changes made by a load are not
// saved back. The save runs from the event loop, never inside a kernel
// notification, and several changes in a row make one save.
#include <QObject>
#include <QTimer>
#include <functional>

#include "TMListeners.h"

class ITMKernel;

class TSaveOnChange : public QObject,
                      public IKernelEventListener,
                      public ITaskEventListener,
                      public ICategoryEventListener,
                      public IResourceEventListener,
                      public IAssignmentEventListener,
                      public IFilterEventListener {
 public:
  // `save` writes the database (and reports a failure to the user).
  TSaveOnChange(ITMKernel& kernel, std::function<void()> save, QObject* parent = nullptr);
  ~TSaveOnChange() override;

  static constexpr int DelayMs = 250;
  bool Pending() const { return FTimer.isActive(); }
  // Saves now when a change waits (before the program ends, for instance).
  void Flush();

  // IKernelEventListener
  void OnAfterSave(TStream*) override;
  void OnAfterLoad(TStream*, bool) override;
  // ITaskEventListener
  void OnTaskAdded(ITMTask*, int) override { Changed(); }
  void OnTaskDeleted(int) override { Changed(); }
  void OnTaskChanged(ITMTask*, int) override { Changed(); }
  void OnTaskMoved(int, int) override { Changed(); }
  void OnTasksCleared() override { Changed(); }
  // ICategoryEventListener
  void OnCategoryAdded(ITMCategory*, int) override { Changed(); }
  void OnCategoryDeleted(int) override { Changed(); }
  void OnCategoryChanged(ITMCategory*, int) override { Changed(); }
  void OnCategoryChildMoved(ITMCategory*, int, int) override { Changed(); }
  void OnCategoryChildrenSorted(ITMCategory*) override { Changed(); }
  void OnCategoriesMoved(const std::vector<std::string>&) override { Changed(); }
  void OnCategoryOutdented(ITMCategory*) override { Changed(); }
  // IResourceEventListener
  void OnResourceAdded(ITMResource*, int) override { Changed(); }
  void OnResourceDeleted(int) override { Changed(); }
  void OnResourceChanged(ITMResource*, int) override { Changed(); }
  // IAssignmentEventListener
  void OnAssignmentAdded(ITMAssignment*, int) override { Changed(); }
  void OnAssignmentDeleted(int) override { Changed(); }
  void OnAssignmentChanged(ITMAssignment*, int) override { Changed(); }
  // IFilterEventListener
  void OnFilterChanged() override { Changed(); }

 private:
  void Changed();
  void SaveNow();

  ITMKernel& FKernel;
  std::function<void()> FSave;
  QTimer FTimer;
};
