#include "TFrmMain.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "HyperlinkOpener.h"
#include "Clock.h"
#include "CategoryImages.h"
#include "DateTimeBoxes.h"
#include "CommandSet.h"
#include "GridMenus.h"
#include "GridPrinter.h"
#include "GridStyleSheets.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMFilter.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "Stream.h"
#include "TFiltersBar.h"
#include "TFrmMainReminders.h"
#include "TListFilterSection.h"
#include "TWindowLayout.h"
#include "TTrayAndHotKeys.h"
#include "TFrmReminder.h"
#include "THotKeyBindings.h"
#include "TNoteEditor.h"
#include "TTMReminderController.h"
#include "TTMApplicationPropManager.h"
#include "TTMCategoryEditController.h"
#include "TTMAssignmentListController.h"
#include "TTMCategoryTreeController.h"
#include "TTMColumnLayoutController.h"
#include "TTMFacade.h"
#include "TTMResourceEditController.h"
#include "TTMResourceViewController.h"
#include "TTMTaskEditController.h"
#include "TTMTaskViewController.h"
#include "TTMSearchResultController.h"
#include "TTMTaskNoteController.h"
#include "TTaskTextFilter.h"
#include "TaskListPresentation.h"
#include "TSyncController.h"
#include "Tdm.h"


TFrmMain::TFrmMain(Tdm& dm, QWidget* parent) : QMainWindow(parent), FDm(dm) {
  setObjectName("FrmMain");
  resize(1100, 720);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
  FDm.SetMainWindow(this);
  TCommandContext& parts = FDm.Commands().Parts();
  parts.View = this;
  FTrayKeys = new TTrayAndHotKeys(*this, *this, FDm.Commands(), [this] { SaveLayout(); });
  FTaskController = std::make_unique<TTMTaskViewController>(FDm.Kernel());
  parts.Tasks = FTaskController.get();
  FTaskController->RegisterKernelListener();
  FTaskController->SetDistribution(&FDm.Commands().Distribution());
  FTaskController->TaskDataSource().SetNoteAsPlainText(FDm.Settings().GetNoteAsPlainText());

  BuildViews();
  BuildPanels();
  BuildMenus();
  BuildToolBars();
  BuildEditMenu();
  BuildNavigationBar();
  BuildCategoryTree();
  BuildResources();
  FStatus = new QLabel(this);
  FStatus->setObjectName("StatusText");
  FStatus->setAlignment(Qt::AlignCenter);
  FStatus->setMinimumWidth(200);
  statusBar()->addWidget(FStatus, 0);
  FFilterStatus = new QLabel(this);
  FFilterStatus->setObjectName("FilterStatus");
  statusBar()->addPermanentWidget(FFilterStatus, 0);

  FDm.Kernel().GetCategoryManager()->AddListener(this);
  FDm.Kernel().AddListener(this);
  FListFilter = std::make_unique<TListFilterSection>(*FTaskView, FDm.Kernel(), *FFiltersBar, *FFilterStatus);
  FFiltersBar->SetFilter(FDm.Kernel().GetFilter());
  connect(&FDm, &Tdm::DatabaseChanged, this, &TFrmMain::RefreshCaption);

  FReminders = std::make_unique<TFrmMainReminders>(*this, FDm);
  FDm.LoadDatabase(true);

  FLayout = std::make_unique<TWindowLayout>(
      *this, FDm.Paths(),
      TWindowLayout::TParts{.Panel = [this](const QString& caption) { return Panel(caption); },
                            .Navigation = static_cast<QToolBox*>(Panel("Navigation Bar")->widget()),
                            .Tasks = FTaskView,
                            .Resources = FResourceView,
                            .UpdateCommands = [this] { FDm.Commands().UpdateAll(); },
                            .ApplyStyleSheet = [this](const QString& name) { ApplyStyleSheet(name); },
                            .SetAlwaysExpand = [this](bool on) { SetAlwaysExpand(on); },
                            .AlwaysExpand = FDm.Commands().ActionAlwaysExpand,
                            .ShowNotes = FShowNotes});
  FLayout->Restore();
  FLayout->DockStrayToolBars();
  FLayout->RestoreProperties();
  // The grid print settings are kept beside the window's layout files.
  GridPrinter::SetSettingsFile(FLayout->DskFile("Print.dsk"));
  FDm.Commands().UpdateAll();
  RebuildPanelsMenu();
  RefreshCaption();
  FTrayKeys->BuildTray();
  FReminders->UpdateIndicator();
  FDm.Settings().SetOnViewChange([this](TTMApplicationPropManager&) { ApplyViewSettings(); });
  ApplyViewSettings();
  FTrayKeys->ApplyHotKeys(FDm.Settings());
  parts.HotKeys = FTrayKeys->HotKeys();
  BuildTaskEditing();
  BuildOptionsMenu();
  BuildColumnLayouts();
  WireNotesAndSearch();
  BuildKeyboardOrder();
  FitNavigationLinks();
  FSync = std::make_unique<TSyncController>(FDm, *this, *this, *FTaskController, *FNoteController);
  parts.Sync = FSync.get();
}

