#pragma once
// Abstract task. The operations and their order are completed with TTMTask.
#include "TTMBaseItem.h"

class ITMTask : public TTMBaseItem {
 public:
  ~ITMTask() override = default;
};
