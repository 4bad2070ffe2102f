#pragma once
// The assignment list's data source: one record per resource in the resource
// manager's order with its display name and whether it is assigned to the
// shown task (none: every check mark is off). Read live, nothing editable.
#include "GridDataSource.h"

class ITMAssignmentManager;
class ITMResource;
class ITMResourceManager;
class ITMTask;

class TTMAssignmentDataSource : public IGridDataSource {
 public:
  enum TItem { ItemDisplayName = 1, ItemAssigned = 2 };

  TTMAssignmentDataSource(ITMResourceManager* resources, ITMAssignmentManager* assignments)
      : FResources(resources), FAssignments(assignments) {}

  int RecordCount() const override;
  QVariant Value(int record, int itemId) const override;
  QString RecordIdentifier(int record) const override;

  ITMResource* Resource(int record) const;
  ITMTask* Task() const { return FTask; }
  void SetTask(ITMTask* task) { FTask = task; }

 private:
  ITMResourceManager* FResources;
  ITMAssignmentManager* FAssignments;
  ITMTask* FTask = nullptr;
};
