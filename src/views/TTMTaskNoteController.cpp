#include "TTMTaskNoteController.h"

#include <QAction>
#include <QTextEdit>
#include <QTimer>

#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TNoteEditor.h"
#include "TRichEditController.h"
#include "TTMTaskViewController.h"
#include "UserPrompt.h"

TTMTaskNoteController::TTMTaskNoteController(QObject* parent)
    : QObject(parent), FRich(std::make_unique<TRichEditController>()) {}

TTMTaskNoteController::~TTMTaskNoteController() {
  // The manager must still exist here, or have been released earlier with SetTaskManager(nullptr).
  if (FTaskManager) FTaskManager->RemoveListener(this);
}

void TTMTaskNoteController::SetRichEdit(QTextEdit* edit) {
  if (FEdit) disconnect(FEdit, nullptr, this, nullptr);
  FEdit = edit;
  FRich->SetRichEdit(edit);
  if (edit) {
    FLoading = true;
    edit->clear();
    FLoading = false;
    edit->setEnabled(false);
    connect(edit, &QTextEdit::textChanged, this, [this] {
      if (!FLoading) SetModified(true);
    });
  }
  SetModified(false);
  FRich->SyncToolBar();
}

void TTMTaskNoteController::SetTaskManager(ITMTaskManager* manager) {
  if (FTaskManager) FTaskManager->RemoveListener(this);
  FTaskManager = manager;
  if (manager) manager->AddListener(this);
}

void TTMTaskNoteController::SetPostAction(QAction* action) {
  if (FPost) disconnect(FPost, nullptr, this, nullptr);
  FPost = action;
  if (action) connect(action, &QAction::triggered, this, &TTMTaskNoteController::PostNote);
  UpdatePostAction();
}

void TTMTaskNoteController::SetModified(bool modified) {
  FNoteModified = modified;
  UpdatePostAction();
}

void TTMTaskNoteController::UpdatePostAction() {
  // FEdit and FPost are QPointers and turn null when their objects are destroyed, so a vanished
  // editor counts as nothing to post.
  if (FPost) FPost->setEnabled(FEdit && FTask && FNoteModified);
}

void TTMTaskNoteController::FocusedTaskChanged(ITMTask* task) { SetTask(task); }

void TTMTaskNoteController::SetTask(ITMTask* task) {
  // The question runs its own event loop, in which the grid can report a focus change. Ignoring it
  // prevents a second question and keeps FTask the task that was asked about.
  if (task == FTask || FAsking) return;
  if (!AskToSaveOrCancel()) {
    // The old task stays: the list goes back to it once this change is over.
    if (FTask) FocusAgain(FTask->GetIdentifier());
    return;
  }
  MakeCurrent(task);
}

void TTMTaskNoteController::MakeCurrent(ITMTask* task) {
  // Set before the view is focused below: that focus change comes back through SetTask, which then
  // finds the same task and stops.
  FTask = task;
  if (FEdit) {
    ReloadNote();
    if (task && FTaskView && FTaskView->FocusedTask() != task) FTaskView->SetFocusedTask(task);
  }
  SetModified(false);
}

void TTMTaskNoteController::FocusAgain(const std::string& identifier) {
  QTimer::singleShot(0, this, [this, identifier] {
    if (!FTaskManager || !FTaskView) return;
    ITMTask* task = FTaskManager->FindByIdentifier(identifier);
    // Exactly the note's task is focused and selected again: a command that
    // follows acts on it alone, not on the row the click had selected too.
    if (task && task == FTask) FTaskView->SelectOnlyTask(task);
  });
}

void TTMTaskNoteController::ReloadNote() {
  FLoadedNote.clear();
  FLoadedRichNote.clear();
  if (FEdit) {
    FLoading = true;
    if (FTask) {
      FLoadedNote = FTask->GetNoteLines();
      FLoadedRichNote = FTask->GetRichNoteLines();
      // A task read from an old file may have a plain note only.
      TNoteEditor::LoadRichLines(FEdit, FLoadedRichNote.empty() ? FLoadedNote : FLoadedRichNote);
    } else {
      FEdit->clear();
    }
    FEdit->document()->clearUndoRedoStacks();
    FLoading = false;
    FEdit->setEnabled(FTask != nullptr);
    FRich->SyncToolBar();
  }
  SetModified(false);
}

void TTMTaskNoteController::WriteNote(bool notify) {
  if (!FTask || !FEdit) return;
  // The loaded copies are updated before the notification, so OnTaskChanged sees no difference and
  // leaves the editor and its cursor alone.
  FLoadedNote = TNoteEditor::PlainLines(FEdit);
  FLoadedRichNote = TNoteEditor::RichLines(FEdit);
  FTask->SetNote(FLoadedNote);
  FTask->SetRichNote(FLoadedRichNote);
  SetModified(false);
  if (!notify || !FTaskManager) return;
  ITMKernel* kernel = FTaskManager->GetKernel();
  // Views that wait for the end of a kernel update refresh after the notification instead of in
  // the middle of it.
  if (kernel) kernel->BeginUpdate();
  FTaskManager->NotifyTaskChanged(FTask);
  if (kernel) kernel->EndUpdate();
}

void TTMTaskNoteController::PostNote() { WriteNote(true); }

void TTMTaskNoteController::AskToSave() {
  if (!FTask || !FEdit || !FNoteModified) return;
  FAsking = true;
  const bool yes = Prompt::Confirm(tr(ModifiedQuestion).toStdString());
  FAsking = false;
  if (yes) PostNote();
  else SetModified(false);
}

bool TTMTaskNoteController::AskToSaveOrCancel() {
  if (!FTask || !FEdit || !FNoteModified) return true;
  FAsking = true;
  const TPromptAnswer answer = Prompt::ConfirmOrCancel(tr(ModifiedQuestion).toStdString());
  FAsking = false;
  if (answer == TPromptAnswer::Cancel) return false;
  if (answer == TPromptAnswer::Yes) PostNote();
  else SetModified(false);
  return true;
}

void TTMTaskNoteController::OnBeforeTaskDelete(ITMTask* task, int) {
  if (task != FTask) return;
  // The delete goes on whatever the answer: Yes writes into the leaving
  // task without announcing a change of it.
  if (FTask && FEdit && FNoteModified) {
    FAsking = true;
    const bool yes = Prompt::Confirm(tr(ModifiedQuestion).toStdString());
    FAsking = false;
    if (yes) WriteNote(false);
  }
  SetModified(false);
  MakeCurrent(nullptr);
}

void TTMTaskNoteController::OnTaskChanged(ITMTask* task, int) {
  if (task != FTask || !FTask) return;
  // Only a note changed elsewhere (the task editor) replaces the editor's
  // content; other changes of the task keep what is being typed.
  if (FTask->GetNoteLines() == FLoadedNote && FTask->GetRichNoteLines() == FLoadedRichNote) return;
  ReloadNote();
}

void TTMTaskNoteController::OnTasksCleared() {
  // The tasks are gone: nothing can be written any more. The shell asks
  // before it closes a database.
  FTask = nullptr;
  ReloadNote();
}
