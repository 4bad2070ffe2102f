#pragma once
// Links one task to one resource. Plain stores, no notification.
#include "TTMBaseItem.h"

class ITMResource;
class ITMTask;

class ITMAssignment : public TTMBaseItem {
 public:
  ~ITMAssignment() override = default;

  virtual ITMResource* GetResource() const = 0;
  virtual void SetResource(ITMResource* resource) = 0;
  virtual ITMTask* GetTask() const = 0;
  virtual void SetTask(ITMTask* task) = 0;
};
