#pragma once
// Pins the core's clock for a test's scope.
#include "Clock.h"

class TPinnedClock {
 public:
  explicit TPinnedClock(TDateTime moment) { Clock::Pin(moment); }
  ~TPinnedClock() { Clock::Release(); }
  void Set(TDateTime moment) { Clock::Pin(moment); }
  void Advance(TDateTime delta) { Clock::Advance(delta); }
  TPinnedClock(const TPinnedClock&) = delete;
  TPinnedClock& operator=(const TPinnedClock&) = delete;
};
