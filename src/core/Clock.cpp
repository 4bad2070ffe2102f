#include "Clock.h"

#include <chrono>
#include <ctime>

namespace {
bool gPinned = false;
TDateTime gPinnedAt = 0;

TDateTime SystemNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, static_cast<int>(ms));
}
}  // namespace

namespace Clock {
TDateTime Now() { return gPinned ? gPinnedAt : SystemNow(); }
TDateTime Today() { return DateOf(Now()); }
void Pin(TDateTime moment) {
  gPinned = true;
  gPinnedAt = moment;
}
void Advance(TDateTime delta) {
  if (!gPinned) Pin(SystemNow());
  gPinnedAt += delta;
}
void Release() { gPinned = false; }
bool IsPinned() { return gPinned; }
}  // namespace Clock
