#pragma once
// A task's recurrence rule in an iCalendar file. A rule travels as an RRULE
// whenever one states its very dates (the table of shapes is in
// docs/icalendar-rules.md): hourly, daily, weekly on chosen days, every N
// weeks and even or odd weeks (BYWEEKNO, or INTERVAL for a series whose end
// keeps it to the same dates), weeks of the month (BYDAY=2SU, or days of the
// week with the days of the month the week can hold), monthly on a day in
// chosen months (BYMONTH or INTERVAL), annually (not from 29 February). Where
// the RRULE read back would give other values than the rule's own (the same
// dates said another way), the property X-PLENVAR-RULE carries the exact form
// beside it; a rule no RRULE states travels as X-PLENVAR-RULE alone.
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
// True when reading the RRULE back (FromRRule from `firstOccurrence`) gives
// the rule's own values, so that no X-PLENVAR-RULE needs to go with it.
bool ReadsBackTheSame(const ITMRecurrenceRule& rule, const icalrecurrencetype& rrule, TDateTime firstOccurrence);

// The exact rule as the value of X-PLENVAR-RULE (the start is DTSTART) and back.
std::string ToExactText(const TIcsRule& values);
bool FromExactText(const std::string& text, TIcsRule& values);
// The same with the series' start added as START (UTC) when it is not
// `dtstart`, and read back with `dtstart` as the start unless START says one.
std::string ToExactText(const TIcsRule& values, TDateTime dtstart);
bool FromExactText(const std::string& text, TDateTime dtstart, TIcsRule& values);
// True when the exact rule beside an RRULE still has the RRULE's dates: a
// program that changed the RRULE left the X-PLENVAR-RULE behind, which then
// no longer counts.
bool ExactTextStates(const std::string& text, const icalrecurrencetype& rrule, TDateTime dtstart, TDateTime until);

// The rule an RRULE states, starting at `start` (DTSTART) and ending at
// `until` (the UNTIL converted by the caller). False, with the reason, when
// no rule of Plenvar says the same.
bool FromRRule(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, TIcsRule& values,
               std::string& reason);
}  // namespace IcsRule
