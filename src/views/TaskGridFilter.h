#pragma once
// Mirrors the kernel's filter into the task list's grid filter, and keeps the
// user's own grid filter conditions behind the database's sections.
#include <QString>

class ITMCategoryManager;
class ITMFilter;
class TGridView;
class TStream;

namespace TaskGridFilter {

// Texts of the completion chooser: "All", "Done", "Undone".
QString DoneFilterText(int mode);
// Texts of the due-date conditions 0..14.
QString DueDateConditionText(int kind);

// Replaces the conditions on "Category", "Done" and "Due Date&Time" by the
// kernel filter's; conditions on other columns stay. Switches the filter on.
void Rebuild(TGridView& view, ITMFilter& filter, ITMCategoryManager* categories);

// Appends the grid filter's conditions to the stream.
void Write(TStream& stream, const TGridView& view);
// Reads them back from the bytes behind the sections; absent or damaged bytes
// clear the grid filter. False when nothing was read.
bool Read(TStream& stream, TGridView& view);

}  // namespace TaskGridFilter
