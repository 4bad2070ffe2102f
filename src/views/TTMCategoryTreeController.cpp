/*
 * Mirrors a category model in a tree widget and turns the user's keys, clicks and drops into model
 * changes. Each row stores its category's identifier, through which rows and categories find each
 * other. Commands change the model and leave adding, moving and deleting rows to the notification
 * handlers; afterwards they select the category again. Task changes refresh the counts, put off
 * while a kernel bracket is open. Nested batches hold back painting until the outermost one ends.
 * In picker mode the same tree takes other keys and a double-click chooses a category instead of
 * changing the filter.
 */
#include "TTMCategoryTreeController.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>
#include <optional>
#include <unordered_set>

#include "CategoryImages.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMFilter.h"
#include "ITMKernel.h"
#include "ITMTaskManager.h"
#include "TCategoryTreeView.h"
#include "TPopupEdit.h"
#include "TTMCategoryEditController.h"
#include "TTMCategoryManager.h"
#include "TTMTaskViewController.h"
#include "UserPrompt.h"

namespace {
using TView = TCategoryTreeView;

// An empty value leaves the cell blank, so a category with 0 tasks shows nothing while 3 shows 3.
QVariant CountValue(int count) { return count == 0 ? QVariant() : QVariant(count); }
}  // namespace

TTMCategoryTreeController::TTMCategoryTreeController(QObject* parent) : QObject(parent) {}

// Unregister covers the manager, the task manager and the kernel; the filter is registered
// separately and has to be released here, or it would keep a pointer to a destroyed listener.
TTMCategoryTreeController::~TTMCategoryTreeController() {
  Unregister();
  if (FFilter) FFilter->RemoveListener(this);
  if (FTree) {
    FTree->removeEventFilter(this);
    FTree->viewport()->removeEventFilter(this);
  }
}

// Must run while FManager and FKernel still hold the old objects, because those are the ones that
// know this listener. The kernel is only asked to remove it when RegisterKernelListener had added
// it.
void TTMCategoryTreeController::Unregister() {
  if (!FManager) return;
  FManager->RemoveListener(this);
  if (FKernel) {
    if (ITMTaskManager* tasks = FKernel->GetTaskManager()) tasks->RemoveListener(this);
    if (FKernelListener) FKernel->RemoveListener(this);
  }
  FKernelListener = false;
}

// The kernel registration is dropped with the old manager and not renewed here;
// RegisterKernelListener has to be called again for the new kernel.
void TTMCategoryTreeController::SetCategoryManager(ITMCategoryManager* manager) {
  Unregister();
  FManager = manager;
  FKernel = manager ? manager->GetKernel() : nullptr;
  if (FManager) {
    FManager->AddListener(this);
    if (FKernel)
      if (ITMTaskManager* tasks = FKernel->GetTaskManager()) tasks->AddListener(this);
  }
  Rebuild();
}

// The flag keeps repeated calls from registering twice, which would count every kernel bracket
// double.
void TTMCategoryTreeController::RegisterKernelListener() {
  if (FKernel && !FKernelListener) {
    FKernel->AddListener(this);
    FKernelListener = true;
  }
}

// The filter sits on two objects because Qt delivers mouse and drag events to the viewport but
// keys to the tree itself. A replaced tree loses both filters and its signal connections.
void TTMCategoryTreeController::SetTreeList(TCategoryTreeView* tree) {
  if (FTree) {
    FTree->removeEventFilter(this);
    FTree->viewport()->removeEventFilter(this);
    disconnect(FTree, nullptr, this, nullptr);
  }
  FTree = tree;
  if (FTree) {
    FTree->setRootIsDecorated(true);
    FTree->installEventFilter(this);
    FTree->viewport()->installEventFilter(this);
    // The row icon shows whether the row is open, so it is redrawn whenever that changes.
    connect(FTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { UpdateIcon(item); });
    connect(FTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { UpdateIcon(item); });
  }
  Rebuild();
}

void TTMCategoryTreeController::SetPopupEdit(TPopupEdit* edit) { FPopupEdit = edit; }

void TTMCategoryTreeController::Choose() {
  if (!GetSelectedCategory()) return;
  // The drop-down closes first, so OnSelect runs without the popup open.
  if (FPopupEdit) FPopupEdit->CloseUp();
  if (OnSelect) OnSelect(*this);
}

