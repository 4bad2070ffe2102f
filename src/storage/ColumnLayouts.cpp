/*
 * Keeps named column layouts in memory and moves them to and from the database archive. The list
 * owns its layouts and each layout owns its columns; callers get raw pointers that last until the
 * element is removed. The current layout of a view kind is a raw pointer into the same list, so
 * code that frees layouts must drop it too. ReadFromArchive and WriteToArchive share one field
 * order and have to change together.
 */
#include "ColumnLayouts.h"

#include <algorithm>
#include <cctype>

#include "Archive.h"

bool SameLayoutName(const std::string& a, const std::string& b) {
  // The size check comes first because this form of std::equal reads as many characters from b as
  // a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, which a plain char can hold, hence the
           // casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TSTColumn* TSTColumnList::GetColumn(int index) const {
  return index >= 0 && index < Count() ? FColumns[static_cast<size_t>(index)].get() : nullptr;
}

TSTColumn* TSTColumnList::AddColumn() {
  // Each column is its own heap object, so pointers handed out earlier survive growth of the
  // vector.
  FColumns.push_back(std::make_unique<TSTColumn>());
  return FColumns.back().get();
}

void TSTColumnList::DeleteColumn(int index) {
  if (index >= 0 && index < Count()) FColumns.erase(FColumns.begin() + index);
}

TSTColumnList* TSTColumnListList::GetLayout(int index) const {
  return index >= 0 && index < Count() ? FLayouts[static_cast<size_t>(index)].get() : nullptr;
}

TSTColumnList* TSTColumnListList::FindByName(const std::string& name) const {
  for (const auto& l : FLayouts)
    if (SameLayoutName(l->GetName(), name)) return l.get();
  return nullptr;
}

TSTColumnList* TSTColumnListList::AddLayout(const std::string& name) {
  if (FindByName(name)) return nullptr;
  FLayouts.push_back(std::make_unique<TSTColumnList>(name));
  return FLayouts.back().get();
}

bool TSTColumnListList::DeleteByName(const std::string& name) {
  auto it = std::find_if(FLayouts.begin(), FLayouts.end(),
                         [&](const auto& l) { return SameLayoutName(l->GetName(), name); });
  if (it == FLayouts.end()) return false;
  // Must run before the erase, which frees the layout these pointers refer to. The kind then
  // counts as unset, so the next GetCurrent picks its first remaining layout.
  for (auto& [kind, current] : FCurrent)
    if (current == it->get()) current = nullptr;
  FLayouts.erase(it);
  return true;
}

void TSTColumnListList::Clear() {
  FCurrent.clear();
  FLayouts.clear();
}

int TSTColumnListList::CountOfKind(int32_t kind) const {
  return static_cast<int>(
      std::count_if(FLayouts.begin(), FLayouts.end(), [&](const auto& l) { return l->GetViewKind() == kind; }));
}

TSTColumnList* TSTColumnListList::LayoutOfKind(int32_t kind, int n) const {
  if (n < 0) return nullptr;
  for (const auto& l : FLayouts) {
    if (l->GetViewKind() != kind) continue;
    // Counts down over matching layouts only: with kinds 0, 1, 0, asking for kind 0 and n = 1
    // returns the third layout. IndexInKind is the inverse and gives 1 for it.
    if (n-- == 0) return l.get();
  }
  return nullptr;
}

int TSTColumnListList::IndexInKind(const TSTColumnList* layout, int32_t kind) const {
  int n = 0;
  for (const auto& l : FLayouts) {
    if (l->GetViewKind() != kind) continue;
    if (l.get() == layout) return n;
    ++n;
  }
  return -1;
}

TSTColumnList* TSTColumnListList::PeekCurrent(int32_t kind) const {
  auto it = FCurrent.find(kind);
  return it == FCurrent.end() ? nullptr : it->second;
}

