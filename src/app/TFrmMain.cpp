/*
 * Builds the main window in dependency order, passes events on to its parts and takes everything
 * down in a fixed order. The constructor makes the task controller, the two grids, the panels and
 * the menus, then joins the kernel's listeners, loads the database and restores the stored layout.
 * Kernel and category events empty the cache of category names and hand the file's filter section
 * to FListFilter. Commands find the controllers through the context that FDm.Commands().Parts()
 * returns. Shutdown saves and unhooks once, whether the close event or the destructor comes first.
 */
#include "TFrmMain.h"

#include <QToolBar>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QToolBox>

#include "CommandSet.h"
#include "GridPrinter.h"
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
#include "TMainMenus.h"
#include "TTaskListInput.h"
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


// The order of the steps matters: some dereference what earlier ones made, and events arriving in
// between can find FMenus, FReminders or FTrayKeys still null, so their handlers test for that.
TFrmMain::TFrmMain(Tdm& dm, QWidget* parent) : QMainWindow(parent), FDm(dm) {
  setObjectName("FrmMain");
  resize(1100, 720);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks | QMainWindow::AllowNestedDocks);
  FDm.SetMainWindow(this);
  TCommandContext& parts = FDm.Commands().Parts();
  parts.View = this;
  FTrayKeys = new TTrayAndHotKeys(*this, *this, FDm.Commands(), [this] { SaveLayout(); });
  // Made before the views, because BuildViews binds the task grid's columns to this controller's
  // data source.
  FTaskController = std::make_unique<TTMTaskViewController>(FDm.Kernel());
  parts.Tasks = FTaskController.get();
  FTaskController->RegisterKernelListener();
  FTaskController->TaskDataSource().SetNoteAsPlainText(FDm.Settings().GetNoteAsPlainText());

  BuildViews();
  BuildPanels();
  // Needs BuildViews and BuildPanels done: the grid views are handed over as plain pointers, and
  // Panel("Navigation Bar") returns null until FPanels is filled, yet is dereferenced at once.
  FMenus = new TMainMenus(*this, *this, FDm,
                          TMainMenus::TParts{.Tasks = FTaskView,
                                             .Resources = FResourceView,
                                             .TaskController = FTaskController.get(),
                                             .Navigation = static_cast<QToolBox*>(Panel("Navigation Bar")->widget()),
                                             .ApplyStyleSheet = [this](const QString& name) { ApplyStyleSheet(name); },
                                             .SetShowNotes = [this](bool on) { SetShowNotes(on); }});
  FMenus->BuildMenus();
  connect(FMenus->PanelsMenu(), &QMenu::aboutToShow, this, &TFrmMain::RebuildPanelsMenu);
  // FListFilter is made further down, so until then an update of this command does nothing.
  FDm.Commands().AddUpdate(FDm.Commands().ActionResetFilter, [this](QAction*) {
    if (FListFilter) FListFilter->UpdateStatus();
  });
  FMenus->BuildToolBars();
  BuildEditMenu();
  FMenus->BuildNavigationBar();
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

  // Listening starts before LoadDatabase so that the first load can reach OnAfterLoad. That
  // handler uses FListFilter without a test, so the filter section also has to exist by then.
  FDm.Kernel().GetCategoryManager()->AddListener(this);
  FDm.Kernel().AddListener(this);
  FListFilter = std::make_unique<TListFilterSection>(*FTaskView, FDm.Kernel(), *FFiltersBar, *FFilterStatus);
  FFiltersBar->SetFilter(FDm.Kernel().GetFilter());
  connect(&FDm, &Tdm::DatabaseChanged, this, &TFrmMain::RefreshCaption);

  FReminders = std::make_unique<TFrmMainReminders>(*this, FDm);
  FDm.LoadDatabase(true);

  // Made after the panels and menus because it receives pointers to them and a way to find panels
  // by caption. Until here FLayout is null and SaveLayout must not run.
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
                            .ShowNotes = FMenus->ShowNotes()});
  FLayout->Restore();
  FLayout->DockStrayToolBars();
  FLayout->RestoreProperties();
  // The grid print settings are kept beside the window's layout files.
  GridPrinter::SetSettingsFile(FLayout->DskFile("Print.dsk"));
  FDm.Commands().UpdateAll();
  RebuildPanelsMenu();
  RefreshCaption();
  // The button a tool bar shows for the tools it has no room for.
  for (QToolBar* bar : findChildren<QToolBar*>())
    for (QWidget* more : bar->findChildren<QWidget*>("qt_toolbar_ext_button"))
      more->setAccessibleName(tr("More tools of %1").arg(bar->windowTitle()));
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
  FMenus->FitNavigationLinks();
  FSync = std::make_unique<TSyncController>(FDm, *this, *this, *FTaskController, *FNoteController);
  parts.Sync = FSync.get();
  FMenus->NameControls();
}

