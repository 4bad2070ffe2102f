/*
 * Declares the weekly rule and the modes that decide which weeks it accepts. The mode selects
 * which fields count: N for every-N-weeks, the month and week sets for weeks of the month, while
 * the days of the week apply in each mode.
 */
#pragma once
// Chosen days of the week in every N-th week, in the even or odd weeks of the
// year, or in chosen weeks of chosen months.
#include "RecurrenceSets.h"
#include "TTMRecurrenceRuleBase.h"

namespace WeekMode {
// These numbers are written to archives, and TWeekScanner compares against 2 and 3 directly, so
// they must not be renumbered.
inline constexpr uint8_t EveryNWeeks = 0;
inline constexpr uint8_t EvenWeeks = 1;
inline constexpr uint8_t OddWeeks = 2;
inline constexpr uint8_t WeeksOfMonth = 3;
}  // namespace WeekMode

class TTMRecurrenceRuleWeekly : public TTMRecurrenceRuleBase {
 public:
  TTMRecurrenceRuleWeekly() : TTMRecurrenceRuleBase(RecurrenceKind::Weekly) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleWeekly(TDateTime moment) : TTMRecurrenceRuleBase(RecurrenceKind::Weekly, moment) {}

  int32_t GetEveryWeeks() const { return FEveryWeeks; }
  // Zero and negative values are stored too; the search then treats the rule as having no match.
  void SetEveryWeeks(int32_t value) { FEveryWeeks = value; }
  TMonthSet GetMonths() const { return FMonths; }
  void SetMonths(TMonthSet value) { FMonths = value & AllMonths; }
  TDaySet GetDaysOfWeek() const { return FDaysOfWeek; }
  void SetDaysOfWeek(TDaySet value) { FDaysOfWeek = value & AllDays; }
  uint8_t GetWeekMode() const { return FWeekMode; }
  void SetWeekMode(uint8_t value) { FWeekMode = value; }
  TWeekOfMonthSet GetWeeksOfMonth() const { return FWeeksOfMonth; }
  void SetWeeksOfMonth(TWeekOfMonthSet value) { FWeeksOfMonth = value & AllWeeksOfMonth; }

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;
  TDateTime FindNextMatch(TDateTime after) const override;

 protected:
  TDateTime WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const override;
  TDateTime LastMatchUpTo(TDateTime finish) const override;
  void DumpOccurrencesTo(std::string& out) const override;

 private:
  // The defaults together match every day: N = 1 accepts all week numbers and all days are chosen.
  int32_t FEveryWeeks = 1;
  TMonthSet FMonths = AllMonths;
  TDaySet FDaysOfWeek = AllDays;
  uint8_t FWeekMode = WeekMode::EveryNWeeks;
  // Member 5 also stands for the month's last week when the scanner tests a day.
  TWeekOfMonthSet FWeeksOfMonth = AllWeeksOfMonth;
};
