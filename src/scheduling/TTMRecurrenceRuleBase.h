#pragma once
// Common fields of every rule and the shared algorithms: the calendar kinds'
// finish date and next occurrence, the end handling and the description tail.
//
// How the rules behave at their edges:
// - Every kind honours its end the same way: the occurrence at the finish
//   itself (the last repeat, or one on the end date) is returned; past it the
//   answer is the last occurrence not later than the finish, or the first one
//   after the start when even that is later, so callers read "no further
//   occurrence" from an answer not later than `after` or later than the end.
// - Values a hand-made or damaged file can hold never hang or crash a search.
//   A rule that cannot move on (an interval of zero or less, every N weeks
//   with N <= 0 or with no week number N accepts, a day of the month below 1,
//   EveryYears <= 0, no day of the week, week-of-month mode without a month or
//   week) stays at its start. Moments are clamped to the years 1 to 9999 and
//   walks through long series stop after the year 9999.
// - An annual series started on 29 February falls on 28 February in common
//   years, and its next occurrence is the first one later than `after`, in the
//   year of `after` when the date there is still to come.
#include <cstdint>
#include <string>

#include "ITMRecurrenceRule.h"

class TTMRecurrenceRuleBase : public ITMRecurrenceRule {
 public:
  uint8_t GetKind() const override { return FKind; }
  int32_t GetRepeatCount() const override { return FRepeatCount; }
  TDateTime GetFinishDate() const override;
  uint8_t GetEndKind() const override { return FEndKind; }
  TDateTime GetEndDate() const override { return FEndDate; }
  TDateTime GetStartDate() const override { return FStartDate; }
  void SetRepeatCount(int32_t value) override { FRepeatCount = value; }
  void SetEndKind(uint8_t value) override { FEndKind = value; }
  void SetEndDate(TDateTime value) override { FEndDate = value; }
  void SetStartDate(TDateTime value) override { FStartDate = value; }
  std::string GetDescription() const override;
  void DumpOccurrences() const override;
  TDateTime GetNextOccurrence(TDateTime after) const override;
  void LoadFromArchive(TArch& archive) override;
  void SaveToArchive(TArch& archive) const override;
  void Assign(const ITMRecurrenceRule& source) override;
  bool HasEnd() const override { return FEndKind != RecurrenceEnd::Never; }
  bool NeverOccurs() const override;

  // The calendar search without the end: the first occurrence later than
  // `after` (the start itself when `after` is earlier than it). The base has no
  // pattern and answers 0.
  virtual TDateTime FindNextMatch(TDateTime after) const;

  // The common tail of every description: "\r  Start at …" and the end.
  std::string DescriptionTail() const;
  // A moment in the default date-and-time form, brought into the calendar
  // first so that a damaged value still prints as a date.
  static std::string MomentText(TDateTime value);

 protected:
  // Sets the kind, then the common defaults: start and end at the current
  // moment, no end, ten repeats.
  explicit TTMRecurrenceRuleBase(uint8_t kind);
  // The same with start and end at `moment`.
  TTMRecurrenceRuleBase(uint8_t kind, TDateTime moment) : FKind(kind), FStartDate(moment), FEndDate(moment) {}

  // The start and end brought into the span the searches work in.
  TDateTime SafeStart() const;
  TDateTime SafeEnd() const;

  // Walks the series: FindNextMatch applied up to `count` times (count >= 1)
  // from one day before the start, and answers the last occurrence reached.
  // With `reached` given, the walk may stop as soon as it meets an occurrence
  // not earlier than `stopAt`; it then sets *reached and its answer is of no
  // further use. The walk stops early when the search stands still or passes
  // the last supported moment.
  virtual TDateTime WalkSeries(int64_t count, TDateTime stopAt, bool* reached) const;
  // Walks FindNextMatch from the start and answers the last match not later
  // than `finish`, or the first match when even that one is later.
  virtual TDateTime LastMatchUpTo(TDateTime finish) const;

  // Diagnostic lines of DumpOccurrences (kinds add their own).
  virtual void DumpOccurrencesTo(std::string& out) const;

 private:
  // The small fields first: every task holds six rules.
  uint8_t FKind;
  uint8_t FEndKind = RecurrenceEnd::Never;
  int32_t FRepeatCount = 10;
  TDateTime FStartDate;
  TDateTime FEndDate;
};
