#pragma once
// Owner of the category tree and its identifier index. Operations are listed in
// their fixed order.
#include <string>
#include <vector>

#include "TMListeners.h"

class ITMKernel;
class ITMCategory;

class ITMCategoryManager {
 public:
  virtual ~ITMCategoryManager() = default;

  virtual ITMCategory* GetRoot() const = 0;
  // Categories in the identifier index, the root included.
  virtual int GetCount() const = 0;
  // The category at that position of the index (ordered by identifier text,
  // without regard to case); a bad index raises EPlenvarError.
  virtual ITMCategory* GetItem(int index) const = 0;
  virtual ITMKernel* GetKernel() const = 0;
  virtual void AddListener(ICategoryEventListener* listener) = 0;
  virtual void RemoveListener(ICategoryEventListener* listener) = 0;
  virtual void NotifyCategoryAdded(ITMCategory* category) = 0;
  virtual void NotifyCategoryChanged(ITMCategory* category) = 0;
  // The first category in index order named exactly `name` (the root takes
  // part); otherwise a new child of the root with that name and `added` true.
  virtual ITMCategory* FindOrAddByName(const std::string& name, bool& added) = 0;
  // Looks the identifier up without regard to case; none when unknown.
  virtual ITMCategory* FindByIdentifier(const std::string& text) const = 0;
  virtual int IndexOf(const ITMCategory* category) const = 0;
  // Clears `list`, then appends the identifier of every descendant, depth first.
  virtual void GetDescendantIdentifiers(const ITMCategory* category, std::vector<std::string>& list) const = 0;
  // Removes every category below the root.
  virtual void Clear() = 0;
  // Re-parents the named categories under the target (refused moves are skipped;
  // a move that would nest the tree deeper than ITMCategory::MaxLevel is shown
  // as a warning naming the category) and announces the whole list.
  virtual void MoveCategories(const std::vector<std::string>& identifiers, const std::string& targetIdentifier) = 0;
};
