#pragma once
#include "TTMBaseItem.h"

class ITMCategory : public TTMBaseItem {
 public:
  ~ITMCategory() override = default;
  virtual int GetChildCount() const = 0;
  virtual void SetImageIndex(int index) = 0;
  virtual ITMCategory* AddChild() = 0;
};