// Commands that open a dialog are recognised by comparing member pointers; a new command with a
// dialog has to be added to this list. The others, and any command run while no drop-down is open,
// run at once.
void TTMCategoryTreeController::RunCommand(void (TTMCategoryTreeController::*command)()) {
  using T = TTMCategoryTreeController;
  const bool dialog =
      command == &T::AddCategory || command == &T::AddSubCategory || command == &T::EditCategory || command == &T::DeleteCategory;
  QPointer<TPopupEdit> popup = FPopupEdit;
  if (!dialog || !popup || !popup->IsDroppedDown()) {
    (this->*command)();
    return;
  }
  // The dialog comes once the drop-down has let go of the input.
  popup->CloseUp();
  // The queued call starts only when control is back in the event loop, and by then the controller
  // may be gone. The guarded pointer lets the call end quietly instead of using a dead object.
  QPointer<TTMCategoryTreeController> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, popup, command] {
        if (!self) return;
        (self.data()->*command)();
        // The dialog ran its own event loop, so the popup and the tree are tested again after the
        // command.
        if (!popup || !self->FTree) return;
        // Read after the command, so a newly added category counts, and before DropDown, so that
        // row can be selected again whatever opening does to the current one. The identifier is
        // looked up afterwards because no category pointer is kept across the opening.
        const std::string focused = self->Identifier(self->FTree->currentItem());
        popup->DropDown();
        ITMCategoryManager* manager = self->FManager;
        if (ITMCategory* c = manager && !focused.empty() ? manager->FindByIdentifier(focused) : nullptr)
          self->SelectCategory(c);
      },
      Qt::QueuedConnection);
}

// True means the key is used up; false hands it on to the tree, which leaves plain arrow keys free
// for moving between rows.
bool TTMCategoryTreeController::PickerKey(QKeyEvent* key) {
  const int code = key->key();
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (code == Qt::Key_Escape) {
    if (FPopupEdit) FPopupEdit->CloseUp();
    return true;
  }
  if (code == Qt::Key_Return || code == Qt::Key_Enter) {
    Choose();
    return true;
  }
  // With Ctrl held the key is used up even when no command belongs to it. Ctrl+Insert therefore
  // ends here and never reaches the Insert branch below.
  if (mods & Qt::ControlModifier) {
    switch (code) {
      case Qt::Key_E: RunCommand(&TTMCategoryTreeController::EditCategory); break;
      case Qt::Key_Up: MoveUp(); break;
      case Qt::Key_Down: MoveDown(); break;
      case Qt::Key_Left: Outdent(); break;
      case Qt::Key_Right: Indent(); break;
      case Qt::Key_Delete: RunCommand(&TTMCategoryTreeController::DeleteCategory); break;
      default: break;
    }
    return true;
  }
  if (code == Qt::Key_Insert) {
    // Plain Insert adds a category beside the selected one, Alt+Insert adds one below it.
    RunCommand((mods & Qt::AltModifier) ? &TTMCategoryTreeController::AddSubCategory
                                             : &TTMCategoryTreeController::AddCategory);
    return true;
  }
  return false;
}

// Only the registration moves here. Bold rows are brought up to date by the next filter
// notification or row refresh.
void TTMCategoryTreeController::SetFilter(ITMFilter* filter) {
  if (FFilter) FFilter->RemoveListener(this);
  FFilter = filter;
  if (FFilter) FFilter->AddListener(this);
}

// ---- tree access -------------------------------------------------------------------

std::string TTMCategoryTreeController::Identifier(const QTreeWidgetItem* node) const {
  return node ? node->data(TView::ColName, TView::IdentifierRole).toString().toStdString() : std::string();
}

// The invisible root is tested first because the iterator visits only real rows, yet it stands for
// the root category once Rebuild has marked it. Callers that need a real row must rule it out
// themselves. Each lookup walks the tree until it finds a match.
QTreeWidgetItem* TTMCategoryTreeController::FindNode(const std::string& identifier) const {
  if (!FTree) return nullptr;
  QTreeWidgetItem* root = FTree->invisibleRootItem();
  if (Identifier(root) == identifier) return root;
  const QString wanted = QString::fromStdString(identifier);
  for (QTreeWidgetItemIterator it(FTree); *it; ++it)
    if ((*it)->data(TView::ColName, TView::IdentifierRole).toString() == wanted) return *it;
  return nullptr;
}

