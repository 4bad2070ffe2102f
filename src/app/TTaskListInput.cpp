/*
 * Turns raw Qt input on the task list into task actions. Cell clicks arrive by signal from the
 * task grid, while other mouse and key events come through one event filter installed on the
 * grid's tree, its viewport and the whole application. Both paths act on the focused task held by
 * the task controller, or on the command set for deletion. The filter on the application stays
 * until Detach() runs, which the destructor also calls.
 */
#include "TTaskListInput.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "HyperlinkOpener.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TTMFacade.h"
#include "TTMTaskViewController.h"
#include "TaskListPresentation.h"
#include "Tdm.h"

TTaskListInput::TTaskListInput(QWidget& window, TGridView& tasks, TGridView& resources,
                               TTMTaskViewController& controller, Tdm& dm, std::function<QWidget*()> noteEditor)
    : QObject(&window),
      FWindow(window),
      FTaskView(tasks),
      FResourceView(resources),
      FTaskController(controller),
      FDm(dm),
      FNoteEditor(std::move(noteEditor)) {
  connect(&FTaskView, &TGridView::CellClicked, this,
          [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) { CellClicked(row, column, button); });
  FTaskView.TreeView()->viewport()->installEventFilter(this);
  FTaskView.TreeView()->installEventFilter(this);
  // Application filters run before an object's own, so an event for the tree can pass through
  // eventFilter twice. Returning true ends it at the first pass, which is why Space toggles once.
  qApp->installEventFilter(this);
}

TTaskListInput::~TTaskListInput() { Detach(); }

// Removing a filter that is already gone does nothing, so the destructor may follow an explicit
// call.
void TTaskListInput::Detach() { qApp->removeEventFilter(this); }

void TTaskListInput::CellClicked(int row, int column, Qt::MouseButton button) {
  if (row < 0 || column < 0 || !FTaskController.FocusedTask()) return;
  const QString name = FTaskView.Column(column)->Name;
  if (name == TaskListPresentation::ColDone && button == Qt::LeftButton) {
    // Read before the toggle and set again after it, so the focus ends on this index whatever the
    // toggle does to it.
    const int index = FTaskController.FocusedTaskIndex();
    FDm.Kernel().GetTaskManager()->ToggleCompleted(index);
    FTaskController.SetFocusedTaskIndex(index);
    FDm.Kernel().Save();
  } else if (name == TaskListPresentation::ColHyperlink && button == Qt::LeftButton) {
    OpenHyperlink();
  }
}

void TTaskListInput::OpenHyperlink() {
  ITMTask* task = FTaskController.FocusedTask();
  if (!task) return;
  HyperlinkOpener::Open(task->GetHyperlink());
}

bool TTaskListInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FTaskView.TreeView()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The rows area lies inside the view: map up from it, not down into it.
    const QPoint pos = FTaskView.TreeView()->viewport()->mapTo(&FTaskView, mouse->position().toPoint());
    // HitTest takes the view's coordinates, hence the mapping above. The release is not consumed
    // and still reaches the tree.
    if (FTaskView.HitTest(pos).Kind == TGridHitKind::Empty) {
      FTaskView.ClearSelection();
      FTaskView.SetFocusedRow(-1);
    }
  }
  if (watched == FTaskView.TreeView() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // While search text is being typed, Space belongs to it.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && FTaskView.SearchText().isEmpty()) {
      FTaskController.ToggleFocusedCompleted();
      return true;
    }
  }
  // Del is seen here before the focused control.
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        DelDeletesTasksAt(static_cast<QWidget*>(watched))) {
      // Brings the enabled state up to date before it is asked; if the action is disabled, Del
      // goes on to the focused control.
      FDm.Commands().UpdateAll();
      if (FDm.Commands().ActionDeleteTask->isEnabled()) {
        // Accepting the ShortcutOverride makes Qt deliver Del as a plain KeyPress instead of a
        // shortcut. Only that KeyPress triggers the action, so one press deletes once.
        event->accept();
        if (event->type() == QEvent::KeyPress) FDm.Commands().ActionDeleteTask->trigger();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

bool TTaskListInput::DelDeletesTasksAt(QWidget* focus) const {
  // Dialogs and other top-level windows keep their own Del.
  if (!focus || focus->window() != &FWindow) return false;
  // The editor is asked for on each call, as it may not exist yet.
  if (QWidget* note = FNoteEditor(); note && (focus == note || note->isAncestorOf(focus))) return false;
  if (focus == &FResourceView || FResourceView.isAncestorOf(focus)) return false;
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus))
    return false;
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) return false;
  return true;
}
