#pragma once
// The kernel: the single access point to one to-do list in memory.
#include <functional>

#include "TMListeners.h"

class ITMTaskManager;
class ITMCategoryManager;
class ITMResourceManager;
class ITMAssignmentManager;
class ITMFilter;

// Called while loading a protected database; sets `rejected` when the user does
// not give the right password.
using TPasswordCheckEvent = std::function<void(bool& rejected)>;

class ITMKernel {
 public:
  virtual ~ITMKernel() = default;
  virtual ITMTaskManager* GetTaskManager() = 0;
  virtual ITMCategoryManager* GetCategoryManager() = 0;
  virtual ITMResourceManager* GetResourceManager() = 0;
  virtual ITMAssignmentManager* GetAssignmentManager() = 0;
  virtual bool GetAccessDenied() const = 0;
  virtual void SetPasswordCheck(TPasswordCheckEvent handler) = 0;
  virtual ITMFilter* GetFilter() = 0;
  virtual void SetFilter(ITMFilter* filter) = 0;
  virtual void AddListener(IKernelEventListener* listener) = 0;
  virtual void RemoveListener(IKernelEventListener* listener) = 0;
  virtual bool IsBusy() const = 0;
  virtual bool IsNotUpdating() const = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual bool Load(bool saveIfOlder) = 0;
  virtual void Save() = 0;
};

// Brackets a change in BeginUpdate/EndUpdate for the lifetime of a scope.
class TUpdateBracket {
 public:
  explicit TUpdateBracket(ITMKernel& kernel) : FKernel(kernel) { FKernel.BeginUpdate(); }
  ~TUpdateBracket() { FKernel.EndUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  ITMKernel& FKernel;
};
