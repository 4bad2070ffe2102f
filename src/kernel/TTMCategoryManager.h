#pragma once
#include <memory>
#include <vector>

#include "ITMCategory.h"
#include "ListenerList.h"

class ITMKernel;

class TTMCategory : public ITMCategory {
 public:
  int GetChildCount() const override { return static_cast<int>(FChildren.size()); }
  void SetImageIndex(int index) override { FImageIndex = index; }
  ITMCategory* AddChild() override {
    FChildren.push_back(std::make_unique<TTMCategory>());
    return FChildren.back().get();
  }
  void ClearChildren() { FChildren.clear(); }

 private:
  int FImageIndex = 0;
  std::vector<std::unique_ptr<TTMCategory>> FChildren;
};

class ITMCategoryManager {
 public:
  virtual ~ITMCategoryManager() = default;
};

class TTMCategoryManager : public ITMCategoryManager {
 public:
  explicit TTMCategoryManager(ITMKernel* kernel) : FKernel(kernel) {}
  TTMCategory* GetRootCategory() { return &FRoot; }
  void Clear() { FRoot.ClearChildren(); }

 private:
  ITMKernel* FKernel;
  TTMCategory FRoot;
};
