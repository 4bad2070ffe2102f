#pragma once
// Every EveryDays days from the start.
#include "TTMRecurrenceRuleBase.h"

class TTMRecurrenceRuleDaily : public TTMRecurrenceRuleBase {
 public:
  TTMRecurrenceRuleDaily() : TTMRecurrenceRuleBase(RecurrenceKind::Daily) {}

  int32_t GetEveryDays() const { return FEveryDays; }
  void SetEveryDays(int32_t value) { FEveryDays = value; }

  TDateTime GetFinishDate() const override;
  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;
  TDateTime FindNextMatch(TDateTime after) const override;

  // The interval in days; zero or less leaves the rule at its start.
  double IntervalDays() const { return static_cast<double>(FEveryDays); }

 protected:
  TDateTime WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const override;
  TDateTime LastMatchUpTo(TDateTime finish) const override;

 private:
  int32_t FEveryDays = 1;
};
