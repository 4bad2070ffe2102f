// The command set's task editing commands: "Create Task", "Edit Task" and
// "Paste New Task(s)".
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>

#include "AppCore.h"
#include "CommandSet.h"
#include "ITMCategory.h"
#include "ITMFilter.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TChangeHistory.h"
#include "MainView.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "TTMTaskViewController.h"
#include "UserPrompt.h"

// Each command below is described by a rule, which says when it may run, and an action. The
// command helper joins the two, so a new command needs no checks of its own for an open database
// or a present task view.
void TCommandSet::BuildTaskEditCommands() {
  auto command = [this](QAction* action, std::function<bool()> rule, std::function<void()> run) {
    // The enabled state may be stale when the trigger arrives, so all commands are updated and the
    // state is tested again before anything runs.
    connect(action, &QAction::triggered, this, [this, action, run] {
      UpdateAll();
      if (action->isEnabled()) run();
    });
    // The order matters: the rules for creating and editing call through Tasks(), so the null test
    // has to come before rule().
    AddUpdate(action, [this, rule](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Tasks() && rule()); });
  };
  ActionNewTask = NewAction("ActionNewTask", tr("Create Task"), QString(), QKeySequence(Qt::Key_Insert));
  command(ActionNewTask, [this] { return Tasks()->CanCreate(); }, [this] { Tasks()->NewTask(); });
  ActionEditTask = NewAction("ActionEditTask", tr("Edit Task"), QString(), QKeySequence(Qt::Key_F4));
  command(ActionEditTask, [this] { return Tasks()->CanEdit(); }, [this] { Tasks()->EditFocusedTask(); });
  ActionPasteFromClipboard =
      NewAction("ActionPasteFromClipboard", tr("Paste New Task(s)"), tr("Paste New Task(s) from text of clipboard"));
  // Asking the clipboard on every idle pass would be a round trip each time.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    // The flag is true only for text that is not empty; a clipboard without data or with an empty
    // string leaves the paste command disabled.
    auto refresh = [this, clipboard] {
      const QMimeData* data = clipboard->mimeData();
      FClipboardHasText = data && data->hasText() && !data->text().isEmpty();
    };
    connect(clipboard, &QClipboard::dataChanged, this, refresh);
    // dataChanged reports only later changes, so the text already on the clipboard at start is
    // picked up here.
    refresh();
  }
  command(ActionPasteFromClipboard, [this] { return FClipboardHasText && Window()->IsTaskViewActive(); },
          [this] { PasteNewTasks(); });
  // An empty identifier stands for no window, no category tree or no selection, and PasteNewTasks
  // answers it with a message instead of a paste.
  FocusedCategory = [this]() -> std::string {
    // The category focused in the category tree.
    if (Window() && Categories())
      if (ITMCategory* category = Categories()->GetSelectedCategory())
        return category->GetIdentifier();
    return {};
  };
}

void TCommandSet::PasteNewTasks() {
  const std::string category = FocusedCategory ? FocusedCategory() : std::string();
  if (category.empty()) {
    Prompt::Information(tr("In the beginning you necessary to choose category for insertion.").toStdString());
    return;
  }
  // The clipboard is read afresh, because the cached flag tells only that there was text, not what
  // it is now.
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  // The optional keeps the label alive until the function returns, so it spans the whole of
  // AddTasksFromText; without a history no label is made.
  std::optional<TChangeHistory::TLabel> label;
  if (FDm.History()) label.emplace(*FDm.History(), "Paste", true);
  FDm.Kernel().GetTaskManager()->AddTasksFromText(category, text.toStdString());
}
