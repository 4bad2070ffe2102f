#pragma once
#include "TMListeners.h"

class ITMKernel;
class ITMTask;

class ITMTaskManager {
 public:
  virtual ~ITMTaskManager() = default;
  virtual int GetCount() const = 0;
  virtual ITMKernel* GetKernel() = 0;
  virtual void AddListener(ITaskEventListener* listener) = 0;
  virtual void RemoveListener(ITaskEventListener* listener) = 0;
  virtual void Clear() = 0;
  virtual void CheckReminders() = 0;
};
