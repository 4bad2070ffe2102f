#pragma once
class ITMKernel;
class ITMResourceManager {
 public:
  virtual ~ITMResourceManager() = default;
};
class TTMResourceManager : public ITMResourceManager {
 public:
  explicit TTMResourceManager(ITMKernel* kernel) : FKernel(kernel) {}
  void Clear() {}

 private:
  ITMKernel* FKernel;
};