// Shutdown does its work here only if closeEvent has not done it. FSync goes first of the
// controllers because it was given references to the task and note controllers. Members not reset
// here are destroyed after the body, still before QWidget deletes the child widgets, so the grid
// views outlive them.
TFrmMain::~TFrmMain() {
  FTaskInput->Detach();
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
  FGrid->setAccessibleName(tr("Tasks and resources"));
  FGrid->setDocumentMode(true);
  FTaskView = new TGridView(FGrid);
  FTaskView->setObjectName("GridTaskView");
  FTaskView->setAccessibleName(tr("Task list"));
  FTaskView->TreeView()->setAccessibleName(tr("Task list"));
  TaskListPresentation::TOptions options;
  // Shared by the grid's columns and this window: the category and load handlers clear it, so that
  // the columns do not go on showing a name that has changed.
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
  FGrid->addTab(FTaskView, tr("Tasks list"));

  FResourceView = new TGridView(FGrid);
  FResourceView->setObjectName("GridResourceView");
  FResourceView->setAccessibleName(tr("Resource list"));
  FResourceView->TreeView()->setAccessibleName(tr("Resource list"));
  // Field numbers follow the caption order: "Name" gets 1, "E-Mail" 2, and so on to "Department"
  // with 7. A caption inserted in the middle would renumber those after it.
  int field = 1;
  for (const char* caption : {QT_TR_NOOP("Name"), QT_TR_NOOP("E-Mail"), QT_TR_NOOP("Address"), QT_TR_NOOP("Phone"),
                              QT_TR_NOOP("Job Title"), QT_TR_NOOP("File Name"), QT_TR_NOOP("Department")})
    FResourceView->AddColumn(field++, tr(caption), TGridValueType::String)->Width = 130;
  FResourceView->UpdateColumns();
  FGrid->addTab(FResourceView, tr("Resources"));
  FGrid->setCurrentWidget(FTaskView);
  setCentralWidget(FGrid);

  // The editor is fetched through a lambda because the panels are built after the views:
  // FNoteEditor is still null at this point.
  FTaskInput = new TTaskListInput(*this, *FTaskView, *FResourceView, *FTaskController, FDm,
                                  [this]() -> QWidget* { return FNoteEditor; });
  connect(FTaskView, &TGridView::ContextMenuRequested, this, [this](const TGridHitInfo& hit, const QPoint& pos) {
    if (hit.Kind == TGridHitKind::DataCell || hit.Kind == TGridHitKind::GroupRow || hit.Kind == TGridHitKind::Preview) {
      FMenus->ShowTaskContextMenu(pos);
    }
  });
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
  // A negative stored height is raised to 0: -5 becomes 0, while 24 stays 24.
  FTaskView->SetRowHeight(std::max(0, int(settings.GetGridRowHeight())));
  FTaskView->SetPreviewMaxLines(0);
  // Only the note's form changes values (the note column's filter and sort
  // read them): the other view settings just redraw.
  auto& source = FTaskController->TaskDataSource();
  // The constructor has already given the source this setting, so the call made there normally
  // just repaints. Switching the note form makes the two differ once, and DataChanged follows.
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

// IsAlwaysExpand asks the task view alone and relies on both views being set together here.
void TFrmMain::SetAlwaysExpand(bool on) {
  FTaskView->SetAlwaysExpanded(on);
  FResourceView->SetAlwaysExpanded(on);
}

bool TFrmMain::IsAlwaysExpand() const { return FTaskView->AlwaysExpanded(); }

void TFrmMain::SetShowNotes(bool on) {
  FTaskView->SetPreviewVisible(on);
  // Keeps the menu item in step with the grid. QAction emits toggled only on a real change, so
  // setting the state it already has starts no second round.
  if (FMenus && FMenus->ShowNotes()) FMenus->ShowNotes()->setChecked(on);
}

void TFrmMain::ApplyStyleSheet(const QString& name) {
  FTaskView->SetStyleSheetName(name);
  FResourceView->SetStyleSheetName(name);
  if (FMenus) FMenus->CheckStyleSheet(name);
}

// ---- panels ----------------------------------------------------------------------

namespace {
// The English caption a panel is found by, whatever language its title is in.
const char* const kPanelCaption = "plenvarPanelCaption";
}  // namespace

// The dock becomes the parent of the contents widget. The caller has to put the returned dock into
// FPanels; until then neither Panel nor the Panels menu knows it.
QDockWidget* TFrmMain::AddPanel(const QString& name, const char* caption, QWidget* contents, Qt::DockWidgetArea area) {
  auto* dock = new QDockWidget(tr(caption), this);
  dock->setObjectName(name);
  dock->setProperty(kPanelCaption, QString::fromLatin1(caption));
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  dock->setWidget(contents);
  addDockWidget(area, dock);
  connect(dock, &QDockWidget::visibilityChanged, this, [this] {
    if (!FShutDown) RebuildPanelsMenu();
  });
  return dock;
}

void TFrmMain::BuildPanels() {
  auto* navigation = AddPanel("dpNavigation", QT_TR_NOOP("Navigation Bar"), new QToolBox(this), Qt::LeftDockWidgetArea);
  navigation->widget()->setObjectName("NavigationBar");
  navigation->widget()->setMinimumWidth(170);
  FFiltersBar = new TFiltersBar(this);
  auto* filters = AddPanel("dpFilters", QT_TR_NOOP("Filters Bar"), FFiltersBar, Qt::RightDockWidgetArea);
  // Panels menu order: navigation, note, categories, filters, search,
  // assignments; the category and assignment panels join when their views
  // exist.
  QDockWidget* note = BuildNotePanel();
  QDockWidget* search = BuildSearchPanel();
  // This list sets the menu order, which differs from the order in which the docks are added.
  // BuildCategoryTree later inserts its dock at index 2.
  FPanels = {navigation, note, filters, search};
}

// Returns null when no caption matches. The constructor dereferences the result for "Navigation
// Bar" without a test, so that text must stay the same here and in BuildPanels.
QDockWidget* TFrmMain::Panel(const QString& caption) const {
  for (QDockWidget* dock : FPanels)
    if (dock->property(kPanelCaption).toString() == caption) return dock;
  return nullptr;
}

// Makes the entries anew, so titles and ticks match the docks. It runs before the menu opens and
// on a dock's visibility change, and does nothing while FMenus is null or once FShutDown is set.
void TFrmMain::RebuildPanelsMenu() {
  QMenu* menu = FMenus ? FMenus->PanelsMenu() : nullptr;
  if (!menu || FShutDown) return;
  menu->clear();
  for (QDockWidget* dock : FPanels) {
    QAction* item = menu->addAction(dock->windowTitle());
    item->setCheckable(true);
    // isHidden tells whether the dock itself was closed. isVisible would also be false for an open
    // dock while the main window is hidden, and the tick would be wrong.
    item->setChecked(!dock->isHidden());
    // The dock is the connection's context, so the link ends with it. Raising matters when docks
    // share a tab group, where a shown dock could stay behind another.
    connect(item, &QAction::triggered, dock, [dock](bool on) {
      dock->setVisible(on);
      if (on) dock->raise();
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

// ---- kernel and category events ---------------------------------------------------

void TFrmMain::OnAfterSave(TStream* stream) { FListFilter->Write(stream); }

// The cached names belong to the data held before the load, so they go first. The filter then
// reads the section that OnAfterSave writes, so both sides must agree on its form.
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
  // A repaint would not do, since rows grouped by category were placed by the old name. The cache
  // has to be empty before this call, or the old name would be read back.
  FTaskController->Refresh();
}

// ---- caption and status ----------------------------------------------------------

void TFrmMain::RefreshCaption() {
  // DatabaseChanged is connected before FReminders is made, so the caption must also work without
  // the mark.
  const QString title = (FReminders ? FReminders->CaptionMark() : QString()) +
                        QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle());
  if (FDm.IsDatabaseOpen())
    setWindowTitle(title + " [" + FDm.DatabaseFile() + "] ");
  else
    setWindowTitle(title);
}

void TFrmMain::ShowStatus(const QString& text) { FStatus->setText(text); }
QString TFrmMain::StatusText() const { return FStatus->text(); }
QMenu* TFrmMain::RecentFilesMenu() const { return FMenus->RecentFiles(); }
QMenu* TFrmMain::PanelsMenu() const { return FMenus->PanelsMenu(); }
TDateBox* TFrmMain::DueDateBox() const { return FMenus->DueDateBox(); }
// isVisibleTo(this) leaves the window's own state out: the text is still returned while the window
// is in the tray, but not when the label itself is hidden.
QString TFrmMain::FilterStatusText() const { return FFilterStatus->isVisibleTo(this) ? FFilterStatus->text() : QString(); }

// ---- layout files ----------------------------------------------------------------

bool TFrmMain::LayoutRestored() const { return FLayout && FLayout->Restored(); }
// Uses FLayout without the test LayoutRestored makes. The tray part holds a callback to this from
// before FLayout exists, and may call it only afterwards.
void TFrmMain::SaveLayout() { FLayout->Save(); }

// ---- show and close --------------------------------------------------------------

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RefreshCaption();
  if (FFirstShow) {
    FFirstShow = false;
    // Queued so that the sizing runs once this show has been handled. A restored layout keeps its
    // stored sizes.
    if (!FLayout->Restored()) QMetaObject::invokeMethod(this, [this] { FLayout->SizeBuiltInPanels(); }, Qt::QueuedConnection);
    if (FDm.Settings().GetShowTipsAtStartup()) QMetaObject::invokeMethod(FDm.Commands().ActionShowTips, "trigger", Qt::QueuedConnection);
  }
  // A reminder window that is up stays in front of the main window.
  if (FReminders) {
    // The raise runs later from the event loop, when the reminder window may be closed or deleted.
    // QPointer turns null on deletion, and the lambda asks for visibility again.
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

// Runs once; later calls return at the first line. It first stops what could still change the
// list, then stores the layout, the note and the database, and only after that removes the
// listeners.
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
  // Comes after PostNote, so that the note is saved too, and before the listeners leave, because
  // OnAfterSave writes the filter section of the file.
  FDm.SaveDatabase();
  FDm.Kernel().GetCategoryManager()->RemoveListener(this);
  FListFilter->Detach();
  FDm.Kernel().RemoveListener(this);
  // The callback captures this window, while the settings belong to FDm, which the window only
  // references, so it must not stay behind.
  FDm.Settings().SetOnViewChange(nullptr);
  // The destructor frees the note controller before the task controller, which must not keep a
  // pointer to it.
  if (FNoteController) FTaskController->RemoveFocusListener(FNoteController.get());
  FTrayKeys->ReleaseHotKeys();
  FDm.SaveSettings();
  if (QSystemTrayIcon* tray = FTrayKeys->Icon()) tray->hide();
}
