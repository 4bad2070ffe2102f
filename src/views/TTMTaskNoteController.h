#pragma once
// The note panel's logic: shows the rich note of the focused task in an
// editor, tracks unsaved changes, asks before they would be lost and writes
// them back (plain and rich lines) on demand. The editor's formatting toolbar
// is kept by a TRichEditController.
#include <QAction>
#include <QObject>
#include <QTextEdit>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "TMListeners.h"
#include "TaskFocusListener.h"

class ITMTask;
class ITMTaskManager;
class TRichEditController;
class TTMTaskViewController;

class TTMTaskNoteController : public QObject, public ITaskEventListener, public ITaskFocusListener {
  Q_OBJECT
 public:
  static constexpr const char* ModifiedQuestion =
      QT_TR_NOOP("'Note' have been modified. Do you want to save changing?");

  explicit TTMTaskNoteController(QObject* parent = nullptr);
  ~TTMTaskNoteController() override;

  TRichEditController& RichEditController() const { return *FRich; }
  // Empties and disables the editor; its changes set NoteModified.
  void SetRichEdit(QTextEdit* edit);
  QTextEdit* RichEdit() const { return FEdit; }
  void SetTaskManager(ITMTaskManager* manager);
  void SetTaskViewController(TTMTaskViewController* controller) { FTaskView = controller; }
  // "Apply": writes the note; enabled while a modified note of a task is shown.
  void SetPostAction(QAction* action);

  ITMTask* Task() const { return FTask; }
  bool NoteModified() const { return FNoteModified; }
  // Asks about pending changes of the old task first (Yes/No/Cancel; on
  // Cancel the old task stays current and is focused again).
  void SetTask(ITMTask* task);
  void ReloadNote();
  void PostNote();
  // Yes/No: writes the pending changes on Yes, drops them on No.
  void AskToSave();
  // Yes/No/Cancel: false on Cancel (the changes stay in the editor).
  bool AskToSaveOrCancel();

  // ITaskFocusListener
  void FocusedTaskChanged(ITMTask* task) override;
  // ITaskEventListener
  void OnBeforeTaskDelete(ITMTask* task, int index) override;
  void OnTaskChanged(ITMTask* task, int index) override;
  void OnTasksCleared() override;

 private:
  void SetModified(bool modified);
  void UpdatePostAction();
  void WriteNote(bool notify);
  void MakeCurrent(ITMTask* task);
  void FocusAgain(const std::string& identifier);

  std::unique_ptr<TRichEditController> FRich;
  QPointer<QTextEdit> FEdit;
  QPointer<QAction> FPost;
  ITMTaskManager* FTaskManager = nullptr;
  TTMTaskViewController* FTaskView = nullptr;
  ITMTask* FTask = nullptr;
  // The note as it was put into the editor: a change of the task that leaves
  // it as it was keeps the editor's pending changes.
  std::vector<std::string> FLoadedNote;
  std::vector<std::string> FLoadedRichNote;
  bool FNoteModified = false;
  bool FLoading = false;
  bool FAsking = false;
};