TFrmMain::~TFrmMain() {
  qApp->removeEventFilter(this);
  Shutdown();
  // The parts go: the commands find none of them from here on.
  FDm.Commands().Parts() = TCommandContext{.View = this};
  FSync.reset();
  FLayoutController.reset();
  FSearch.reset();
  FNoteController.reset();
  FTextFilter.reset();
  FCategoryController.reset();
  FAssignmentController.reset();
  FResourceController.reset();
  FTaskController.reset();
  FTaskEditController.reset();
  FDm.Commands().Parts() = TCommandContext{};
  FDm.SetMainWindow(nullptr);
}


// ---- views -----------------------------------------------------------------------

void TFrmMain::BuildViews() {
  FGrid = new QTabWidget(this);
  FGrid->setObjectName("Grid");
  FGrid->setDocumentMode(true);
  FTaskView = new TGridView(FGrid);
  FTaskView->setObjectName("GridTaskView");
  TaskListPresentation::TOptions options;
  FCategoryNames = std::make_shared<TaskListPresentation::TCategoryNames>(FDm.Kernel().GetCategoryManager());
  options.Categories = FCategoryNames;
  options.CrossOutDone = [this] { return FDm.Settings().GetCrossOutDone(); };
  TaskListPresentation::BindColumns(*FTaskView, FTaskController->TaskDataSource(), options);
  FTaskController->SetTaskGridView(FTaskView);
  FTaskController->SetGrid(FGrid);
  // The built-in layout: grouped by category, with footer and group footers.
  FTaskView->GroupBy(FTaskView->ColumnIndex(TaskListPresentation::ColCategory));
  FTaskView->SetFooterVisible(true);
  FTaskView->SetGroupFootersVisible(true);
  FTaskView->SetColumnAutoWidth(true);
  FTaskView->SetColumnVisible(FTaskView->ColumnIndex(TaskListPresentation::ColCategory), false);
  FTaskView->SetColumnVisible(FTaskView->ColumnIndex(TaskListPresentation::ColComplete), false);
  FTaskView->ExpandAll();
  FGrid->addTab(FTaskView, "Tasks list");

  FResourceView = new TGridView(FGrid);
  FResourceView->setObjectName("GridResourceView");
  int field = 1;
  for (const char* caption : {"Name", "E-Mail", "Address", "Phone", "Job Title", "File Name", "Department"})
    FResourceView->AddColumn(field++, caption, TGridValueType::String)->Width = 130;
  FResourceView->UpdateColumns();
  FGrid->addTab(FResourceView, "Resources");
  FGrid->setCurrentWidget(FTaskView);
  setCentralWidget(FGrid);

  connect(FTaskView, &TGridView::CellClicked, this,
          [this](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers) { TaskCellClicked(row, column, button); });
  connect(FTaskView, &TGridView::ContextMenuRequested, this, [this](const TGridHitInfo& hit, const QPoint& pos) {
    if (hit.Kind == TGridHitKind::DataCell || hit.Kind == TGridHitKind::GroupRow || hit.Kind == TGridHitKind::Preview) {
      FDm.Commands().UpdateAll();
      // As the task list's context menu the Tasks menu also offers the view's
      // export, just before the expand commands.
      QAction* exportEntry = FTaskExportMenu->menuAction();
      FTaskMenu->insertAction(FDm.Commands().ActionAlwaysExpand, exportEntry);
      QAction* gap = FTaskMenu->insertSeparator(FDm.Commands().ActionAlwaysExpand);
      FTaskMenu->exec(pos);
      FTaskMenu->removeAction(exportEntry);
      FTaskMenu->removeAction(gap);
      delete gap;
    }
  });
  FTaskView->TreeView()->viewport()->installEventFilter(this);
  FTaskView->TreeView()->installEventFilter(this);
  qApp->installEventFilter(this);
  connect(FGrid, &QTabWidget::currentChanged, this, [this] { FDm.Commands().UpdateAll(); });
}

