#pragma once
class ITMFilter {
 public:
  virtual ~ITMFilter() = default;
  virtual void Reset() = 0;
};
class TTMFilter : public ITMFilter {
 public:
  void Reset() override {}
};
