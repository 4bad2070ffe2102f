#pragma once
// A node of the category tree. Operations are listed in their fixed order.
#include <string>

#include "Errors.h"
#include "TTMBaseItem.h"

class ITMCategoryManager;

// A category would stand deeper than ITMCategory::MaxLevel.
class ECategoryTooDeep : public EPlenvarError {
 public:
  ECategoryTooDeep();
};

class ITMCategory : public TTMBaseItem {
 public:
  ITMCategory() = default;
  explicit ITMCategory(TNoIdentifier tag) : TTMBaseItem(tag) {}
  ~ITMCategory() override = default;

  // The deepest level a category may stand at (top-level categories are at
  // level 1). The file reader refuses deeper trees, so nothing that builds
  // the tree (editor, imports, moves) may go beyond it.
  static constexpr int MaxLevel = 200;
  static std::string TooDeepMessage();

  virtual bool IsRoot() const = 0;
  // A bad index raises EPlenvarError.
  virtual ITMCategory* GetChild(int index) const = 0;
  virtual int GetChildCount() const = 0;
  virtual ITMCategoryManager* GetCategoryManager() const = 0;
  // None for the root.
  virtual ITMCategory* GetParent() const = 0;
  virtual int GetImageIndex() const = 0;
  // Position in the parent's child list; 0 for the root.
  virtual int GetIndex() const = 0;
  // Steps up to the root: 0 for the root, 1 for its children.
  virtual int GetLevel() const = 0;
  // Not-completed tasks of the subtree, as left by the last count.
  virtual int GetOpenTaskCount() const = 0;
  // Counts the tasks filed in this category and its descendants; returns all
  // of them and leaves the not-completed ones in GetOpenTaskCount.
  virtual int CountTasks() = 0;
  virtual void SetImageIndex(int value) = 0;
  // A new child (new identifier, empty name, image 0) at the end; no
  // notification. Raises ECategoryTooDeep when this category stands at MaxLevel.
  virtual ITMCategory* AddChild() = 0;
  // Deletes the child with its subtree and every task filed in them; a bad
  // index does nothing.
  virtual void DeleteChild(int index) = 0;
  virtual void MoveChild(int fromIndex, int toIndex) = 0;
  virtual void MoveChildUp(int index) = 0;
  virtual void MoveChildDown(int index) = 0;
  virtual void MoveUp() = 0;
  virtual void MoveDown() = 0;
  virtual void Outdent() = 0;
  // Refused (nothing changes) where the subtree would go below MaxLevel; that
  // refusal is shown as a warning.
  virtual void Indent() = 0;
  virtual void SortChildren() = 0;
  // `category` is the parent, grandparent, ... of this one.
  virtual bool IsDescendantOf(const ITMCategory* category) const = 0;
};
