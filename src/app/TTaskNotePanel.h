#pragma once
// The "Note" panel's reader: shows the note of the focused task.
#include "TaskFocusListener.h"

class QTextBrowser;

class TTaskNotePanel : public ITaskFocusListener {
 public:
  explicit TTaskNotePanel(QTextBrowser* view) : FView(view) {}
  void FocusedTaskChanged(ITMTask* task) override;
  ITMTask* Task() const { return FTask; }

 private:
  QTextBrowser* FView;
  ITMTask* FTask = nullptr;
};
