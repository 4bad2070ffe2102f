// The command set's "Undo" and "Redo": the change history of the open
// database, with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. While a text field has the
// focus these keys work on the field's own text instead.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <memory>

#include "AppCore.h"
#include "CommandSet.h"
#include "ITMTaskManager.h"
#include "TChangeHistory.h"
#include "MainView.h"
#include "TTMFacade.h"

namespace {
const QKeySequence kUndo("Ctrl+Z");
const QKeySequence kRedo("Ctrl+Y");
const QKeySequence kRedoToo("Ctrl+Shift+Z");

// Sends the undo and redo keys to the text field that has the focus, before
// they can reach the commands. Qt's text fields claim their platform's undo
// and redo keys themselves; this covers the three keys on every platform
// theme (under some, Ctrl+Y is no redo key of a field and would otherwise
// redo a change of the list).
class TTextUndoKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    const bool undo = keys == kUndo;
    if (!undo && keys != kRedo && keys != kRedoToo) return false;
    QWidget* widget = qobject_cast<QWidget*>(target);
    if (!widget || widget != QApplication::focusWidget()) return false;
    std::function<void()> act = TextAction(widget, undo);
    if (!act) return false;
    // The override keeps the key from the shortcuts; the key itself acts.
    event->accept();
    if (event->type() == QEvent::KeyPress) act();
    return true;
  }

 private:
  static std::function<void()> TextAction(QWidget* widget, bool undo) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) widget = spin->findChild<QLineEdit*>();
    for (QWidget* w = widget; w; w = w->parentWidget()) {
      if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (line->isReadOnly()) return {};
        return [line, undo] { undo ? line->undo() : line->redo(); };
      }
      if (auto* text = qobject_cast<QTextEdit*>(w)) {
        if (text->isReadOnly()) return {};
        return [text, undo] { undo ? text->undo() : text->redo(); };
      }
      if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        if (plain->isReadOnly()) return {};
        return [plain, undo] { undo ? plain->undo() : plain->redo(); };
      }
      if (w->isWindow()) break;
    }
    return {};
  }
};
}  // namespace

void TCommandSet::BuildEditCommands() {
  ActionUndo = NewAction("ActionUndo", tr("Undo"), tr("Undo the last change"), kUndo);
  ActionRedo = NewAction("ActionRedo", tr("Redo"), tr("Redo the change undone last"));
  ActionRedo->setShortcuts({kRedo, kRedoToo});
  connect(ActionUndo, &QAction::triggered, this, [this] { UndoOrRedo(true); });
  connect(ActionRedo, &QAction::triggered, this, [this] { UndoOrRedo(false); });
  auto caption = [this](QAction* a, bool undo) {
    TChangeHistory* history = FDm.History();
    const bool open = history && FDm.IsDatabaseOpen();
    const bool can = open && (undo ? history->CanUndo() : history->CanRedo());
    const QString text = !can ? (undo ? tr("Undo") : tr("Redo"))
                              : QString::fromStdString(undo ? history->UndoCaption() : history->RedoCaption());
    a->setEnabled(can);
    if (a->text() != text) {
      a->setText(text);
      a->setToolTip(text);
      a->setStatusTip(text);
    }
  };
  AddUpdate(ActionUndo, [caption](QAction* a) { caption(a, true); });
  AddUpdate(ActionRedo, [caption](QAction* a) { caption(a, false); });
  qApp->installEventFilter(new TTextUndoKeys(this));

  // "Apply" of the note panel: the step gets its own name. The label lives
  // until the event loop next runs, past the change the command makes.
  connect(ActionPostDataToTask, &QAction::triggered, this, [this] {
    if (!FDm.History()) return;
    auto label = std::make_shared<TChangeHistory::TLabel>(*FDm.History(), "Apply Note");
    QTimer::singleShot(0, this, [label] {});
  });
}

void TCommandSet::UndoOrRedo(bool undo) {
  TChangeHistory* history = FDm.History();
  if (!history || !FDm.IsDatabaseOpen()) return;
  if (!(undo ? history->Undo() : history->Redo())) return;
  // Reminders follow the state that came back.
  FDm.Kernel().GetTaskManager()->CheckReminders();
  if (IMainView* window = Window()) window->ShowRestoredItems(history->RestoredTasks(), history->RestoredCategories());
  UpdateAll();
}
