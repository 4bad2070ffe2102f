#pragma once
// The owning rule list.
//
// Nearly every list holds exactly one rule of each kind in kind order (a
// task's list). Such a list keeps its six rules inside itself, with no
// allocation; any other shape (rules added, deleted, read in another order)
// is held as separately allocated rules. Both shapes behave alike.
#include <memory>
#include <vector>

#include "ITMRecurrenceRuleList.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleOnce.h"
#include "TTMRecurrenceRuleWeekly.h"

class TTMRecurrenceRuleList : public ITMRecurrenceRuleList {
 public:
  TTMRecurrenceRuleList() = default;
  TTMRecurrenceRuleList(const TTMRecurrenceRuleList&) = delete;
  TTMRecurrenceRuleList& operator=(const TTMRecurrenceRuleList&) = delete;

  int Count() const override {
    return FStandardInUse ? RecurrenceKind::Count : static_cast<int>(FRules.size());
  }
  void Add(std::unique_ptr<ITMRecurrenceRule> rule) override;
  ITMRecurrenceRule* GetRule(int index) const override;
  ITMRecurrenceRule* FindByKind(uint8_t kind) const override;
  void CreateAllKinds() override;
  // The six default rules, started and ended at `moment` (a new task reads
  // the clock once for all of them; a reader passes anything).
  void CreateAllKinds(TDateTime moment);
  void Assign(const ITMRecurrenceRuleList& source) override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Delete(int index) override;
  void Clear() override;

 private:
  // One rule of each kind, in kind order.
  struct TStandardRules {
    explicit TStandardRules(TDateTime moment)
        : Hourly(moment), Daily(moment), Weekly(moment), Monthly(moment), Annually(moment), Once(moment) {}
    ITMRecurrenceRule* Get(int kind);
    TTMRecurrenceRuleHourly Hourly;
    TTMRecurrenceRuleDaily Daily;
    TTMRecurrenceRuleWeekly Weekly;
    TTMRecurrenceRuleMonthly Monthly;
    TTMRecurrenceRuleAnnually Annually;
    TTMRecurrenceRuleOnce Once;
  };
  // Moves the six rules kept inside into separately allocated ones.
  void ToSeparateRules();

  // The rules kept inside, when FStandardInUse; mutable because a const list
  // hands out its rules for changing, as the interface says.
  mutable TStandardRules FStandard{0};
  bool FStandardInUse = false;
  std::vector<std::unique_ptr<ITMRecurrenceRule>> FRules;
};
