#pragma once
// Owns the assignments (at most one per task and resource) and rebuilds each
// task's resource names and departments texts when they are stale.
#include <memory>
#include <string>
#include <vector>

#include "ITMAssignmentManager.h"
#include "ListenerList.h"
#include "TTMAssignment.h"
#include "TTMAssignmentIndex.h"

class ITMKernel;

class TTMAssignmentManager : public ITMAssignmentManager {
 public:
  explicit TTMAssignmentManager(ITMKernel* kernel) : FKernel(kernel) {}
  // Destroys the assignments without telling anybody.
  ~TTMAssignmentManager() override = default;

  ITMAssignment* GetItem(int index) const override;
  int GetCount() const override { return static_cast<int>(FItems.size()); }
  ITMKernel* GetKernel() const override { return FKernel; }
  void AddListener(IAssignmentEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(IAssignmentEventListener* listener) override { FListeners.Remove(listener); }
  void Clear() override;
  ITMAssignment* AddAssignment() override;
  ITMAssignment* Assign(ITMTask* task, ITMResource* resource) override;
  void Delete(int index) override;
  void DeleteAssignment(ITMAssignment* assignment) override;
  void DeleteAssignmentsOfTask(ITMTask* task) override;
  void DeleteAssignmentsOfResource(ITMResource* resource) override;
  void Unassign(ITMTask* task, ITMResource* resource) override;
  ITMAssignment* FindByIdentifier(const std::string& text) const override;
  int IndexOf(const std::string& taskIdentifier, const std::string& resourceIdentifier) const override;
  bool IsAssigned(ITMTask* task, ITMResource* resource) const override;
  void GetResourcesOfTask(ITMTask* task, std::vector<ITMResource*>& list) const override;
  void GetTasksOfResource(ITMResource* resource, std::vector<ITMTask*>& list, bool openOnly) const override;
  void GetResourcesOfTasks(const std::vector<ITMTask*>& tasks, std::vector<ITMResource*>& list) const override;
  std::string GetResourceNamesText(ITMTask* task) override;
  std::string GetResourceDepartmentsText(ITMTask* task) override;
  void MarkTasksOfResourceStale(ITMResource* resource) override;

  // For the database reader: appends a stored assignment with its identifier,
  // name, task and resource and announces it with OnAssignmentAdded. Adds
  // nothing and gives none when the task or the resource is missing, when
  // another assignment holds the identifier already or when the pair is
  // assigned already (one assignment per task and resource).
  // Room for this many more assignments (a reader that knows its count).
  void Reserve(size_t count);
  ITMAssignment* AddStoredAssignment(const std::string& identifier, const std::string& name, ITMTask* task,
                                     ITMResource* resource);
  // Rebuilds the task's two texts when they are stale.
  void RebuildTexts(ITMTask* task);
  // Position of the assignment in the list, or -1.
  int IndexOfAssignment(const ITMAssignment* assignment) const;
  // For the change history: puts the list in the given order (every
  // assignment once); each assignment that moved is announced as changed.
  bool Arrange(const std::vector<ITMAssignment*>& order);
  // Announces a change made through an assignment's setters.
  void NotifyAssignmentChanged(ITMAssignment* assignment);

 private:
  friend class TTMAssignment;
  // Called by an assignment of this manager when its task or its identifier
  // changed.
  void TaskLinkChanged(TTMAssignment* assignment);
  void IdentifierChanged(TTMAssignment* assignment);
  const TTMAssignmentIndex& Index() const;
  // The first assignment of that task and resource (exact identifiers), or none.
  TTMAssignment* FindPair(const std::string& taskIdentifier, const std::string& resourceIdentifier) const;
  TTMAssignment* FindPair(const ITMTask& task, const ITMResource& resource) const;
  TTMAssignment* FindPair(const TGuid& task, const TGuid& resource) const;

  ITMKernel* FKernel;
  std::vector<std::unique_ptr<TTMAssignment>> FItems;
  TListenerList<IAssignmentEventListener> FListeners;
  std::vector<ITMResource*> FScratch;
  mutable TTMAssignmentIndex FIndex;
};
