#pragma once
// Every EveryDays days from the start.
#include "TTMRecurrenceRuleInterval.h"

class TTMRecurrenceRuleDaily : public TTMRecurrenceRuleInterval {
 public:
  TTMRecurrenceRuleDaily() : TTMRecurrenceRuleInterval(RecurrenceKind::Daily) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleDaily(TDateTime moment) : TTMRecurrenceRuleInterval(RecurrenceKind::Daily, moment) {}

  int32_t GetEveryDays() const { return FEveryDays; }
  void SetEveryDays(int32_t value) { FEveryDays = value; }

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;

  // The interval in days; zero or less leaves the rule at its start.
  double IntervalDays() const override { return static_cast<double>(FEveryDays); }

 private:
  int32_t FEveryDays = 1;
};
