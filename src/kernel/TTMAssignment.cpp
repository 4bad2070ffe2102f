/*
 * Stores a new task or identifier before telling the manager, whose index files by the stored
 * value.
 */
#include "TTMAssignment.h"

#include "TTMAssignmentManager.h"

void TTMAssignment::SetTask(ITMTask* task) {
  if (task == FTask) return;
  FTask = task;
  if (FManager) FManager->TaskLinkChanged(this);
}

void TTMAssignment::SetIdentifier(const std::string& text) {
  ITMAssignment::SetIdentifier(text);
  if (FManager) FManager->IdentifierChanged(this);
}
