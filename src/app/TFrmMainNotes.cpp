// The main window's "Note" panel: the rich-text editor of the focused task's
// note with its "Note" toolbar and the "Apply" command, driven by the task
// note controller. Unsaved changes are asked about before the window closes
// or another database replaces this one.
#include <QAction>
#include <QDockWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>

#include "CommandSet.h"
#include "TFrmMain.h"
#include "TNoteEditor.h"
#include "TTMFacade.h"
#include "TTMTaskNoteController.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"

QDockWidget* TFrmMain::BuildNotePanel() {
  TCommandSet& c = FDm.Commands();
  FNoteEditor = new TNoteEditor(this);
  FDm.Commands().Parts().NoteEditor = FNoteEditor;
  FNoteEditor->setObjectName("NotePanel");
  FNoteEditor->Editor()->setObjectName("NoteEditor");
  FNoteEditor->Editor()->setAccessibleName(tr("Task note"));
  FNoteEditor->ToolBar()->setWindowTitle(tr("Note"));
  c.ActionPostDataToTask->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  FNoteEditor->ToolBar()->addSeparator();
  FNoteEditor->ToolBar()->addAction(c.ActionPostDataToTask);
  c.ActionPrintNote->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  c.ActionPreviewNote->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  FNoteEditor->ToolBar()->addSeparator();
  FNoteEditor->ToolBar()->addAction(c.ActionPreviewNote);
  FNoteEditor->ToolBar()->addAction(c.ActionPrintNote);

  FNoteController = std::make_unique<TTMTaskNoteController>();
  FNoteEditor->BindToolBar(FNoteController->RichEditController());
  FNoteController->SetRichEdit(FNoteEditor->Editor());
  FNoteController->SetTaskManager(FDm.Kernel().GetTaskManager());
  FNoteController->SetTaskViewController(FTaskController.get());
  FNoteController->SetPostAction(c.ActionPostDataToTask);
  FTaskController->AddFocusListener(FNoteController.get());
  // Another database replaces this one only after the question.
  FDm.BeforeCloseDatabase = [this] { return MayLeaveNote(); };

  return AddPanel("dpNote", QT_TR_NOOP("Note"), FNoteEditor, Qt::BottomDockWidgetArea);
}

ITMTask* TFrmMain::NoteTask() const { return FNoteController ? FNoteController->Task() : nullptr; }

bool TFrmMain::MayLeaveNote() { return !FNoteController || FNoteController->AskToSaveOrCancel(); }
