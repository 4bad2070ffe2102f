#pragma once
class ITMKernel;
class ITMAssignmentManager {
 public:
  virtual ~ITMAssignmentManager() = default;
};
class TTMAssignmentManager : public ITMAssignmentManager {
 public:
  explicit TTMAssignmentManager(ITMKernel* kernel) : FKernel(kernel) {}
  void Clear() {}

 private:
  ITMKernel* FKernel;
};
