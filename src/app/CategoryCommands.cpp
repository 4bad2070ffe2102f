// The category commands of the command set: each one runs the category tree
// controller's command while its rule holds and a database is open.
#include <QAction>
#include <QApplication>

#include "CommandSet.h"
#include "ITMCategory.h"
#include "ITMFilter.h"
#include "TFrmMain.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "Tdm.h"

TTMCategoryTreeController* TCommandSet::Categories() const {
  return Window() ? &Window()->CategoryController() : nullptr;
}

void TCommandSet::BuildCategoryCommands() {
  using TController = TTMCategoryTreeController;
  auto command = [this](QAction* action, std::function<bool(const TController&)> rule,
                        std::function<void(TController&)> run) {
    connect(action, &QAction::triggered, this, [this, action, rule, run] {
      UpdateAll();
      if (action->isEnabled() && Categories()) run(*Categories());
    });
    AddUpdate(action, [this, rule](QAction* a) {
      a->setEnabled(FDm.IsDatabaseOpen() && Categories() && rule(*Categories()));
    });
  };
  ActionAddCategory = NewAction("ActionAddCategory", "New Category", QString(), QKeySequence("Ctrl+G"));
  command(ActionAddCategory, &TController::CanAdd, &TController::AddCategory);
  ActionAddSubCategory = NewAction("ActionAddSubCategory", "Add Sub Category");
  command(ActionAddSubCategory, &TController::CanAddSub, &TController::AddSubCategory);
  ActionEditCategory = NewAction("ActionEditCategory", "Edit Category");
  command(ActionEditCategory, &TController::CanEdit, &TController::EditCategory);
  ActionDeleteCategory = NewAction("ActionDeleteCategory", "Delete Category");
  command(ActionDeleteCategory, &TController::CanDelete, &TController::DeleteCategory);
  ActionCategoryMoveUp = NewAction("ActionCategoryMoveUp", "Category Move Up");
  command(ActionCategoryMoveUp, &TController::CanMoveUp, &TController::MoveUp);
  ActionCategoryMoveDown = NewAction("ActionCategoryMoveDown", "Category Move Down");
  command(ActionCategoryMoveDown, &TController::CanMoveDown, &TController::MoveDown);
  ActionSortCategories = NewAction("ActionSortCategories", "Sort Categories");
  command(ActionSortCategories, &TController::CanSort, &TController::SortCategories);
  ActionCategoryIndent = NewAction("ActionCategoryIndent", "Category Indent");
  command(ActionCategoryIndent, &TController::CanIndent, &TController::Indent);
  ActionCategoryOutdent = NewAction("ActionCategoryOutdent", "Category Outdent");
  command(ActionCategoryOutdent, &TController::CanOutdent, &TController::Outdent);
  ActionCategoryExpandAll = NewAction("ActionCategoryExpandAll", "Expand All", "Categories - Expand All");
  command(ActionCategoryExpandAll, &TController::CanExpand, &TController::ExpandAll);
  ActionCategoryCollapseAll = NewAction("ActionCategoryCollapseAll", "Collapse All", "Categories - Collapse All");
  command(ActionCategoryCollapseAll, &TController::CanExpand, &TController::CollapseAll);

  ActionSetFilterByCategory = NewAction("ActionSetFilterByCategory", "Set Filter By Category");
  ActionSetFilterByCategory->setCheckable(true);
  command(ActionSetFilterByCategory, &TController::CanToggleFilter, [](TController& c) {
    c.ToggleFilter(QApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  AddUpdate(ActionSetFilterByCategory, [this](QAction* a) {
    TController* c = Categories();
    ITMCategory* selected = c && FDm.IsDatabaseOpen() ? c->GetSelectedCategory() : nullptr;
    a->setVisible(selected != nullptr);
    if (!selected) return;
    const bool checked = c->IsFilteredBySelected();
    a->setChecked(checked);
    const QString name = QString::fromStdString(selected->GetName());
    a->setText(QString(checked ? "Clear Filter by '%1'" : "Set Filter by '%1'").arg(name));
  });

  ActionCategoryFilterClear = NewAction("ActionCategoryFilterClear", "Show Task For All Categories");
  connect(ActionCategoryFilterClear, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionCategoryFilterClear->isEnabled()) FDm.Kernel().GetFilter()->ClearCategories();
  });
  AddUpdate(ActionCategoryFilterClear, [this](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && FDm.Kernel().GetFilter()->GetCategoryCount() > 0);
  });
}
