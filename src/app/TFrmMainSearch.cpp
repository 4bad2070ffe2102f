// The main window's search: the "Search result" panel and "Find Task(s)"
// wired to the search result controller, and the type-to-filter box that
// narrows the task list to the tasks whose name or note holds the words
// typed (together with the category and due-date filters); Esc clears it.
#include <QAction>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include "CommandSet.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TMainMenus.h"
#include "TTMFacade.h"
#include "TTMSearchResultController.h"
#include "TTMTaskNoteController.h"
#include "TTMTaskEditController.h"
#include "TTMTaskViewController.h"
#include "TTaskTextFilter.h"
#include "Tdm.h"

namespace {
// Esc in the box clears it before any window shortcut sees the key.
class TClearOnEsc : public QObject {
 public:
  explicit TClearOnEsc(QLineEdit* box) : QObject(box), FBox(box) { box->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != FBox || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
      return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || FBox->text().isEmpty()) return false;
    event->accept();
    if (event->type() == QEvent::KeyPress) FBox->clear();
    return true;
  }

 private:
  QLineEdit* FBox;
};
}  // namespace

QDockWidget* TFrmMain::BuildSearchPanel() {
  FSearchList = new QListWidget(this);
  FSearchList->setObjectName("SearchResultList");
  FSearchList->setAccessibleName(tr("Search result"));
  QDockWidget* dock = AddPanel("dpSearch", QT_TR_NOOP("Search result"), FSearchList, Qt::BottomDockWidgetArea);
  // At the first start it is there at the bottom, a tab behind the note.
  if (QDockWidget* note = findChild<QDockWidget*>("dpNote")) {
    tabifyDockWidget(note, dock);
    note->raise();
  }
  FSearch = std::make_unique<TTMSearchResultController>();
  FDm.Commands().Parts().Search = FSearch.get();
  FSearch->SetTaskManager(FDm.Kernel().GetTaskManager());
  FSearch->SetTaskView(FTaskController.get());
  FSearch->DialogOwner = this;
  FSearch->SetPanel(dock);
  FSearch->SetResultList(FSearchList);

  // The filter box, in a toolbar of its own above the task list.
  FTextFilter = std::make_unique<TTaskTextFilter>(*FDm.Kernel().GetTaskManager());
  FTaskView->Controller().RecordFilter = [filter = FTextFilter.get()](int record) {
    return filter->PassesRecord(record);
  };
  FTextFilter->OnStale = [this] { FTaskController->Refresh(); };
  QToolBar* bar = addToolBar(tr("Filter Box"));
  bar->setObjectName("tbTaskFilter");
  FTaskFilterBox = new QLineEdit(bar);
  FTaskFilterBox->setObjectName("TaskFilterBox");
  FTaskFilterBox->setPlaceholderText(tr("Filter tasks by name or note"));
  FTaskFilterBox->setAccessibleName(tr("Filter tasks"));
  FTaskFilterBox->setClearButtonEnabled(true);
  FTaskFilterBox->setMinimumWidth(220);
  FTaskFilterBox->setMaximumWidth(360);
  bar->addWidget(FTaskFilterBox);
  new TClearOnEsc(FTaskFilterBox);
  connect(FTaskFilterBox, &QLineEdit::textChanged, this, &TFrmMain::ApplyTaskFilterText);
  return dock;
}

void TFrmMain::ApplyTaskFilterText(const QString& text) {
  FTextFilter->SetText(text);
  FTaskController->Refresh();
  if (FTextFilter->IsActive()) FTaskView->ExpandAll();
}

void TFrmMain::WireNotesAndSearch() {
  TCommandSet& c = FDm.Commands();
  FSearch->SetTaskEditor(FTaskEditController.get());
  // The task editor shows the note as stored: pending changes of the panel
  // are asked about first.
  FTaskEditController->BeforeEdit = [this](ITMTask* task) {
    return task != FNoteController->Task() || MayLeaveNote();
  };
  c.ActionFindTasks->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  // After Delete Task(s) in the Tasks menu and toolbar.
  auto after = [](const QList<QAction*>& actions, QAction* action) -> QAction* {
    const int i = actions.indexOf(action);
    return i >= 0 && i + 1 < actions.size() ? actions[i + 1] : nullptr;
  };
  FMenus->TaskMenu()->insertAction(after(FMenus->TaskMenu()->actions(), c.ActionDeleteTask), c.ActionFindTasks);
  if (auto* bar = findChild<QToolBar*>("tbTasks")) bar->insertAction(after(bar->actions(), c.ActionDeleteTask), c.ActionFindTasks);
  addAction(c.ActionFindTasks);
  addAction(c.ActionPostDataToTask);
  if (auto* bar = findChild<QToolBar*>("tbTaskFilter"); bar && FMenus->ToolbarsMenu())
    FMenus->ToolbarsMenu()->addAction(bar->toggleViewAction());
}
