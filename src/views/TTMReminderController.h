#pragma once
// The pending reminders: the tasks whose reminder has fired and that the user
// has not dealt with yet, in firing order and each at most once, shown in the
// reminder window. The window's actions come back here: snooze sets the
// task's next reminder, check completes it (one occurrence of a series),
// delete asks and deletes it, and closing the window drops what is pending.
// Tasks deleted or cleared elsewhere leave the list at once.
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Moment.h"
#include "TMListeners.h"

class ITMKernel;
class ITMTask;
class ITMTaskManager;
class QWidget;
class TFrmReminder;

class TTMReminderController : public ITaskEventListener {
 public:
  // owner: the window the reminder window belongs to (none: top level).
  explicit TTMReminderController(QWidget* owner = nullptr);
  ~TTMReminderController() override;
  TTMReminderController(const TTMReminderController&) = delete;
  TTMReminderController& operator=(const TTMReminderController&) = delete;

  // The task manager whose tasks are reminded (listened to while set) and the
  // kernel whose update brackets the window's actions run in.
  void SetTaskManager(ITMTaskManager* manager);
  ITMTaskManager* TaskManager() const { return FTaskManager; }
  void SetKernel(ITMKernel* kernel) { FKernel = kernel; }

  void AddReminder(ITMTask* task);
  void Clear();
  int Count() const { return static_cast<int>(FPending.size()); }
  // The pending tasks in firing order.
  std::vector<ITMTask*> Pending() const;
  ITMTask* FindPending(const QString& id) const;
  // Shows the window (not modal, to the front) when something is pending and
  // it is hidden.
  void ShowIfPending();

  // The window's callbacks.
  void SnoozeReminder(const QString& id, double offset);
  void CompleteFromReminder(const QString& id);
  void DeleteFromReminder(const QString& id);
  void ShowTaskInfo(const QString& id);
  void WindowClosed();
  // Snoozes a pending task to a given moment, whatever the window's choice.
  void SnoozeUntil(const QString& id, TDateTime moment);

  TFrmReminder& Window() { return *FWindow; }
  // A task's due date in the default date-and-time form; empty for a one-off
  // task without a due date.
  static QString DueDateText(const ITMTask& task);

  // Raised after the pending list changed (added, dealt with, dropped).
  std::function<void()> OnPendingChanged;
  // Raised with a task's GUID text when it leaves the pending list.
  std::function<void(const std::string& id)> OnPendingRemoved;

  // ITaskEventListener
  void OnBeforeTaskDelete(ITMTask* task, int index) override;
  void OnTaskChanged(ITMTask* task, int index) override;
  void OnTasksCleared() override;

 private:
  // Takes a task off the list (its row stays); false when it was not there.
  bool RemovePending(ITMTask* task);
  // Empties the list; the tasks may be gone already.
  void DropAll();
  void Changed();

  std::unique_ptr<TFrmReminder> FWindow;
  struct TPending {
    ITMTask* Task;
    std::string Id;  // upper case
  };
  std::vector<TPending> FPending;
  // The same tasks by upper-cased identifier: every add and every focus change
  // of the window looks a task up, so a first check that fires thousands of
  // reminders stays linear.
  std::unordered_map<std::string, ITMTask*> FById;
  ITMTaskManager* FTaskManager = nullptr;
  ITMKernel* FKernel = nullptr;
};
