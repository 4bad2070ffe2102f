/*
 * Declares a yearly rule whose only state beyond the common fields is a year interval; the base
 * builds finish dates and next occurrences on its search.
 */
#pragma once
// The start's day and month every EveryYears years.
#include "TTMRecurrenceRuleBase.h"

class TTMRecurrenceRuleAnnually : public TTMRecurrenceRuleBase {
 public:
  TTMRecurrenceRuleAnnually() : TTMRecurrenceRuleBase(RecurrenceKind::Annually) {}
  // Starting and ending at `moment` rather than now.
  explicit TTMRecurrenceRuleAnnually(TDateTime moment) : TTMRecurrenceRuleBase(RecurrenceKind::Annually, moment) {}

  int32_t GetEveryYears() const { return FEveryYears; }
  void SetEveryYears(int32_t value) { FEveryYears = value; }

  std::string GetDescription() const override;
  std::unique_ptr<ITMRecurrenceRule> Create() const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;
  // With a start on 10 March 2020 and an interval of 3, a search after 1 June 2024 tries 2023
  // first, then answers 10 March 2026.
  TDateTime FindNextMatch(TDateTime after) const override;

 private:
  int32_t FEveryYears = 1;
};
