// The category commands of the command set: each one runs the category tree
// controller's command while its rule holds and a database is open.
#include <QAction>
#include <QApplication>

#include "AppCore.h"
#include "CommandSet.h"
#include "ITMCategory.h"
#include "ITMFilter.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"

// Most commands here come from a table that pairs two controller methods, one that allows the
// command and one that runs it. The two filter commands are built by hand below, because they need
// more than a fixed caption or do not go through the tree controller.
void TCommandSet::BuildCategoryCommands() {
  using TController = TTMCategoryTreeController;
  // Ties one action to the controller. The controller is looked up again at every use and never
  // captured, so an action made before the tree exists starts working once the context is filled
  // in.
  auto command = [this](QAction* action, std::function<bool(const TController&)> rule,
                        std::function<void(TController&)> run) {
    connect(action, &QAction::triggered, this, [this, action, rule, run] {
      UpdateAll();
      // The refresh just above has run the rule again, so a shortcut pressed right after a change
      // of selection is judged by the new selection.
      if (action->isEnabled() && Categories()) run(*Categories());
    });
    AddUpdate(action, [this, rule](QAction* a) {
      // The order matters: the rule dereferences the controller and may run only after the null
      // test.
      a->setEnabled(FDm.IsDatabaseOpen() && Categories() && rule(*Categories()));
    });
  };
  struct TCommand {
    QAction*& Action;
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Shortcut;
    // Pointers to controller methods. std::function accepts them and passes the controller as the
    // object, so the table rows and the lambda further down can share one helper.
    bool (TController::*Rule)() const;
    void (TController::*Run)();
  };
  const TCommand commands[] = {
      {ActionAddCategory, "ActionAddCategory", QT_TR_NOOP("New Category"), "", "Ctrl+G", &TController::CanAdd, &TController::AddCategory},
      {ActionAddSubCategory, "ActionAddSubCategory", QT_TR_NOOP("Add Sub Category"), "", "", &TController::CanAddSub,
       &TController::AddSubCategory},
      {ActionEditCategory, "ActionEditCategory", QT_TR_NOOP("Edit Category"), "", "", &TController::CanEdit, &TController::EditCategory},
      {ActionDeleteCategory, "ActionDeleteCategory", QT_TR_NOOP("Delete Category"), "", "", &TController::CanDelete,
       &TController::DeleteCategory},
      {ActionCategoryMoveUp, "ActionCategoryMoveUp", QT_TR_NOOP("Category Move Up"), "", "", &TController::CanMoveUp, &TController::MoveUp},
      {ActionCategoryMoveDown, "ActionCategoryMoveDown", QT_TR_NOOP("Category Move Down"), "", "", &TController::CanMoveDown,
       &TController::MoveDown},
      {ActionSortCategories, "ActionSortCategories", QT_TR_NOOP("Sort Categories"), "", "", &TController::CanSort,
       &TController::SortCategories},
      {ActionCategoryIndent, "ActionCategoryIndent", QT_TR_NOOP("Category Indent"), "", "", &TController::CanIndent, &TController::Indent},
      {ActionCategoryOutdent, "ActionCategoryOutdent", QT_TR_NOOP("Category Outdent"), "", "", &TController::CanOutdent,
       &TController::Outdent},
      {ActionCategoryExpandAll, "ActionCategoryExpandAll", QT_TR_NOOP("Expand All"), QT_TR_NOOP("Categories - Expand All"), "",
       &TController::CanExpand, &TController::ExpandAll},
      {ActionCategoryCollapseAll, "ActionCategoryCollapseAll", QT_TR_NOOP("Collapse All"), QT_TR_NOOP("Categories - Collapse All"), "",
       &TController::CanExpand, &TController::CollapseAll},
  };
  for (const TCommand& c : commands) {
    // An empty hint becomes a null QString, which NewAction replaces with the caption. An empty
    // shortcut gives an empty key sequence, and NewAction then sets none.
    c.Action = NewAction(c.Name, tr(c.Caption), c.Hint[0] ? tr(c.Hint) : QString(), QKeySequence(QString::fromLatin1(c.Shortcut)));
    command(c.Action, c.Rule, c.Run);
  }

  ActionSetFilterByCategory = NewAction("ActionSetFilterByCategory", tr("Set Filter By Category"));
  ActionSetFilterByCategory->setCheckable(true);
  command(ActionSetFilterByCategory, &TController::CanToggleFilter, [](TController& c) {
    // The Ctrl state is read when the command runs, so the same action can toggle the filter in
    // two ways.
    c.ToggleFilter(QApplication::keyboardModifiers() & Qt::ControlModifier);
  });
  // A second rule for the same action: the one added by the helper sets whether it is enabled,
  // this one its visibility, check mark and text.
  AddUpdate(ActionSetFilterByCategory, [this](QAction* a) {
    TController* c = Categories();
    ITMCategory* selected = c && FDm.IsDatabaseOpen() ? c->GetSelectedCategory() : nullptr;
    a->setVisible(selected != nullptr);
    // With nothing selected the action is hidden, and its old text and check mark stay until a
    // category is selected again.
    if (!selected) return;
    const bool checked = c->IsFilteredBySelected();
    // Qt flips a checkable action on every click, so the mark is set again from the filter itself.
    // setChecked does not emit triggered, so this cannot start the command again.
    a->setChecked(checked);
    const QString name = QString::fromStdString(selected->GetName());
    // With "Home" selected the text is "Set Filter by 'Home'", and once the filter is on it,
    // "Clear Filter by 'Home'".
    a->setText((checked ? tr("Clear Filter by '%1'") : tr("Set Filter by '%1'")).arg(name));
  });

  ActionCategoryFilterClear = NewAction("ActionCategoryFilterClear", tr("Show Task For All Categories"));
  connect(ActionCategoryFilterClear, &QAction::triggered, this, [this] {
    UpdateAll();
    if (ActionCategoryFilterClear->isEnabled()) FDm.Kernel().GetFilter()->ClearCategories();
  });
  AddUpdate(ActionCategoryFilterClear, [this](QAction* a) {
    // The filter is asked only after the database is known to be open. With no category in it
    // there is nothing to clear.
    a->setEnabled(FDm.IsDatabaseOpen() && FDm.Kernel().GetFilter()->GetCategoryCount() > 0);
  });
}
