#pragma once
// Compares the dates of an RRULE, as libical computes them, with those of a
// Plenvar rule. Both are walked in local wall-clock time, so a change of the
// zone's offset does not move either.
#include <cstdint>
#include <vector>

#include <libical/ical.h>

#include "ICSRule.h"

namespace IcsRuleCheck {
// The rule's series as the task walks it: its matches from the start, the
// RepeatCount first ones (ends after repeats) or those up to EndDate (ends
// on a date). At most `limit` of them.
std::vector<TDateTime> PlenvarDates(const TIcsRule& rule, int limit);
// The RRULE's dates from DTSTART `start`, `until` being its UNTIL as a local
// moment (when it has one). At most `limit` of them.
std::vector<TDateTime> RRuleDates(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, int limit);

// True when the first `limit` dates of both are the same minutes; with
// `whole`, only when both series also end within `limit` dates.
bool SameDates(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, const TIcsRule& rule, int limit,
               bool whole);

// True when, from the week of `first` to the week of `last` (weeks of Monday
// to Sunday, counted on across year ends), every `every`-th week counting
// from the first is one of the ISO week numbers `weeks` (bit w for week w)
// and no other week is: an RRULE of every N weeks (WKST=MO) then has the
// dates of the weekly rule of those week numbers over that span.
bool SameWeeks(TDateTime first, TDateTime last, int every, uint64_t weeks);
}  // namespace IcsRuleCheck
