#pragma once
// The sections of the database file behind its header: categories, tasks,
// filter, resources, assignments and column layouts, and the older layout of
// files below version 7. Readers test the archive's Version to know which
// fields a record holds; writers always write the current layout. Any damage
// (a read past the end, an impossible count or length, an unknown rule kind,
// an assignment naming no resource) raises EReadError; the kernel's Load turns
// it into "Error while reading file." and an empty model.
#include <cstdint>

class TTMArch;
class TTMFacade;
class TTMCategoryManager;
class TTMTaskManager;
class TTMTask;
class ITMFilter;
class TTMResourceManager;
class TTMAssignmentManager;

namespace DatabaseSections {
void ReadOldLayout(TTMArch& archive, TTMFacade& kernel);
void ReadSections(TTMArch& archive, TTMFacade& kernel);
void WriteSections(TTMArch& archive, TTMFacade& kernel);

// First file version holding each part of the current layout.
inline constexpr int32_t FirstCurrentLayout = 7;
inline constexpr int32_t FirstResources = 8;
inline constexpr int32_t FirstToDoFileName = 9;
inline constexpr int32_t FirstColumnLayouts = 10;
inline constexpr int32_t FirstDepartment = 11;
inline constexpr int32_t FirstRecurrence = 12;
inline constexpr int32_t FirstReminderLead = 13;
inline constexpr int32_t FirstDueDateValue = 14;
inline constexpr int32_t FirstRichNote = 17;
inline constexpr int32_t FirstDurations = 18;

// Categories: the children of the root, depth first. Reading clears the tree.
void ReadCategories(TTMArch& archive, TTMCategoryManager& categories);
void WriteCategories(TTMArch& archive, TTMCategoryManager& categories);
// Tasks: a count and the records. Reading clears the list.
void ReadTasks(TTMArch& archive, TTMTaskManager& tasks, TTMCategoryManager& categories);
void WriteTasks(TTMArch& archive, const TTMTaskManager& tasks);
void WriteTask(TTMArch& archive, const TTMTask& task);
// Reads one record written by WriteTask (the archive at the current version)
// into an existing task, replacing every stored field.
void ReadTaskRecord(TTMArch& archive, TTMTask& task, TTMCategoryManager& categories);
// Reading a TTMFilter sets its state without notifying anybody.
void ReadFilter(TTMArch& archive, ITMFilter& filter);
void WriteFilter(TTMArch& archive, const ITMFilter& filter);
// Resources and assignments are added to what the managers hold.
void ReadResources(TTMArch& archive, TTMResourceManager& resources);
void WriteResources(TTMArch& archive, const TTMResourceManager& resources);
void ReadAssignments(TTMArch& archive, TTMAssignmentManager& assignments, TTMResourceManager& resources,
                     TTMTaskManager& tasks);
void WriteAssignments(TTMArch& archive, const TTMAssignmentManager& assignments);
}  // namespace DatabaseSections
