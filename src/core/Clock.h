#pragma once
// The one source of "now" for the whole core. Tests pin and advance it.
#include "Moment.h"

namespace Clock {
// Local date and time now (or the pinned moment).
TDateTime Now();
// Midnight of the current day.
TDateTime Today();
// Pins the clock at a moment; every later Now() returns it until Advance or Release.
void Pin(TDateTime moment);
void Advance(TDateTime delta);
void Release();
bool IsPinned();
}  // namespace Clock
