/*
 * Holds the settings of a rule that falls on one day number in a set of months, and overrides the
 * shared base class's methods for searching, describing, archiving and copying.
 */
#pragma once
// DayOfMonth of every chosen month (the month's last day when it is shorter).
#include "RecurrenceSets.h"
#include "TTMRecurrenceRuleBase.h"

class TTMRecurrenceRuleMonthly : public TTMRecurrenceRuleBase {
 public:
  TTMRecurrenceRuleMonthly() : TTMRecurrenceRuleBase(RecurrenceKind::Monthly) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleMonthly(TDateTime moment) : TTMRecurrenceRuleBase(RecurrenceKind::Monthly, moment) {}

  int32_t GetDayOfMonth() const { return FDayOfMonth; }
  // The number is kept unchecked, whereas SetMonths drops bits outside AllMonths.
  void SetDayOfMonth(int32_t value) { FDayOfMonth = value; }
  TMonthSet GetMonths() const { return FMonths; }
  void SetMonths(TMonthSet value) { FMonths = value & AllMonths; }

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;
  TDateTime FindNextMatch(TDateTime after) const override;

 protected:
  TDateTime WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const override;

 private:
  // A new rule starts on day 1 with all months chosen.
  int32_t FDayOfMonth = 1;
  TMonthSet FMonths = AllMonths;
};
