#pragma once
// The owning rule list.
#include <memory>
#include <vector>

#include "ITMRecurrenceRuleList.h"

class TTMRecurrenceRuleList : public ITMRecurrenceRuleList {
 public:
  TTMRecurrenceRuleList() = default;
  TTMRecurrenceRuleList(const TTMRecurrenceRuleList&) = delete;
  TTMRecurrenceRuleList& operator=(const TTMRecurrenceRuleList&) = delete;

  int Count() const override { return static_cast<int>(FRules.size()); }
  void Add(std::unique_ptr<ITMRecurrenceRule> rule) override;
  ITMRecurrenceRule* GetRule(int index) const override;
  ITMRecurrenceRule* FindByKind(uint8_t kind) const override;
  void CreateAllKinds() override;
  void Assign(const ITMRecurrenceRuleList& source) override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Delete(int index) override;
  void Clear() override { FRules.clear(); }

 private:
  std::vector<std::unique_ptr<ITMRecurrenceRule>> FRules;
};
