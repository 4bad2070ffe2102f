// The main window's part of task editing: the edit controller, the commands
// in the menus, the toolbar, the navigation bar, Enter and
// double click in the task list, and Ctrl+V for Paste New Task(s).
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ModalSeam.h"
#include "TFrmMain.h"
#include "TMainMenus.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "TTMTaskEditController.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"
#include "ViewDialogs.h"

namespace {
// Puts a link to the command at the top of a navigation bar group.
void AddNavigationLink(QToolBox* box, const QString& group, QAction* action, int position) {
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemText(i) != group) continue;
    auto* layout = qobject_cast<QVBoxLayout*>(box->widget(i)->layout());
    if (!layout) return;
    auto* link = new QToolButton(box->widget(i));
    link->setDefaultAction(action);
    link->setAutoRaise(true);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->insertWidget(position, link);
  }
}
}  // namespace

void TFrmMain::BuildTaskEditing() {
  // The views' dialogs go through the shell's modal seam.
  ViewDialogs::SetExec([](QDialog& dialog) { return ModalSeam::Exec(dialog); });
  ViewDialogs::SetOpenFile([](QWidget* owner, const QString& title, const QString& filter, const QString& folder) {
    return ModalSeam::OpenFileName(owner, title, filter, folder);
  });
  FTaskEditController = std::make_unique<TTMTaskEditController>(FDm.Kernel());
  FTaskEditController->DialogOwner = [this] { return FDm.DialogOwner(); };
  FTaskEditController->SaveDatabase = [this] { FDm.SaveDatabase(); };
  FTaskEditController->SoundFolder = QString::fromStdString(FDm.Paths().SoundDir().string());
  FTaskController->SetEditController(FTaskEditController.get());

  TCommandSet& c = FDm.Commands();
  c.ActionNewTask->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  c.ActionEditTask->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  c.ActionPasteFromClipboard->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  for (QAction* a : {c.ActionNewTask, c.ActionEditTask, c.ActionPasteFromClipboard}) addAction(a);

  // The Tasks menu doubles as the task list's context menu.
  QAction* first = FMenus->TaskMenu()->actions().value(0);
  FMenus->TaskMenu()->insertAction(first, c.ActionNewTask);
  FMenus->TaskMenu()->insertAction(first, c.ActionEditTask);
  // Paste New Task(s) goes just above the due-date box.
  QAction* dueBox = nullptr;
  for (QAction* a : FMenus->TaskMenu()->actions())
    if (qobject_cast<QWidgetAction*>(a)) {
      dueBox = a;
      break;
    }
  FMenus->TaskMenu()->insertAction(dueBox, c.ActionPasteFromClipboard);
  if (auto* bar = findChild<QToolBar*>("tbTasks")) {
    QAction* head = bar->actions().value(0);
    bar->insertAction(head, c.ActionNewTask);
    bar->insertAction(head, c.ActionEditTask);
  }
  if (QDockWidget* navigation = Panel("Navigation Bar")) {
    auto* box = static_cast<QToolBox*>(navigation->widget());
    AddNavigationLink(box, QCoreApplication::translate("TMainMenus", "Task Operations"), c.ActionNewTask, 0);
    AddNavigationLink(box, QCoreApplication::translate("TMainMenus", "Task Operations"), c.ActionEditTask, 1);
  }

  // Enter edits the focused task; a double click on a row or on the empty
  // area edits it, or creates a task when none is focused.
  auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), FTaskView->TreeView(), nullptr, nullptr, Qt::WidgetShortcut);
  auto* keypadEnter = new QShortcut(QKeySequence(Qt::Key_Enter), FTaskView->TreeView(), nullptr, nullptr, Qt::WidgetShortcut);
  for (QShortcut* s : {enter, keypadEnter})
    connect(s, &QShortcut::activated, this, [this] {
      FDm.Commands().UpdateAll();
      if (FTaskController->FocusedTask()) FDm.Commands().ActionEditTask->trigger();
    });
  connect(FTaskView, &TGridView::DoubleClicked, this, [this](const TGridHitInfo& hit) {
    if (hit.Kind != TGridHitKind::DataCell && hit.Kind != TGridHitKind::Preview && hit.Kind != TGridHitKind::Empty)
      return;
    TCommandSet& commands = FDm.Commands();
    commands.UpdateAll();
    if (FTaskController->FocusedTask()) commands.ActionEditTask->trigger();
    else commands.ActionNewTask->trigger();
  });
  // Ctrl+V pastes new tasks unless a text box wants the text.
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  connect(paste, &QShortcut::activated, this, [this] {
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QTextEdit*>(focus)) return;  // the note panel and editors
    FDm.Commands().UpdateAll();
    FDm.Commands().ActionPasteFromClipboard->trigger();
  });
  FDm.Commands().UpdateAll();
}
