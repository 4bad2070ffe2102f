/*
 * Gives access to the tasks of one kernel by position or by identifier, and groups the changes
 * that concern the list or several tasks at once. Positions suit a single step, while operations
 * on a selection take identifiers, which do not depend on the order. Changes are announced to the
 * registered task listeners through the notify operations; reminders have a separate listener.
 */
#pragma once
// Abstract task manager: the ordered list of every task of the to-do list.
// The operations keep this fixed order; TTMTaskManager implements them.
#include <functional>
#include <string>
#include <vector>

#include "Moment.h"
#include "TMListeners.h"

class ITMKernel;
class ITMTask;

// Called by ForEachStaleTask with each task whose resource texts were rebuilt.
using TTaskHandler = std::function<void(ITMTask* task)>;

class ITMTaskManager {
 public:
  virtual ~ITMTaskManager() = default;

  virtual IReminderListener* GetReminderListener() const = 0;                  // 0
  // There is one reminder listener, not a list as for task events: setting another takes the place
  // of the former.
  virtual void SetReminderListener(IReminderListener* listener) = 0;           // 1
  virtual int GetCount() const = 0;                                            // 2
  // An index outside the list raises EPlenvarError.
  virtual ITMTask* GetItem(int index) const = 0;                               // 3
  virtual ITMKernel* GetKernel() const = 0;                                    // 4
  virtual void AddListener(ITaskEventListener* listener) = 0;                  // 5
  virtual void RemoveListener(ITaskEventListener* listener) = 0;               // 6
  virtual int IndexOfIdentifier(const std::string& identifier) const = 0;      // 7
  virtual ITMTask* FindByIdentifier(const std::string& identifier) const = 0;  // 8
  // Works on the pointers given, so each task must still exist at the call.
  virtual void SetDueDates(const std::vector<ITMTask*>& tasks, TDateTime date) = 0;  // 9
  virtual void CompleteRecurring(ITMTask* task) = 0;                           // 10
  // The handler must hold a function: calling an empty std::function throws
  // std::bad_function_call.
  virtual void ForEachStaleTask(const TTaskHandler& handler) = 0;              // 11
  virtual void Clear() = 0;                                                    // 12
  virtual void DeleteTasksOfCategory(const std::string& categoryIdentifier) = 0;  // 13
  virtual bool Delete(int index, bool confirm) = 0;                            // 14
  // Identifiers stay right while tasks go and positions shift: after Delete(2) the task that was
  // at 3 is at 2.
  virtual void DeleteSelected(const std::vector<std::string>& identifiers) = 0;  // 15
  virtual void MoveToCategory(const std::vector<std::string>& identifiers,
                              const std::string& categoryIdentifier) = 0;      // 16
  virtual ITMTask* AddTask() = 0;                                              // 17
  virtual bool Move(int fromIndex, int toIndex) = 0;                           // 18
  virtual void CheckReminders() = 0;                                           // 19
  virtual void AddTasksFromText(const std::string& categoryIdentifier,
                                const std::string& text) = 0;                  // 20
  virtual void ToggleCompleted(int index) = 0;                                 // 21
  virtual void NotifyTaskChanged(ITMTask* task) = 0;                           // 22
  virtual void NotifyTaskAdded(ITMTask* task) = 0;                             // 23
};
