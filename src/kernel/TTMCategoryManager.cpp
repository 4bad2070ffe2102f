#include "TTMCategoryManager.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "ArrangeList.h"
#include "Errors.h"
#include "ITMFilter.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TMTextCompare.h"
#include "UserPrompt.h"

TTMCategoryManager::TTMCategoryManager(ITMKernel* kernel) : FKernel(kernel) {
  // The root's identifier is never stored and only has to differ from the
  // others: a fixed one that the random ones (version 4) never are, so that a
  // kernel made to read a file draws no random bytes.
  FRoot = std::make_unique<TTMCategory>(this, nullptr, TTMBaseItem::TNoIdentifier{});
  FRoot->SetIdentifier("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
  FRoot->SetName("Root");
  FRoot->SetImageIndex(-1);
  NotifyCategoryAdded(FRoot.get());
}

TTMCategoryManager::~TTMCategoryManager() {
  // The tree goes without notifications and without touching the tasks or the
  // filter, which may already be gone.
  FListeners = {};
  FKeys.clear();  // nothing is unfiled one by one
  FIndex.clear();
  FRoot.reset();
}

ITMCategory* TTMCategoryManager::GetRoot() const { return FRoot.get(); }

ITMCategory* TTMCategoryManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount())
    throw EPlenvarError("List index out of bounds (" + std::to_string(index) + ")");
  SortIndex();
  return FIndex[static_cast<size_t>(index)].Category;
}

void TTMCategoryManager::NotifyCategoryAdded(ITMCategory* category) {
  if (!category) return;
  const int index = category->GetIndex();
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryAdded(category, index); });
}

void TTMCategoryManager::NotifyCategoryChanged(ITMCategory* category) {
  if (!category) return;
  const int index = category->GetIndex();
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryChanged(category, index); });
}

ITMCategory* TTMCategoryManager::FindOrAddByName(const std::string& name, bool& added) {
  added = false;
  SortIndex();
  for (const TIndexEntry& entry : FIndex)
    if (entry.Category->GetName() == name) return entry.Category;
  ITMCategory* category = FRoot->AddChild();
  category->SetName(name);
  added = true;
  return category;
}

void TTMCategoryManager::SortIndex() const {
  if (FIndexHasGaps) {
    std::erase_if(FIndex, [](const TIndexEntry& e) { return e.Category == nullptr; });
    FIndexHasGaps = false;
  }
  if (FIndexSorted) return;
  // The filed identifiers are unique (FKeys), so the order is total.
  std::sort(FIndex.begin(), FIndex.end(), [](const TIndexEntry& a, const TIndexEntry& b) {
    return TMText::CompareText(a.Identifier, b.Identifier) < 0;
  });
  FIndexSorted = true;
}

size_t TTMCategoryManager::LowerBound(const std::string& identifier) const {
  SortIndex();
  auto it = std::lower_bound(FIndex.begin(), FIndex.end(), identifier, [](const TIndexEntry& e, const std::string& t) {
    return TMText::CompareText(e.Identifier, t) < 0;
  });
  return static_cast<size_t>(it - FIndex.begin());
}

TTMCategory* TTMCategoryManager::FindCategory(const std::string& identifier) const {
  const size_t pos = LowerBound(identifier);
  if (pos < FIndex.size() && TMText::SameText(FIndex[pos].Identifier, identifier)) return FIndex[pos].Category;
  return nullptr;
}

ITMCategory* TTMCategoryManager::FindByIdentifier(const std::string& text) const { return FindCategory(text); }

int TTMCategoryManager::IndexOf(const ITMCategory* category) const {
  if (!category) return -1;
  const size_t pos = LowerBound(category->GetIdentifier());
  if (pos < FIndex.size() && FIndex[pos].Category == category) return static_cast<int>(pos);
  return -1;
}

void TTMCategoryManager::GetDescendantIdentifiers(const ITMCategory* category, std::vector<std::string>& list) const {
  list.clear();
  if (!category) return;
  // Depth first (a child, then its descendants, then the next child), with
  // the open levels on a list instead of the stack.
  std::vector<std::pair<const ITMCategory*, int>> open{{category, 0}};
  while (!open.empty()) {
    auto& [parent, next] = open.back();
    if (next == parent->GetChildCount()) {
      open.pop_back();
      continue;
    }
    const ITMCategory* child = parent->GetChild(next++);
    list.push_back(child->GetIdentifier());
    open.emplace_back(child, 0);
  }
}

void TTMCategoryManager::Clear() {
  if (FKernel) {
    TUpdateBracket bracket(*FKernel);
    while (FRoot->GetChildCount() > 0) DeleteChild(*FRoot, 0);
  } else {
    while (FRoot->GetChildCount() > 0) DeleteChild(*FRoot, 0);
  }
}

