// Categories section: the children of the root category, depth first. Reader
// and writer keep the open levels of the tree on a list of their own, so the
// depth of a tree never reaches the stack.
#include <vector>

#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "TTMCategoryManager.h"
#include "Translate.h"

namespace DatabaseSections {
namespace {
// Identifier, name, image index and child count of a category without children.
constexpr uint64_t kMinCategoryBytes = 4 + 4 + 4 + 4;
}  // namespace

void ReadCategories(TTMArch& archive, TTMCategoryManager& categories) {
  categories.Clear();
  struct TLevel {
    TTMCategory* Parent;
    int32_t Left;  // records of the parent's children still to read
  };
  // open[k] fills the categories of level k + 1.
  std::vector<TLevel> open{{categories.GetRootCategory(), archive.ReadCount(kMinCategoryBytes)}};
  while (!open.empty()) {
    TLevel& level = open.back();
    if (level.Left == 0) {
      open.pop_back();
      continue;
    }
    --level.Left;
    TTMCategory* category = level.Parent->AddChildWithIdentifier(archive.ReadString());
    category->SetName(archive.ReadString());
    category->SetImageIndex(archive.ReadInteger());
    const int32_t children = archive.ReadCount(kMinCategoryBytes);
    if (children == 0) continue;
    if (open.size() >= static_cast<size_t>(ITMCategory::MaxLevel))
      throw EReadError(PlTr("DatabaseSections", "Categories nested too deeply."));
    open.push_back(TLevel{category, children});
  }
}

void WriteCategories(TTMArch& archive, TTMCategoryManager& categories) {
  const ITMCategory* root = categories.GetRootCategory();
  struct TLevel {
    const ITMCategory* Parent;
    int Next;  // the child to write next
  };
  archive.WriteInteger(root->GetChildCount());
  std::vector<TLevel> open{{root, 0}};
  while (!open.empty()) {
    TLevel& level = open.back();
    if (level.Next == level.Parent->GetChildCount()) {
      open.pop_back();
      continue;
    }
    const ITMCategory* category = level.Parent->GetChild(level.Next++);
    archive.WriteString(category->GetIdentifier());
    archive.WriteString(category->GetName());
    archive.WriteInteger(category->GetImageIndex());
    archive.WriteInteger(category->GetChildCount());
    open.push_back(TLevel{category, 0});
  }
}
}  // namespace DatabaseSections
