#pragma once
// Shared steps of the rule searches (internal to the scheduling library).
#include <cstdint>

#include "Moment.h"

namespace RuleStepping {
// The first candidate day of the weekly and monthly searches: the start's day
// when `after` is earlier than the start; otherwise the day of `after`, moved
// on by one day when the start's time of day is not later than that of
// `after`. Candidates carry the start's time of day.
int64_t CandidateDay(TDateTime start, TDateTime after);

inline int64_t DayOf(TDateTime value) { return static_cast<int64_t>(DateOf(value)); }
// The day number of MaxRuleMoment: searches stop once they reach it.
int64_t LastSearchDay();

// Series of a fixed interval (hourly, daily): start + k * interval, k >= 0.
// An interval that is not positive leaves the series at its start.
TDateTime IntervalNext(TDateTime start, double interval, TDateTime after);
// The count-th moment of the series (the start for count <= 1).
TDateTime IntervalNth(TDateTime start, double interval, int64_t count);
// The last moment after the start that is not later than `finish`, or the
// first one after the start when even that one is later.
TDateTime IntervalLastUpTo(TDateTime start, double interval, TDateTime finish);
}  // namespace RuleStepping
