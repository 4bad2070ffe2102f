#pragma once
// Told whenever the focused task of the task list changes.
class ITMTask;

class ITaskFocusListener {
 public:
  virtual ~ITaskFocusListener() = default;
  virtual void FocusedTaskChanged(ITMTask* task) = 0;
};

// Creates and edits tasks in the task editor; the task view controller hands
// create and edit requests to it.
class ITaskEditController {
 public:
  virtual ~ITaskEditController() = default;
  virtual void CreateTask() = 0;
  virtual void EditTask(ITMTask* task) = 0;
};
