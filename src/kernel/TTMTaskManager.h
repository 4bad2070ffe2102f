#pragma once
#include "ITMTaskManager.h"
#include "ListenerList.h"

class TTMTaskManager : public ITMTaskManager {
 public:
  explicit TTMTaskManager(ITMKernel* kernel) : FKernel(kernel) {}
  int GetCount() const override { return 0; }
  ITMKernel* GetKernel() override { return FKernel; }
  void AddListener(ITaskEventListener* listener) override { FListeners.Add(listener); }
  void RemoveListener(ITaskEventListener* listener) override { FListeners.Remove(listener); }
  void Clear() override {}
  void CheckReminders() override {}

 private:
  ITMKernel* FKernel;
  TListenerList<ITaskEventListener> FListeners;
};
