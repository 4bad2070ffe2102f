#include "RuleStepping.h"

#include <cmath>

#include "RecurrenceCalendar.h"

namespace RuleStepping {

int64_t CandidateDay(TDateTime start, TDateTime after) {
  after = ClampRuleMoment(after);
  if (IsEarlierByMinute(after, start)) return DayOf(start);
  int64_t day = DayOf(after);
  if (CompareByMinute(TimeOf(start), TimeOf(after)) <= 0) ++day;
  return day;
}

int64_t LastSearchDay() { return static_cast<int64_t>(MaxRuleMoment); }

namespace {
bool Stepping(double interval) { return std::isfinite(interval) && interval > 0; }
TDateTime At(TDateTime start, double interval, int64_t k) {
  return start + static_cast<double>(k) * interval;
}
}  // namespace

// The moments are computed as start + k * interval rather than by adding the
// interval k times: the same series without the drift of repeated additions,
// and found in a few steps however far `after` lies from the start.
TDateTime IntervalNext(TDateTime start, double interval, TDateTime after) {
  after = ClampRuleMoment(after);
  if (!Stepping(interval) || IsLaterByMinute(start, after)) return start;
  int64_t k = static_cast<int64_t>(std::floor((after - start) / interval)) - 1;
  if (k < 1) k = 1;
  while (k > 1 && IsLaterByMinute(At(start, interval, k - 1), after)) --k;
  while (!IsLaterByMinute(At(start, interval, k), after)) ++k;
  return At(start, interval, k);
}

TDateTime IntervalNth(TDateTime start, double interval, int64_t count) {
  if (!Stepping(interval) || count <= 1) return start;
  return At(start, interval, count - 1);
}

TDateTime IntervalLastUpTo(TDateTime start, double interval, TDateTime finish) {
  finish = ClampRuleMoment(finish);
  if (!Stepping(interval)) return start;
  const TDateTime first = At(start, interval, 1);
  if (IsLaterByMinute(first, finish)) return first;
  int64_t k = static_cast<int64_t>(std::floor((finish - start) / interval)) + 1;
  if (k < 1) k = 1;
  while (k > 1 && IsLaterByMinute(At(start, interval, k), finish)) --k;
  while (!IsLaterByMinute(At(start, interval, k + 1), finish)) ++k;
  return At(start, interval, k);
}

}  // namespace RuleStepping
