// The command set's note and search commands: "Apply" (the note panel's
// controller binds it and keeps its state) and "Find Task(s)".
#include <QAction>

#include "AppCore.h"
#include "CommandSet.h"
#include "TTMSearchResultController.h"

void TCommandSet::BuildNoteAndSearchCommands() {
  ActionPostDataToTask = NewAction("ActionPostDataToTask", tr("Apply"), tr("Apply the note to the task"));
  ActionPostDataToTask->setEnabled(false);
  ActionFindTasks = NewAction("ActionFindTasks", tr("Find Task(s)"), tr("Find Task(s) (Ctrl+F)"), QKeySequence("Ctrl+F"));
  connect(ActionFindTasks, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionFindTasks->isEnabled() && Window() && FParts.Search) FParts.Search->Find();
  });
  AddUpdate(ActionFindTasks, [this](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Window() != nullptr); });
}
