// Categories section: the children of the root category, depth first.
#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "TTMCategoryManager.h"

namespace DatabaseSections {
namespace {
// Identifier, name, image index and child count of a category without children.
constexpr uint64_t kMinCategoryBytes = 4 + 4 + 4 + 4;
// Deeper trees come only from damaged files; the limit keeps the recursion of
// this reader and of the tree's own operations on a small stack.
constexpr int kMaxDepth = 200;

void ReadChildren(TTMArch& archive, TTMCategory& parent, int depth) {
  if (depth > kMaxDepth) throw EReadError("Categories nested too deeply.");
  const int32_t count = archive.ReadCount(kMinCategoryBytes);
  for (int32_t i = 0; i < count; ++i) {
    TTMCategory* category = parent.AddChildWithIdentifier(archive.ReadString());
    category->SetName(archive.ReadString());
    category->SetImageIndex(archive.ReadInteger());
    ReadChildren(archive, *category, depth + 1);
  }
}

void WriteChildren(TTMArch& archive, const ITMCategory& parent) {
  const int count = parent.GetChildCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) {
    const ITMCategory* category = parent.GetChild(i);
    archive.WriteString(category->GetIdentifier());
    archive.WriteString(category->GetName());
    archive.WriteInteger(category->GetImageIndex());
    WriteChildren(archive, *category);
  }
}
}  // namespace

void ReadCategories(TTMArch& archive, TTMCategoryManager& categories) {
  categories.Clear();
  ReadChildren(archive, *categories.GetRootCategory(), 1);
}

void WriteCategories(TTMArch& archive, TTMCategoryManager& categories) {
  WriteChildren(archive, *categories.GetRootCategory());
}
}  // namespace DatabaseSections