TSTColumnList* TSTColumnListList::GetCurrent(int32_t kind) {
  TSTColumnList* current = PeekCurrent(kind);
  if (!current && CountOfKind(kind) > 0) {
    current = LayoutOfKind(kind, 0);
    SetCurrent(kind, current);
  }
  return current;
}

void TSTColumnListList::SetCurrent(int32_t kind, TSTColumnList* layout) {
  // A kind without an entry gets a null one here, so setting null on an unset kind raises no
  // event.
  TSTColumnList*& slot = FCurrent[kind];
  if (slot == layout) return;
  // Stored before the event, so a handler that asks for the current layout already sees the new
  // one.
  slot = layout;
  if (OnCurrentChanged) OnCurrentChanged(kind, layout);
}

namespace {
// Smallest records of the section: a layout with no column and no sorting is
// name length, view kind, column count and sorting length; a column with an
// empty name is length, visible byte, width and group index.
constexpr uint64_t kMinLayoutBytes = 4 + 4 + 4 + 4;
// The sums are 16 and 13 bytes; a field added to either record changes them.
constexpr uint64_t kMinColumnBytes = 4 + 1 + 4 + 4;
}  // namespace

void TSTColumnListList::ReadFromArchive(TTMArch& archive) {
  // Read aside first: a damaged section leaves the layouts as they were.
  std::vector<std::unique_ptr<TSTColumnList>> read;
  auto named = [&](const std::string& name) -> TSTColumnList* {
    for (const auto& l : read)
      if (SameLayoutName(l->GetName(), name)) return l.get();
    return nullptr;
  };
  const int32_t count = archive.ReadCount(kMinLayoutBytes);
  for (int32_t i = 0; i < count; ++i) {
    auto layout = std::make_unique<TSTColumnList>(archive.ReadString());
    layout->SetViewKind(archive.ReadInteger());
    const int32_t columns = archive.ReadCount(kMinColumnBytes);
    for (int32_t c = 0; c < columns; ++c) {
      TSTColumn* column = layout->AddColumn();
      column->SetName(archive.ReadString());
      column->SetVisible(archive.ReadBool());
      column->SetWidth(archive.ReadInteger());
      column->SetGroupIndex(archive.ReadInteger());
    }
    // A duplicate is dropped only after all its fields are read, which keeps the archive at the
    // start of the next record.
    layout->SetSorting(archive.ReadLines());
    // Names stay unique: a second layout of a name already read is dropped.
    if (!named(layout->GetName())) read.push_back(std::move(layout));
  }
  const std::string currentTask = archive.ReadString();
  const std::string currentResource = archive.ReadString();
  // Everything has been read by now, so an exception while reading cannot reach this point.
  Clear();
  FLayouts = std::move(read);
  // Needs the new layouts in place, since the name is looked up among them.
  SetCurrent(TSTColumnList::TaskGrid, currentTask.empty() ? nullptr : FindByName(currentTask));
  SetCurrent(TSTColumnList::ResourceGrid, currentResource.empty() ? nullptr : FindByName(currentResource));
}

void TSTColumnListList::WriteToArchive(TTMArch& archive) const {
  archive.WriteInteger(Count());
  for (const auto& layout : FLayouts) {
    archive.WriteString(layout->GetName());
    archive.WriteInteger(layout->GetViewKind());
    archive.WriteInteger(layout->Count());
    for (int c = 0; c < layout->Count(); ++c) {
      const TSTColumn* column = layout->GetColumn(c);
      archive.WriteString(column->GetName());
      archive.WriteBool(column->GetVisible());
      archive.WriteInteger(column->GetWidth());
      archive.WriteInteger(column->GetGroupIndex());
    }
    archive.WriteLines(layout->GetSorting());
  }
  // PeekCurrent leaves an unset kind unset, and it is stored as an empty name.
  for (int32_t kind : {TSTColumnList::TaskGrid, TSTColumnList::ResourceGrid}) {
    const TSTColumnList* current = PeekCurrent(kind);
    archive.WriteString(current ? current->GetName() : std::string());
  }
}
