/*
 * Builds the main window's menus, toolbars and navigation bar from the shared actions of the
 * command set, so a command's text, icon and enabled state agree wherever it appears. BuildMenus
 * has to come before BuildToolBars, which uses the notes action, the recent files menu and the
 * toolbars menu created there. NameControls and FitNavigationLinks work on finished widgets and so
 * come after the building. Lists that depend on data are refilled as their menu opens. A chosen
 * due date or category goes on to the task controller or the kernel.
 */
#include "TMainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "CategoryImages.h"
#include "Clock.h"
#include "CommandSet.h"
#include "DateTimeBoxes.h"
#include "GridMenus.h"
#include "GridStyleSheets.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "MainView.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"

// The window is the QObject parent and so deletes this object. The two callbacks are moved out of
// the by-value parts.
TMainMenus::TMainMenus(QMainWindow& window, IMainView& view, Tdm& dm, TParts parts)
    : QObject(&window),
      FWindow(window),
      FView(view),
      FDm(dm),
      FTaskView(parts.Tasks),
      FResourceView(parts.Resources),
      FTaskController(parts.TaskController),
      FNavigation(parts.Navigation),
      FApplyStyleSheet(std::move(parts.ApplyStyleSheet)),
      FSetShowNotes(std::move(parts.SetShowNotes)) {}

void TMainMenus::ShowTaskContextMenu(const QPoint& pos) {
  // The commands' enabled states are brought up to date before the menu appears.
  FDm.Commands().UpdateAll();
  // As the task list's context menu the Tasks menu also offers the view's
  // export, just before the expand commands.
  QAction* exportEntry = FTaskExportMenu->menuAction();
  FTaskMenu->insertAction(FDm.Commands().ActionAlwaysExpand, exportEntry);
  QAction* gap = FTaskMenu->insertSeparator(FDm.Commands().ActionAlwaysExpand);
  // exec returns only when the menu has closed, so the two extra entries can be taken out again
  // and the menu bar's Tasks menu does not keep them.
  FTaskMenu->exec(pos);
  FTaskMenu->removeAction(exportEntry);
  FTaskMenu->removeAction(gap);
  // insertSeparator creates a new action at each call, which would pile up if only removed. The
  // export entry belongs to its own menu and is used again next time.
  delete gap;
}

void TMainMenus::NameControls() {
  // QToolBox puts each page inside a scroll area of its own. Walking up from the page finds that
  // area, which gets the page's caption as its accessible name; the walk ends at the tool box.
  for (int i = 0; i < FNavigation->count(); ++i)
    for (QWidget* w = FNavigation->widget(i); w && w != FNavigation; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) area->setAccessibleName(FNavigation->itemText(i));
  for (QToolBar* bar : FWindow.findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
      // Buttons that show text already have a name to read out; icon-only ones need one set.
      // Widgets that are not tool buttons are skipped.
      if (!button || button->toolButtonStyle() != Qt::ToolButtonIconOnly || action->isSeparator()) continue;
      // The shortcut marker is removed: "&Print" is announced as "Print".
      auto name = [button, action] { button->setAccessibleName(QString(action->text()).remove(QLatin1Char('&'))); };
      name();
      // The name is set again when the action changes, so it follows a new text. With the button
      // as context, the connection ends when the button is deleted.
      connect(action, &QAction::changed, button, name);
    }
  }
}

void TMainMenus::CheckStyleSheet(const QString& name) {
  // The menu is null until BuildMenus has run. setChecked does not emit triggered, so marking a
  // style sheet here does not apply it again.
  if (FStyleSheets)
    for (QAction* a : FStyleSheets->actions()) a->setChecked(a->data().toString() == name);
}

