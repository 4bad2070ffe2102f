#pragma once
// Every Hours h and Minutes min from the start.
#include "TTMRecurrenceRuleInterval.h"

class TTMRecurrenceRuleHourly : public TTMRecurrenceRuleInterval {
 public:
  TTMRecurrenceRuleHourly() : TTMRecurrenceRuleInterval(RecurrenceKind::Hourly) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleHourly(TDateTime moment) : TTMRecurrenceRuleInterval(RecurrenceKind::Hourly, moment) {}

  int32_t GetHours() const { return FHours; }
  void SetHours(int32_t value) { FHours = value; }
  int32_t GetMinutes() const { return FMinutes; }
  void SetMinutes(int32_t value) { FMinutes = value; }

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;

  // The interval in days (Hours / 24 + Minutes / 1440); an interval of zero
  // or less leaves the rule at its start.
  double IntervalDays() const override;

 private:
  int32_t FHours = 1;
  int32_t FMinutes = 0;
};