TGridView* TFrmMain::ActiveGridView() const {
  return FGrid->currentWidget() == FResourceView ? FResourceView : FTaskView;
}
bool TFrmMain::IsTaskViewActive() const { return FGrid->currentWidget() == FTaskView; }
void TFrmMain::ActivateTaskView() { FGrid->setCurrentWidget(FTaskView); }
void TFrmMain::ActivateResourceView() { FGrid->setCurrentWidget(FResourceView); }

void TFrmMain::ApplyViewSettings() {
  TTMApplicationPropManager& settings = FDm.Settings();
  FTaskView->SetRowHeight(std::max(0, int(settings.GetGridRowHeight())));
  FTaskView->SetPreviewMaxLines(0);
  // Only the note's form changes values (the note column's filter and sort
  // read them): the other view settings just redraw.
  auto& source = FTaskController->TaskDataSource();
  if (source.NoteAsPlainText() != settings.GetNoteAsPlainText()) {
    source.SetNoteAsPlainText(settings.GetNoteAsPlainText());
    FTaskView->DataChanged();
  }
  FTaskView->TreeView()->viewport()->update();
}

void TFrmMain::ExpandAll() {
  FTaskView->ExpandAll();
  FResourceView->ExpandAll();
}

void TFrmMain::CollapseAll() {
  FTaskView->CollapseAll();
  FResourceView->CollapseAll();
}

void TFrmMain::SetAlwaysExpand(bool on) {
  FTaskView->SetAlwaysExpanded(on);
  FResourceView->SetAlwaysExpanded(on);
}

bool TFrmMain::IsAlwaysExpand() const { return FTaskView->AlwaysExpanded(); }

void TFrmMain::SetShowNotes(bool on) {
  FTaskView->SetPreviewVisible(on);
  if (FShowNotes) FShowNotes->setChecked(on);
}

void TFrmMain::ApplyStyleSheet(const QString& name) {
  FTaskView->SetStyleSheetName(name);
  FResourceView->SetStyleSheetName(name);
  if (FStyleSheets)
    for (QAction* a : FStyleSheets->actions()) a->setChecked(a->text() == name);
}

// ---- panels ----------------------------------------------------------------------

QDockWidget* TFrmMain::AddPanel(const QString& name, const QString& caption, QWidget* contents,
                                Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(caption, this);
  dock->setObjectName(name);
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setWidget(contents);
  addDockWidget(area, dock);
  connect(dock, &QDockWidget::visibilityChanged, this, [this] {
    if (!FShutDown) RebuildPanelsMenu();
  });
  return dock;
}

