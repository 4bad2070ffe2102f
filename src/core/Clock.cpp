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
  // The broken-down local time of the last second asked for, per thread:
  // loading a large database asks for the time several times per task, and
  // localtime_r is by far the dearest part. A zone set again through tzset
  // (other name or offset) is not served from the old value.
  thread_local std::time_t cachedSecond = 0;
  thread_local long cachedOffset = 0;
  thread_local const char* cachedZone = nullptr;
  thread_local std::tm local{};
  if (cachedZone == nullptr || t != cachedSecond || cachedOffset != ::timezone || cachedZone != ::tzname[0]) {
    localtime_r(&t, &local);
    cachedSecond = t;
    cachedOffset = ::timezone;
    cachedZone = ::tzname[0];
  }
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
