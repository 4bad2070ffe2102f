#pragma once
// Abstract recurrence rule: when a task falls due. The operations keep their
// fixed order; TTMRecurrenceRuleBase implements them and the six kind classes
// refine them.
#include <cstdint>
#include <memory>
#include <string>

#include "Moment.h"

class TArch;

// Kind codes; persisted, and also a task's selected kind.
namespace RecurrenceKind {
inline constexpr uint8_t Hourly = 0;
inline constexpr uint8_t Daily = 1;
inline constexpr uint8_t Weekly = 2;
inline constexpr uint8_t Monthly = 3;
inline constexpr uint8_t Annually = 4;
inline constexpr uint8_t Once = 5;
// Number of kinds; valid codes are 0 .. Count - 1.
inline constexpr int Count = 6;
}  // namespace RecurrenceKind

// End kind codes.
namespace RecurrenceEnd {
inline constexpr uint8_t Never = 0;
inline constexpr uint8_t AfterRepeats = 1;
inline constexpr uint8_t OnDate = 2;
}  // namespace RecurrenceEnd

class ITMRecurrenceRule {
 public:
  virtual ~ITMRecurrenceRule() = default;

  virtual uint8_t GetKind() const = 0;
  virtual int32_t GetRepeatCount() const = 0;
  // Last moment of the series: the RepeatCount-th occurrence (end kind 1),
  // EndDate (end kind 2), otherwise 0.
  virtual TDateTime GetFinishDate() const = 0;
  virtual uint8_t GetEndKind() const = 0;
  virtual TDateTime GetEndDate() const = 0;
  virtual TDateTime GetStartDate() const = 0;
  virtual void SetRepeatCount(int32_t value) = 0;
  virtual void SetEndKind(uint8_t value) = 0;
  virtual void SetEndDate(TDateTime value) = 0;
  virtual void SetStartDate(TDateTime value) = 0;
  // Human-readable summary; lines are separated by a carriage return.
  virtual std::string GetDescription() const = 0;
  // A new rule of the same class with every default.
  virtual std::unique_ptr<ITMRecurrenceRule> Create() const = 0;
  // Diagnostics: writes the occurrences around the start to standard error in
  // debug builds; does nothing in release builds.
  virtual void DumpOccurrences() const = 0;
  // The first occurrence later than `after`, honouring the end. A result that
  // is not later than `after` (or later than the finish) means: no further
  // occurrence.
  virtual TDateTime GetNextOccurrence(TDateTime after) const = 0;
  // The rule's own values (the kind code is read and written by the list).
  virtual void LoadFromArchive(TArch& archive) = 0;
  virtual void SaveToArchive(TArch& archive) const = 0;
  // Copies start, end kind, repeat count and end date from any rule, and the
  // kind's own fields when the source is of the same class. Never the kind.
  virtual void Assign(const ITMRecurrenceRule& source) = 0;
  virtual bool HasEnd() const = 0;
  // True when the rule ends on a date and has no occurrence up to it.
  virtual bool NeverOccurs() const = 0;
};