void TFrmMain::BuildPanels() {
  auto* navigation = AddPanel("dpNavigation", "Navigation Bar", new QToolBox(this), Qt::LeftDockWidgetArea);
  navigation->widget()->setObjectName("NavigationBar");
  navigation->widget()->setMinimumWidth(170);
  FFiltersBar = new TFiltersBar(this);
  auto* filters = AddPanel("dpFilters", "Filters Bar", FFiltersBar, Qt::RightDockWidgetArea);
  // Panels menu order: navigation, note, categories, filters, search,
  // assignments; the category and assignment panels join when their views
  // exist.
  QDockWidget* note = BuildNotePanel();
  QDockWidget* search = BuildSearchPanel();
  FPanels = {navigation, note, filters, search};
}

QDockWidget* TFrmMain::Panel(const QString& caption) const {
  for (QDockWidget* dock : FPanels)
    if (dock->windowTitle() == caption) return dock;
  return nullptr;
}

void TFrmMain::RebuildPanelsMenu() {
  if (!FPanelsMenu || FShutDown) return;
  FPanelsMenu->clear();
  for (QDockWidget* dock : FPanels) {
    QAction* item = FPanelsMenu->addAction(dock->windowTitle());
    item->setCheckable(true);
    item->setChecked(!dock->isHidden());
    connect(item, &QAction::triggered, dock, [dock](bool on) {
      dock->setVisible(on);
      if (on) dock->raise();
    });
  }
}

// ---- menus, toolbars, navigation bar ------------------------------------------------