QTreeWidgetItem* TTMCategoryTreeController::NodeOf(ITMCategory* category) const {
  return category ? FindNode(category->GetIdentifier()) : nullptr;
}

// The current row counts here, not the selected rows; during a drag the two can differ.
ITMCategory* TTMCategoryTreeController::GetSelectedCategory() const {
  if (!FTree || !FManager) return nullptr;
  QTreeWidgetItem* node = FTree->currentItem();
  return node ? FManager->FindByIdentifier(Identifier(node)) : nullptr;
}

void TTMCategoryTreeController::SelectCategory(ITMCategory* category) {
  if (!FTree || !FManager || !category) return;
  QTreeWidgetItem* node = NodeOf(category);
  if (!node || node == FTree->invisibleRootItem()) return;
  // Every ancestor is opened first, since a row under a closed parent cannot be scrolled into
  // view.
  for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
  FTree->setCurrentItem(node);
  FTree->scrollToItem(node);
}

// Only the outermost batch switches painting. With a kernel bracket open the counter is 1; a
// RefreshAll inside raises it to 2 and lowers it to 1 again, and painting stays off until
// OnEndUpdate brings it to 0. Each call needs its EndBatch.
void TTMCategoryTreeController::BeginBatch() {
  if (FBatch++ == 0 && FTree) FTree->setUpdatesEnabled(false);
}

void TTMCategoryTreeController::EndBatch() {
  if (FBatch > 0 && --FBatch == 0 && FTree) FTree->setUpdatesEnabled(true);
}

// ---- rows --------------------------------------------------------------------------

void TTMCategoryTreeController::UpdateIcon(QTreeWidgetItem* node) {
  if (!FTree || !node || node == FTree->invisibleRootItem()) return;
  // 1 stands for an open row with children, 0 for a closed one and -1 for a row without children,
  // which has nothing to open.
  const int state = node->childCount() > 0 ? (node->isExpanded() ? 1 : 0) : -1;
  node->setIcon(TView::ColName, CategoryImages::RowIcon(state, node->data(TView::ColName, Qt::UserRole).toInt()));
}

// Copies everything a row shows from the category, so it serves new and existing rows alike. It
// needs a tree, and fills the counts only when the tree has more than two columns.
void TTMCategoryTreeController::UpdateNode(QTreeWidgetItem* node, ITMCategory* category, bool counts) {
  const QString name = QString::fromStdString(category->GetName());
  node->setData(TView::ColName, TView::IdentifierRole, QString::fromStdString(category->GetIdentifier()));
  node->setText(TView::ColName, name);
  node->setToolTip(TView::ColName, TGridTreeView::ShownHint(name));
  node->setData(TView::ColName, Qt::UserRole, category->GetImageIndex());
  // Kept as a number, not text, so that sorting by this column puts 10 after 9.
  node->setData(TView::ColIndex, Qt::DisplayRole, category->GetIndex());
  if (counts && FTree->columnCount() > 2) {
    // The total first: counting refreshes the open count.
    const int total = category->CountTasks();
    node->setData(TView::ColTotal, Qt::DisplayRole, CountValue(total));
    node->setData(TView::ColUndone, Qt::DisplayRole, CountValue(category->GetOpenTaskCount()));
    node->setTextAlignment(TView::ColTotal, Qt::AlignRight | Qt::AlignVCenter);
    node->setTextAlignment(TView::ColUndone, Qt::AlignRight | Qt::AlignVCenter);
  }
  QFont font = node->font(TView::ColName);
  const bool bold = FFilter && FFilter->HasCategory(category->GetIdentifier());
  // Fonts are written only when the state flips, which spares unchanged rows an update in every
  // column.
  if (font.bold() != bold) {
    font.setBold(bold);
    for (int c = 0; c < FTree->columnCount(); ++c) node->setFont(c, font);
  }
  UpdateIcon(node);
}

