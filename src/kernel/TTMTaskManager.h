#pragma once
// TTMTaskManager owns every task of the to-do list in one ordered list (the
// user's manual order), creates, deletes, moves and re-files tasks, completes
// recurring tasks occurrence by occurrence, runs the reminder pass and tells
// its listeners about every change it makes itself. Changes made through a
// task's setters reach the listeners only through NotifyTaskChanged or
// NotifyTaskAdded.
#include <memory>
#include <string>
#include <vector>

#include "ITMTaskManager.h"
#include "ListenerList.h"
#include "TTMTask.h"

// Told of a change the manager makes to a task without announcing it (the
// reminder check consuming a due reminder), for whoever keeps copies of the
// tasks' state.
class ITaskStateObserver {
 public:
  virtual ~ITaskStateObserver() = default;
  virtual void TaskStateChanged(ITMTask* task) = 0;
};

class TTMTaskManager : public ITMTaskManager {
 public:
  explicit TTMTaskManager(ITMKernel* kernel);
  ~TTMTaskManager() override;
  TTMTaskManager(const TTMTaskManager&) = delete;
  TTMTaskManager& operator=(const TTMTaskManager&) = delete;

  IReminderListener* GetReminderListener() const override { return FReminderListener; }
  void SetReminderListener(IReminderListener* listener) override { FReminderListener = listener; }
  int GetCount() const override { return static_cast<int>(FTasks.size()); }
  TTMTask* GetItem(int index) const override;
  ITMKernel* GetKernel() const override { return FKernel; }
  void AddListener(ITaskEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(ITaskEventListener* listener) override { FListeners.Remove(listener); }
  int IndexOfIdentifier(const std::string& identifier) const override;
  TTMTask* FindByIdentifier(const std::string& identifier) const override;
  // Gives every once-task of the list the day of `date`, keeping its time of day.
  void SetDueDates(const std::vector<ITMTask*>& tasks, TDateTime date) override;
  // Completes one occurrence of a recurring task: a completed copy holds the
  // occurrence and the series moves on, or, on its last occurrence, the task
  // itself becomes a completed once-task.
  void CompleteRecurring(ITMTask* task) override;
  void ForEachStaleTask(const TTaskHandler& handler) override;
  // Destroys every task; listeners hear only OnTasksCleared.
  void Clear() override;
  void DeleteTasksOfCategory(const std::string& categoryIdentifier) override;
  // Refused (false) while another Delete is running in a nested message loop.
  bool Delete(int index, bool confirm) override;
  void DeleteSelected(const std::vector<std::string>& identifiers) override;
  void MoveToCategory(const std::vector<std::string>& identifiers, const std::string& categoryIdentifier) override;
  // A new task at the end of the list; nobody is told.
  TTMTask* AddTask() override;
  // A task whose recurrence rules the caller sets at once (a file reader).
  TTMTask* AddTaskWithoutRules();
  // Takes the task at the larger index out and inserts it at the smaller one.
  bool Move(int fromIndex, int toIndex) override;
  void CheckReminders() override;
  // One new task per non-blank line, named with the line as it is.
  void AddTasksFromText(const std::string& categoryIdentifier, const std::string& text) override;
  void ToggleCompleted(int index) override;
  void NotifyTaskChanged(ITMTask* task) override;
  void NotifyTaskAdded(ITMTask* task) override;

  // Position of the task in the list, or -1.
  int IndexOf(const ITMTask* task) const;

  // For the change history. Deletes the task (with its assignments) without
  // a question; an unknown task does nothing.
  void RemoveTask(ITMTask* task);
  // Puts the list in the given order, which must hold every task of the list
  // once; announced as one move over the whole list (OnTaskMoved(0, last)).
  // False (and no change) when `order` is not such a permutation.
  bool ArrangeTasks(const std::vector<TTMTask*>& order);
  void AddStateObserver(ITaskStateObserver* observer) { FStateObservers.Add(observer); }
  void RemoveStateObserver(ITaskStateObserver* observer) { FStateObservers.Remove(observer); }

 private:
  class TBracket;
  void DeleteAt(int index);

  ITMKernel* FKernel;
  std::vector<std::unique_ptr<TTMTask>> FTasks;
  TListenerList<ITaskEventListener> FListeners;
  TListenerList<ITaskStateObserver> FStateObservers;
  IReminderListener* FReminderListener = nullptr;
  bool FDeleting = false;
  // Where IndexOf last found its task: callers that walk the list in order
  // (the CSV import notifying the tasks it updated) find the next one there;
  // the last task of the list is looked at next, before a full scan.
  mutable size_t FIndexHint = 0;
};