void TFrmMain::BuildMenus() {
  TCommandSet& c = FDm.Commands();
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction(c.ActionNewDatabase);
  file->addAction(c.ActionOpenDatabase);
  FRecentFiles = file->addMenu("Recent Files");
  FRecentFiles->setObjectName("RecentFiles");
  connect(FRecentFiles, &QMenu::aboutToShow, this, &TFrmMain::RebuildRecentFiles);
  file->addAction(c.ActionSaveDatabase);
  file->addAction(c.ActionSaveAs);
  file->addAction(c.ActionDatabaseSaveCopyAs);
  file->addSeparator();
  QMenu* import = file->addMenu("Import");
  import->addAction(c.ActionImportCSV);
  import->addAction(c.ActionImportICS);
  QMenu* exportMenu = file->addMenu("Export");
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

  QMenu* view = menuBar()->addMenu("&View");
  view->setObjectName("ViewMenu");
  FStyleSheets = view->addMenu("Style Sheets");
  auto* sheets = new QActionGroup(this);
  for (const QString& name : GridStyleSheets::Names()) {
    QAction* a = FStyleSheets->addAction(name);
    a->setCheckable(true);
    a->setChecked(name == GridStyleSheets::SystemName);
    sheets->addAction(a);
    connect(a, &QAction::triggered, this, [this, name] { ApplyStyleSheet(name); });
  }
  FShowNotes = view->addAction("Show Notes");
  FShowNotes->setObjectName("ActionShowNotes");
  FShowNotes->setCheckable(true);
  connect(FShowNotes, &QAction::triggered, this, [this](bool on) { SetShowNotes(on); });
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
  auto* taskColumns = new QMenu("Tasks List Columns", view);
  c.ActionTaskListColumns->setMenu(taskColumns);
  view->addAction(c.ActionTaskListColumns);
  FTaskColumnsMenu = new TGridColumnMenuCtrl(this);
  FTaskColumnsMenu->SetMenu(taskColumns);
  FTaskColumnsMenu->SetGridView(FTaskView);
  auto* resourceColumns = new QMenu("Resource Columns", view);
  auto* resourceColumnsCtrl = new TGridColumnMenuCtrl(this);
  resourceColumnsCtrl->SetMenu(resourceColumns);
  resourceColumnsCtrl->SetGridView(FResourceView);
  c.ActionResourceColumns->setMenu(resourceColumns);
  view->addAction(c.ActionResourceColumns);
  view->addSeparator();
  FToolbarsMenu = view->addMenu("Toolbars");
  FPanelsMenu = view->addMenu("Panels");
  FPanelsMenu->setObjectName("PanelsMenu");
  connect(FPanelsMenu, &QMenu::aboutToShow, this, &TFrmMain::RebuildPanelsMenu);

  FTaskMenu = menuBar()->addMenu("&Tasks");
  FTaskMenu->addAction(c.ActionDeleteTask);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionTaskMoveUp);
  FTaskMenu->addAction(c.ActionTaskMoveDown);
  FTaskMenu->addAction(c.ActionPriorityUp);
  FTaskMenu->addAction(c.ActionDecreasePriority);
  FTaskMenu->addAction(c.ActionTaskListClearSorting);
  FTaskMenu->addSeparator();
  // The due-date box: a date picked sets the due date of the selected tasks.
  auto* dueWidget = new QWidget(this);
  auto* dueLayout = new QHBoxLayout(dueWidget);
  dueLayout->setContentsMargins(24, 2, 8, 2);
  dueLayout->addWidget(new QLabel("Due date:", dueWidget));
  FDueDateBox = new TDateBox(dueWidget);
  FDueDateBox->setObjectName("DueDateBox");
  FDueDateBox->setMaximumWidth(QWIDGETSIZE_MAX);
  dueLayout->addWidget(FDueDateBox);
  auto* dueAction = new QWidgetAction(this);
  dueAction->setDefaultWidget(dueWidget);
  FTaskMenu->addAction(dueAction);
  // Each time the menu opens, the box (and so its calendar) shows the focused
  // task's due date, or today. A date picked in the calendar - the shown one
  // too - or typed and confirmed with Enter becomes the due date of the
  // selected tasks; an unreadable text is marked and sets nothing.
  connect(FTaskMenu, &QMenu::aboutToShow, this, &TFrmMain::ShowDueDateInBox);
  connect(FDueDateBox, &TDateBox::DateChosen, this, &TFrmMain::SetDueDateFromBox);
  connect(FDueDateBox, &QLineEdit::returnPressed, this, [this] {
    if (!FDueDateBox->CheckInput() || FDueDateBox->IsEmpty()) return;
    SetDueDateFromBox(FDueDateBox->date());
    FTaskMenu->close();
  });
  FDm.Commands().AddUpdate(c.ActionResetFilter, [this](QAction*) {
    if (FListFilter) FListFilter->UpdateStatus();
  });
  FDm.Commands().AddUpdate(c.ActionSetDueDateForTasks, [this, dueWidget](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && FTaskController->CanSetDueDate());
    dueWidget->setEnabled(a->isEnabled());
  });
  FChangeCategory = FTaskMenu->addMenu("Change Category");
  FChangeCategory->setObjectName("ChangeCategory");
  connect(FChangeCategory, &QMenu::aboutToShow, this, &TFrmMain::RebuildChangeCategory);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionSendTaskToResource);
  FTaskMenu->addSeparator();
  FTaskMenu->addAction(c.ActionAlwaysExpand);
  FTaskMenu->addAction(c.ActionExpandAll);
  FTaskMenu->addAction(c.ActionCollapseAll);
  FTaskExportMenu = new QMenu("Export", this);
  FTaskExportMenu->setObjectName("TaskListExportMenu");
  FTaskExportMenu->addActions(
      {c.ActionExportViewToExcel, c.ActionExportViewToHTML, c.ActionExportViewToText, c.ActionExportViewToXML});

  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(c.ActionHelp);
  help->addAction(c.ActionShowTips);
  help->addAction(c.ActionAbout);
  help->addAction(c.ActionWebPage);
  for (QAction* a : c.findChildren<QAction*>()) addAction(a);  // shortcuts work without menus open
}

