// The main window's resources: the "Resources" tab bound to its controller
// with its context menu, the "Resource Assignment Bar" panel with its own,
// the "Resources" menu, the "Resource" toolbar and the "Resource Operations"
// group of the navigation bar.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TMainMenus.h"
#include "TTMAssignmentListController.h"
#include "TTMFacade.h"
#include "TTMResourceDataSource.h"
#include "TTMResourceEditController.h"
#include "TTMResourceViewController.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"

void TFrmMain::BuildResources() {
  TCommandSet& c = FDm.Commands();
  TTMFacade& kernel = FDm.Kernel();
  FResourceEdit = std::make_unique<TTMResourceEditController>(kernel.GetResourceManager());
  FResourceEdit->SetOwner(this);

  // The "Resources" tab: its columns were made with the grid; count the names.
  FResourceController = std::make_unique<TTMResourceViewController>(kernel.GetResourceManager());
  FDm.Commands().Parts().Resources = FResourceController.get();
  FResourceController->SetEditController(FResourceEdit.get());
  FResourceController->SetGrid(FGrid);
  FResourceController->SetGridView(FResourceView);
  if (FResourceView->ColumnCount() > 0) {
    FResourceView->Column(0)->FooterKind = TGridSummaryKind::Count;
    FResourceView->UpdateColumns();
  }
  FResourceView->SetFooterVisible(true);

  // The "Resource Assignment Bar".
  FAssignmentView = new TGridView(this);
  FAssignmentView->setObjectName("AssignmentView");
  FAssignmentController =
      std::make_unique<TTMAssignmentListController>(kernel.GetAssignmentManager(), kernel.GetResourceManager());
  FDm.Commands().Parts().Assignments = FAssignmentController.get();
  FAssignmentController->SetEditController(FResourceEdit.get());
  FAssignmentController->SetGridView(FAssignmentView);
  FAssignmentController->SetTaskController(FTaskController.get());
  // Resources dragged from the bar onto a task are assigned to it.
  FTaskController->SetAssignmentView(FAssignmentView);
  FTaskController->DraggedResource = [this] { return FAssignmentController->GetFocusedResource(); };
  // Another tab shown: no task is shown in the bar, every check mark is off.
  connect(FGrid, &QTabWidget::currentChanged, this,
          [this] { FAssignmentController->FocusedTaskChanged(FTaskController->FocusedTask()); });
  QDockWidget* dock = AddPanel("dpAssignments", QT_TR_NOOP("Resource Assignment Bar"), FAssignmentView, Qt::RightDockWidgetArea);
  if (QDockWidget* filters = Panel("Filters Bar")) splitDockWidget(filters, dock, Qt::Vertical);
  FPanels.push_back(dock);

  QStyle* s = style();
  c.ActionNewResource->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
  c.ActionEditResource->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
  c.ActionDeleteResource->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
  c.ActionSendToDoList->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
  c.ActionPutToDoListToFTP->setIcon(s->standardIcon(QStyle::SP_DriveNetIcon));
  c.ActionRANewResource->setIcon(c.ActionNewResource->icon());
  c.ActionRAEditResource->setIcon(c.ActionEditResource->icon());
  c.ActionRADeleteResource->setIcon(c.ActionDeleteResource->icon());
  c.ActionRASendToDoListByEMail->setIcon(c.ActionSendToDoList->icon());
  c.ActionRAPutToDoListToFTP->setIcon(c.ActionPutToDoListToFTP->icon());
  const QList<QAction*> commands = {c.ActionNewResource, c.ActionEditResource, c.ActionDeleteResource,
                                    c.ActionSendToDoList, c.ActionPutToDoListToFTP};
  // The keys work wherever the window has the focus; each command is enabled
  // only while the resource list is the active tab.
  for (QAction* a : commands) addAction(a);

  // The menu, after Categories (after Tasks while there is none).
  auto* menu = new QMenu(tr("&Resources"), this);
  menu->setObjectName("ResourcesMenu");
  menu->addActions(commands);
  const QList<QAction*> bar = menuBar()->actions();
  qsizetype before = bar.indexOf(FMenus->TaskMenu()->menuAction());
  if (auto* categories = findChild<QMenu*>("CategoriesMenu"))
    if (bar.contains(categories->menuAction())) before = bar.indexOf(categories->menuAction());
  menuBar()->insertMenu(before >= 0 && before + 1 < bar.size() ? bar[before + 1] : nullptr, menu);

  QToolBar* toolbar = new QToolBar(tr("Resource"), this);
  toolbar->setObjectName("tbResource");
  toolbar->setIconSize(QSize(18, 18));
  toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  toolbar->addActions(commands);
  if (auto* views = findChild<QToolBar*>("tbViews")) insertToolBar(views, toolbar);
  else addToolBar(toolbar);
  if (FMenus->ToolbarsMenu()) FMenus->ToolbarsMenu()->addAction(toolbar->toggleViewAction());

  // The navigation bar's "Resource Operations" group.
  if (QDockWidget* navigation = Panel("Navigation Bar")) {
    auto* box = static_cast<QToolBox*>(navigation->widget());
    auto* page = new QWidget(box);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (QAction* a : {c.ActionNewResource, c.ActionEditResource, c.ActionDeleteResource, c.ActionSendToDoList}) {
      auto* link = new QToolButton(page);
      link->setDefaultAction(a);
      link->setAutoRaise(true);
      link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
      layout->addWidget(link);
    }
    layout->addStretch(1);
    box->addItem(page, tr("Resource Operations"));
  }

  // Context menus: the resource list's and the bar's.
  auto* resourceMenu = new QMenu(FResourceView);
  resourceMenu->setObjectName("ResourceListMenu");
  resourceMenu->addActions({c.ActionNewResource, c.ActionEditResource, c.ActionDeleteResource});
  resourceMenu->addSeparator();
  resourceMenu->addActions({c.ActionSendToDoList, c.ActionPutToDoListToFTP});
  resourceMenu->addSeparator();
  resourceMenu->addActions({c.ActionExportViewToExcel, c.ActionExportViewToHTML, c.ActionExportViewToText,
                            c.ActionExportViewToXML});
  resourceMenu->addSeparator();
  resourceMenu->addActions({c.ActionAlwaysExpand, c.ActionExpandAll, c.ActionCollapseAll});
  connect(resourceMenu, &QMenu::aboutToShow, &c, &TCommandSet::UpdateAll);
  FResourceController->SetPopupMenu(resourceMenu);

  auto* barMenu = new QMenu(FAssignmentView);
  barMenu->setObjectName("AssignmentBarMenu");
  barMenu->addActions({c.ActionRANewResource, c.ActionRAEditResource, c.ActionRADeleteResource});
  barMenu->addSeparator();
  barMenu->addActions({c.ActionRASendToDoListByEMail, c.ActionRAPutToDoListToFTP});
  connect(barMenu, &QMenu::aboutToShow, &c, &TCommandSet::UpdateAll);
  FAssignmentController->SetPopupMenu(barMenu);
  // The commands' states follow focus and selection at once, so a key
  // pressed right after a click finds its command enabled.
  for (TGridView* view : {FResourceView, FAssignmentView}) {
    connect(view, &TGridView::SelectionChanged, &c, &TCommandSet::UpdateAll);
    connect(view, &TGridView::FocusedRecordChanged, &c, &TCommandSet::UpdateAll);
  }
  c.UpdateAll();
}
