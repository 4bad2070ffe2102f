/*
 * Wires a category tree, a toolbar and a context menu to one controller through a shared set of
 * actions. A triggered action is checked against the controller's current rules, run through
 * RunCommand, and then the rules are read again. The two tables of member pointers, one for
 * commands and one for rules, pair each action with its controller methods, so a new command needs
 * an entry in both as well as a sign in NewAction. SetController may come after construction;
 * until then the actions stay disabled.
 */
#include "TFrmCategoryTree.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "TCategoryTreeView.h"
#include "TTMCategoryTreeController.h"

TFrmCategoryTree::TFrmCategoryTree(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmCategoryTree");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FToolBar = new QToolBar(this);
  FToolBar->setObjectName("ToolBar");
  FToolBar->setIconSize(QSize(16, 16));
  FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  FTree = new TCategoryTreeView(2, this);
  FTree->setSelectionMode(QAbstractItemView::SingleSelection);
  FTree->setMinimumSize(260, 200);
  layout->addWidget(FToolBar);
  layout->addWidget(FTree, 1);
  // Focus given to the picker goes on to the tree, where the shortcuts still apply because it is a
  // child of this widget.
  setFocusProxy(FTree);

  ActionAddCategory = NewAction("ActionAddCategory", QT_TR_NOOP("Add Category"), QKeySequence(Qt::Key_Insert));
  ActionAddSubCategory =
      NewAction("ActionAddSubCategory", QT_TR_NOOP("Add Sub Category"), QKeySequence(Qt::ALT | Qt::Key_Insert));
  ActionEditCategory = NewAction("ActionEditCategory", QT_TR_NOOP("Edit Category"), QKeySequence(Qt::CTRL | Qt::Key_E));
  ActionDeleteCategory =
      NewAction("ActionDeleteCategory", QT_TR_NOOP("Delete Category"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  ActionCategoryMoveUp =
      NewAction("ActionCategoryMoveUp", QT_TR_NOOP("Category Move Up"), QKeySequence(Qt::CTRL | Qt::Key_Up));
  ActionCategoryMoveDown =
      NewAction("ActionCategoryMoveDown", QT_TR_NOOP("Category Move Down"), QKeySequence(Qt::CTRL | Qt::Key_Down));
  ActionCategorySort = NewAction("ActionCategorySort", QT_TR_NOOP("Sort Categories"), QKeySequence());
  ActionCategoryIndent =
      NewAction("ActionCategoryIndent", QT_TR_NOOP("Category Indent"), QKeySequence(Qt::CTRL | Qt::Key_Right));
  ActionCategoryOutdent =
      NewAction("ActionCategoryOutdent", QT_TR_NOOP("Category Outdent"), QKeySequence(Qt::CTRL | Qt::Key_Left));

  FToolBar->addActions({ActionAddCategory, ActionAddSubCategory, ActionEditCategory, ActionDeleteCategory});
  FToolBar->addSeparator();
  FToolBar->addActions({ActionCategoryMoveUp, ActionCategoryMoveDown, ActionCategorySort});
  FToolBar->addSeparator();
  FToolBar->addActions({ActionCategoryOutdent, ActionCategoryIndent});
  // The buttons show signs; a screen reader reads the command's name.
  for (QAction* action : FToolBar->actions())
    if (QWidget* button = FToolBar->widgetForAction(action)) button->setAccessibleName(action->text());

  FMenu = new QMenu(this);
  // The menu holds the same QAction objects as the toolbar, so enabling one changes both places;
  // here the full caption shows instead of the sign.
  FMenu->addActions({ActionAddCategory, ActionAddSubCategory, ActionEditCategory, ActionDeleteCategory});
  FMenu->addSeparator();
  FMenu->addActions({ActionCategoryMoveUp, ActionCategoryMoveDown, ActionCategorySort});
  FMenu->addSeparator();
  FMenu->addActions({ActionCategoryIndent, ActionCategoryOutdent});
  FTree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The rules may have changed since the last selection change, so read them again before the
    // menu shows.
    UpdateActions();
    FMenu->exec(FTree->viewport()->mapToGlobal(pos));
  });
  connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });

  using TController = TTMCategoryTreeController;
  const std::pair<QAction*, void (TController::*)()> commands[] = {
      {ActionAddCategory, &TController::AddCategory},       {ActionAddSubCategory, &TController::AddSubCategory},
      {ActionEditCategory, &TController::EditCategory},     {ActionDeleteCategory, &TController::DeleteCategory},
      {ActionCategoryMoveUp, &TController::MoveUp},         {ActionCategoryMoveDown, &TController::MoveDown},
      {ActionCategorySort, &TController::SortCategories},   {ActionCategoryIndent, &TController::Indent},
      {ActionCategoryOutdent, &TController::Outdent},
  };
  for (const auto& [action, run] : commands)
    connect(action, &QAction::triggered, this, [this, action = action, run = run] {
      // Rules are refreshed before the run because a shortcut can arrive with stale states; if the
      // command is no longer allowed, nothing runs. Afterwards the tree may differ, so they are
      // refreshed again.
      UpdateActions();
      if (FController && action->isEnabled()) FController->RunCommand(run);
      UpdateActions();
    });
  UpdateActions();
}