void TFrmMain::BuildToolBars() {
  TCommandSet& c = FDm.Commands();
  QStyle* s = style();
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
  for (const auto& [action, icon] : icons) action->setIcon(s->standardIcon(icon));
  auto make = [this](const QString& name, const QString& caption) {
    QToolBar* bar = addToolBar(caption);
    bar->setObjectName(name);
    bar->setFloatable(false);
    bar->setIconSize(QSize(18, 18));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FToolbarsMenu->addAction(bar->toggleViewAction());
    return bar;
  };
  QToolBar* main = make("tbMain", "Main");
  main->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  main->addAction(c.ActionNewDatabase);
  main->addAction(c.ActionOpenDatabase);
  if (auto* button = qobject_cast<QToolButton*>(main->widgetForAction(c.ActionOpenDatabase))) {
    button->setMenu(FRecentFiles);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  main->addAction(c.ActionSaveDatabase);
  main->addSeparator();
  main->addAction(c.ActionPrint);
  main->addAction(c.ActionPrintPreview);
  QToolBar* tasks = make("tbTasks", "Tasks");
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
  addToolBarBreak();
  QToolBar* views = make("tbViews", "Views");
  views->addAction(c.ActionActivateTaskView);
  views->addAction(c.ActionActivateResourceView);
  FLayoutBar = make("tbColumnLayouts", "Column Layouts");
  FLayoutBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TFrmMain::BuildNavigationBar() {
  TCommandSet& c = FDm.Commands();
  auto* box = static_cast<QToolBox*>(Panel("Navigation Bar")->widget());
  auto group = [box](const QString& caption, const std::vector<QAction*>& actions) {
    auto* page = new QWidget(box);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (QAction* action : actions) {
      auto* link = new QToolButton(page);
      link->setDefaultAction(action);
      link->setAutoRaise(true);
      link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      layout->addWidget(link);
    }
    layout->addStretch(1);
    box->addItem(page, caption);
  };
  group("General", {c.ActionNewDatabase, c.ActionOpenDatabase, c.ActionSaveDatabase, c.ActionPrint, c.ActionPrintPreview});
  group("Task Operations", {c.ActionDeleteTask, c.ActionTaskMoveUp, c.ActionTaskMoveDown, c.ActionPriorityUp,
                            c.ActionDecreasePriority, c.ActionSendTaskToResource});
  group("Category Operations", {c.ActionAddCategory, c.ActionAddSubCategory, c.ActionEditCategory,
                                c.ActionDeleteCategory, c.ActionCategoryMoveUp, c.ActionCategoryMoveDown,
                                c.ActionSortCategories, c.ActionCategoryOutdent, c.ActionCategoryIndent,
                                c.ActionSetFilterByCategory});
  box->setCurrentIndex(1);
}

void TFrmMain::FitNavigationLinks() {
  // The bar is as wide as its longest link, so no caption is cut.
  auto* box = static_cast<QToolBox*>(Panel("Navigation Bar")->widget());
  int widest = 0;
  for (QToolButton* link : box->findChildren<QToolButton*>())
    if (link->defaultAction()) widest = std::max(widest, link->sizeHint().width());
  box->setMinimumWidth(std::max(box->minimumWidth(), widest + 16));
}

void TFrmMain::ShowDueDateInBox() {
  const ITMTask* task = FTaskController->FocusedTask();
  const TDateParts day = DecodeDate(task && task->GetHasDueDate() ? task->GetDueDate() : Clock::Today());
  FDueDateShown = QDate(day.Year, day.Month, day.Day);
  FDueDateBox->setDate(FDueDateShown);
}

void TFrmMain::SetDueDateFromBox(const QDate& date) {
  FDm.Commands().UpdateAll();
  if (!date.isValid() || !FDm.Commands().ActionSetDueDateForTasks->isEnabled())
    return;
  FDueDateShown = date;
  FTaskController->SetDueDateForSelected(EncodeDate(date.year(), date.month(), date.day()));
}

void TFrmMain::RebuildRecentFiles() {
  FRecentFiles->clear();
  for (const std::string& path : FDm.Settings().GetFileHistory()) {
    const QString name = QString::fromStdString(path);
    QAction* a = FRecentFiles->addAction(QString(name).replace('&', "&&"));
    connect(a, &QAction::triggered, this, [this, name] { FDm.OpenDatabaseFile(name); });
  }
  FRecentFiles->setEnabled(!FRecentFiles->isEmpty());
}

void TFrmMain::RebuildChangeCategory() {
  FChangeCategory->clear();
  ITMCategoryManager* categories = FDm.Kernel().GetCategoryManager();
  const bool enabled = FDm.IsDatabaseOpen() && IsTaskViewActive() && FTaskController->FocusedTask();
  for (int i = 0; i < categories->GetCount(); ++i) {
    ITMCategory* category = categories->GetItem(i);
    if (category->IsRoot()) continue;
    QAction* item = FChangeCategory->addAction(CategoryImages::RowIcon(-1, category->GetImageIndex()),
                                               QString::fromStdString(category->GetName()).replace('&', "&&"));
    item->setEnabled(enabled);
    const std::string id = category->GetIdentifier();
    connect(item, &QAction::triggered, this, [this, id] {
      std::vector<std::pair<std::string, ITMTask*>> selected;
      FTaskController->GetSelectedTaskIdentifiers(selected);
      std::vector<std::string> ids;
      for (auto& s : selected) ids.push_back(s.first);
      if (!ids.empty()) FDm.Kernel().GetTaskManager()->MoveToCategory(ids, id);
    });
  }
}

// ---- tray and hot keys ------------------------------------------------------------

QSystemTrayIcon* TFrmMain::TrayIcon() const { return FTrayKeys->Icon(); }
THotKeyBindings& TFrmMain::HotKeys() { return *FTrayKeys->HotKeys(); }
void TFrmMain::MinimizeToTray() { FTrayKeys->MinimizeToTray(); }
void TFrmMain::RestoreFromTray() { FTrayKeys->RestoreFromTray(); }
void TFrmMain::HotKeyNewTask() { FTrayKeys->NewTask(); }

void TFrmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && FTrayKeys) FTrayKeys->WindowStateChanged();
}

