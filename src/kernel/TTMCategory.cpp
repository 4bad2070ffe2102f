/*
 * Builds the nodes of the category tree: each owns its children and points back to its parent, and
 * levels, heights and descent are worked out by walking those links. The manager, when there is
 * one, keeps the identifier index, so a node is filed on construction, re-filed when its
 * identifier changes and unfiled on destruction. Deleting, moving, indenting and sorting are
 * handed to the manager, which calls back into PlaceChild or Reparent and tells the listeners.
 * Without a manager those requests do nothing.
 */
#include "TTMCategory.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Errors.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TTMCategoryManager.h"
#include "Translate.h"

ECategoryTooDeep::ECategoryTooDeep() : EPlenvarError(ITMCategory::TooDeepMessage()) {}

std::string ITMCategory::TooDeepMessage() {
  return PlTrArgs(PlTr("TTMCategory", "Categories can be nested at most %1 levels deep."), {std::to_string(MaxLevel)});
}

TTMCategory::TTMCategory(TTMCategoryManager* manager, TTMCategory* parent) : FManager(manager), FParent(parent) {
  if (FManager) FManager->File(this);
}

TTMCategory::TTMCategory(TTMCategoryManager* manager, TTMCategory* parent, TNoIdentifier tag)
    : ITMCategory(tag), FManager(manager), FParent(parent) {
  if (FManager) FManager->File(this);
}

// The children go first, while this category is still filed. In the manager's teardown the keys
// are cleared beforehand, so Unfile finds nothing to remove.
TTMCategory::~TTMCategory() {
  // Children are already gone when DeleteChild destroys a category; otherwise
  // (the manager's teardown) they go silently.
  DropChildren();
  if (FManager) FManager->Unfile(this);
}

void TTMCategory::DropChildren() {
  // Taken apart from a flat list rather than by nested destructors, so a deep
  // tree needs no deep stack: each category is destroyed once it has no
  // children left.
  std::vector<std::unique_ptr<TTMCategory>> pending = std::move(FChildren);
  FChildren.clear();
  while (!pending.empty()) {
    std::unique_ptr<TTMCategory> category = std::move(pending.back());
    pending.pop_back();
    // A child outlives its parent here, as the parent dies at the end of this pass, so the
    // destructor must not follow FParent.
    for (auto& child : category->FChildren) pending.push_back(std::move(child));
    category->FChildren.clear();
  }
}

bool TTMCategory::IsRoot() const { return FManager && FManager->GetRoot() == this; }

TTMCategory* TTMCategory::GetChildCategory(int index) const {
  if (index < 0 || index >= GetChildCount())
    throw EPlenvarError("List index out of bounds (" + std::to_string(index) + ")");
  return FChildren[static_cast<size_t>(index)].get();
}

ITMCategory* TTMCategory::GetChild(int index) const { return GetChildCategory(index); }

ITMCategoryManager* TTMCategory::GetCategoryManager() const { return FManager; }

