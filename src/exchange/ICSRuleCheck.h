#pragma once
// Whether an RRULE of every N weeks has the dates of a weekly rule that picks
// ISO week numbers, over the span of a series.
#include <cstdint>

#include "Moment.h"

namespace IcsRuleCheck {
// True when, from the week of `first` to the week of `last` (weeks of Monday
// to Sunday, counted on across year ends), every `every`-th week counting
// from the first is one of the ISO week numbers `weeks` (bit w for week w)
// and no other week is: an RRULE of every N weeks (WKST=MO) then has the
// dates of the weekly rule of those week numbers over that span.
bool SameWeeks(TDateTime first, TDateTime last, int every, uint64_t weeks);
}  // namespace IcsRuleCheck