void TTMCategoryTreeController::AddNodes(QTreeWidgetItem* parentNode, ITMCategory* parent) {
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    ITMCategory* child = parent->GetChild(i);
    auto* node = new QTreeWidgetItem(parentNode);
    UpdateNode(node, child, true);
    AddNodes(node, child);
    // UpdateNode ran before the children existed and gave the row the icon of a childless one;
    // this second call corrects it.
    UpdateIcon(node);
  }
}

// Identifiers are returned instead of items because callers use the list after items have been
// deleted or taken out of the tree.
std::vector<std::string> TTMCategoryTreeController::ExpandedIdentifiers() const {
  std::vector<std::string> list;
  if (!FTree) return list;
  for (QTreeWidgetItemIterator it(FTree); *it; ++it)
    if ((*it)->isExpanded()) list.push_back(Identifier(*it));
  return list;
}

// Also closes rows that are open but not listed: with A in the list and A and B open, B is closed.
// Identifiers without a row are ignored.
void TTMCategoryTreeController::RestoreExpanded(const std::vector<std::string>& identifiers) {
  if (!FTree) return;
  const std::unordered_set<std::string> wanted(identifiers.begin(), identifiers.end());
  for (QTreeWidgetItemIterator it(FTree); *it; ++it) {
    const bool expanded = wanted.count(Identifier(*it)) > 0;
    if ((*it)->isExpanded() != expanded) (*it)->setExpanded(expanded);
    UpdateIcon(*it);
  }
}

void TTMCategoryTreeController::Rebuild() {
  if (!FTree || !FManager) return;
  // A reload of the same list keeps what was open and focused.
  const std::vector<std::string> expanded = ExpandedIdentifiers();
  // Has to be read before clear deletes the items; it is empty when no row was current.
  const std::string focused = Identifier(FTree->currentItem());
  BeginBatch();
  {
    // Only the concrete manager offers this scope, so it stays empty for any other implementation.
    // The braces end it as soon as the rows are filled.
    std::optional<TTMCategoryManager::TCountScope> scope;
    if (auto* concrete = dynamic_cast<TTMCategoryManager*>(FManager)) scope.emplace(*concrete);
    FTree->clear();
    ITMCategory* root = FManager->GetRoot();
    // The invisible root takes the root category's identifier, so that NodeOf finds a parent for
    // top-level categories just as for deeper ones.
    FTree->invisibleRootItem()->setData(TView::ColName, TView::IdentifierRole, QString::fromStdString(root->GetIdentifier()));
    AddNodes(FTree->invisibleRootItem(), root);
  }
  RestoreExpanded(expanded);
  if (QTreeWidgetItem* node = focused.empty() ? nullptr : FindNode(focused))
    if (node != FTree->invisibleRootItem()) FTree->setCurrentItem(node);
  // All counts have just been read, so a refresh still waiting for the end of a kernel bracket is
  // no longer needed.
  FRefreshPending = false;
  ++FRefreshCount;
  EndBatch();
}

// Updates the rows in place, which keeps focus, selection and open rows, unlike Rebuild. Rows
// whose category is not found are left as they are.
void TTMCategoryTreeController::RefreshAll() {
  if (!FTree || !FManager) return;
  BeginBatch();
  {
    std::optional<TTMCategoryManager::TCountScope> scope;
    if (auto* concrete = dynamic_cast<TTMCategoryManager*>(FManager)) scope.emplace(*concrete);
    for (QTreeWidgetItemIterator it(FTree); *it; ++it)
      if (ITMCategory* category = FManager->FindByIdentifier(Identifier(*it))) UpdateNode(*it, category, true);
  }
  FRefreshPending = false;
  ++FRefreshCount;
  EndBatch();
}

void TTMCategoryTreeController::TasksChanged() {
  // Inside a kernel bracket the counts are refreshed once, when it closes.
  if (FKernelBracket > 0) FRefreshPending = true;
  else RefreshAll();
}