// ---- clicks and keys -------------------------------------------------------------

void TFrmMain::TaskCellClicked(int row, int column, Qt::MouseButton button) {
  if (row < 0 || column < 0 || !FTaskController->FocusedTask()) return;
  const QString name = FTaskView->Column(column)->Name;
  if (name == TaskListPresentation::ColDone && button == Qt::LeftButton) {
    const int index = FTaskController->FocusedTaskIndex();
    FDm.Kernel().GetTaskManager()->ToggleCompleted(index);
    FTaskController->SetFocusedTaskIndex(index);
    FDm.Kernel().Save();
  } else if (name == TaskListPresentation::ColHyperlink && button == Qt::LeftButton) {
    OpenHyperlink();
  }
}

void TFrmMain::OpenHyperlink() {
  ITMTask* task = FTaskController->FocusedTask();
  if (!task) return;
  HyperlinkOpener::Open(task->GetHyperlink());
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FTaskView->TreeView()->viewport() && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The rows area lies inside the view: map up from it, not down into it.
    const QPoint pos = FTaskView->TreeView()->viewport()->mapTo(FTaskView, mouse->position().toPoint());
    if (FTaskView->HitTest(pos).Kind == TGridHitKind::Empty) {
      FTaskView->ClearSelection();
      FTaskView->SetFocusedRow(-1);
    }
  }
  if (watched == FTaskView->TreeView() && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && FTaskView->SearchText().isEmpty()) {
      FTaskController->ToggleFocusedCompleted();
      return true;
    }
  }
  // Del without modifiers deletes the selected tasks wherever the focus is in
  // this window, seen before the focused control, except where Del has a use
  // of its own: the note editor and other text boxes (text), the resource list
  // (Delete Resource).
  if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && watched->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
        DelDeletesTasksAt(static_cast<QWidget*>(watched))) {
      FDm.Commands().UpdateAll();
      if (FDm.Commands().ActionDeleteTask->isEnabled()) {
        event->accept();
        if (event->type() == QEvent::KeyPress) FDm.Commands().ActionDeleteTask->trigger();
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TFrmMain::DelDeletesTasksAt(QWidget* focus) const {
  if (!focus || focus->window() != this) return false;
  if (FNoteEditor && (focus == FNoteEditor || FNoteEditor->isAncestorOf(focus))) return false;
  if (FResourceView && (focus == FResourceView || FResourceView->isAncestorOf(focus))) return false;
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus))
    return false;
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable()) return false;
  return true;
}

