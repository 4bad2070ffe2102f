#pragma once
// Creates and edits tasks in the task editor: copies the task into a data
// object, lets TFrmTask edit the copy and, on OK, writes it back inside one
// kernel update, tells the task manager, runs the reminder check and saves.
#include <QString>
#include <functional>

#include "TaskFocusListener.h"

class ITMKernel;
class ITMRecurrenceRuleList;
class ITMTask;
class QWidget;
struct TTaskDataObject;

class TTMTaskEditController : public ITaskEditController {
 public:
  explicit TTMTaskEditController(ITMKernel& kernel);
  ~TTMTaskEditController() override;

  ITMKernel& Kernel() const { return FKernel; }

  void EditTask(ITMTask* task) override;
  void CreateTask() override;

  void LoadTaskData(ITMTask* task, TTaskDataObject& data);
  // One row per resource, checked when `task` is given and assigned to it.
  void LoadResourceRows(ITMTask* task, TTaskDataObject& data);
  void ApplyTaskData(ITMTask* task, const TTaskDataObject& data);
  // Runs the recurrence wizard on copies of `rules`, starting on the rule of
  // `kind`. After "Finish" the rules are replaced by the edited copies and
  // `kind` becomes the kind chosen; false (nothing changed) after "Cancel".
  bool EditRecurrence(ITMRecurrenceRuleList& rules, uint8_t& kind);

  // The window dialogs are shown over (none: no owner).
  std::function<QWidget*()> DialogOwner;
  // Saves the database after an edit; the kernel's Save when unset.
  std::function<void()> SaveDatabase;
  // Asked before a task is opened for editing (the note panel's unsaved
  // changes of it); false leaves the editor closed.
  std::function<bool(ITMTask*)> BeforeEdit;
  // The folder the sound browser starts in.
  QString SoundFolder;

 private:
  // Shows the editor; true when it closed by OK.
  bool RunEditor(int mode, TTaskDataObject& data);
  void Save();

  ITMKernel& FKernel;
};