// Linear search among the siblings. The root, having no parent, gives 0 just as a first child
// does.
int TTMCategory::GetIndex() const {
  if (!FParent) return 0;
  const auto& siblings = FParent->FChildren;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

// Counts the parents above: 0 for the root, 1 for its direct children.
int TTMCategory::GetLevel() const {
  int level = 0;
  for (const TTMCategory* c = FParent; c; c = c->FParent) ++level;
  return level;
}

int TTMCategory::CountTasks() {
  // Inside a count scope the one pass over the tasks has counted already.
  if (FManager && FManager->CountsFrozen()) return FTaskCount;
  // Reset before the early return below, so a category without a task manager reports 0 rather
  // than an old count.
  FOpenTaskCount = 0;
  FTaskCount = 0;
  ITMKernel* kernel = FManager ? FManager->GetKernel() : nullptr;
  ITMTaskManager* tasks = kernel ? kernel->GetTaskManager() : nullptr;
  if (!tasks) return 0;

  // The identifiers of this category and of all its descendants.
  std::unordered_set<std::string> identifiers;
  identifiers.insert(GetIdentifier());
  if (FManager) {
    std::vector<std::string> descendants;
    FManager->GetDescendantIdentifiers(this, descendants);
    identifiers.insert(descendants.begin(), descendants.end());
  }

  // Tasks share few categories: decide once per category whether it counts.
  std::unordered_map<const ITMCategory*, bool> inSet;
  const int count = tasks->GetCount();
  for (int i = 0; i < count; ++i) {
    const ITMTask* task = tasks->GetItem(i);
    const ITMCategory* category = task->GetCategory();
    if (!category) continue;
    // The cache is keyed by category object, but membership is decided by identifier text, the
    // same rule CountAllTasks follows.
    auto it = inSet.find(category);
    if (it == inSet.end()) it = inSet.emplace(category, identifiers.count(category->GetIdentifier()) > 0).first;
    if (!it->second) continue;
    ++FTaskCount;
    if (!task->GetCompleted()) ++FOpenTaskCount;
  }
  return FTaskCount;
}

int TTMCategory::GetHeight() const {
  int height = 0;
  std::vector<std::pair<const TTMCategory*, int>> stack{{this, 1}};
  while (!stack.empty()) {
    // A copy, not a reference: the entry is popped next and the pushes below may reallocate the
    // stack.
    const auto [category, depth] = stack.back();
    stack.pop_back();
    height = std::max(height, depth);
    for (const auto& child : category->FChildren) stack.emplace_back(child.get(), depth + 1);
  }
  return height;
}

ITMCategory* TTMCategory::AddChild() {
  // A child sits one level below this category, so a parent already at MaxLevel can take none.
  if (GetLevel() >= MaxLevel) throw ECategoryTooDeep();
  FChildren.push_back(std::make_unique<TTMCategory>(FManager, this));
  return FChildren.back().get();
}

TTMCategory* TTMCategory::AddChildWithIdentifier(const std::string& identifier) {
  // Filed under the empty identifier until it gets its own.
  FChildren.push_back(std::make_unique<TTMCategory>(FManager, this, TNoIdentifier{}));
  TTMCategory* child = FChildren.back().get();
  // Goes through the virtual setter, which takes the child out of the index under its first
  // identifier and files it under the one just read.
  child->SetIdentifier(identifier);
  return child;
}

void TTMCategory::DeleteChild(int index) {
  if (FManager) FManager->DeleteChild(*this, index);
}

// `toIndex` counts positions after the removal: with A B C, PlaceChild(2, 0) gives C A B. Neither
// index is checked, so callers must pass valid ones.
void TTMCategory::PlaceChild(int fromIndex, int toIndex) {
  auto child = std::move(FChildren[static_cast<size_t>(fromIndex)]);
  FChildren.erase(FChildren.begin() + fromIndex);
  FChildren.insert(FChildren.begin() + toIndex, std::move(child));
}

void TTMCategory::MoveChild(int fromIndex, int toIndex) {
  if (FManager) FManager->MoveChild(*this, fromIndex, toIndex);
}

void TTMCategory::MoveChildUp(int index) {
  if (index > 0) MoveChild(index, index - 1);
}

void TTMCategory::MoveChildDown(int index) {
  // A negative index passes this test, but the manager's MoveChild refuses it.
  if (index < GetChildCount() - 1) MoveChild(index, index + 1);
}

void TTMCategory::MoveUp() {
  if (FParent) FParent->MoveChildUp(GetIndex());
}

void TTMCategory::MoveDown() {
  if (FParent) FParent->MoveChildDown(GetIndex());
}

TTMCategory::TReparent TTMCategory::Reparent(TTMCategory* parent) {
  if (!parent || parent == this || parent == FParent || parent->IsDescendantOf(this) || !FParent)
    return TReparent::Refused;
  // The deepest node lands at the parent's level plus the height: a subtree of height 3 under a
  // level 2 parent reaches level 5. Tested before anything is changed.
  if (parent->GetLevel() + GetHeight() > MaxLevel) return TReparent::TooDeep;
  auto& siblings = FParent->FChildren;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return TReparent::Refused;
  // Ownership is taken out before the erase, which would otherwise destroy only an empty slot's
  // worth of list and not keep this category alive on its way to the new parent.
  std::unique_ptr<TTMCategory> self = std::move(*it);
  siblings.erase(it);
  FParent = parent;
  parent->FChildren.push_back(std::move(self));
  return TReparent::Moved;
}

std::string TTMCategory::TooDeepToMove() const {
  return PlTrArgs(PlTr("TTMCategory", "\"%1\" cannot be moved there. %2"), {GetName(), TooDeepMessage()});
}

void TTMCategory::Outdent() {
  if (FManager) FManager->Outdent(*this);
}

void TTMCategory::Indent() {
  if (FManager) FManager->Indent(*this);
}

void TTMCategory::SortChildren() {
  if (FManager) FManager->SortChildren(*this);
}

// The walk starts at the parent, so a category is not its own descendant.
bool TTMCategory::IsDescendantOf(const ITMCategory* category) const {
  if (!category) return false;
  for (const TTMCategory* c = FParent; c; c = c->FParent)
    if (c == category) return true;
  return false;
}

void TTMCategory::SetIdentifier(const std::string& text) {
  if (!FManager) {
    ITMCategory::SetIdentifier(text);
    return;
  }
  const std::string old = GetIdentifier();
  ITMCategory::SetIdentifier(text);
  // The old text is passed along because the identifier has changed by now and the index entry is
  // still under the former one.
  FManager->Unfile(this, old);
  FManager->File(this);
}
