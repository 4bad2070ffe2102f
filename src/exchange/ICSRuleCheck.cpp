#include "ICSRuleCheck.h"

namespace IcsRuleCheck {
bool SameWeeks(TDateTime first, TDateTime last, int every, uint64_t weeks) {
  if (every < 1 || last < first) return false;
  const int64_t from = static_cast<int64_t>(first) - (IsoDayOfWeek(first) - 1);
  const int64_t to = static_cast<int64_t>(last) - (IsoDayOfWeek(last) - 1);
  // A series of some hundred years is not worth the check.
  if ((to - from) / 7 > 53 * 400) return false;
  for (int64_t monday = from, k = 0; monday <= to; monday += 7, ++k) {
    const bool chosen = (weeks >> IsoWeekOfYear(static_cast<double>(monday)) & 1u) != 0;
    if (chosen != (k % every == 0)) return false;
  }
  return true;
}
}  // namespace IcsRuleCheck
