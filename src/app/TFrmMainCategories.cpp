// The main window's category tree: the "Categories Bar" panel with its
// context menu, the "Categories" menu and toolbar, wired to the category
// commands.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "CategoryImages.h"
#include "CommandSet.h"
#include "ModalSeam.h"
#include "TCategoryTreeView.h"
#include "TFrmMain.h"
#include "TMainMenus.h"
#include "TTMCategoryEditController.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "Tdm.h"

// Called from the constructor after the menus, toolbars and first four panels exist and before the
// layout is restored. It reads FMenus and FTaskController without a test and adds its own dock to
// FPanels, so it cannot move ahead of them.
void TFrmMain::BuildCategoryTree() {
  TCommandSet& c = FDm.Commands();
  ITMCategoryManager* manager = FDm.Kernel().GetCategoryManager();
  FCategoryEdit = std::make_unique<TTMCategoryEditController>(*manager);
  FCategoryEdit->SetOwner(this);
  FCategoryEdit->SetRunDialog([](QDialog& dialog) { return ModalSeam::Exec(dialog); });
  FCategoryEdit->SetSave([this] { FDm.SaveDatabase(); });
  FCategoryController = std::make_unique<TTMCategoryTreeController>();
  // The commands reach the tree and its controller through this context. It holds plain pointers,
  // which is why the destructor empties it before freeing the controller.
  FDm.Commands().Parts().Categories = FCategoryController.get();
  FCategoryController->SetCategoryManager(manager);
  FCategoryController->SetEditController(FCategoryEdit.get());
  FCategoryController->SetFilter(FDm.Kernel().GetFilter());
  FCategoryController->RegisterKernelListener();
  FCategoryController->Save = [this] { FDm.SaveDatabase(); };

  FCategoryTree = new TCategoryTreeView(4, this);
  FDm.Commands().Parts().CategoryTree = FCategoryTree;
  FCategoryTree->setMinimumWidth(260);
  FCategoryTree->setAccessibleName(tr("Category tree"));
  FCategoryController->SetTreeList(FCategoryTree);
  FCategoryController->SetTaskView(FTaskController.get());

  // Panels menu order: navigation, note, categories, filters.
  QDockWidget* filters = Panel("Filters Bar");
  // The dock joins the right area, where the filters panel already is. The vertical split then
  // gives the categories the upper part and moves the filters below them.
  QDockWidget* dock = AddPanel("dpCategories", QT_TR_NOOP("Categories Bar"), FCategoryTree, Qt::RightDockWidgetArea);
  if (filters) splitDockWidget(dock, filters, Qt::Vertical);
  // Turns {navigation, note, filters, search} into {navigation, note, categories, filters,
  // search}. The minimum keeps the position inside the list: with one panel it would be 1, the
  // end. std::ssize is signed, as the iterator offset is.
  FPanels.insert(FPanels.begin() + std::min<std::ptrdiff_t>(2, std::ssize(FPanels)), dock);

  // The menu, the toolbar and the context menu show these same QAction objects, so an icon or
  // enabled state set once holds in all three places.
  const QList<QAction*> edit = {c.ActionAddCategory, c.ActionAddSubCategory, c.ActionEditCategory,
                                c.ActionDeleteCategory};
  const QList<QAction*> arrange = {c.ActionCategoryOutdent, c.ActionCategoryIndent, c.ActionCategoryMoveUp,
                                   c.ActionCategoryMoveDown, c.ActionSortCategories};
  QStyle* s = style();
  c.ActionAddCategory->setIcon(QIcon(CategoryImages::Folder(0)));
  c.ActionAddSubCategory->setIcon(QIcon(CategoryImages::Folder(1)));
  c.ActionEditCategory->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
  c.ActionDeleteCategory->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
  c.ActionCategoryOutdent->setIcon(s->standardIcon(QStyle::SP_ArrowLeft));
  c.ActionCategoryIndent->setIcon(s->standardIcon(QStyle::SP_ArrowRight));
  c.ActionCategoryMoveUp->setIcon(s->standardIcon(QStyle::SP_ArrowUp));
  c.ActionCategoryMoveDown->setIcon(s->standardIcon(QStyle::SP_ArrowDown));
  c.ActionSortCategories->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));

  // The menu, after Tasks (and so before Resources).
  auto* menu = new QMenu(tr("&Categories"), this);
  menu->setObjectName("CategoriesMenu");
  menu->addActions(edit);
  menu->addSeparator();
  menu->addActions(arrange);
  menu->addSeparator();
  menu->addAction(c.ActionSetFilterByCategory);
  menu->addAction(c.ActionCategoryFilterClear);
  // "Export Category" (Excel, HTML, Text), Preview, Print: the tree itself.
  auto addTreeOutput = [&c](QMenu* to) {
    // Used for the menu bar's menu and for the context menu. Each gets its own submenu, but the
    // actions inside are shared.
    to->addSeparator();
    QMenu* exports = to->addMenu(tr("Export Category"));
    exports->addAction(c.ActionExportCategoryToExcel);
    exports->addAction(c.ActionExportCategoryToHTML);
    exports->addAction(c.ActionExportCategoryToTxt);
    to->addAction(c.ActionCategoryPreview);
    to->addAction(c.ActionCategoryPrint);
  };
  addTreeOutput(menu);
  const QList<QAction*> menus = menuBar()->actions();
  // indexOf gives -1 when the Tasks menu is not in the bar. With three menus and Tasks at index 1,
  // the new menu goes before index 2; with Tasks last, or missing, the null pointer makes
  // insertMenu append it.
  const qsizetype tasks = menus.indexOf(FMenus->TaskMenu()->menuAction());
  menuBar()->insertMenu(tasks >= 0 && tasks + 1 < menus.size() ? menus[tasks + 1] : nullptr, menu);

  QToolBar* bar = addToolBar(tr("Categories"));
  // QMainWindow tells toolbars apart by object name when it saves and restores its state, so a
  // changed name would lose the stored position.
  bar->setObjectName("tbCategories");
  bar->setIconSize(QSize(18, 18));
  bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  bar->addActions(edit);
  bar->addSeparator();
  bar->addActions(arrange);
  if (FMenus->ToolbarsMenu()) FMenus->ToolbarsMenu()->addAction(bar->toggleViewAction());

  auto* context = new QMenu(FCategoryTree);
  context->setObjectName("CategoryTreeMenu");
  context->addActions(edit);
  context->addSeparator();
  context->addActions(arrange);
  context->addSeparator();
  context->addAction(c.ActionCategoryExpandAll);
  context->addAction(c.ActionCategoryCollapseAll);
  context->addSeparator();
  context->addAction(c.ActionSetFilterByCategory);
  context->addAction(c.ActionCategoryFilterClear);
  addTreeOutput(context);
  FCategoryTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FCategoryTree, &QWidget::customContextMenuRequested, this, [this, context](const QPoint& pos) {
    // The menu opens outside the menu bar, so the commands are brought up to date first and its
    // entries match the present selection.
    FDm.Commands().UpdateAll();
    // For a scroll area the requested position is in viewport coordinates; mapping it from the
    // tree itself would shift the menu by the frame and any header.
    context->exec(FCategoryTree->viewport()->mapToGlobal(pos));
  });
}