// Fills the menu bar from left to right and keeps pointers to the menus and actions that other
// methods need later. Most entries are actions of the command set; only the style sheets, the
// notes switch and the due-date box are made here.
void TMainMenus::BuildMenus() {
  TCommandSet& c = FDm.Commands();
  QMenu* file = FWindow.menuBar()->addMenu(tr("&File"));
  file->addAction(c.ActionNewDatabase);
  file->addAction(c.ActionOpenDatabase);
  FRecentFiles = file->addMenu(tr("Recent Files"));
  FRecentFiles->setObjectName("RecentFiles");
  // The file history can change while the program runs, so the entries are made afresh each time
  // the menu opens.
  connect(FRecentFiles, &QMenu::aboutToShow, this, &TMainMenus::RebuildRecentFiles);
  file->addAction(c.ActionSaveDatabase);
  file->addAction(c.ActionSaveAs);
  file->addAction(c.ActionDatabaseSaveCopyAs);
  file->addSeparator();
  QMenu* import = file->addMenu(tr("Import"));
  import->addAction(c.ActionImportCSV);
  import->addAction(c.ActionImportICS);
  QMenu* exportMenu = file->addMenu(tr("Export"));
  exportMenu->addAction(c.ActionExportCSV);
  exportMenu->addAction(c.ActionExportICS);
  exportMenu->addSeparator();
  exportMenu->addAction(c.ActionExportViewToExcel);
  exportMenu->addAction(c.ActionExportViewToHTML);
  exportMenu->addAction(c.ActionExportViewToText);
  exportMenu->addAction(c.ActionExportViewToXML);
  file->addSeparator();
  file->addAction(c.ActionPrintPreview);
  file->addAction(c.ActionPrint);
  file->addSeparator();
  file->addAction(c.ActionExit);

  QMenu* view = FWindow.menuBar()->addMenu(tr("&View"));
  view->setObjectName("ViewMenu");
  FStyleSheets = view->addMenu(tr("Style Sheets"));
  // An action group is exclusive by default, so choosing one style sheet unchecks the one before.
  auto* sheets = new QActionGroup(&FWindow);
  for (const QString& name : GridStyleSheets::Names()) {
    QAction* a = FStyleSheets->addAction(GridStyleSheets::Caption(name));
    a->setData(name);
    a->setCheckable(true);
    a->setChecked(name == GridStyleSheets::SystemName);
    sheets->addAction(a);
    connect(a, &QAction::triggered, this, [this, name] { FApplyStyleSheet(name); });
  }
  FShowNotes = view->addAction(tr("Show Notes"));
  FShowNotes->setObjectName("ActionShowNotes");
  FShowNotes->setCheckable(true);
  // triggered comes from the user only, so setting the check mark from code does not call back.
  connect(FShowNotes, &QAction::triggered, this, [this](bool on) { FSetShowNotes(on); });
  view->addSeparator();
  view->addAction(c.ActionAlwaysExpand);
  view->addAction(c.ActionExpandAll);
  view->addAction(c.ActionCollapseAll);
  view->addSeparator();
  view->addAction(c.ActionActivateTaskView);
  view->addAction(c.ActionActivateResourceView);
  view->addAction(c.ActionResetFilter);
  view->addAction(c.ActionMinimizeToTray);
  view->addSeparator();
  view->addAction(c.ActionColumns);
  // The two column menus hang on their commands, which are enabled only for
  // their own grid while it is the active one.
  auto* taskColumns = new QMenu(tr("Tasks List Columns"), view);
  c.ActionTaskListColumns->setMenu(taskColumns);
  view->addAction(c.ActionTaskListColumns);
  FTaskColumnsMenu = new TGridColumnMenuCtrl(&FWindow);
  FTaskColumnsMenu->SetMenu(taskColumns);
  FTaskColumnsMenu->SetGridView(FTaskView);
  auto* resourceColumns = new QMenu(tr("Resource Columns"), view);
  auto* resourceColumnsCtrl = new TGridColumnMenuCtrl(&FWindow);
  resourceColumnsCtrl->SetMenu(resourceColumns);
  resourceColumnsCtrl->SetGridView(FResourceView);
  c.ActionResourceColumns->setMenu(resourceColumns);
  view->addAction(c.ActionResourceColumns);
  view->addSeparator();
  FToolbarsMenu = view->addMenu(tr("Toolbars"));
  FPanelsMenu = view->addMenu(tr("Panels"));
  FPanelsMenu->setObjectName("PanelsMenu");

  FTaskMenu = FWindow.menuBar()->addMenu(tr("&Tasks"));
  FTaskMenu->addAction(c.ActionDeleteTask);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionTaskMoveUp);
  FTaskMenu->addAction(c.ActionTaskMoveDown);
  FTaskMenu->addAction(c.ActionPriorityUp);
  FTaskMenu->addAction(c.ActionDecreasePriority);
  FTaskMenu->addAction(c.ActionTaskListClearSorting);
  FTaskMenu->addSeparator();
  // The due-date box: a date picked sets the due date of the selected tasks.
  auto* dueWidget = new QWidget(&FWindow);
  auto* dueLayout = new QHBoxLayout(dueWidget);
  dueLayout->setContentsMargins(24, 2, 8, 2);
  dueLayout->addWidget(new QLabel(tr("Due date:"), dueWidget));
  FDueDateBox = new TDateBox(dueWidget);
  FDueDateBox->setObjectName("DueDateBox");
  // QWIDGETSIZE_MAX is Qt's value for "no limit": it lifts a maximum width the box may have, so it
  // can fill the menu.
  FDueDateBox->setMaximumWidth(QWIDGETSIZE_MAX);
  dueLayout->addWidget(FDueDateBox);
  // A plain menu entry cannot hold an input field; a widget action places the label and the box
  // inside the menu.
  auto* dueAction = new QWidgetAction(&FWindow);
  dueAction->setDefaultWidget(dueWidget);
  FTaskMenu->addAction(dueAction);
  // Each time the menu opens, the box (and so its calendar) shows the focused
  // task's due date, or today. A date picked in the calendar - the shown one
  // too - or typed and confirmed with Enter becomes the due date of the
  // selected tasks; an unreadable text is marked and sets nothing.
  connect(FTaskMenu, &QMenu::aboutToShow, this, &TMainMenus::ShowDueDateInBox);
  connect(FDueDateBox, &TDateBox::DateChosen, this, &TMainMenus::SetDueDateFromBox);
  connect(FDueDateBox, &QLineEdit::returnPressed, this, [this] {
    if (!FDueDateBox->CheckInput() || FDueDateBox->IsEmpty()) return;
    SetDueDateFromBox(FDueDateBox->date());
    FTaskMenu->close();
  });
  // The box has no command of its own, so it follows the due-date action: both are off without an
  // open database or when the controller allows no due date. SetDueDateFromBox asks the same
  // action.
  FDm.Commands().AddUpdate(c.ActionSetDueDateForTasks, [this, dueWidget](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && FTaskController->CanSetDueDate());
    dueWidget->setEnabled(a->isEnabled());
  });
  FChangeCategory = FTaskMenu->addMenu(tr("Change Category"));
  FChangeCategory->setObjectName("ChangeCategory");
  connect(FChangeCategory, &QMenu::aboutToShow, this, &TMainMenus::RebuildChangeCategory);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionSendTaskToResource);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionAlwaysExpand);
  FTaskMenu->addAction(c.ActionExpandAll);
  FTaskMenu->addAction(c.ActionCollapseAll);
  // This menu is not added to the Tasks menu here; ShowTaskContextMenu inserts it for as long as
  // the context menu is open.
  FTaskExportMenu = new QMenu(tr("Export"), &FWindow);
  FTaskExportMenu->setObjectName("TaskListExportMenu");
  FTaskExportMenu->addActions(
      {c.ActionExportViewToExcel, c.ActionExportViewToHTML, c.ActionExportViewToText, c.ActionExportViewToXML});

  QMenu* help = FWindow.menuBar()->addMenu(tr("&Help"));
  help->setObjectName("HelpMenu");
  help->addAction(c.ActionHelp);
  help->addAction(c.ActionShowTips);
  help->addAction(c.ActionAbout);
  help->addAction(c.ActionWebPage);
  for (QAction* a : c.findChildren<QAction*>()) FWindow.addAction(a);  // shortcuts work without menus open
}

