#pragma once
// Owns the category tree through its root ("Root", never written to the file),
// keeps every category in an index sorted by identifier text compared without
// regard to case, and announces structural changes to its listeners.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ITMCategoryManager.h"
#include "ListenerList.h"
#include "TTMCategory.h"

class ITMKernel;

class TTMCategoryManager : public ITMCategoryManager {
 public:
  explicit TTMCategoryManager(ITMKernel* kernel);
  ~TTMCategoryManager() override;

  ITMCategory* GetRoot() const override;
  int GetCount() const override { return static_cast<int>(FKeys.size()); }
  ITMCategory* GetItem(int index) const override;
  ITMKernel* GetKernel() const override { return FKernel; }
  void AddListener(ICategoryEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(ICategoryEventListener* listener) override { FListeners.Remove(listener); }
  void NotifyCategoryAdded(ITMCategory* category) override;
  void NotifyCategoryChanged(ITMCategory* category) override;
  ITMCategory* FindOrAddByName(const std::string& name, bool& added) override;
  ITMCategory* FindByIdentifier(const std::string& text) const override;
  int IndexOf(const ITMCategory* category) const override;
  void GetDescendantIdentifiers(const ITMCategory* category, std::vector<std::string>& list) const override;
  void Clear() override;
  void MoveCategories(const std::vector<std::string>& identifiers, const std::string& targetIdentifier) override;

  TTMCategory* GetRootCategory() { return FRoot.get(); }
  // The concrete category of that identifier, or none.
  TTMCategory* FindCategory(const std::string& identifier) const;

  // Counts the tasks of every category in one pass over the tasks. Afterwards
  // each category's GetOpenTaskCount and GetTaskCount hold exactly what its own
  // CountTasks would give.
  void CountAllTasks();

  // For a refresh of the whole tree: counts every category once, in one pass,
  // when the scope opens; while it is open each category's CountTasks answers
  // from that pass (same figures, no further pass over the tasks). Tasks must
  // not change while a scope is open. Scopes may nest.
  class TCountScope {
   public:
    explicit TCountScope(TTMCategoryManager& manager);
    ~TCountScope();
    TCountScope(const TCountScope&) = delete;
    TCountScope& operator=(const TCountScope&) = delete;

   private:
    TTMCategoryManager& FManager;
  };
  bool CountsFrozen() const { return FCountScopes > 0; }

  // For the change history: gives `parent` the children in `order` (each of
  // its children once), announced as a sort of its children.
  bool ArrangeChildren(TTMCategory* parent, const std::vector<TTMCategory*>& order);
  // Moves the category to the end of `parent`'s children (refused, false,
  // below itself), announced as a move of that category.
  bool MoveCategory(TTMCategory* category, TTMCategory* parent);

  // The edits of the tree's structure, each announced to the listeners: a
  // category's DeleteChild, MoveChild, Outdent, Indent and SortChildren hand
  // their work to these (a category never notifies by itself).
  void DeleteChild(TTMCategory& parent, int index);
  void MoveChild(TTMCategory& parent, int fromIndex, int toIndex);
  void Outdent(TTMCategory& category);
  void Indent(TTMCategory& category);
  void SortChildren(TTMCategory& parent);

 private:
  friend class TTMCategory;

  struct TIndexEntry {
    std::string Identifier;
    TTMCategory* Category;
  };
  // Files the category under its current identifier unless that is taken.
  void File(TTMCategory* category);
  // Removes the category's entry, when the entry is its own.
  void Unfile(TTMCategory* category);
  void Unfile(TTMCategory* category, const std::string& identifier);
  // Position of the first entry not less than `identifier`.
  size_t LowerBound(const std::string& identifier) const;
  // Drops the entries unfiled and sorts those filed since the last look.
  void SortIndex() const;

  ITMKernel* FKernel;
  // The identifier order is what GetItem and IndexOf answer from; entries
  // filed one after another (a whole tree being read) are appended and
  // sorted once, at the next look, so filing n categories costs n log n.
  // An unfiled entry that is not the last one is left with no category and
  // dropped at the next look as well.
  mutable std::vector<TIndexEntry> FIndex;
  mutable bool FIndexSorted = true;
  mutable bool FIndexHasGaps = false;
  // Upper-cased identifier -> category: which identifiers are taken.
  std::unordered_map<std::string, TTMCategory*> FKeys;
  TListenerList<ICategoryEventListener> FListeners;
  std::unique_ptr<TTMCategory> FRoot;
  int FCountScopes = 0;
};
