#include "ICSRuleCheck.h"

#include <memory>

#include "ICSTime.h"
#include "RecurrenceCalendar.h"
#include "TTMRecurrenceRuleFactory.h"

namespace IcsRuleCheck {
std::vector<TDateTime> PlenvarDates(const TIcsRule& values, int limit) {
  std::vector<TDateTime> dates;
  std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(values.Kind);
  if (!rule) return dates;
  IcsRule::ToTaskRule(values, *rule);
  // The matches themselves; the end is applied below.
  rule->SetEndKind(RecurrenceEnd::Never);
  TDateTime after = values.Start - OneMinute;
  while (static_cast<int>(dates.size()) < limit) {
    const TDateTime next = rule->GetNextOccurrence(after);
    if (!IsLaterByMinute(next, after) || next >= MaxRuleMoment) break;
    if (values.EndKind == RecurrenceEnd::AfterRepeats && static_cast<int64_t>(dates.size()) >= values.RepeatCount) break;
    if (values.EndKind == RecurrenceEnd::OnDate && IsLaterByMinute(next, values.EndDate)) break;
    dates.push_back(next);
    after = next;
  }
  return dates;
}

std::vector<TDateTime> RRuleDates(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, int limit) {
  std::vector<TDateTime> dates;
  icalrecurrencetype local = rrule;
  if (!icaltime_is_null_time(rrule.until)) local.until = IcsTime::Floating(until);
  icalrecur_iterator* it = icalrecur_iterator_new(local, IcsTime::Floating(start));
  if (!it) return dates;
  while (static_cast<int>(dates.size()) < limit) {
    const icaltimetype t = icalrecur_iterator_next(it);
    if (icaltime_is_null_time(t)) break;
    dates.push_back(IcsTime::FromFields(t));
  }
  icalrecur_iterator_free(it);
  return dates;
}

bool SameDates(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, const TIcsRule& rule, int limit,
               bool whole) {
  const int take = whole ? limit + 1 : limit;
  const std::vector<TDateTime> theirs = RRuleDates(rrule, start, until, take);
  const std::vector<TDateTime> ours = PlenvarDates(rule, take);
  if (whole && (static_cast<int>(theirs.size()) > limit || static_cast<int>(ours.size()) > limit)) return false;
  if (theirs.size() != ours.size()) return false;
  for (size_t i = 0; i < ours.size(); ++i)
    if (CompareByMinute(ours[i], theirs[i]) != 0) return false;
  return true;
}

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
