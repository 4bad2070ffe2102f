#pragma once
// One task assigned to one resource. In memory it refers to both; the file
// names them by identifier. Its name is kept and stored but never set by the
// program. Setting the task or the identifier tells the manager, which keeps
// its lookups in step; nobody else is notified.
#include "ITMAssignment.h"

class TTMAssignmentManager;

class TTMAssignment : public ITMAssignment {
 public:
  explicit TTMAssignment(TTMAssignmentManager* manager) : FManager(manager) {}

  ITMResource* GetResource() const override { return FResource; }
  void SetResource(ITMResource* resource) override { FResource = resource; }
  ITMTask* GetTask() const override { return FTask; }
  void SetTask(ITMTask* task) override;
  void SetIdentifier(const std::string& text) override;

  TTMAssignmentManager* GetManager() const { return FManager; }

 private:
  TTMAssignmentManager* FManager;
  ITMResource* FResource = nullptr;
  ITMTask* FTask = nullptr;
};
