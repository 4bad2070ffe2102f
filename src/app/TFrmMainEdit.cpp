// The main window's "Edit" menu and toolbar (Undo, Redo), and the selection
// of what an undo or redo brought back.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <unordered_set>

#include "CommandSet.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TFrmMain.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"

void TFrmMain::BuildEditMenu() {
  TCommandSet& c = FDm.Commands();
  c.ActionUndo->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  c.ActionRedo->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  // Right after "File".
  const QList<QAction*> menus = menuBar()->actions();
  auto* edit = new QMenu(tr("&Edit"), menuBar());
  edit->setObjectName("EditMenu");
  edit->addAction(c.ActionUndo);
  edit->addAction(c.ActionRedo);
  menuBar()->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);
  // The captions name the step: refreshed whenever the menu opens.
  connect(edit, &QMenu::aboutToShow, &c, &TCommandSet::UpdateAll);
  // On the main toolbar, right after "Save Database" (before the toolbar
  // runs out of room for its later buttons).
  if (auto* main = findChild<QToolBar*>("tbMain")) {
    const QList<QAction*> actions = main->actions();
    const int save = static_cast<int>(actions.indexOf(c.ActionSaveDatabase));
    QAction* before = save >= 0 && save + 1 < actions.size() ? actions[save + 1] : nullptr;
    main->insertSeparator(before);
    main->insertAction(before, c.ActionUndo);
    main->insertAction(before, c.ActionRedo);
    // Icons only: the captions name the step and change with it; the tool
    // tip tells.
    for (QAction* a : {c.ActionUndo, c.ActionRedo})
      if (auto* button = qobject_cast<QToolButton*>(main->widgetForAction(a)))
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
}

void TFrmMain::ShowRestoredItems(const std::vector<std::string>& tasks, const std::vector<std::string>& categories) {
  TTMFacade& kernel = FDm.Kernel();
  // A category that came back (and no task) is selected in the tree.
  if (tasks.empty() && !categories.empty())
    if (ITMCategory* category = kernel.GetCategoryManager()->FindByIdentifier(categories.front()))
      FCategoryController->SelectCategory(category);
  // The tasks that came back and are shown are selected (a step of a few
  // hundred at most; a larger one selects its first ones), the first focused.
  constexpr size_t kMostSelected = 500;
  ITMTaskManager* manager = kernel.GetTaskManager();
  std::vector<int> shown;  // task indexes
  int first = -1;
  std::unordered_set<std::string> wanted(tasks.begin(), tasks.begin() + std::min(tasks.size(), kMostSelected));
  for (int i = 0; i < manager->GetCount() && !wanted.empty(); ++i) {
    ITMTask* task = manager->GetItem(i);
    const std::string id = task->GetIdentifier();
    if (!wanted.erase(id) || !FTaskController->IsTaskShown(task)) continue;
    shown.push_back(i);
    if (id == tasks.front()) first = i;
  }
  if (shown.empty() || !FTaskView) return;
  FTaskController->SetFocusedTask(manager->GetItem(first >= 0 ? first : shown.front()));
  FTaskView->ClearSelection();
  for (int index : shown) FTaskView->SelectRow(FTaskView->RowOfRecord(index));
  FTaskView->setFocus();
}
