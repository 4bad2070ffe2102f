#pragma once
// A node of the category tree. Children are owned; the order of the child list
// is the user's order. Every category is filed in its manager's identifier
// index from creation to destruction.
#include <memory>
#include <string>
#include <vector>

#include "ITMCategory.h"

class TTMCategoryManager;

class TTMCategory : public ITMCategory {
 public:
  TTMCategory(TTMCategoryManager* manager, TTMCategory* parent);
  // With the empty identifier, for the root (whose identifier is never
  // stored) and for a reader that sets the identifier at once: no random
  // identifier is drawn.
  TTMCategory(TTMCategoryManager* manager, TTMCategory* parent, TNoIdentifier tag);
  ~TTMCategory() override;

  bool IsRoot() const override;
  ITMCategory* GetChild(int index) const override;
  int GetChildCount() const override { return static_cast<int>(FChildren.size()); }
  ITMCategoryManager* GetCategoryManager() const override;
  ITMCategory* GetParent() const override { return FParent; }
  int GetImageIndex() const override { return FImageIndex; }
  int GetIndex() const override;
  int GetLevel() const override;
  int GetOpenTaskCount() const override { return FOpenTaskCount; }
  int CountTasks() override;
  void SetImageIndex(int value) override { FImageIndex = value; }
  ITMCategory* AddChild() override;
  // A child with an identifier read from a file (a new one if it is not an identifier).
  TTMCategory* AddChildWithIdentifier(const std::string& identifier);
  void DeleteChild(int index) override;
  void MoveChild(int fromIndex, int toIndex) override;
  void MoveChildUp(int index) override;
  void MoveChildDown(int index) override;
  void MoveUp() override;
  void MoveDown() override;
  void Outdent() override;
  void Indent() override;
  void SortChildren() override;
  bool IsDescendantOf(const ITMCategory* category) const override;

  // Takes the new identifier and re-files the category in the index (it is not
  // filed when another category holds that identifier already).
  void SetIdentifier(const std::string& text) override;

  // Typed access for the manager and the database passes.
  TTMCategory* GetChildCategory(int index) const;
  TTMCategory* GetParentCategory() const { return FParent; }
  TTMCategoryManager* GetManager() const { return FManager; }
  // All tasks of the subtree as left by the last count (CountTasks or the
  // manager's CountAllTasks).
  int GetTaskCount() const { return FTaskCount; }
  // Levels of the subtree: 1 for a category without children.
  int GetHeight() const;

 private:
  friend class TTMCategoryManager;

  enum class TReparent { Moved, Refused, TooDeep };
  // Moves this category to the end of `parent`'s children. Refused (no
  // change) when `parent` is this category, lies below it or is its parent;
  // TooDeep (no change) when the subtree would reach below MaxLevel.
  TReparent Reparent(TTMCategory* parent);
  // The warning for a move refused as TooDeep.
  std::string TooDeepToMove() const;
  // Takes the child at `fromIndex` out and inserts it at `toIndex`, silently.
  void PlaceChild(int fromIndex, int toIndex);
  void SetCounts(int total, int open) {
    FTaskCount = total;
    FOpenTaskCount = open;
  }
  // Destroys the children without any notification (manager teardown).
  void DropChildren();

  TTMCategoryManager* FManager;
  TTMCategory* FParent;
  int FImageIndex = 0;
  int FOpenTaskCount = 0;
  int FTaskCount = 0;
  std::vector<std::unique_ptr<TTMCategory>> FChildren;
};
