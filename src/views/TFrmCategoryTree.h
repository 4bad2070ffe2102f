#pragma once
// The category picker of the task editor's drop-down: the category tree with
// its own toolbar and context menu for the category commands. The commands
// run on the category tree controller handed to the form, the same controller
// class that keeps the main window's category panel.
#include <QWidget>

class QAction;
class QMenu;
class QToolBar;
class TCategoryTreeView;
class TTMCategoryTreeController;

class TFrmCategoryTree : public QWidget {
  Q_OBJECT
 public:
  explicit TFrmCategoryTree(QWidget* parent = nullptr);
  ~TFrmCategoryTree() override;

  TCategoryTreeView* Tree() const { return FTree; }
  QToolBar* ToolBar() const { return FToolBar; }
  QMenu* ContextMenu() const { return FMenu; }
  // Hands the form's tree to the controller; without a controller every
  // action is disabled.
  void SetController(TTMCategoryTreeController* controller);
  TTMCategoryTreeController* Controller() const { return FController; }
  // Enables each action by its command's rule.
  void UpdateActions();

  QAction* ActionAddCategory;
  QAction* ActionAddSubCategory;
  QAction* ActionEditCategory;
  QAction* ActionDeleteCategory;
  QAction* ActionCategoryMoveUp;
  QAction* ActionCategoryMoveDown;
  QAction* ActionCategorySort;
  QAction* ActionCategoryIndent;
  QAction* ActionCategoryOutdent;

 private:
  QAction* NewAction(const char* name, const char* caption, const QKeySequence& key);

  TCategoryTreeView* FTree;
  QToolBar* FToolBar;
  QMenu* FMenu;
  TTMCategoryTreeController* FController = nullptr;
};