// Rereads the positions of the direct children, then sorts by them. If A, B, C become B, C, A in
// the model, the rows get 2, 0 and 1 and the sort puts them in the new order. Deeper levels keep
// theirs.
void TTMCategoryTreeController::SortNode(QTreeWidgetItem* node, ITMCategory* category) {
  if (!node || !category) return;
  for (int i = 0; i < node->childCount(); ++i) {
    QTreeWidgetItem* child = node->child(i);
    if (ITMCategory* c = FManager->FindByIdentifier(Identifier(child)))
      child->setData(TView::ColIndex, Qt::DisplayRole, c->GetIndex());
  }
  node->sortChildren(TView::ColIndex, Qt::AscendingOrder);
}

void TTMCategoryTreeController::Relocate(ITMCategory* category) {
  QTreeWidgetItem* node = NodeOf(category);
  QTreeWidgetItem* target = NodeOf(category ? category->GetParent() : nullptr);
  if (!node || !target || node == FTree->invisibleRootItem()) return;
  // Qt reports no parent for a top-level row, so the invisible root takes its place.
  QTreeWidgetItem* from = node->parent() ? node->parent() : FTree->invisibleRootItem();
  if (from == target && from->indexOfChild(node) == category->GetIndex()) return;
  from->takeChild(from->indexOfChild(node));
  // The row is already out, so the index counts the remaining rows. When several categories move,
  // the target may still lack rows that come later: with index 3 and one row present, min gives 1
  // and the row goes to the end. takeChild does not delete the row, and insertChild hands it back
  // to the tree.
  target->insertChild(std::min(category->GetIndex(), target->childCount()), node);
  UpdateIcon(from);
  UpdateIcon(target);
}

// ---- model notifications -----------------------------------------------------------

void TTMCategoryTreeController::OnBeginUpdate() {
  // The bracket also opens a batch, so the tree is not painted until the matching OnEndUpdate.
  ++FKernelBracket;
  BeginBatch();
}

void TTMCategoryTreeController::OnEndUpdate() {
  if (FKernelBracket > 0) --FKernelBracket;
  // Runs before EndBatch, so the new counts are already in place when painting resumes. In nested
  // brackets only the last one to close gets here.
  if (FKernelBracket == 0 && FRefreshPending) RefreshAll();
  EndBatch();
}

void TTMCategoryTreeController::OnCategoryAdded(ITMCategory* category, int) {
  if (!FTree || !category) return;
  QTreeWidgetItem* parent = NodeOf(category->GetParent());
  if (!parent) return;
  BeginBatch();
  auto* node = new QTreeWidgetItem(parent);
  UpdateNode(node, category, true);
  // A category may arrive with children of its own; their rows are created here as well.
  AddNodes(node, category);
  UpdateIcon(parent);
  EndBatch();
}

// Relies on being called while the category still exists, since its identifier is needed to find
// the row.
void TTMCategoryTreeController::OnBeforeCategoryDelete(ITMCategory* category, int) {
  QTreeWidgetItem* node = NodeOf(category);
  if (!node || node == FTree->invisibleRootItem()) return;
  BeginBatch();
  // Taken before the delete, which also removes all rows below. It is null for a top-level row,
  // and UpdateIcon ignores null.
  QTreeWidgetItem* parent = node->parent();
  delete node;
  UpdateIcon(parent);
  EndBatch();
}

void TTMCategoryTreeController::OnCategoryChanged(ITMCategory* category, int) {
  if (QTreeWidgetItem* node = NodeOf(category)) {
    if (node == FTree->invisibleRootItem()) return;
    BeginBatch();
    UpdateNode(node, category, true);
    EndBatch();
  }
}

// The passed positions are not used; SortNode takes the whole order from the model.
void TTMCategoryTreeController::OnCategoryChildMoved(ITMCategory* parent, int, int) {
  BeginBatch();
  SortNode(NodeOf(parent), parent);
  EndBatch();
}

void TTMCategoryTreeController::OnCategoryChildrenSorted(ITMCategory* parent) {
  BeginBatch();
  SortNode(NodeOf(parent), parent);
  EndBatch();
}

