#pragma once
// A to-do whose repeat rule Plenvar cannot state is a task due once in the
// list, while the server keeps its RRULE. Completing it here completes the
// occurrence, as the other clients do: the server's object moves on to the
// series' next occurrence and stays open (STATUS:NEEDS-ACTION, PERCENT-COMPLETE
// 0, no COMPLETED); the list then takes that state from it. A series with no
// further occurrence (its COUNT or UNTIL reached) is completed.
#include "IcsText.h"

namespace SeriesStep {
// True when the server's master carries an RRULE that Plenvar's form of it
// (`view`) does not state.
bool IsForeignSeries(const TIcsText& server, const TIcsText& view);
// Moves the master's DTSTART and DUE (each in its own zone and value type) to
// the occurrence after the current one, lowers a COUNT by one and opens the
// to-do; false (and `server` as it was) when the series has no further
// occurrence or its dates cannot be read.
bool MoveOn(TIcsText& server);
// True when the series' dates (DTSTART, DUE) of `now` are those of `before`
// moved on by one occurrence: the occurrence of `before` was completed.
bool MovedOnOnce(const TIcsText& before, const TIcsText& now);
}  // namespace SeriesStep
