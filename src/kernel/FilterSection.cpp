// Filter section: done filter, filter date, due-date filter and the categories.
#include "Archive.h"
#include "DatabaseSections.h"
#include "TTMFilter.h"

namespace DatabaseSections {
// The reads follow the order of the writes in WriteFilter, so a field added or moved on one side
// must change on the other too. The filter is touched only after the last read: if a read throws,
// it keeps its old state.
void ReadFilter(TTMArch& archive, ITMFilter& filter) {
  const uint8_t done = archive.ReadDoneFilter();
  const double date = archive.ReadDouble();
  const uint8_t dueDate = archive.ReadDueDateFilter();
  const int32_t count = archive.ReadCount(4);
  std::vector<std::string> identifiers;
  identifiers.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) identifiers.push_back(archive.ReadString());
  if (auto* own = dynamic_cast<TTMFilter*>(&filter)) {
    own->SetState(identifiers, done, date, dueDate);
    return;
  }
  // The new names are added to whatever the filter holds, so the old ones have to go first.
  filter.ClearCategories();
  filter.AddCategories(identifiers);
  filter.SetDoneFilter(done);
  filter.SetFilterDate(date);
  filter.SetDueDateFilter(dueDate);
}

void WriteFilter(TTMArch& archive, const ITMFilter& filter) {
  archive.WriteDoneFilter(filter.GetDoneFilter());
  archive.WriteDouble(filter.GetFilterDate());
  archive.WriteDueDateFilter(filter.GetDueDateFilter());
  // The count goes ahead of the names because ReadFilter loops by it; an empty list is just a 0.
  const int count = filter.GetCategoryCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) archive.WriteString(filter.GetCategory(i));
}
}  // namespace DatabaseSections