void TTMCategoryTreeController::OnCategoriesMoved(const std::vector<std::string>& identifiers) {
  if (!FTree || !FManager) return;
  // Taking a row out of the tree loses its open state and possibly the focus, so both are saved
  // before the first move.
  const std::vector<std::string> expanded = ExpandedIdentifiers();
  const std::string focused = Identifier(FTree->currentItem());
  BeginBatch();
  for (const std::string& id : identifiers) Relocate(FManager->FindByIdentifier(id));
  RestoreExpanded(expanded);
  if (QTreeWidgetItem* node = focused.empty() ? nullptr : FindNode(focused)) FTree->setCurrentItem(node);
  // A move also shifts rows that were not moved: when the category at index 0 leaves, its next
  // sibling drops from 1 to 0. Refreshing after the last Relocate gives all rows their final index
  // and counts.
  RefreshAll();
  EndBatch();
}

void TTMCategoryTreeController::OnCategoryOutdented(ITMCategory* category) {
  if (!category) return;
  OnCategoriesMoved({category->GetIdentifier()});
}

void TTMCategoryTreeController::OnFilterChanged() {
  if (!FTree || !FManager) return;
  BeginBatch();
  // Touches only the fonts, so a filter change does not count any tasks again.
  for (QTreeWidgetItemIterator it(FTree); *it; ++it) {
    QFont font = (*it)->font(TView::ColName);
    const bool bold = FFilter && FFilter->HasCategory(Identifier(*it));
    if (font.bold() == bold) continue;
    font.setBold(bold);
    for (int c = 0; c < FTree->columnCount(); ++c) (*it)->setFont(c, font);
  }
  EndBatch();
}

// ---- commands ----------------------------------------------------------------------

bool TTMCategoryTreeController::CanAdd() const { return FManager != nullptr; }
bool TTMCategoryTreeController::CanAddSub() const { return GetSelectedCategory() != nullptr; }
bool TTMCategoryTreeController::CanEdit() const { return FEditController && GetSelectedCategory(); }
bool TTMCategoryTreeController::CanDelete() const { return GetSelectedCategory() != nullptr; }

bool TTMCategoryTreeController::CanMoveUp() const {
  ITMCategory* c = GetSelectedCategory();
  return c && c->GetIndex() > 0;
}

bool TTMCategoryTreeController::CanMoveDown() const {
  ITMCategory* c = GetSelectedCategory();
  // The last sibling has index count minus 1: of three siblings, 0 and 1 can move down and 2
  // cannot.
  return c && c->GetParent() && c->GetIndex() < c->GetParent()->GetChildCount() - 1;
}

bool TTMCategoryTreeController::CanSort() const {
  ITMCategory* c = GetSelectedCategory();
  return c && c->GetParent() && c->GetParent()->GetChildCount() > 1;
}

bool TTMCategoryTreeController::CanIndent() const {
  ITMCategory* c = GetSelectedCategory();
  // The first child is ruled out because there is no sibling before it.
  return c && !c->IsRoot() && c->GetIndex() > 0;
}

bool TTMCategoryTreeController::CanOutdent() const {
  ITMCategory* c = GetSelectedCategory();
  // A top-level category already sits directly under the root and cannot go higher.
  return c && !c->IsRoot() && c->GetParent() && !c->GetParent()->IsRoot();
}

bool TTMCategoryTreeController::CanToggleFilter() const { return GetSelectedCategory() != nullptr; }

bool TTMCategoryTreeController::IsFilteredBySelected() const {
  ITMCategory* c = GetSelectedCategory();
  return c && FFilter && FFilter->HasCategory(c->GetIdentifier());
}

void TTMCategoryTreeController::AddCategory() {
  if (!FManager) return;
  ITMCategory* selected = GetSelectedCategory();
  // The new category becomes a sibling of the selected one; without a selection it goes directly
  // under the root.
  ITMCategory* parent = selected ? selected->GetParent() : FManager->GetRoot();
  if (!parent || !FEditController) return;
  if (!FEditController->CreateCategory(parent)) return;
  // CreateCategory appends, so the last child is the new one. Its row must exist by now, which
  // depends on the added notification sent before CreateCategory returns.
  SelectCategory(parent->GetChild(parent->GetChildCount() - 1));
}

void TTMCategoryTreeController::AddSubCategory() {
  ITMCategory* selected = GetSelectedCategory();
  if (!selected || !FEditController) return;
  if (!FEditController->CreateCategory(selected)) return;
  if (QTreeWidgetItem* node = NodeOf(selected)) node->setExpanded(true);
  SelectCategory(selected->GetChild(selected->GetChildCount() - 1));
}

