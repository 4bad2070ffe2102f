/*
 * Declares the callbacks through which changes to the model reach whoever registered for them.
 * Every method but the destructors is pure virtual, so an implementer has to define even the
 * events it ignores. Deletion of a task, category, resource or assignment is split in two: the
 * Before call passes the object, the later call only an index. The model classes are merely
 * declared ahead, which is enough for pointers and keeps their headers out.
 */
#pragma once
// Listener interfaces of the kernel, its managers and the filter. Listeners are
// never owned by what they listen to: a registered listener must stay alive
// until it unregisters. Indexes are positions in the manager's list (for
// categories: in the parent's child list) at the moment of the call.
#include <string>
#include <vector>

class TStream;
class ITMTask;
class ITMCategory;
class ITMResource;
class ITMAssignment;

class IKernelEventListener {
 public:
  virtual ~IKernelEventListener() = default;
  virtual void OnBeforeSave(TStream* stream) = 0;
  virtual void OnAfterSave(TStream* stream) = 0;
  virtual void OnAfterLoad(TStream* stream, bool isCurrentVersion) = 0;
  virtual void OnBeginUpdate() = 0;
  virtual void OnEndUpdate() = 0;
};

class ITaskEventListener {
 public:
  virtual ~ITaskEventListener() = default;
  virtual void OnTaskAdded(ITMTask* task, int index) = 0;
  virtual void OnTaskDeleted(int index) = 0;
  virtual void OnBeforeTaskDelete(ITMTask* task, int index) = 0;
  virtual void OnTaskChanged(ITMTask* task, int index) = 0;
  virtual void OnTaskMoved(int fromIndex, int toIndex) = 0;
  virtual void OnTasksCleared() = 0;
};

class IReminderListener {
 public:
  virtual ~IReminderListener() = default;
  virtual void RemindersChecked() = 0;
  virtual void Remind(ITMTask* task) = 0;
};

class ICategoryEventListener {
 public:
  virtual ~ICategoryEventListener() = default;
  virtual void OnCategoryAdded(ITMCategory* category, int index) = 0;
  virtual void OnCategoryDeleted(int index) = 0;
  virtual void OnBeforeCategoryDelete(ITMCategory* category, int index) = 0;
  virtual void OnCategoryChanged(ITMCategory* category, int index) = 0;
  virtual void OnCategoryChildMoved(ITMCategory* parent, int fromIndex, int toIndex) = 0;
  virtual void OnCategoryChildrenSorted(ITMCategory* parent) = 0;
  virtual void OnCategoriesMoved(const std::vector<std::string>& identifiers) = 0;
  virtual void OnCategoryOutdented(ITMCategory* category) = 0;
};

class IResourceEventListener {
 public:
  virtual ~IResourceEventListener() = default;
  virtual void OnResourceAdded(ITMResource* resource, int index) = 0;
  virtual void OnResourceDeleted(int index) = 0;
  virtual void OnBeforeResourceDelete(ITMResource* resource, int index) = 0;
  virtual void OnResourceChanged(ITMResource* resource, int index) = 0;
};

// A new pair made by the manager's Assign is announced twice: as added while it still has no task
// or resource, then as changed once both are set. One read from a file is announced once, already
// complete.
class IAssignmentEventListener {
 public:
  virtual ~IAssignmentEventListener() = default;
  virtual void OnAssignmentAdded(ITMAssignment* assignment, int index) = 0;
  virtual void OnAssignmentDeleted(int index) = 0;
  // Sent while the assignment is still in the list, so its task and resource can be read here;
  // OnAssignmentDeleted follows and repeats this index.
  virtual void OnBeforeAssignmentDelete(ITMAssignment* assignment, int index) = 0;
  virtual void OnAssignmentChanged(ITMAssignment* assignment, int index) = 0;
};

class IFilterEventListener {
 public:
  virtual ~IFilterEventListener() = default;
  virtual void OnFilterChanged() = 0;
};
