#pragma once
// Keeps a category tree control in step with the category tree of the model
// and carries out the category commands: create, edit, delete, move, indent,
// outdent, sort, filter the task list by categories, take tasks dropped from
// the task list and categories dragged inside the tree. Task counts come from
// one pass over the tasks per refresh.
#include <QObject>
#include <QPointer>

#include "TPopupEdit.h"
#include <functional>
#include <string>
#include <vector>

#include "TCategoryTreeView.h"
#include "TMListeners.h"

class ITMCategory;
class ITMCategoryManager;
class ITMFilter;
class ITMKernel;
class QDropEvent;
class QKeyEvent;
class QTreeWidgetItem;
class TTMCategoryEditController;
class TTMTaskViewController;

class TTMCategoryTreeController : public QObject,
                                  public IKernelEventListener,
                                  public ICategoryEventListener,
                                  public ITaskEventListener,
                                  public IFilterEventListener {
  Q_OBJECT
 public:
  explicit TTMCategoryTreeController(QObject* parent = nullptr);
  ~TTMCategoryTreeController() override;

  void SetCategoryManager(ITMCategoryManager* manager);
  void SetTreeList(TCategoryTreeView* tree);
  void SetEditController(TTMCategoryEditController* controller) { FEditController = controller; }
  void SetFilter(ITMFilter* filter);
  // The task list whose drags are accepted.
  void SetTaskView(TTMTaskViewController* tasks) { FTaskView = tasks; }
  // Picker mode: the drop-down that hosts the tree. Enter or a double-click
  // chooses the focused category: the drop-down closes and OnSelect follows.
  void SetPopupEdit(TPopupEdit* edit);
  bool IsPicker() const { return FPopupEdit != nullptr; }
  std::function<void(TTMCategoryTreeController&)> OnSelect;
  // Runs a command; in picker mode one that shows a dialog runs with the
  // drop-down closed (a popup holds the input a modal dialog needs), which
  // opens again afterwards on the category then focused.
  void RunCommand(void (TTMCategoryTreeController::*command)());
  // Registers with the kernel (the navigation tree only).
  void RegisterKernelListener();
  // Saves the database after tasks were dropped; the default asks the kernel.
  std::function<void()> Save;
  // Where a drag came from; the default asks the running drag session
  // (QDropEvent::source). A platform without drag sessions (offscreen) has
  // no source, so tests name it here.
  std::function<QObject*(const QDropEvent&)> DragSourceOf;

  TCategoryTreeView* TreeList() const { return FTree; }
  ITMCategory* GetSelectedCategory() const;
  void SelectCategory(ITMCategory* category);

  // Commands.
  void AddCategory();
  void AddSubCategory();
  void EditCategory();
  void DeleteCategory();
  void MoveUp();
  void MoveDown();
  void SortCategories();
  void Indent();
  void Outdent();
  void ExpandAll();
  void CollapseAll();
  // Ctrl adds or removes the category's branch instead of replacing the filter.
  void ToggleFilter(bool ctrl);

  // Enabling rules.
  bool CanAdd() const;
  bool CanAddSub() const;
  bool CanEdit() const;
  bool CanDelete() const;
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanSort() const;
  bool CanIndent() const;
  bool CanOutdent() const;
  bool CanToggleFilter() const;
  bool IsFilteredBySelected() const;
  bool CanExpand() const { return FTree != nullptr; }

  void Rebuild();
  // Row update of every node: counts in one pass over the tasks.
  void RefreshAll();
  int RefreshCount() const { return FRefreshCount; }
  QTreeWidgetItem* FindNode(const std::string& identifier) const;

  // IKernelEventListener
  void OnAfterLoad(TStream*, bool) override { Rebuild(); }
  void OnBeginUpdate() override;
  void OnEndUpdate() override;
  // ICategoryEventListener
  void OnCategoryAdded(ITMCategory* category, int index) override;
  void OnBeforeCategoryDelete(ITMCategory* category, int index) override;
  void OnCategoryChanged(ITMCategory* category, int index) override;
  void OnCategoryChildMoved(ITMCategory* parent, int fromIndex, int toIndex) override;
  void OnCategoryChildrenSorted(ITMCategory* parent) override;
  void OnCategoriesMoved(const std::vector<std::string>& identifiers) override;
  void OnCategoryOutdented(ITMCategory* category) override;
  // ITaskEventListener
  void OnTaskAdded(ITMTask*, int) override { TasksChanged(); }
  void OnTaskDeleted(int) override { TasksChanged(); }
  void OnTaskChanged(ITMTask*, int) override { TasksChanged(); }
  void OnTasksCleared() override { TasksChanged(); }
  // IFilterEventListener
  void OnFilterChanged() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Unregister();
  // Picker mode: closes the drop-down and raises OnSelect.
  void Choose();
  bool PickerKey(QKeyEvent* key);

  // Runs the move on the selected category when allowed, then selects it again.
  void Rearrange(bool allowed, void (ITMCategory::*operation)());
  void BeginBatch();
  void EndBatch();
  void UpdateNode(QTreeWidgetItem* node, ITMCategory* category, bool counts);
  void UpdateIcon(QTreeWidgetItem* node);
  QTreeWidgetItem* NodeOf(ITMCategory* category) const;
  void AddNodes(QTreeWidgetItem* parentNode, ITMCategory* parent);
  // Puts the category's node under its parent's node at its index.
  void Relocate(ITMCategory* category);
  void SortNode(QTreeWidgetItem* node, ITMCategory* category);
  void TasksChanged();
  bool DragOver(QDropEvent* event, bool entered);
  void Drop(QDropEvent* event);
  QObject* SourceOf(const QDropEvent& event) const;
  std::vector<std::string> ExpandedIdentifiers() const;
  void RestoreExpanded(const std::vector<std::string>& identifiers);
  std::string Identifier(const QTreeWidgetItem* node) const;

  ITMCategoryManager* FManager = nullptr;
  ITMKernel* FKernel = nullptr;
  ITMFilter* FFilter = nullptr;
  QPointer<TCategoryTreeView> FTree;
  QPointer<TPopupEdit> FPopupEdit;
  TTMCategoryEditController* FEditController = nullptr;
  TTMTaskViewController* FTaskView = nullptr;
  bool FKernelListener = false;
  int FBatch = 0;
  int FKernelBracket = 0;
  bool FRefreshPending = false;
  int FRefreshCount = 0;
};
