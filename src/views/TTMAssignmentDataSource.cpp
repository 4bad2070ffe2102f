/*
 * Answers the grid straight from the resource and assignment managers without a cache; the record
 * number is the resource's index, and a record out of range gives null, an invalid value or an
 * empty string.
 */
#include "TTMAssignmentDataSource.h"

#include "ITMAssignmentManager.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"

int TTMAssignmentDataSource::RecordCount() const { return FResources ? FResources->GetCount() : 0; }

ITMResource* TTMAssignmentDataSource::Resource(int record) const {
  if (!FResources || record < 0 || record >= FResources->GetCount()) return nullptr;
  return FResources->GetItem(record);
}

QVariant TTMAssignmentDataSource::Value(int record, int itemId) const {
  ITMResource* r = Resource(record);
  if (!r) return {};
  if (itemId == ItemDisplayName) return QString::fromStdString(r->GetDisplayName());
  // Without a task this is false rather than an invalid value.
  if (itemId == ItemAssigned) return FTask && FAssignments && FAssignments->IsAssigned(FTask, r);
  return {};
}

QString TTMAssignmentDataSource::RecordIdentifier(int record) const {
  const ITMResource* r = Resource(record);
  return r ? QString::fromStdString(r->GetIdentifier()) : QString();
}