void TTMCategoryManager::MoveCategories(const std::vector<std::string>& identifiers,
                                        const std::string& targetIdentifier) {
  TTMCategory* target = FindCategory(targetIdentifier);
  if (!target) return;
  std::string tooDeep;
  for (const std::string& identifier : identifiers) {
    TTMCategory* category = FindCategory(identifier);
    if (category && category->Reparent(target) == TTMCategory::TReparent::TooDeep && tooDeep.empty())
      tooDeep = category->TooDeepToMove();
  }
  if (!identifiers.empty())
    FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoriesMoved(identifiers); });
  if (!tooDeep.empty()) Prompt::Warning(tooDeep);
}

void TTMCategoryManager::DeleteChild(TTMCategory& parent, int index) {
  if (index < 0 || index >= parent.GetChildCount()) return;
  // Each category of the subtree is announced, loses its tasks and its place
  // in the filter, then its children go the same way (first child first),
  // then it goes itself: the steps of a recursive delete, kept on a list of
  // their own so that the depth of the tree never reaches the stack.
  struct TStep {
    TTMCategory* Parent;
    TTMCategory* Category;
    int Index;
  };
  std::vector<TStep> open;
  const auto begin = [&](TTMCategory* from, int at) {
    TTMCategory* c = from->FChildren[static_cast<size_t>(at)].get();
    FListeners.Notify([&](ICategoryEventListener& l) { l.OnBeforeCategoryDelete(c, at); });
    const std::string identifier = c->GetIdentifier();
    if (FKernel) {
      if (ITMTaskManager* tasks = FKernel->GetTaskManager()) tasks->DeleteTasksOfCategory(identifier);
      if (ITMFilter* filter = FKernel->GetFilter()) filter->RemoveCategoryAt(filter->IndexOfCategory(identifier));
    }
    open.push_back(TStep{from, c, at});
  };
  begin(&parent, index);
  while (!open.empty()) {
    TTMCategory* c = open.back().Category;
    if (c->GetChildCount() > 0) {
      begin(c, 0);
      continue;
    }
    const TStep step = open.back();
    open.pop_back();
    // A listener may have moved things meanwhile: find the child again.
    auto& siblings = step.Parent->FChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == c; });
    if (it != siblings.end()) siblings.erase(it);
    FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryDeleted(step.Index); });
  }
}

void TTMCategoryManager::MoveChild(TTMCategory& parent, int fromIndex, int toIndex) {
  const int count = parent.GetChildCount();
  if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count) return;
  parent.PlaceChild(std::max(fromIndex, toIndex), std::min(fromIndex, toIndex));
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryChildMoved(&parent, fromIndex, toIndex); });
}

void TTMCategoryManager::Outdent(TTMCategory& category) {
  TTMCategory* parent = category.FParent;
  if (!parent || !parent->FParent) return;
  TTMCategory* grandParent = parent->FParent;
  if (category.Reparent(grandParent) != TTMCategory::TReparent::Moved) return;
  // Right after the former parent.
  grandParent->PlaceChild(category.GetIndex(), parent->GetIndex() + 1);
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryOutdented(&category); });
}

void TTMCategoryManager::Indent(TTMCategory& category) {
  const int index = category.GetIndex();
  TTMCategory* parent = category.FParent;
  if (!parent || index == 0) return;
  TTMCategory* sibling = parent->FChildren[static_cast<size_t>(index - 1)].get();
  switch (category.Reparent(sibling)) {
    case TTMCategory::TReparent::Moved:
      break;
    case TTMCategory::TReparent::TooDeep:
      Prompt::Warning(category.TooDeepToMove());
      return;
    case TTMCategory::TReparent::Refused:
      return;
  }
  const std::vector<std::string> moved{category.GetIdentifier()};
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoriesMoved(moved); });
}

void TTMCategoryManager::SortChildren(TTMCategory& parent) {
  auto& children = parent.FChildren;
  if (children.empty()) return;
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
    return TMText::CompareText(a->GetName(), b->GetName()) < 0;
  });
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryChildrenSorted(&parent); });
}

void TTMCategoryManager::File(TTMCategory* category) {
  const std::string identifier = category->GetIdentifier();
  if (!FKeys.emplace(TMText::UpperCase(identifier), category).second) return;  // taken
  if (FIndexSorted && !FIndex.empty() && TMText::CompareText(FIndex.back().Identifier, identifier) > 0)
    FIndexSorted = false;
  FIndex.push_back(TIndexEntry{identifier, category});
}