// Sets the icons and creates the four toolbars, the first two in one row and the others below.
void TMainMenus::BuildToolBars() {
  TCommandSet& c = FDm.Commands();
  QStyle* s = FWindow.style();
  const std::pair<QAction*, QStyle::StandardPixmap> icons[] = {
      {c.ActionNewDatabase, QStyle::SP_FileIcon},
      {c.ActionOpenDatabase, QStyle::SP_DialogOpenButton},
      {c.ActionSaveDatabase, QStyle::SP_DialogSaveButton},
      {c.ActionPrint, QStyle::SP_FileDialogDetailedView},
      {c.ActionPrintPreview, QStyle::SP_FileDialogContentsView},
      {c.ActionDeleteTask, QStyle::SP_TrashIcon},
      {c.ActionTaskMoveUp, QStyle::SP_ArrowUp},
      {c.ActionTaskMoveDown, QStyle::SP_ArrowDown},
      {c.ActionPriorityUp, QStyle::SP_TitleBarShadeButton},
      {c.ActionDecreasePriority, QStyle::SP_TitleBarUnshadeButton},
      {c.ActionSendTaskToResource, QStyle::SP_CommandLink},
      {c.ActionActivateTaskView, QStyle::SP_FileDialogListView},
      {c.ActionActivateResourceView, QStyle::SP_DirHomeIcon},
      {c.ActionExit, QStyle::SP_DialogCloseButton},
      {c.ActionHelp, QStyle::SP_DialogHelpButton},
      {c.ActionResetFilter, QStyle::SP_DialogResetButton},
      {FShowNotes, QStyle::SP_FileDialogInfoView}};
  // The icons are set on the actions, so menus and navigation links that show the same action get
  // them too.
  for (const auto& [action, icon] : icons) action->setIcon(s->standardIcon(icon));
  // Creates a toolbar with the common settings and adds its show/hide switch to the Toolbars menu.
  // The object name is what QMainWindow uses to recognise a toolbar when it saves and restores its
  // layout.
  auto make = [this](const QString& name, const QString& caption) {
    QToolBar* bar = FWindow.addToolBar(caption);
    bar->setObjectName(name);
    bar->setFloatable(false);
    bar->setIconSize(QSize(18, 18));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FToolbarsMenu->addAction(bar->toggleViewAction());
    return bar;
  };
  QToolBar* main = make("tbMain", tr("Main"));
  // Overrides the icon-only style from make, so NameControls passes over this bar's buttons.
  main->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  main->addAction(c.ActionNewDatabase);
  main->addAction(c.ActionOpenDatabase);
  // The button exists only once the action has been added. It shares the File menu's recent files
  // menu, so the same aboutToShow handler refills the list from either place; clicking the button
  // itself still opens a database.
  if (auto* button = qobject_cast<QToolButton*>(main->widgetForAction(c.ActionOpenDatabase))) {
    button->setMenu(FRecentFiles);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  main->addAction(c.ActionSaveDatabase);
  main->addSeparator();
  main->addAction(c.ActionPrint);
  main->addAction(c.ActionPrintPreview);
  QToolBar* tasks = make("tbTasks", tr("Tasks"));
  tasks->addAction(c.ActionDeleteTask);
  tasks->addSeparator();
  tasks->addAction(c.ActionTaskMoveDown);
  tasks->addAction(c.ActionTaskMoveUp);
  tasks->addSeparator();
  tasks->addAction(c.ActionDecreasePriority);
  tasks->addAction(c.ActionPriorityUp);
  tasks->addAction(c.ActionSendTaskToResource);
  tasks->addSeparator();
  tasks->addAction(FShowNotes);
  // A second row for the rest, so that no toolbar hides its buttons behind
  // an overflow arrow at 1366 pixels.
  FWindow.addToolBarBreak();
  QToolBar* views = make("tbViews", tr("Views"));
  views->addAction(c.ActionActivateTaskView);
  views->addAction(c.ActionActivateResourceView);
  // No buttons are added here; the pointer is kept and the bar is set to show text only.
  FLayoutBar = make("tbColumnLayouts", tr("Column Layouts"));
  FLayoutBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// Fills the tool box with three pages of links to the shared actions.
void TMainMenus::BuildNavigationBar() {
  TCommandSet& c = FDm.Commands();
  QToolBox* box = FNavigation;
  auto group = [box](const QString& caption, const std::vector<QAction*>& actions) {
    auto* page = new QWidget(box);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (QAction* action : actions) {
      auto* link = new QToolButton(page);
      // The button takes text, icon and enabled state from the action and triggers it when
      // clicked, so no further connection is needed.
      link->setDefaultAction(action);
      link->setAutoRaise(true);
      link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      // With the width ignored, a long caption does not widen the page by itself;
      // FitNavigationLinks sets the width for the whole bar instead.
      link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      layout->addWidget(link);
    }
    // The stretch takes up the spare height and keeps the links together at the top.
    layout->addStretch(1);
    box->addItem(page, caption);
  };
  group(tr("General"), {c.ActionNewDatabase, c.ActionOpenDatabase, c.ActionSaveDatabase, c.ActionPrint, c.ActionPrintPreview});
  group(tr("Task Operations"), {c.ActionDeleteTask, c.ActionTaskMoveUp, c.ActionTaskMoveDown, c.ActionPriorityUp,
                            c.ActionDecreasePriority, c.ActionSendTaskToResource});
  group(tr("Category Operations"), {c.ActionAddCategory, c.ActionAddSubCategory, c.ActionEditCategory,
                                c.ActionDeleteCategory, c.ActionCategoryMoveUp, c.ActionCategoryMoveDown,
                                c.ActionSortCategories, c.ActionCategoryOutdent, c.ActionCategoryIndent,
                                c.ActionSetFilterByCategory});
  // Pages count from 0, so the bar opens on Task Operations.
  box->setCurrentIndex(1);
}

void TMainMenus::FitNavigationLinks() {
  // The bar is as wide as its longest link, so no caption is cut.
  QToolBox* box = FNavigation;
  int widest = 0;
  // Only buttons with a default action are links made by BuildNavigationBar; other tool buttons
  // inside the box do not count.
  for (QToolButton* link : box->findChildren<QToolButton*>())
    if (link->defaultAction()) widest = std::max(widest, link->sizeHint().width());
  // A widest link of 180 pixels asks for 196. A larger minimum already set is kept, so calling
  // this again never narrows the bar's minimum.
  box->setMinimumWidth(std::max(box->minimumWidth(), widest + 16));
}

void TMainMenus::ShowDueDateInBox() {
  const ITMTask* task = FTaskController->FocusedTask();
  // Without a focused task, or with one that has no due date, the box starts at today.
  const TDateParts day = DecodeDate(task && task->GetHasDueDate() ? task->GetDueDate() : Clock::Today());
  FDueDateShown = QDate(day.Year, day.Month, day.Day);
  FDueDateBox->setDate(FDueDateShown);
}

void TMainMenus::SetDueDateFromBox(const QDate& date) {
  // The enabled state may date from before the last change of selection, so it is refreshed before
  // it is tested below.
  FDm.Commands().UpdateAll();
  // An invalid date, or a moment when the action is off, leaves the tasks as they are.
  if (!date.isValid() || !FDm.Commands().ActionSetDueDateForTasks->isEnabled())
    return;
  FDueDateShown = date;
  FTaskController->SetDueDateForSelected(EncodeDate(date.year(), date.month(), date.day()));
}

void TMainMenus::RebuildRecentFiles() {
  FRecentFiles->clear();
  for (const std::string& path : FDm.Settings().GetFileHistory()) {
    const QString name = QString::fromStdString(path);
    // A single "&" in a menu text marks a shortcut letter, so "R&D" has to be written "R&&D" to
    // show as it is. The doubling is done on a copy; the name passed to OpenDatabaseFile stays the
    // real path.
    QAction* a = FRecentFiles->addAction(QString(name).replace('&', "&&"));
    connect(a, &QAction::triggered, this, [this, name] { FDm.OpenDatabaseFile(name); });
  }
  FRecentFiles->setEnabled(!FRecentFiles->isEmpty());
}

void TMainMenus::RebuildChangeCategory() {
  FChangeCategory->clear();
  ITMCategoryManager* categories = FDm.Kernel().GetCategoryManager();
  // Worked out once for the whole menu: without an open database, an active task view and a
  // focused task the categories are listed but greyed out.
  const bool enabled = FDm.IsDatabaseOpen() && FView.IsTaskViewActive() && FTaskController->FocusedTask();
  for (int i = 0; i < categories->GetCount(); ++i) {
    ITMCategory* category = categories->GetItem(i);
    // The root is not offered as a target.
    if (category->IsRoot()) continue;
    QAction* item = FChangeCategory->addAction(CategoryImages::RowIcon(-1, category->GetImageIndex()),
                                               QString::fromStdString(category->GetName()).replace('&', "&&"));
    item->setEnabled(enabled);
    // The handler keeps a copy of the identifier instead of the category pointer, so it does not
    // depend on the category object still being there when the entry is clicked.
    const std::string id = category->GetIdentifier();
    connect(item, &QAction::triggered, this, [this, id] {
      std::vector<std::pair<std::string, ITMTask*>> selected;
      // The selection is read at the click, not when the menu is filled. Only the identifiers are
      // passed on, and with nothing selected the task manager is not called.
      FTaskController->GetSelectedTaskIdentifiers(selected);
      std::vector<std::string> ids;
      for (auto& s : selected) ids.push_back(s.first);
      if (!ids.empty()) FDm.Kernel().GetTaskManager()->MoveToCategory(ids, id);
    });
  }
}
