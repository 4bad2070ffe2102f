#pragma once
// A task's recurrence rule in an iCalendar file. The kinds an RRULE states
// exactly travel as one: hourly (FREQ=HOURLY or MINUTELY), daily, weekly every
// week on chosen days (with BYMONTH for chosen months), monthly on a day of the
// month (days 29 to 31 as "that day or the month's last"), annually (not from
// 29 February). Every other rule - every N weeks, even or odd weeks, weeks of
// the month - travels as the property X-PLENVAR-RULE, which only Plenvar reads.
#include <cstdint>
#include <string>

#include <libical/ical.h>

#include "ITMRecurrenceRule.h"
#include "RecurrenceSets.h"

// The values of one rule of any kind.
struct TIcsRule {
  uint8_t Kind = RecurrenceKind::Once;
  TDateTime Start = 0;
  uint8_t EndKind = RecurrenceEnd::Never;
  int32_t RepeatCount = 10;
  TDateTime EndDate = 0;
  int32_t Hours = 1;
  int32_t Minutes = 0;
  int32_t EveryDays = 1;
  int32_t EveryWeeks = 1;
  uint8_t WeekMode = 0;
  TMonthSet Months = AllMonths;
  TDaySet Days = AllDays;
  TWeekOfMonthSet Weeks = AllWeeksOfMonth;
  int32_t DayOfMonth = 1;
  int32_t EveryYears = 1;
};

namespace IcsRule {
TIcsRule FromTaskRule(const ITMRecurrenceRule& rule);
// Writes the values into a rule of the same kind.
void ToTaskRule(const TIcsRule& values, ITMRecurrenceRule& rule);

// The RRULE that states the rule exactly, and the series' first occurrence
// (the DTSTART it needs). False when no RRULE says the same. `utcUntil`: the
// end date is written as UTC (the start carries a zone).
bool ToRRule(const ITMRecurrenceRule& rule, bool utcUntil, icalrecurrencetype& rrule, TDateTime& firstOccurrence);
// The exact rule as the value of X-PLENVAR-RULE (the start is DTSTART) and back.
std::string ToExactText(const TIcsRule& values);
bool FromExactText(const std::string& text, TIcsRule& values);

// The rule an RRULE states, starting at `start` (DTSTART) and ending at
// `until` (the UNTIL converted by the caller). False, with the reason, when
// no rule of Plenvar says the same.
bool FromRRule(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, TIcsRule& values,
               std::string& reason);
}  // namespace IcsRule