void TTMCategoryManager::Unfile(TTMCategory* category, const std::string& identifier) {
  const auto key = FKeys.find(TMText::UpperCase(identifier));
  if (key == FKeys.end() || key->second != category) return;
  FKeys.erase(key);
  // The entry filed last is the usual one: a category just made gets the
  // identifier read for it.
  if (!FIndex.empty() && FIndex.back().Category == category) {
    FIndex.pop_back();
    return;
  }
  auto entry = FIndex.end();
  if (FIndexSorted) {
    // Gaps keep their identifiers, so the order still holds for the search.
    entry = std::lower_bound(FIndex.begin(), FIndex.end(), identifier, [](const TIndexEntry& e, const std::string& t) {
      return TMText::CompareText(e.Identifier, t) < 0;
    });
    while (entry != FIndex.end() && entry->Category != category && TMText::SameText(entry->Identifier, identifier))
      ++entry;
    if (entry != FIndex.end() && entry->Category != category) entry = FIndex.end();
  }
  if (entry == FIndex.end())
    entry = std::find_if(FIndex.begin(), FIndex.end(), [&](const TIndexEntry& e) { return e.Category == category; });
  if (entry == FIndex.end()) return;
  entry->Category = nullptr;
  FIndexHasGaps = true;
}

void TTMCategoryManager::Unfile(TTMCategory* category) { Unfile(category, category->GetIdentifier()); }

void TTMCategoryManager::CountAllTasks() {
  // Every category of the tree, with its own counts reset.
  std::vector<TTMCategory*> all;
  std::vector<TTMCategory*> stack{FRoot.get()};
  while (!stack.empty()) {
    TTMCategory* c = stack.back();
    stack.pop_back();
    c->SetCounts(0, 0);
    all.push_back(c);
    for (const auto& child : c->FChildren) stack.push_back(child.get());
  }

  ITMTaskManager* tasks = FKernel ? FKernel->GetTaskManager() : nullptr;
  if (!tasks) return;

  // One pass over the tasks: totals per category object the tasks refer to.
  struct TCounts {
    int Total = 0;
    int Open = 0;
  };
  std::unordered_map<const ITMCategory*, TCounts> perCategory;
  const int count = tasks->GetCount();
  for (int i = 0; i < count; ++i) {
    const ITMTask* task = tasks->GetItem(i);
    const ITMCategory* category = task->GetCategory();
    if (!category) continue;
    TCounts& c = perCategory[category];
    ++c.Total;
    if (!task->GetCompleted()) ++c.Open;
  }

  // A category counts the tasks whose category's identifier is its own or that
  // of a descendant. Identifiers are unique in a sound tree; a damaged file may
  // repeat one, so the counts are gathered per identifier text.
  std::map<std::string, TCounts> perIdentifier;
  for (const auto& [category, c] : perCategory) {
    TCounts& total = perIdentifier[category->GetIdentifier()];
    total.Total += c.Total;
    total.Open += c.Open;
  }
  std::map<std::string, std::vector<TTMCategory*>> holders;
  for (TTMCategory* c : all) {
    if (perIdentifier.count(c->GetIdentifier())) holders[c->GetIdentifier()].push_back(c);
  }
  for (const auto& [identifier, counts] : perIdentifier) {
    auto it = holders.find(identifier);
    if (it == holders.end()) continue;
    // Each category above (or at) any holder of the identifier counts it once.
    std::unordered_map<TTMCategory*, bool> seen;
    for (TTMCategory* holder : it->second) {
      for (TTMCategory* c = holder; c; c = c->FParent) {
        if (!seen.emplace(c, true).second) break;
        c->FTaskCount += counts.Total;
        c->FOpenTaskCount += counts.Open;
      }
    }
  }
}

TTMCategoryManager::TCountScope::TCountScope(TTMCategoryManager& manager) : FManager(manager) {
  if (FManager.FCountScopes++ == 0) FManager.CountAllTasks();
}

TTMCategoryManager::TCountScope::~TCountScope() { --FManager.FCountScopes; }

bool TTMCategoryManager::ArrangeChildren(TTMCategory* parent, const std::vector<TTMCategory*>& order) {
  if (!parent || !ArrangeOwned(parent->FChildren, order)) return false;
  if (!parent->FChildren.empty())
    FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoryChildrenSorted(parent); });
  return true;
}

bool TTMCategoryManager::MoveCategory(TTMCategory* category, TTMCategory* parent) {
  if (!category || category->Reparent(parent) != TTMCategory::TReparent::Moved) return false;
  const std::vector<std::string> moved{category->GetIdentifier()};
  FListeners.Notify([&](ICategoryEventListener& l) { l.OnCategoriesMoved(moved); });
  return true;
}
