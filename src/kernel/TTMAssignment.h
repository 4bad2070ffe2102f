#pragma once
// One task assigned to one resource. In memory it refers to both; the file
// names them by identifier. Its name is kept and stored but never set by the
// program. Setting the task or the identifier tells the manager, which keeps
// its lookups in step; nobody else is notified.
#include "Guid.h"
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
  // For the manager: an assignment made complete before it joins the list
  // is handed over to it here (nothing is told).
  void SetManager(TTMAssignmentManager* manager) { FManager = manager; }

 private:
  friend class TTMAssignmentIndex;
  // Where the manager's lookups filed this assignment (kept by them).
  struct TIndexKeys {
    TGuid Task;
    TTMAssignment* NextOfTask = nullptr;  // the task's next assignment, in list order
    bool HasTask = false;
    bool Filed = false;
  };
  TIndexKeys FIndexKeys;
  TTMAssignmentManager* FManager;
  ITMResource* FResource = nullptr;
  ITMTask* FTask = nullptr;
};