// ---- kernel and category events ---------------------------------------------------

void TFrmMain::OnAfterSave(TStream* stream) { FListFilter->Write(stream); }

void TFrmMain::OnAfterLoad(TStream* stream, bool isCurrentVersion) {
  FCategoryNames->Clear();
  FListFilter->Read(stream, isCurrentVersion);
  RefreshCaption();
}

void TFrmMain::OnCategoryAdded(ITMCategory*, int) {
  FCategoryNames->Clear();
  FTaskView->TreeView()->viewport()->update();
}
void TFrmMain::OnCategoryDeleted(int) {
  FCategoryNames->Clear();
  FListFilter->Rebuild();
  FTaskView->TreeView()->viewport()->update();
}
void TFrmMain::OnCategoryChanged(ITMCategory*, int) {
  // The task controller re-read before this listener ran, with the old name.
  FCategoryNames->Clear();
  FTaskController->Refresh();
}

// ---- caption and status ----------------------------------------------------------

void TFrmMain::RefreshCaption() {
  const QString title = (FReminders ? FReminders->CaptionMark() : QString()) +
                        QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle());
  if (FDm.IsDatabaseOpen())
    setWindowTitle(title + " [" + FDm.DatabaseFile() + "] ");
  else
    setWindowTitle(title);
}

void TFrmMain::ShowStatus(const QString& text) { FStatus->setText(text); }
QString TFrmMain::StatusText() const { return FStatus->text(); }
QString TFrmMain::FilterStatusText() const { return FFilterStatus->isVisibleTo(this) ? FFilterStatus->text() : QString(); }

// ---- layout files ----------------------------------------------------------------

bool TFrmMain::LayoutRestored() const { return FLayout && FLayout->Restored(); }
void TFrmMain::SaveLayout() { FLayout->Save(); }

// ---- show and close --------------------------------------------------------------

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RefreshCaption();
  if (FFirstShow) {
    FFirstShow = false;
    if (!FLayout->Restored()) QMetaObject::invokeMethod(this, [this] { FLayout->SizeBuiltInPanels(); }, Qt::QueuedConnection);
    if (FDm.Settings().GetShowTipsAtStartup()) QMetaObject::invokeMethod(FDm.Commands().ActionShowTips, "trigger", Qt::QueuedConnection);
  }
  // A reminder window that is up stays in front of the main window.
  if (FReminders) {
    QPointer<TFrmReminder> reminder = &FReminders->Controller().Window();
    if (reminder->isVisible())
      QMetaObject::invokeMethod(
          this,
          [reminder] {
            if (!reminder || !reminder->isVisible()) return;
            reminder->raise();
            reminder->activateWindow();
          },
          Qt::QueuedConnection);
  }
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  Shutdown();
  QMainWindow::closeEvent(event);
}

void TFrmMain::Shutdown() {
  if (FShutDown) return;
  if (FSync) FSync->Stop();  // a sync under way touches the list no more
  FDm.RefreshTimer().stop();
  if (FReminders) FReminders->Shutdown();
  SaveLayout();
  FShutDown = true;
  for (QDockWidget* dock : FPanels) disconnect(dock, nullptr, this, nullptr);
  FLayout->SaveProperties();
  // Closing asks nothing (a session ending closes the window too): the
  // note panel's unsaved changes are written with everything else.
  if (FNoteController && FNoteController->NoteModified()) FNoteController->PostNote();
  FDm.SaveDatabase();
  FDm.Kernel().GetCategoryManager()->RemoveListener(this);
  FListFilter->Detach();
  FDm.Kernel().RemoveListener(this);
  FDm.Settings().SetOnViewChange(nullptr);
  if (FNoteController) FTaskController->RemoveFocusListener(FNoteController.get());
  FTrayKeys->ReleaseHotKeys();
  FDm.SaveSettings();
  if (QSystemTrayIcon* tray = FTrayKeys->Icon()) tray->hide();
}
