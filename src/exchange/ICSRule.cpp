/*
 * Translates repeat rules between the task's rule objects, libical's RRULE structure and a
 * lossless text of KEY=number items, with the plain value struct TIcsRule as the form in between.
 * On the way out, ToRRule finds the first occurrence, then fills the frequency part and the end;
 * ReadsBackTheSame sends the result back through FromRRule to see whether anything was lost. On
 * the way in, ExactTextStates tells whether an exact text still describes an RRULE, and FromRRule
 * derives values from the RRULE alone. The functions share no state. A false result means there is
 * no exact counterpart, and output arguments may then be half filled.
 */
#include "ICSRule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "ICSRuleCheck.h"
#include "ICSRuleMonthShapes.h"
#include "ICSTime.h"
#include "RecurrenceCalendar.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleFactory.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "Translate.h"

namespace {
// Marks the end of a BY list in icalrecurrencetype. After icalrecurrencetype_clear each list
// starts with it, which is how an absent BY part looks.
constexpr short ArrayEnd = ICAL_RECURRENCE_ARRAY_MAX;

// ISO day (1 = Monday .. 7 = Sunday) <-> libical weekday (1 = Sunday .. 7 = Saturday).
short WeekdayOfIsoDay(int day) { return static_cast<short>(day == 7 ? ICAL_SUNDAY_WEEKDAY : day + 1); }
// Wants a weekday of 1..7, so callers check the range first: 1 (Sunday) gives 7, 2 (Monday) gives
// 1, but 0 would give -1.
int IsoDayOfWeekday(int weekday) { return weekday == ICAL_SUNDAY_WEEKDAY ? 7 : weekday - 1; }

// Copies a BY list up to its end marker. A list that fills its whole array has no marker, hence
// the second bound.
template <size_t N>
std::vector<short> Values(const short (&list)[N]) {
  std::vector<short> values;
  for (size_t i = 0; i < N && list[i] != ArrayEnd; ++i) values.push_back(list[i]);
  return values;
}

// Writes the values and closes them with the marker, without which stale entries behind them would
// be read as part of the list. Values beyond the array are dropped silently; SetAll is the variant
// that refuses them.
template <size_t N>
void SetValues(short (&list)[N], const std::vector<short>& values) {
  size_t i = 0;
  for (; i < values.size() && i < N; ++i) list[i] = values[i];
  if (i < N) list[i] = ArrayEnd;
}

// The members come out in ascending order, so the same set gives the same BY list each time.
std::vector<short> Members(unsigned set, int first, int last) {
  std::vector<short> members;
  for (int m = first; m <= last; ++m)
    if (InSet(set, m)) members.push_back(static_cast<short>(m));
  return members;
}

// Limits the series by COUNT or UNTIL; false for an end no RRULE states.
bool SetEnd(const ITMRecurrenceRule& rule, bool utcUntil, icalrecurrencetype& rrule) {
  switch (rule.GetEndKind()) {
    case RecurrenceEnd::Never:
      return true;
    case RecurrenceEnd::AfterRepeats:
      // A COUNT of 0 means "no COUNT" to libical, so writing it would turn a limited series into
      // an endless one.
      if (rule.GetRepeatCount() < 1) return false;
      rrule.count = rule.GetRepeatCount();
      return true;
    case RecurrenceEnd::OnDate:
      // The caller picks the form because iCalendar ties UNTIL to DTSTART: UTC when DTSTART has a
      // zone, floating when it has none.
      rrule.until = utcUntil ? IcsTime::Utc(rule.GetEndDate()) : IcsTime::Floating(rule.GetEndDate());
      return true;
    default:
      return false;
  }
}

// libical keeps INTERVAL in a short. Zero and negative steps have no RRULE, and a value above
// 32767 would change in the cast.
bool FitsShort(int32_t value) { return value >= 1 && value <= 32767; }

template <size_t N>
bool SetAll(short (&list)[N], const std::vector<short>& values) {
  // Demands one free place for the end marker. The check comes before the copy, so a refused list
  // is left untouched.
  if (values.size() >= N) return false;
  SetValues(list, values);
  return true;
}

std::vector<short> WeekdaysOf(TDaySet days) {
  std::vector<short> weekdays;
  for (short d : Members(days, 1, 7)) weekdays.push_back(WeekdayOfIsoDay(d));
  return weekdays;
}

// The chosen months: all of them say nothing, every n-th month from the
// series' first is INTERVAL=n (what other programs offer as "every n months"),
// any other choice BYMONTH.
void SetMonths(TMonthSet months, int firstMonth, icalrecurrencetype& rrule) {
  if (months == AllMonths) return;
  // Tries each step that divides 12, since only those hit the same months every year. The cycle
  // starts at the first occurrence's month, because INTERVAL counts from DTSTART.
  for (int n : {2, 3, 4, 6, 12}) {
    TMonthSet cycle = 0;
    // The modulo wraps past December: first month 11 with n = 3 runs over 11, 14, 17, 20 and
    // yields the months 11, 2, 5, 8. With n = 12 the cycle is the first month alone.
    for (int m = firstMonth; m < firstMonth + 12; m += n) cycle = static_cast<TMonthSet>(WithMember(cycle, (m - 1) % 12 + 1));
    if (cycle == months) {
      rrule.interval = static_cast<short>(n);
      return;
    }
  }
  SetValues(rrule.by_month, Members(months, 1, 12));
}

// The ISO weeks (bit w for week w, 1..53) in which an every-N-weeks, even or
// odd weeks rule can occur, as the rule itself computes them.
uint64_t WeekNumbers(const TTMRecurrenceRuleWeekly& r) {
  uint64_t weeks = 0;
  switch (r.GetWeekMode()) {
    case WeekMode::EveryNWeeks: {
      const int32_t every = r.GetEveryWeeks();
      // A step of 0 would divide by zero below and a negative one would not move forward. The
      // empty result makes SetWeekly refuse the rule.
      if (every <= 0) return 0;
      const int startWeek = IsoWeekOfYear(ClampRuleMoment(r.GetStartDate()));
      // The remainder can be 0, which is no ISO week and is skipped: start week 9 with every = 4
      // begins at 8 % 4 = 0 and yields 4, 8 .. 52. The 64-bit counter keeps a huge step from
      // overflowing in the addition.
      for (int64_t w = (startWeek - 1) % every; w <= 53; w += every)
        if (w >= 1) weeks |= uint64_t{1} << w;
      return weeks;
    }
    case WeekMode::EvenWeeks:
    case WeekMode::OddWeeks:
      for (int w = 1; w <= 53; ++w)
        if ((w % 2 == 0) == (r.GetWeekMode() == WeekMode::EvenWeeks)) weeks |= uint64_t{1} << w;
      return weeks;
    default:
      return 0;
  }
}

// The ISO weeks of one parity (bit w for week w); week 53 is odd.
uint64_t ParityWeeks(bool even) {
  uint64_t weeks = 0;
  for (int w = even ? 2 : 1; w <= 53; w += 2) weeks |= uint64_t{1} << w;
  return weeks;
}

// The last moment of a series with an end.
TDateTime FinishOf(const TIcsRule& values) {
  // Builds a real rule and asks it, so the finish comes from the same code that runs the task. The
  // values must be complete by then: FromRRule sets kind, days and week mode before it calls this.
  std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(values.Kind);
  IcsRule::ToTaskRule(values, *rule);
  return rule->GetFinishDate();
}

// With a week that starts on another day than Monday, an interval of weeks
// still groups the days like Monday-to-Sunday weeks when no chosen day lies
// between Monday and that start.
bool SundayFree(TDaySet days, int weekStart) {
  if (weekStart < ICAL_SUNDAY_WEEKDAY || weekStart > ICAL_SATURDAY_WEEKDAY) return false;
  const int startDay = IsoDayOfWeekday(weekStart);  // 2 .. 7
  // Days from the week's start up to Sunday would open the next group there, yet close the current
  // Monday week here. So none of them may be chosen: a Sunday start tests day 7 alone, a Saturday
  // start days 6 and 7.
  for (int d = startDay; d <= 7; ++d)
    if (InSet(days, d)) return false;
  return true;
}

// Tries the plainest form first: every week, then weeks of the month, then ISO week numbers. The
// structure must come in cleared, as INTERVAL=1 is relied on and not set in every branch; after
// false it may be partly filled.
bool SetWeekly(const TTMRecurrenceRuleWeekly& r, TDateTime first, icalrecurrencetype& rrule) {
  const TDaySet days = r.GetDaysOfWeek();
  if (days == 0) return false;
  const uint8_t mode = r.GetWeekMode();
  if (mode == WeekMode::EveryNWeeks && r.GetEveryWeeks() == 1) {
    rrule.freq = ICAL_WEEKLY_RECURRENCE;
    SetValues(rrule.by_day, WeekdaysOf(days));
    return true;
  }
  if (mode == WeekMode::WeeksOfMonth) {
    const TMonthSet months = r.GetMonths();
    const TWeekOfMonthSet weeks = r.GetWeeksOfMonth();
    if (months == 0 || weeks == 0) return false;
    // With no week excluded, the month shapes are not needed: a weekly rule narrowed by BYMONTH
    // gives the same days.
    if (weeks == AllWeeksOfMonth) {
      // Every week of the chosen months.
      rrule.freq = ICAL_WEEKLY_RECURRENCE;
      SetValues(rrule.by_day, WeekdaysOf(days));
      if (months != AllMonths) SetValues(rrule.by_month, Members(months, 1, 12));
      return true;
    }
    TMonthDayPattern pattern;
    if (!IcsMonthShapes::PatternOf(days, weeks, pattern)) return false;
    std::vector<short> byDay, byMonthDay;
    // Packs position and weekday the way libical does, sign * (weekday + 8 * |position|). The
    // second Friday is 6 + 16 = 22, the last Friday -(6 + 8) = -14, and position 0 leaves the bare
    // weekday.
    for (const auto& [position, day] : pattern.ByDay)
      byDay.push_back(static_cast<short>((position < 0 ? -1 : 1) *
                                         (WeekdayOfIsoDay(day) + 8 * (position < 0 ? -position : position))));
    for (int day : pattern.ByMonthDay) byMonthDay.push_back(static_cast<short>(day));
    rrule.freq = ICAL_MONTHLY_RECURRENCE;
    // A pattern with more entries than libical's arrays hold is refused, since a shortened list
    // would state other dates.
    if (!SetAll(rrule.by_day, byDay) || !SetAll(rrule.by_month_day, byMonthDay)) return false;
    SetMonths(months, DecodeDate(first).Month, rrule);
    return true;
  }
  // Every N weeks, even or odd weeks: the rule picks ISO week numbers, which
  // BYWEEKNO states for every year. A series with an end is written as an
  // interval of weeks instead when that gives its very dates.
  const uint64_t weeks = WeekNumbers(r);
  if (weeks == 0) return false;
  if (r.GetEndKind() == RecurrenceEnd::AfterRepeats || r.GetEndKind() == RecurrenceEnd::OnDate) {
    const int32_t every = mode == WeekMode::EveryNWeeks ? r.GetEveryWeeks() : 2;
    // The whole series up to its finish is compared, because an interval and week numbers can part
    // at a year's end: week 53 and the following week 1 are both odd, while INTERVAL=2 skips one
    // of them.
    if (FitsShort(every) && IcsRuleCheck::SameWeeks(first, r.GetFinishDate(), every, weeks)) {
      rrule.freq = ICAL_WEEKLY_RECURRENCE;
      // The interval counts whole weeks from the week's start, so it must be Monday to match the
      // ISO weeks compared above.
      rrule.week_start = ICAL_MONDAY_WEEKDAY;
      rrule.interval = static_cast<short>(every);
      SetValues(rrule.by_day, WeekdaysOf(days));
      return true;
    }
  }
  std::vector<short> numbers;
  for (short w = 1; w <= 53; ++w)
    if (weeks >> w & 1u) numbers.push_back(w);
  // BYWEEKNO is allowed only in a yearly RRULE, so the week numbers go under YEARLY although the
  // task's rule is a weekly one.
  rrule.freq = ICAL_YEARLY_RECURRENCE;
  SetValues(rrule.by_week_no, numbers);
  SetValues(rrule.by_day, WeekdaysOf(days));
  return true;
}

// Fills the frequency part; false when the kind's values have no exact RRULE.
bool SetPattern(const ITMRecurrenceRule& rule, TDateTime first, icalrecurrencetype& rrule) {
  // The static casts below rely on GetKind naming the object's real class; FromTaskRule asks by
  // dynamic_cast instead.
  switch (rule.GetKind()) {
    case RecurrenceKind::Hourly: {
      const auto& r = static_cast<const TTMRecurrenceRuleHourly&>(rule);
      if (r.GetHours() < 0 || r.GetMinutes() < 0) return false;
      // Hours and minutes are joined first, so the form depends on the total: 0 h 120 min becomes
      // HOURLY with INTERVAL=2, 1 h 30 min becomes MINUTELY with INTERVAL=90. A total of 0 fits
      // neither form and is refused.
      const int64_t minutes = int64_t{r.GetHours()} * 60 + r.GetMinutes();
      if (minutes % 60 == 0 && FitsShort(static_cast<int32_t>(minutes / 60))) {
        rrule.freq = ICAL_HOURLY_RECURRENCE;
        rrule.interval = static_cast<short>(minutes / 60);
        return true;
      }
      if (minutes < 1 || minutes > 32767) return false;
      rrule.freq = ICAL_MINUTELY_RECURRENCE;
      rrule.interval = static_cast<short>(minutes);
      return true;
    }
    case RecurrenceKind::Daily: {
      const auto& r = static_cast<const TTMRecurrenceRuleDaily&>(rule);
      if (!FitsShort(r.GetEveryDays())) return false;
      rrule.freq = ICAL_DAILY_RECURRENCE;
      rrule.interval = static_cast<short>(r.GetEveryDays());
      return true;
    }
    case RecurrenceKind::Weekly:
      return SetWeekly(static_cast<const TTMRecurrenceRuleWeekly&>(rule), first, rrule);
    case RecurrenceKind::Monthly: {
      const auto& r = static_cast<const TTMRecurrenceRuleMonthly&>(rule);
      const int day = r.GetDayOfMonth();
      if (day < 1 || day > 31 || r.GetMonths() == 0) return false;
      rrule.freq = ICAL_MONTHLY_RECURRENCE;
      rrule.interval = 1;
      // Every month has a 28th, so days up to there need no care. Day 31 is the last day of each
      // month, which -1 says directly.
      if (day <= 28) {
        SetValues(rrule.by_month_day, {static_cast<short>(day)});
      } else if (day == 31) {
        SetValues(rrule.by_month_day, {-1});
      } else {
        // The day, or the last day of a shorter month.
        std::vector<short> days;
        // Day 30 is written as 28,29,30 with BYSETPOS=-1, which keeps the latest of them that
        // exists: the 30th in April, the 28th or 29th in February.
        for (int d = 28; d <= day; ++d) days.push_back(static_cast<short>(d));
        SetValues(rrule.by_month_day, days);
        SetValues(rrule.by_set_pos, {-1});
      }
      SetMonths(r.GetMonths(), DecodeDate(first).Month, rrule);
      return true;
    }
    case RecurrenceKind::Annually: {
      const auto& r = static_cast<const TTMRecurrenceRuleAnnually&>(rule);
      const TDateParts start = DecodeDate(rule.GetStartDate());
      // A yearly RRULE from 29 February skips the years without that day, so it is refused here
      // and in FromRRule alike.
      if (!FitsShort(r.GetEveryYears()) || (start.Month == 2 && start.Day == 29)) return false;
      rrule.freq = ICAL_YEARLY_RECURRENCE;
      rrule.interval = static_cast<short>(r.GetEveryYears());
      return true;
    }
    default:
      return false;
  }
}

// Gives the fields of the moment without any zone mark; ParseStamp reads the same form back.
std::string StampText(TDateTime moment) {
  const icaltimetype t = IcsTime::Floating(moment);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

bool ParseStamp(const std::string& text, TDateTime& moment) {
  int y, mo, d, h, mi, s;
  char tail;
  // The seventh conversion catches trailing text: exactly 6 results mean that the stamp ended
  // after the seconds. %d also accepts a sign, which is why the next line tests for negative
  // fields too.
  if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  moment = EncodeDateTime(y, mo, d, h, mi, s);
  return true;
}

bool ParseInt(const std::string& text, int32_t& value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, base);
  // Anything left behind the number refuses it, so "12a" fails. A number too long for strtoll
  // comes back as its limit value and fails the range test.
  if (*end || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

// A BYDAY list without positions as a set of ISO days; false when a day
// carries a position ("1FR", "-1SU").
bool DaySet(const std::vector<short>& byDay, TDaySet& days) {
  // An empty list succeeds with an empty set, so callers must treat a missing BYDAY themselves.
  days = 0;
  for (short value : byDay) {
    if (icalrecurrencetype_day_position(value) != 0) return false;
    const int weekday = icalrecurrencetype_day_day_of_week(value);
    if (weekday < ICAL_SUNDAY_WEEKDAY || weekday > ICAL_SATURDAY_WEEKDAY) return false;
    days = static_cast<TDaySet>(WithMember(days, IsoDayOfWeekday(weekday)));
  }
  return true;
}

bool MonthSet(const std::vector<short>& byMonth, TMonthSet& months) {
  months = 0;
  for (short value : byMonth) {
    // libical marks leap months of other calendars with a flag in the same short; they have no
    // place in a set of 1..12.
    if (icalrecurrencetype_month_is_leap(value)) return false;
    const int month = icalrecurrencetype_month_month(value);
    if (month < 1 || month > 12) return false;
    months = static_cast<TMonthSet>(WithMember(months, month));
  }
  return true;
}
}  // namespace

namespace IcsRule {

// Fills the common part and the values of the rule's own class. The rest keep TIcsRule's defaults,
// so they say nothing about the rule.
TIcsRule FromTaskRule(const ITMRecurrenceRule& rule) {
  TIcsRule v;
  v.Kind = rule.GetKind();
  v.Start = rule.GetStartDate();
  v.EndKind = rule.GetEndKind();
  v.RepeatCount = rule.GetRepeatCount();
  v.EndDate = rule.GetEndDate();
  if (const auto* r = dynamic_cast<const TTMRecurrenceRuleHourly*>(&rule)) {
    v.Hours = r->GetHours();
    v.Minutes = r->GetMinutes();
  } else if (const auto* r = dynamic_cast<const TTMRecurrenceRuleDaily*>(&rule)) {
    v.EveryDays = r->GetEveryDays();
  } else if (const auto* r = dynamic_cast<const TTMRecurrenceRuleWeekly*>(&rule)) {
    v.EveryWeeks = r->GetEveryWeeks();
    v.WeekMode = r->GetWeekMode();
    v.Months = r->GetMonths();
    v.Days = r->GetDaysOfWeek();
    v.Weeks = r->GetWeeksOfMonth();
  } else if (const auto* r = dynamic_cast<const TTMRecurrenceRuleMonthly*>(&rule)) {
    v.DayOfMonth = r->GetDayOfMonth();
    v.Months = r->GetMonths();
  } else if (const auto* r = dynamic_cast<const TTMRecurrenceRuleAnnually*>(&rule)) {
    v.EveryYears = r->GetEveryYears();
  }
  return v;
}

// The kind is not carried over, as an object cannot change its class: the rule must already have
// been created for v.Kind, or the values of that kind are lost.
void ToTaskRule(const TIcsRule& v, ITMRecurrenceRule& rule) {
  rule.SetStartDate(v.Start);
  rule.SetEndKind(v.EndKind);
  rule.SetRepeatCount(v.RepeatCount);
  rule.SetEndDate(v.EndDate);
  if (auto* r = dynamic_cast<TTMRecurrenceRuleHourly*>(&rule)) {
    r->SetHours(v.Hours);
    r->SetMinutes(v.Minutes);
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleDaily*>(&rule)) {
    r->SetEveryDays(v.EveryDays);
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleWeekly*>(&rule)) {
    r->SetEveryWeeks(v.EveryWeeks);
    r->SetWeekMode(v.WeekMode);
    r->SetMonths(v.Months);
    r->SetDaysOfWeek(v.Days);
    r->SetWeeksOfMonth(v.Weeks);
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleMonthly*>(&rule)) {
    r->SetDayOfMonth(v.DayOfMonth);
    r->SetMonths(v.Months);
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleAnnually*>(&rule)) {
    r->SetEveryYears(v.EveryYears);
  }
}

// Clears the structure itself, so the caller need not. When the result is false, rrule must not be
// used, since the pattern may be filled while the end was refused.
bool ToRRule(const ITMRecurrenceRule& rule, bool utcUntil, icalrecurrencetype& rrule, TDateTime& firstOccurrence) {
  icalrecurrencetype_clear(&rrule);
  // An RRULE's DTSTART is always an occurrence: the series starts at its
  // first match, which counts the same repeats.
  firstOccurrence = rule.GetStartDate();
  // Only these kinds can start on a day that is no match. The range test relies on the numeric
  // order of the RecurrenceKind constants.
  if (const auto* base = dynamic_cast<const TTMRecurrenceRuleBase*>(&rule);
      base && rule.GetKind() >= RecurrenceKind::Weekly && rule.GetKind() <= RecurrenceKind::Monthly) {
    // Searching from one minute earlier lets a start that is itself a match count as the first
    // occurrence.
    const TDateTime first = base->FindNextMatch(rule.GetStartDate() - OneMinute);
    if (first <= 0) return false;
    firstOccurrence = first;
  }
  return SetPattern(rule, firstOccurrence, rrule) && SetEnd(rule, utcUntil, rrule);
}

// Proves an RRULE by the round trip: it is read as another program's would be, and both sets of
// values are then compared as text.
bool ReadsBackTheSame(const ITMRecurrenceRule& rule, const icalrecurrencetype& rrule, TDateTime firstOccurrence) {
  const TIcsRule exact = FromTaskRule(rule);
  TIcsRule read;
  std::string reason;
  // The rule's own end date is passed as the moment of UNTIL, so the trip tests the pattern and
  // the kind of end, not how UNTIL itself was converted.
  if (!FromRRule(rrule, firstOccurrence, exact.EndDate, read, reason)) return false;
  // A calendar rule may start before its first occurrence, which is DTSTART:
  // the same series (every N weeks, whose weeks count from the start, reads
  // back as other values anyway).
  read.Start = exact.Start;
  // Values the end kind does not use.
  if (read.EndKind != RecurrenceEnd::AfterRepeats) read.RepeatCount = exact.RepeatCount;
  if (read.EndKind != RecurrenceEnd::OnDate) read.EndDate = exact.EndDate;
  // The exact text holds only the values the kind uses, so leftovers in other fields cannot make
  // two equal rules differ.
  return ToExactText(read) == ToExactText(exact);
}

// The items have a fixed order and form because ReadsBackTheSame compares these texts as strings.
// FromExactText must know each key written here, otherwise its value is dropped in silence.
std::string ToExactText(const TIcsRule& v) {
  std::ostringstream out;
  out << "KIND=" << int{v.Kind};
  switch (v.Kind) {
    case RecurrenceKind::Hourly:
      out << " HOURS=" << v.Hours << " MINUTES=" << v.Minutes;
      break;
    case RecurrenceKind::Daily:
      out << " EVERYDAYS=" << v.EveryDays;
      break;
    case RecurrenceKind::Weekly:
      out << " EVERYWEEKS=" << v.EveryWeeks << " WEEKMODE=" << int{v.WeekMode} << " MONTHS=" << v.Months
          << " DAYS=" << int{v.Days} << " WEEKS=" << int{v.Weeks};
      break;
    case RecurrenceKind::Monthly:
      out << " DAYOFMONTH=" << v.DayOfMonth << " MONTHS=" << v.Months;
      break;
    case RecurrenceKind::Annually:
      out << " EVERYYEARS=" << v.EveryYears;
      break;
    default:
      break;
  }
  // Count and end date are written whatever the end kind is, so values not in use survive as well.
  // Start is left out; the overload with dtstart adds it when needed.
  out << " ENDKIND=" << int{v.EndKind} << " COUNT=" << v.RepeatCount << " UNTIL=" << StampText(v.EndDate);
  return out.str();
}

std::string ToExactText(const TIcsRule& v, TDateTime dtstart) {
  std::string text = ToExactText(v);
  // Most of the time DTSTART already gives the start. It differs when a calendar rule begins
  // before its first match, and only then is START added.
  if (CompareByMinute(v.Start, dtstart) != 0) {
    const icaltimetype t = IcsTime::Utc(v.Start);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " START=%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    text += stamp;
  }
  return text;
}

// Items may come in any order, and the last of two equal keys wins. Missing keys leave the
// caller's value in v as it was; only KIND is required. After false, v may be partly overwritten.
bool FromExactText(const std::string& text, TIcsRule& v) {
  std::istringstream in(text);
  std::string item;
  bool kindSeen = false;
  while (in >> item) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    int32_t number = 0;
    if (key == "UNTIL") {
      if (!ParseStamp(value, v.EndDate)) return false;
      continue;
    }
    if (key == "START") {
      // UTC, unlike UNTIL: the start of a series DTSTART does not give.
      TDateTime fields = 0;
      // The form is 15 characters of stamp plus Z, as in 20240131T093000Z. ParseStamp only checks
      // the fields here; the moment itself is taken from libical's UTC reading below.
      if (value.size() != 16 || value.back() != 'Z' || !ParseStamp(value.substr(0, 15), fields)) return false;
      const icaltimetype utc = icaltime_from_string(value.c_str());
      if (icaltime_is_null_time(utc)) return false;
      v.Start = IcsTime::FromUnixTime(icaltime_as_timet(utc));
      continue;
    }
    // This comes before the key is looked at, so an unknown key is passed over only when its value
    // is an integer. Bits of MONTHS, DAYS and WEEKS outside their sets are masked off below.
    if (!ParseInt(value, number)) return false;
    if (key == "KIND") {
      if (number < 0 || number >= RecurrenceKind::Count) return false;
      v.Kind = static_cast<uint8_t>(number);
      kindSeen = true;
    } else if (key == "HOURS") v.Hours = number;
    else if (key == "MINUTES") v.Minutes = number;
    else if (key == "EVERYDAYS") v.EveryDays = number;
    else if (key == "EVERYWEEKS") v.EveryWeeks = number;
    else if (key == "WEEKMODE") v.WeekMode = static_cast<uint8_t>(number);
    else if (key == "MONTHS") v.Months = static_cast<TMonthSet>(number & AllMonths);
    else if (key == "DAYS") v.Days = static_cast<TDaySet>(number & AllDays);
    else if (key == "WEEKS") v.Weeks = static_cast<TWeekOfMonthSet>(number & AllWeeksOfMonth);
    else if (key == "DAYOFMONTH") v.DayOfMonth = number;
    else if (key == "EVERYYEARS") v.EveryYears = number;
    else if (key == "ENDKIND") v.EndKind = static_cast<uint8_t>(number);
    else if (key == "COUNT") v.RepeatCount = number;
  }
  return kindSeen;
}

bool FromExactText(const std::string& text, TDateTime dtstart, TIcsRule& values) {
  TIcsRule read;
  // A start below the allowed range stands for "no START item", which the line after the parse
  // replaces by DTSTART. Reading into a local leaves the caller's values untouched on failure.
  read.Start = MinRuleMoment - 1.0;
  if (!FromExactText(text, read)) return false;
  if (read.Start < MinRuleMoment) read.Start = dtstart;
  values = read;
  return true;
}

// Guards against a text that no longer fits its RRULE, for instance after the RRULE was edited
// elsewhere: the exact rule is turned into an RRULE again, and the two must agree in first
// occurrence, end and pattern.
bool ExactTextStates(const std::string& text, const icalrecurrencetype& rrule, TDateTime dtstart, TDateTime until) {
  TIcsRule exact;
  if (!FromExactText(text, dtstart, exact)) return false;
  std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(exact.Kind);
  if (!rule) return false;
  ToTaskRule(exact, *rule);
  // The RRULE Plenvar writes for the exact rule, from the same first
  // occurrence; UNTIL compared as a moment (it may be UTC or floating).
  icalrecurrencetype mine;
  TDateTime first = 0;
  if (!ToRRule(*rule, false, mine, first) || CompareByMinute(first, dtstart) != 0) return false;
  const bool hasUntil = !icaltime_is_null_time(rrule.until);
  if (hasUntil != !icaltime_is_null_time(mine.until)) return false;
  if (hasUntil && CompareByMinute(until, exact.EndDate) != 0) return false;
  icalrecurrencetype theirs = rrule;
  // UNTIL has been compared as a moment above; blanking it on both sides keeps a mere difference
  // of UTC and floating form out of the text comparison.
  theirs.until = mine.until = icaltime_null_time();
  // The _r variants return memory the caller must free. A null result counts as different, and
  // free accepts it.
  char* a = icalrecurrencetype_as_string_r(&theirs);
  char* b = icalrecurrencetype_as_string_r(&mine);
  const bool same = a && b && std::string(a) == b;
  std::free(a);
  std::free(b);
  return same;
}

// `until` is the moment of rrule.until, already resolved by the caller. `reason` must come in
// empty: the branches below test it to see whether a helper has explained its refusal, and the end
// fills in a general text if none did.
bool FromRRule(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, TIcsRule& v,
               std::string& reason) {
  v = TIcsRule();
  v.Start = start;
  // COUNT goes first, so an RRULE that carries both is limited by its count.
  if (rrule.count > 0) {
    v.EndKind = RecurrenceEnd::AfterRepeats;
    v.RepeatCount = rrule.count;
  } else if (!icaltime_is_null_time(rrule.until)) {
    v.EndKind = RecurrenceEnd::OnDate;
    v.EndDate = until;
  }
  const int interval = rrule.interval < 1 ? 1 : rrule.interval;
  const auto bySecond = Values(rrule.by_second), byMinute = Values(rrule.by_minute), byHour = Values(rrule.by_hour);
  const auto byDay = Values(rrule.by_day), byMonthDay = Values(rrule.by_month_day);
  const auto byYearDay = Values(rrule.by_year_day), byWeekNo = Values(rrule.by_week_no);
  const auto byMonth = Values(rrule.by_month), bySetPos = Values(rrule.by_set_pos);
  // BYHOUR, BYMINUTE and BYSECOND that name only the start's own time add
  // nothing to a rule of days.
  const icaltimetype startTime = IcsTime::Floating(start);
  // With a start at 09:30:00, BYHOUR=9 is redundant and accepted, while BYHOUR=9,17 would add a
  // second time of day and is refused.
  auto onlyStart = [](const std::vector<short>& list, int value) {
    return list.empty() || (list.size() == 1 && list[0] == value);
  };
  // Relies on libical ordering its frequencies from SECONDLY to YEARLY. In hourly and minutely
  // rules the same parts would cut out hours of the day, so there they must be absent.
  const bool ofDays = rrule.freq >= ICAL_DAILY_RECURRENCE && rrule.freq <= ICAL_YEARLY_RECURRENCE;
  const bool timeOfStart = ofDays ? onlyStart(bySecond, startTime.second) && onlyStart(byMinute, startTime.minute) &&
                                        onlyStart(byHour, startTime.hour)
                                  : bySecond.empty() && byMinute.empty() && byHour.empty();
  if (!timeOfStart || !byYearDay.empty()) {
    reason = PlTr("ICSImport", "it picks seconds, minutes, hours, days of the year or week numbers");
    return false;
  }
  if (rrule.rscale && *rrule.rscale) {
    reason = PlTr("ICSImport", "it uses another calendar");
    return false;
  }
  const TDateParts startDate = DecodeDate(start);
  const bool plain = byDay.empty() && byMonthDay.empty() && byMonth.empty() && bySetPos.empty();
  if (!byWeekNo.empty()) {
    // Even or odd ISO weeks of the year.
    TDaySet days = 0;
    uint64_t weeks = 0;
    bool counted = true;  // no week counted from the end of the year
    for (short w : byWeekNo) {
      if (w >= 1 && w <= 53)
        weeks |= uint64_t{1} << w;
      else
        counted = false;
    }
    const uint64_t even = ParityWeeks(true), odd = ParityWeeks(false);
    // The list must be complete: 2, 4 .. 52 or 1, 3 .. 53. Odd weeks that stop at 51 differ in a
    // year of 53 weeks and are refused.
    const bool parity = counted && (weeks == even || weeks == odd);
    if (rrule.freq == ICAL_YEARLY_RECURRENCE && interval == 1 && parity && !byDay.empty() && byMonth.empty() &&
        byMonthDay.empty() && bySetPos.empty() && DaySet(byDay, days)) {
      v.Kind = RecurrenceKind::Weekly;
      v.Days = days;
      v.WeekMode = weeks == even ? WeekMode::EvenWeeks : WeekMode::OddWeeks;
      return true;
    }
    reason = PlTr("ICSImport", "it picks seconds, minutes, hours, days of the year or week numbers");
    return false;
  }
  // Months of a monthly rule: every n-th from the start's (n dividing 12),
  // narrowed by BYMONTH.
  auto monthsOf = [&](int every, TMonthSet& months) {
    // A step such as 5 falls on other months each year, and 24 skips whole years, so neither is a
    // fixed set of months. With a start in March, a step of 3 gives 3, 6, 9, 12.
    if (12 % every != 0) {
      reason = PlTrArgs(PlTr("ICSImport", "it repeats every %1 months"), {std::to_string(every)});
      return false;
    }
    months = 0;
    for (int m = startDate.Month; m < startDate.Month + 12; m += every)
      months = static_cast<TMonthSet>(WithMember(months, (m - 1) % 12 + 1));
    // When BYMONTH leaves none of these months, the result is false without a reason, and the
    // caller falls through to the general one.
    if (!byMonth.empty()) {
      TMonthSet chosen = 0;
      if (!MonthSet(byMonth, chosen)) return false;
      months &= chosen;
    }
    return months != 0;
  };
  // Chosen days of the week in chosen months, by position or by day of the
  // month: the week-of-month mode when it picks the same days.
  auto weeksOfMonth = [&](TMonthSet months) {
    if (!bySetPos.empty()) return false;
    TMonthDayPattern pattern;
    for (short value : byDay) {
      const int weekday = icalrecurrencetype_day_day_of_week(value);
      if (weekday < ICAL_SUNDAY_WEEKDAY || weekday > ICAL_SATURDAY_WEEKDAY) return false;
      // Undoes the packing done in SetWeekly: 22 is position 2 with weekday 6, so (2, 5) for the
      // second Friday; -14 gives (-1, 5).
      pattern.ByDay.emplace_back(icalrecurrencetype_day_position(value), IsoDayOfWeekday(weekday));
    }
    for (short day : byMonthDay) pattern.ByMonthDay.push_back(day);
    if (!IcsMonthShapes::FindWeeks(pattern, v.Days, v.Weeks)) {
      reason = PlTr("ICSImport", "its days do not keep to weeks of the month, which run Monday to Sunday from the 1st");
      return false;
    }
    v.Kind = RecurrenceKind::Weekly;
    v.WeekMode = WeekMode::WeeksOfMonth;
    v.Months = months;
    return true;
  };
  // A day of the month in chosen months: the monthly rule takes the month's
  // last day where the month is shorter, the RRULE skips that month, so the
  // day must exist in every chosen month.
  auto dayOfMonth = [&](TMonthSet months) {
    // February counts as 28 days, so BYMONTHDAY=29 is refused when it is among the months. January
    // and April together give 30, which refuses the 31st.
    int shortest = 31;
    for (int m = 1; m <= 12; ++m)
      if (InSet(months, m)) shortest = std::min(shortest, m == 2 ? 28 : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31);
    v.Kind = RecurrenceKind::Monthly;
    v.Months = months;
    // Without any day part the RRULE repeats on DTSTART's day of the month.
    if (byMonthDay.empty() && bySetPos.empty() && startDate.Day <= shortest) {
      v.DayOfMonth = startDate.Day;
      return true;
    }
    if (byMonthDay.size() == 1 && bySetPos.empty() && byMonthDay[0] >= 1 && byMonthDay[0] <= shortest) {
      v.DayOfMonth = byMonthDay[0];
      return true;
    }
    // Day 31 is the monthly rule's way to say the last day, since it falls back to the month's
    // end. This mirrors what SetPattern writes.
    if (byMonthDay.size() == 1 && bySetPos.empty() && byMonthDay[0] == -1) {
      v.DayOfMonth = 31;
      return true;
    }
    // 28..29 or 28..30 with BYSETPOS=-1: that day or the month's last.
    if (bySetPos.size() == 1 && bySetPos[0] == -1 && (byMonthDay.size() == 2 || byMonthDay.size() == 3)) {
      bool run = true;
      // Accepts only the unbroken run from 28 that SetPattern writes: 28,29,30 has three entries,
      // so the day is 27 + 3 = 30.
      for (size_t i = 0; i < byMonthDay.size(); ++i) run = run && byMonthDay[i] == 28 + static_cast<int>(i);
      if (run) {
        v.DayOfMonth = 27 + static_cast<int>(byMonthDay.size());
        return true;
      }
    }
    return false;
  };
  switch (rrule.freq) {
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE: {
      if (!plain) break;
      // Both frequencies meet in minutes: HOURLY with INTERVAL=2 gives 120, so 2 h 0 min, and
      // MINUTELY with INTERVAL=90 gives 1 h 30 min.
      const int minutes = rrule.freq == ICAL_HOURLY_RECURRENCE ? interval * 60 : interval;
      v.Kind = RecurrenceKind::Hourly;
      v.Hours = minutes / 60;
      v.Minutes = minutes % 60;
      return true;
    }
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE: {
      if (!byMonthDay.empty() || !bySetPos.empty()) break;
      if (plain && rrule.freq == ICAL_DAILY_RECURRENCE) {
        v.Kind = RecurrenceKind::Daily;
        v.EveryDays = interval;
        return true;
      }
      TDaySet days = 0;
      if (!DaySet(byDay, days)) break;
      // A daily rule without BYDAY gets here only when BYMONTH narrows it, and means every day. A
      // weekly one repeats on the start's weekday.
      if (byDay.empty())
        days = rrule.freq == ICAL_DAILY_RECURRENCE ? AllDays : static_cast<TDaySet>(WithMember(0, IsoDayOfWeek(start)));
      v.Kind = RecurrenceKind::Weekly;
      v.Days = days;
      v.EveryWeeks = 1;
      if (interval != 1) {
        // Every other week keeps to the even or odd ISO weeks until a year
        // of 53 weeks ends: a series with an end that passes none is taken
        // when its every date is the same.
        const bool even = IsoWeekOfYear(start) % 2 == 0;
        // Set before the test, not after it, because FinishOf builds its rule from v and needs the
        // mode to work out the last date.
        v.WeekMode = even ? WeekMode::EvenWeeks : WeekMode::OddWeeks;
        if (rrule.freq == ICAL_WEEKLY_RECURRENCE && interval == 2 && byMonth.empty() && v.EndKind != RecurrenceEnd::Never &&
            (rrule.week_start == ICAL_MONDAY_WEEKDAY || SundayFree(days, rrule.week_start)) &&
            IcsRuleCheck::SameWeeks(start, FinishOf(v), 2, ParityWeeks(even)))
          return true;
        // Takes back the weekly kind that was set on trial for the comparison.
        v.Kind = RecurrenceKind::Once;
        reason = PlTrArgs(rrule.freq == ICAL_DAILY_RECURRENCE ? PlTr("ICSImport", "it repeats every %1 days on chosen days")
                                                              : PlTr("ICSImport", "it repeats every %1 weeks"),
                          {std::to_string(interval)});
        return false;
      }
      if (!byMonth.empty()) {
        // Every week of the chosen months.
        if (!MonthSet(byMonth, v.Months)) break;
        v.WeekMode = WeekMode::WeeksOfMonth;
        v.Weeks = AllWeeksOfMonth;
      }
      return true;
    }
    case ICAL_MONTHLY_RECURRENCE: {
      TMonthSet months = 0;
      if (!monthsOf(interval, months)) {
        if (reason.empty()) break;
        return false;
      }
      if (!byDay.empty()) {
        if (weeksOfMonth(months)) return true;
        if (!reason.empty()) return false;
        break;
      }
      if (dayOfMonth(months)) return true;
      break;
    }
    case ICAL_YEARLY_RECURRENCE: {
      // BYMONTH and BYMONTHDAY that only repeat the start's own date add nothing, so the rule is
      // still a plain yearly one.
      const bool monthOfStart = byMonth.empty() || (byMonth.size() == 1 && byMonth[0] == startDate.Month);
      const bool dayOfStart = byMonthDay.empty() || (byMonthDay.size() == 1 && byMonthDay[0] == startDate.Day);
      if (byDay.empty() && bySetPos.empty() && monthOfStart && dayOfStart) {
        if (startDate.Month == 2 && startDate.Day == 29) {
          reason = PlTr("ICSImport", "it falls on 29 February");
          return false;
        }
        v.Kind = RecurrenceKind::Annually;
        v.EveryYears = interval;
        return true;
      }
      // Chosen months of every year: a monthly rule of those months.
      TMonthSet months = 0;
      // BYMONTH is essential here: without it, positions in a yearly BYDAY count within the year,
      // not the month. A step of several years cannot be said by a set of months.
      if (interval != 1 || byMonth.empty() || !MonthSet(byMonth, months)) break;
      if (!byDay.empty()) {
        if (weeksOfMonth(months)) return true;
        if (!reason.empty()) return false;
        break;
      }
      if (dayOfMonth(months)) return true;
      break;
    }
    default:
      break;
  }
  // dayOfMonth sets the monthly kind before it knows whether the day fits, so the kind is put back
  // for every pattern that ends here.
  v.Kind = RecurrenceKind::Once;
  if (reason.empty()) reason = PlTr("ICSImport", "no repeat pattern of Plenvar has the same dates");
  return false;
}
}  // namespace IcsRule