void TTMCategoryTreeController::EditCategory() {
  ITMCategory* selected = GetSelectedCategory();
  if (selected && FEditController) FEditController->EditCategory(selected);
}

// Asks once for any category and a second time when it has children; one refusal leaves everything
// as it was.
void TTMCategoryTreeController::DeleteCategory() {
  ITMCategory* selected = GetSelectedCategory();
  if (!selected || !selected->GetParent()) return;
  if (!Prompt::ConfirmDefaultNo(
          tr("Are you sure you want to delete this category?\n'%1'\n(WARNING!!! All tasks that are "
             "linked to this category will be removed.)")
              .arg(QString::fromStdString(selected->GetName()))
              .toStdString()))
    return;
  if (selected->GetChildCount() > 0 &&
      !Prompt::ConfirmDefaultNo(
          tr("The Category has a sub categories.\nAre you sure you want to delete this category and all "
             "sub categories?\n(WARNING!!! All tasks that are linked to this categories will be removed.)")
              .toStdString()))

    return;
  // The row is not touched here; OnBeforeCategoryDelete removes it when the model reports the
  // deletion.
  selected->GetParent()->DeleteChild(selected->GetIndex());
}

// The notification may take the row out and insert it elsewhere, so the category is selected again
// to keep focus on it and bring it into view.
void TTMCategoryTreeController::Rearrange(bool allowed, void (ITMCategory::*operation)()) {
  ITMCategory* c = GetSelectedCategory();
  if (!c || !allowed) return;
  (c->*operation)();
  SelectCategory(c);
}

void TTMCategoryTreeController::MoveUp() { Rearrange(CanMoveUp(), &ITMCategory::MoveUp); }
void TTMCategoryTreeController::MoveDown() { Rearrange(CanMoveDown(), &ITMCategory::MoveDown); }
void TTMCategoryTreeController::Indent() { Rearrange(CanIndent(), &ITMCategory::Indent); }
void TTMCategoryTreeController::Outdent() { Rearrange(CanOutdent(), &ITMCategory::Outdent); }

void TTMCategoryTreeController::SortCategories() {
  ITMCategory* c = GetSelectedCategory();
  if (!c || !c->GetParent()) return;
  // Sorts the selected category together with its siblings, not its children.
  c->GetParent()->SortChildren();
  SelectCategory(c);
}

void TTMCategoryTreeController::ExpandAll() {
  if (FTree) FTree->expandAll();
}

void TTMCategoryTreeController::CollapseAll() {
  if (FTree) FTree->collapseAll();
}

// A category and all its descendants are switched together, decided by the category alone. Take A
// with child B and a filter on X: a plain toggle on A gives A and B, with Ctrl it gives X, A and
// B. Once A is in the filter, Ctrl removes A and B and leaves X, while a plain toggle clears
// everything.
void TTMCategoryTreeController::ToggleFilter(bool ctrl) {
  ITMCategory* c = GetSelectedCategory();
  if (!c || !FFilter || !FManager) return;
  std::vector<std::string> list;
  FManager->GetDescendantIdentifiers(c, list);
  list.push_back(c->GetIdentifier());
  if (!FFilter->HasCategory(c->GetIdentifier())) {
    if (!ctrl) FFilter->ClearCategories();
    FFilter->AddCategories(list);
  } else if (ctrl) {
    FFilter->RemoveCategories(list);
  } else {
    FFilter->ClearCategories();
  }
}

// ---- tree events -------------------------------------------------------------------

QObject* TTMCategoryTreeController::SourceOf(const QDropEvent& event) const {
  // DragOver and Drop both ask here, so a replaced source counts for hovering and dropping alike.
  return DragSourceOf ? DragSourceOf(event) : event.source();
}

