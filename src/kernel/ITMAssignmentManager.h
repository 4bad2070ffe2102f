#pragma once
// Owner of the assignments and keeper of each task's resource names and
// departments texts. Operations are listed in their fixed order.
#include <string>
#include <vector>

#include "TMListeners.h"

class ITMKernel;
class ITMAssignment;
class ITMResource;
class ITMTask;

class ITMAssignmentManager {
 public:
  virtual ~ITMAssignmentManager() = default;

  // None when `index` is outside the list.
  virtual ITMAssignment* GetItem(int index) const = 0;
  virtual int GetCount() const = 0;
  virtual ITMKernel* GetKernel() const = 0;
  virtual void AddListener(IAssignmentEventListener* listener) = 0;
  virtual void RemoveListener(IAssignmentEventListener* listener) = 0;
  virtual void Clear() = 0;
  // A new, empty assignment at the end; announced at once.
  virtual ITMAssignment* AddAssignment() = 0;
  // The assignment of the pair, made when there is none yet.
  virtual ITMAssignment* Assign(ITMTask* task, ITMResource* resource) = 0;
  virtual void Delete(int index) = 0;
  virtual void DeleteAssignment(ITMAssignment* assignment) = 0;
  virtual void DeleteAssignmentsOfTask(ITMTask* task) = 0;
  virtual void DeleteAssignmentsOfResource(ITMResource* resource) = 0;
  virtual void Unassign(ITMTask* task, ITMResource* resource) = 0;
  virtual ITMAssignment* FindByIdentifier(const std::string& text) const = 0;
  // First assignment of that task and resource (exact comparison), or -1.
  virtual int IndexOf(const std::string& taskIdentifier, const std::string& resourceIdentifier) const = 0;
  virtual bool IsAssigned(ITMTask* task, ITMResource* resource) const = 0;
  // Clears `list`; the task's resources in assignment order.
  virtual void GetResourcesOfTask(ITMTask* task, std::vector<ITMResource*>& list) const = 0;
  // Clears `list`; the resource's tasks in assignment order, without the
  // completed ones when `openOnly`.
  virtual void GetTasksOfResource(ITMResource* resource, std::vector<ITMTask*>& list, bool openOnly) const = 0;
  // Appends (without clearing) every resource of at least one of the tasks,
  // each once, ordered by identifier without regard to case.
  virtual void GetResourcesOfTasks(const std::vector<ITMTask*>& tasks, std::vector<ITMResource*>& list) const = 0;
  virtual std::string GetResourceNamesText(ITMTask* task) = 0;
  virtual std::string GetResourceDepartmentsText(ITMTask* task) = 0;
  // Marks every task of the resource (completed ones included) for a rebuild
  // of its texts.
  virtual void MarkTasksOfResourceStale(ITMResource* resource) = 0;
};
