#pragma once
// Listener interfaces of the kernel, its managers and the filter. Every event
// has an empty default, so a listener overrides only the events it handles.
// Listeners are never owned by what they listen to: a registered listener must
// stay alive until it unregisters. Indexes are positions in the manager's list
// (for categories: in the parent's child list) at the moment of the call.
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
  virtual void OnBeforeSave(TStream* stream) {}
  virtual void OnAfterSave(TStream* stream) {}
  virtual void OnAfterLoad(TStream* stream, bool isCurrentVersion) {}
  virtual void OnBeginUpdate() {}
  virtual void OnEndUpdate() {}
};

class ITaskEventListener {
 public:
  virtual ~ITaskEventListener() = default;
  virtual void OnTaskAdded(ITMTask* task, int index) {}
  virtual void OnTaskDeleted(int index) {}
  virtual void OnBeforeTaskDelete(ITMTask* task, int index) {}
  virtual void OnTaskChanged(ITMTask* task, int index) {}
  virtual void OnTaskMoved(int fromIndex, int toIndex) {}
  virtual void OnTasksCleared() {}
};

class IReminderListener {
 public:
  virtual ~IReminderListener() = default;
  virtual void RemindersChecked() {}
  virtual void Remind(ITMTask* task) {}
};

class ICategoryEventListener {
 public:
  virtual ~ICategoryEventListener() = default;
  virtual void OnCategoryAdded(ITMCategory* category, int index) {}
  virtual void OnCategoryDeleted(int index) {}
  virtual void OnBeforeCategoryDelete(ITMCategory* category, int index) {}
  virtual void OnCategoryChanged(ITMCategory* category, int index) {}
  virtual void OnCategoryChildMoved(ITMCategory* parent, int fromIndex, int toIndex) {}
  virtual void OnCategoryChildrenSorted(ITMCategory* parent) {}
  virtual void OnCategoriesMoved(const std::vector<std::string>& identifiers) {}
  virtual void OnCategoryOutdented(ITMCategory* category) {}
};

class IResourceEventListener {
 public:
  virtual ~IResourceEventListener() = default;
  virtual void OnResourceAdded(ITMResource* resource, int index) {}
  virtual void OnResourceDeleted(int index) {}
  virtual void OnBeforeResourceDelete(ITMResource* resource, int index) {}
  virtual void OnResourceChanged(ITMResource* resource, int index) {}
};

class IAssignmentEventListener {
 public:
  virtual ~IAssignmentEventListener() = default;
  virtual void OnAssignmentAdded(ITMAssignment* assignment, int index) {}
  virtual void OnAssignmentDeleted(int index) {}
  virtual void OnBeforeAssignmentDelete(ITMAssignment* assignment, int index) {}
  virtual void OnAssignmentChanged(ITMAssignment* assignment, int index) {}
};

class IFilterEventListener {
 public:
  virtual ~IFilterEventListener() = default;
  virtual void OnFilterChanged() {}
};
