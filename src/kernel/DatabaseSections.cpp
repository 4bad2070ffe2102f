/*
 * Fixes the order of the database sections for reading and writing; both functions must keep the
 * same order, and a section added in a later version is read only when the archive's version has
 * it. Tasks are read after categories, and assignments after resources and tasks, because their
 * readers are handed those managers.
 */
#include "DatabaseSections.h"

#include "Archive.h"
#include "ColumnLayouts.h"
#include "Errors.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMFilter.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace DatabaseSections {
void ReadSections(TTMArch& archive, TTMFacade& kernel) {
  const int32_t version = archive.Version();
  ReadCategories(archive, kernel.CategoryManager());
  ReadTasks(archive, kernel.TaskManager(), kernel.CategoryManager());
  // Without a filter in the kernel the section is still read, into this throwaway object, so that
  // the archive stands at the next section.
  TTMFilter scratch;
  ReadFilter(archive, kernel.GetFilter() ? *kernel.GetFilter() : static_cast<ITMFilter&>(scratch));
  if (version >= FirstResources) {
    ReadResources(archive, kernel.ResourceManager());
    ReadAssignments(archive, kernel.AssignmentManager(), kernel.ResourceManager(), kernel.TaskManager());
  }
  if (version >= FirstColumnLayouts) kernel.ColumnLayouts().ReadFromArchive(archive);
}

void WriteSections(TTMArch& archive, TTMFacade& kernel) {
  WriteCategories(archive, kernel.CategoryManager());
  WriteTasks(archive, kernel.TaskManager());
  const TTMFilter empty;
  WriteFilter(archive, kernel.GetFilter() ? *kernel.GetFilter() : static_cast<const ITMFilter&>(empty));
  WriteResources(archive, kernel.ResourceManager());
  WriteAssignments(archive, kernel.AssignmentManager());
  kernel.ColumnLayouts().WriteToArchive(archive);
}
}  // namespace DatabaseSections