bool TTMCategoryTreeController::DragOver(QDropEvent* event, bool entered) {
  if (entered) FTree->setFocus();
  QTreeWidgetItem* node = FTree->ItemAt(event->position().toPoint());
  if (!node) return false;
  QObject* source = SourceOf(*event);
  bool accept = false;
  if (source == FTree || source == FTree->viewport()) accept = true;
  else if (TGridView* grid = TGridView::FromDragSource(source))
    accept = FTaskView && grid == FTaskView->TaskGridView();
  // The focus follows the drag; the selection (the dragged categories) stays.
  // The rows stay where they are: a row half shown at an edge scrolled into
  // view would leave the pointer over another row (or none) for the drop.
  if (accept) {
    const bool autoScroll = FTree->hasAutoScroll();
    FTree->setAutoScroll(false);
    // NoUpdate moves the current row without changing the selection, which Drop later reads as the
    // list of dragged categories.
    FTree->selectionModel()->setCurrentIndex(FTree->indexFromItem(node), QItemSelectionModel::NoUpdate);
    FTree->setAutoScroll(autoScroll);
  }
  return accept;
}

void TTMCategoryTreeController::Drop(QDropEvent* event) {
  QTreeWidgetItem* node = FTree->ItemAt(event->position().toPoint());
  if (!node || !FManager) return;
  // Copied as text because moving categories rearranges the rows, while the model needs only the
  // identifier.
  const std::string target = Identifier(node);
  QObject* source = SourceOf(*event);
  if (source == FTree || source == FTree->viewport()) {
    // The model moves the categories; the tree follows its notification.
    std::vector<std::string> dragged;
    for (QTreeWidgetItem* item : FTree->selectedItems()) dragged.push_back(Identifier(item));
    if (!dragged.empty()) FManager->MoveCategories(dragged, target);
    return;
  }
  // The source is checked again, since the drop event is handled without regard to what DragOver
  // answered.
  if (!FTaskView || TGridView::FromDragSource(source) != FTaskView->TaskGridView() || !FKernel) return;
  std::vector<std::pair<std::string, ITMTask*>> selected;
  FTaskView->GetSelectedTaskIdentifiers(selected);
  if (selected.empty()) return;
  std::vector<std::string> ids;
  ids.reserve(selected.size());
  for (const auto& entry : selected) ids.push_back(entry.first);
  FKernel->GetTaskManager()->MoveToCategory(ids, target);
  // A set Save function replaces the kernel's own save; the two never both run.
  if (Save) Save();
  else FKernel->Save();
}

// Returning true keeps the event from the tree, false lets Qt handle it as usual.
bool TTMCategoryTreeController::eventFilter(QObject* watched, QEvent* event) {
  if (!FTree) return false;
  if (watched == FTree->viewport()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DragOver(drag, event->type() == QEvent::DragEnter)) {
          drag->setDropAction(Qt::CopyAction);
          drag->accept();
        } else {
          drag->ignore();
        }
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Copy, never move: the view must not remove the dragged rows itself.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        Drop(drop);
        return true;
      }
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!IsPicker() && mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::AltModifier)) {
          // The press is not passed on, so the row has to be made current here; ToggleFilter works
          // on the current category.
          if (QTreeWidgetItem* node = FTree->ItemAt(mouse->position().toPoint())) FTree->setCurrentItem(node);
          ToggleFilter(mouse->modifiers() & Qt::ControlModifier);
          return true;
        }
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QTreeWidgetItem* node = FTree->ItemAt(mouse->position().toPoint());
        ITMCategory* c = GetSelectedCategory();
        if (IsPicker()) {
          if (node && c) Choose();
          return node != nullptr;
        }
        // Only a category without children is filtered by a double-click. For one with children
        // the event goes on to the tree, where a double-click opens or closes the row.
        if (node && c && c->GetChildCount() == 0) {
          ToggleFilter(mouse->modifiers() & Qt::ControlModifier);
          return true;
        }
        return false;
      }
      default: return false;
    }
  }
  if (watched == FTree && IsPicker() && event->type() == QEvent::ShortcutOverride) {
    // The picker's keys reach the tree before any shortcut of the form.
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = key->key();
    if (code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Insert ||
        (key->modifiers() & Qt::ControlModifier)) {
      // An accepted override makes Qt deliver the key as an ordinary KeyPress instead of firing a
      // shortcut; PickerKey then handles it below.
      event->accept();
      return true;
    }
  }
  if (watched == FTree && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsPicker()) return PickerKey(key);
    // Without a selected category Enter is passed on to the tree.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && GetSelectedCategory()) {
      ToggleFilter(key->modifiers() & Qt::ControlModifier);
      return true;
    }
  }
  return false;
}
