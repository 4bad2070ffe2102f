// The main window's column layouts: the "Column Layouts" toolbar with the
// layout selector, the same commands in the View menu, the layout controller
// set for the grid tab that is shown, and the question on a tab switch.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWidgetAction>

#include "ColumnLayouts.h"
#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TMainMenus.h"
#include "TTMColumnLayoutController.h"
#include "TTMFacade.h"
#include "Tdm.h"

void TFrmMain::BuildColumnLayouts() {
  TCommandSet& c = FDm.Commands();
  FLayoutController = std::make_unique<TTMColumnLayoutController>();
  FDm.Commands().Parts().Layouts = FLayoutController.get();
  FLayoutController->SetOwner(this);
  QToolBar* bar = FMenus->LayoutBar();
  FLayoutSelector = new QComboBox(bar);
  FLayoutSelector->setObjectName("LayoutSelector");
  FLayoutSelector->setAccessibleName(tr("Column layout"));
  FLayoutSelector->setFixedWidth(153);
  FLayoutSelector->setToolTip(c.ActionColumnLayouts->toolTip());
  FLayoutController->SetSelector(FLayoutSelector);
  FLayoutController->SetLayouts(&FDm.Kernel().ColumnLayouts());
  FLayoutController->RegisterKernelListener(&FDm.Kernel());

  QAction* chooser = bar->addWidget(FLayoutSelector);
  chooser->setObjectName("LayoutChooser");
  bar->addAction(c.ActionSaveColumnLayoutAs);
  bar->addAction(c.ActionDeleteCurrentLayout);
  // The command set outlives the window: the update keeps no pointer to it.
  FDm.Commands().AddUpdate(c.ActionColumnLayouts, [&dm = FDm, selector = QPointer<QComboBox>(FLayoutSelector)](QAction* a) {
    a->setEnabled(dm.IsDatabaseOpen());
    if (selector) selector->setEnabled(a->isEnabled());
  });

  // View > Column Layouts: the layouts as radio items, then the two commands.
  if (QMenu* view = menuBar()->findChild<QMenu*>("ViewMenu")) {
    QMenu* menu = new QMenu(tr("Column Layouts"), view);
    menu->setObjectName("ColumnLayoutsMenu");
    view->insertMenu(FMenus->ToolbarsMenu() ? FMenus->ToolbarsMenu()->menuAction() : nullptr, menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
      TCommandSet& commands = FDm.Commands();
      menu->clear();
      for (int i = 0; i < FLayoutSelector->count(); ++i) {
        QAction* item = menu->addAction(FLayoutSelector->itemText(i).replace('&', "&&"));
        item->setCheckable(true);
        item->setChecked(i == FLayoutSelector->currentIndex());
        item->setEnabled(FLayoutSelector->isEnabled());
        connect(item, &QAction::triggered, this, [this, i] { FLayoutController->Choose(i); });
      }
      menu->addSeparator();
      menu->addAction(commands.ActionSaveColumnLayoutAs);
      menu->addAction(commands.ActionDeleteCurrentLayout);
    });
  }

  // Any change the user makes to a grid's columns, a header or footer menu
  // item, or scrolling the columns sideways marks the layout changed.
  auto changed = [this] {
    if (FDm.IsDatabaseOpen()) FLayoutController->SetChanged(true);
  };
  for (TGridView* grid : {FTaskView, FResourceView}) {
    connect(grid, &TGridView::LayoutChanged, this, changed);
    connect(grid->TreeView()->horizontalScrollBar(), &QScrollBar::actionTriggered, this, changed);
  }
  connect(FGrid, &QTabWidget::currentChanged, this, &TFrmMain::GridTabChanged);
  FLayoutTab = nullptr;
  GridTabChanged();
}

void TFrmMain::GridTabChanged() {
  if (!FLayoutController || FGrid->currentWidget() == FLayoutTab) return;
  // The layout of the tab left behind is saved first, if the user wants.
  if (FLayoutTab) FLayoutController->SaveIfChanged(true);
  FLayoutTab = FGrid->currentWidget();
  const bool tasks = IsTaskViewActive();
  FLayoutController->SetGridView(tasks ? FTaskView : FResourceView);
  FLayoutController->SetViewKind(tasks ? TSTColumnList::TaskGrid : TSTColumnList::ResourceGrid);
  if (FDm.IsDatabaseOpen()) FLayoutController->RefreshSelector();
  FLayoutController->SetChanged(false);
  FDm.Commands().UpdateAll();
}