TFrmCategoryTree::~TFrmCategoryTree() = default;

// Builds one action with its full caption, sign, shortcut and tooltip. The caption arrives
// untranslated, marked at the call by QT_TR_NOOP, and is translated here.
QAction* TFrmCategoryTree::NewAction(const char* name, const char* caption, const QKeySequence& key) {
  const QString hint = tr(caption);
  auto* action = new QAction(hint, this);
  // The drop-down is narrow: the toolbar shows a short sign of each command.
  static const std::pair<const char*, const char*> signs[] = {
      {"ActionAddCategory", QT_TR_NOOP("+")},     {"ActionAddSubCategory", QT_TR_NOOP("+↳")},
      {"ActionEditCategory", QT_TR_NOOP("✎")},    {"ActionDeleteCategory", QT_TR_NOOP("✕")},
      {"ActionCategoryMoveUp", QT_TR_NOOP("↑")},  {"ActionCategoryMoveDown", QT_TR_NOOP("↓")},
      {"ActionCategorySort", QT_TR_NOOP("A↓Z")},  {"ActionCategoryIndent", QT_TR_NOOP("→")},
      {"ActionCategoryOutdent", QT_TR_NOOP("←")},
  };
  // The sign goes to the icon text, which the text-only toolbar shows, while text() keeps the full
  // caption for the menu and the accessible name. A name missing from the table shows Qt's icon
  // text derived from the caption.
  for (const auto& [n, sign] : signs)
    if (qstrcmp(n, name) == 0) action->setIconText(tr(sign));
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(key);
  // The keys work while the focus is in the picker, not in the rest of the editor.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  action->setToolTip(key.isEmpty() ? hint : tr("%1 (%2)").arg(hint, key.toString(QKeySequence::NativeText)));
  // A widget shortcut fires only for an action that belongs to a widget, hence the action is added
  // to this one.
  addAction(action);
  return action;
}

void TFrmCategoryTree::SetController(TTMCategoryTreeController* controller) {
  FController = controller;
  // Hand over the tree first, so that the rules asked by UpdateActions can look at it.
  if (FController) FController->SetTreeList(FTree);
  UpdateActions();
}

void TFrmCategoryTree::UpdateActions() {
  using TController = TTMCategoryTreeController;
  const std::pair<QAction*, bool (TController::*)() const> rules[] = {
      {ActionAddCategory, &TController::CanAdd},       {ActionAddSubCategory, &TController::CanAddSub},
      {ActionEditCategory, &TController::CanEdit},     {ActionDeleteCategory, &TController::CanDelete},
      {ActionCategoryMoveUp, &TController::CanMoveUp}, {ActionCategoryMoveDown, &TController::CanMoveDown},
      {ActionCategorySort, &TController::CanSort},     {ActionCategoryIndent, &TController::CanIndent},
      {ActionCategoryOutdent, &TController::CanOutdent},
  };
  // A null controller ends the test early, so the rule is not called and the action is disabled.
  for (const auto& [action, rule] : rules) action->setEnabled(FController && (FController->*rule)());
}
