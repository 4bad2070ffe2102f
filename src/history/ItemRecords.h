#pragma once
// The stored state of one task, category, resource or assignment as bytes,
// and the way back into an item. A task's record is its database record (all
// of its fields, its recurrence rules and both notes); a category's holds its
// parent, name and image; an assignment's its name, task and resource. The
// order of items (list positions, child positions) is kept apart.
#include <string>
#include <vector>

#include "Guid.h"
#include "Moment.h"
#include "Stream.h"

class TTMTask;
class TTMCategory;
class TTMCategoryManager;
class ITMResource;
class ITMAssignment;
class ITMFilter;

// Writes records into one reused buffer.
class TRecordWriter {
 public:
  std::string Task(const TTMTask& task);
  std::string Category(const TTMCategory& category);
  std::string Resource(const ITMResource& resource);
  std::string Assignment(const ITMAssignment& assignment);
  std::string Filter(const ITMFilter& filter);

 private:
  std::string Take();
  TMemoryStream FBuffer;
};

namespace ItemRecords {
void RestoreTask(const std::string& record, TTMTask& task, TTMCategoryManager& categories);

struct TCategoryState {
  TGuid Parent;
  std::string Name;
  int ImageIndex = 0;
};
TCategoryState ReadCategory(const std::string& record);

struct TResourceState {
  std::string Name, EMail, Address, Phone, JobTitle, ToDoFileName, Department;
};
TResourceState ReadResource(const std::string& record);
// Sets the resource's fields; true when any of them changed.
bool ApplyResource(const TResourceState& state, ITMResource& resource);

struct TAssignmentState {
  std::string Name;
  TGuid Task, Resource;
};
TAssignmentState ReadAssignment(const std::string& record);

struct TFilterState {
  std::vector<std::string> Categories;
  uint8_t DoneFilter = 0;
  TDateTime FilterDate = 0;
  uint8_t DueDateFilter = 0;
};
TFilterState ReadFilter(const std::string& record);
// Sets the filter through its operations (each one announces itself), only
// where it differs.
void ApplyFilter(const TFilterState& state, ITMFilter& filter);
}  // namespace ItemRecords
