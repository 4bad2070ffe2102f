/*
 * Translates recurrence rules between a task's rule object, libical's icalrecurrencetype and a
 * one-line text. TIcsRule is the plain set of values in the middle: FromTaskRule and ToTaskRule
 * copy it out of and into a rule object, ToExactText and FromExactText turn it into text and back,
 * and FromRRule fills it from an RRULE. ToRRule takes the other direction straight from the rule
 * object, through SetPattern for the frequency and SetEnd for the limit. A conversion that finds
 * no equal form returns false, and its output may then be half filled and must be dropped.
 */
#include "ICSRule.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "ICSTime.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
// Marks the first unused slot in libical's fixed BY arrays; Values stops at it and SetValues
// writes it.
constexpr short ArrayEnd = ICAL_RECURRENCE_ARRAY_MAX;

// ISO day (1 = Monday .. 7 = Sunday) <-> libical weekday (1 = Sunday .. 7 = Saturday).
short WeekdayOfIsoDay(int day) { return static_cast<short>(day == 7 ? ICAL_SUNDAY_WEEKDAY : day + 1); }
// The inverse of WeekdayOfIsoDay: libical's Sunday (1) becomes 7, and Monday (2) becomes 1.
int IsoDayOfWeekday(int weekday) { return weekday == ICAL_SUNDAY_WEEKDAY ? 7 : weekday - 1; }

// Reads a BY array up to its end mark. A completely filled array has no mark, so the length N ends
// the loop as well.
template <size_t N>
std::vector<short> Values(const short (&list)[N]) {
  std::vector<short> values;
  for (size_t i = 0; i < N && list[i] != ArrayEnd; ++i) values.push_back(list[i]);
  return values;
}

// Writes the values from slot 0 and closes the list with the end mark when a slot is left for it.
// Values beyond N are dropped.
template <size_t N>
void SetValues(short (&list)[N], const std::vector<short>& values) {
  size_t i = 0;
  for (; i < values.size() && i < N; ++i) list[i] = values[i];
  if (i < N) list[i] = ArrayEnd;
}

// Lists the members of a bit set in ascending order, which is the order the BY arrays receive them
// in.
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
      // A count of 0 in icalrecurrencetype means "no COUNT", so writing it would turn a limited
      // rule into an endless one.
      if (rule.GetRepeatCount() < 1) return false;
      rrule.count = rule.GetRepeatCount();
      return true;
    case RecurrenceEnd::OnDate:
      rrule.until = utcUntil ? IcsTime::Utc(rule.GetEndDate()) : IcsTime::Floating(rule.GetEndDate());
      return true;
    default:
      return false;
  }
}

// The interval of an icalrecurrencetype is a short, and an interval below 1 repeats nothing. The
// check has to come before each cast to short.
bool FitsShort(int32_t value) { return value >= 1 && value <= 32767; }

// Fills the frequency part; false when the kind's values have no exact RRULE.
bool SetPattern(const ITMRecurrenceRule& rule, icalrecurrencetype& rrule) {
  switch (rule.GetKind()) {
    case RecurrenceKind::Hourly: {
      const auto& r = static_cast<const TTMRecurrenceRuleHourly&>(rule);
      if (r.GetHours() < 0 || r.GetMinutes() < 0) return false;
      // Computed in 64 bits, because a large hour count times 60 would overflow int32_t.
      const int64_t minutes = int64_t{r.GetHours()} * 60 + r.GetMinutes();
      // Whole hours become HOURLY and everything else MINUTELY: 2 h 0 min gives HOURLY with
      // interval 2, 1 h 30 min gives MINUTELY with interval 90. A total of 0 fails here and is
      // refused by the range check below.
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
    case RecurrenceKind::Weekly: {
      const auto& r = static_cast<const TTMRecurrenceRuleWeekly&>(rule);
      // Only every single week keeps to the calendar of an RRULE.
      if (r.GetWeekMode() != WeekMode::EveryNWeeks || r.GetEveryWeeks() != 1 || r.GetDaysOfWeek() == 0) return false;
      // With an interval of 1 it makes no difference on which day a week begins, so the week start
      // is left as icalrecurrencetype_clear set it.
      rrule.freq = ICAL_WEEKLY_RECURRENCE;
      rrule.interval = 1;
      std::vector<short> days;
      // A bare weekday number in by_day carries no position and so means that day in every week.
      // ISO days 1 and 7 (Monday and Sunday) become 2 and 1.
      for (short d : Members(r.GetDaysOfWeek(), 1, 7)) days.push_back(WeekdayOfIsoDay(d));
      SetValues(rrule.by_day, days);
      return true;
    }
    case RecurrenceKind::Monthly: {
      const auto& r = static_cast<const TTMRecurrenceRuleMonthly&>(rule);
      const int day = r.GetDayOfMonth();
      if (day < 1 || day > 31 || r.GetMonths() == 0) return false;
      rrule.freq = ICAL_MONTHLY_RECURRENCE;
      rrule.interval = 1;
      // Each month has the days 1 to 28, so such a day needs no fallback for shorter months.
      if (day <= 28) {
        SetValues(rrule.by_month_day, {static_cast<short>(day)});
      } else if (day == 31) {
        // BYMONTHDAY=-1 counts from the end of the month, so day 31 becomes 30 April or 28
        // February where the month is shorter.
        SetValues(rrule.by_month_day, {-1});
      } else {
        // The day, or the last day of a shorter month.
        std::vector<short> days;
        // Day 30 gives BYMONTHDAY=28,29,30, and BYSETPOS=-1 then keeps the last of these that
        // exists: the 30th in April, the 28th or 29th in February. BYMONTHDAY=30 alone would skip
        // February.
        for (int d = 28; d <= day; ++d) days.push_back(static_cast<short>(d));
        SetValues(rrule.by_month_day, days);
        SetValues(rrule.by_set_pos, {-1});
      }
      // A rule for all twelve months needs no BYMONTH, and FromRRule reads a missing BYMONTH as
      // all months.
      if (r.GetMonths() != AllMonths) SetValues(rrule.by_month, Members(r.GetMonths(), 1, 12));
      return true;
    }
    case RecurrenceKind::Annually: {
      const auto& r = static_cast<const TTMRecurrenceRuleAnnually&>(rule);
      const TDateParts start = DecodeDate(rule.GetStartDate());
      // An RRULE skips the years that have no 29 February, so a rule starting on that day is
      // refused here, just as FromRRule refuses it in the other direction.
      if (!FitsShort(r.GetEveryYears()) || (start.Month == 2 && start.Day == 29)) return false;
      rrule.freq = ICAL_YEARLY_RECURRENCE;
      rrule.interval = static_cast<short>(r.GetEveryYears());
      return true;
    }
    default:
      return false;
  }
}

// Writes a moment in the form 20240131T093000, which ParseStamp reads back. Going through
// IcsTime::Floating rounds it to whole seconds and clamps it to the years libical can write.
std::string StampText(TDateTime moment) {
  const icaltimetype t = IcsTime::Floating(moment);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

bool ParseStamp(const std::string& text, TDateTime& moment) {
  int y, mo, d, h, mi, s;
  char tail;
  // The trailing %c catches text after the seconds: a clean stamp fills six fields, a longer one
  // seven, a shorter one fewer. %2d also accepts a sign, which is why the next line tests for
  // negative values too.
  if (std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
  if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  moment = EncodeDateTime(y, mo, d, h, mi, s);
  return true;
}

// Accepts only a text that is a number to its very end and fits int32_t. The empty text is refused
// first, since strtoll would stop at its end and report 0. A number too big for long long comes
// back as its limit and so fails the range check.
bool ParseInt(const std::string& text, int32_t& value, int base = 10) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, base);
  if (*end || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

// A BYDAY list without positions as a set of ISO days; false when a day
// carries a position ("1FR", "-1SU").
bool DaySet(const std::vector<short>& byDay, TDaySet& days) {
  // An empty list leaves the set empty and still returns true; FromRRule handles that case itself.
  days = 0;
  for (short value : byDay) {
    if (icalrecurrencetype_day_position(value) != 0) return false;
    const int weekday = icalrecurrencetype_day_day_of_week(value);
    if (weekday < ICAL_SUNDAY_WEEKDAY || weekday > ICAL_SATURDAY_WEEKDAY) return false;
    days = static_cast<TDaySet>(WithMember(days, IsoDayOfWeekday(weekday)));
  }
  return true;
}

// Collects BYMONTH values into a set. Leap months, which exist only in other calendars, and
// numbers outside 1 to 12 make it return false. An empty list would give an empty set, so callers
// test for it first to keep the default of all months.
bool MonthSet(const std::vector<short>& byMonth, TMonthSet& months) {
  months = 0;
  for (short value : byMonth) {
    if (icalrecurrencetype_month_is_leap(value)) return false;
    const int month = icalrecurrencetype_month_month(value);
    if (month < 1 || month > 12) return false;
    months = static_cast<TMonthSet>(WithMember(months, month));
  }
  return true;
}
}  // namespace

namespace IcsRule {

// Copies the values common to all rules, then those of the concrete class found by dynamic_cast.
// Fields of the other kinds keep the defaults of TIcsRule.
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

// Picks the fields to write by the class of the rule object and never looks at v.Kind. The caller
// must therefore create a rule of the matching kind first, or it receives values that were never
// set for it.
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

bool ToRRule(const ITMRecurrenceRule& rule, bool utcUntil, icalrecurrencetype& rrule, TDateTime& firstOccurrence) {
  // Resets all BY arrays to the end mark and the limits to none, so that SetPattern and SetEnd
  // need to write only the parts in use.
  icalrecurrencetype_clear(&rrule);
  if (!SetPattern(rule, rrule) || !SetEnd(rule, utcUntil, rrule)) return false;
  // An RRULE's DTSTART is always an occurrence: the series starts at its
  // first match, which counts the same repeats.
  firstOccurrence = rule.GetStartDate();
  // A weekly or monthly rule can start on a day it does not pick, such as a start on Tuesday with
  // only Friday chosen. The other kinds keep their start date as the first occurrence.
  if (const auto* base = dynamic_cast<const TTMRecurrenceRuleBase*>(&rule);
      base && rule.GetKind() >= RecurrenceKind::Weekly && rule.GetKind() <= RecurrenceKind::Monthly) {
    // The search begins one minute early so that the start itself can be found as the first match.
    const TDateTime first = base->FindNextMatch(rule.GetStartDate() - OneMinute);
    if (first <= 0) return false;
    firstOccurrence = first;
  }
  return true;
}

// Writes KEY=number pairs separated by spaces, with only the fields the kind uses. The start is
// left out, so whoever reads the text back has to set it.
std::string ToExactText(const TIcsRule& v) {
  std::ostringstream out;
  // The uint8_t values are widened to int because a stream would print them as characters.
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
  out << " ENDKIND=" << int{v.EndKind} << " COUNT=" << v.RepeatCount << " UNTIL=" << StampText(v.EndDate);
  return out.str();
}

// Reads the pairs in any order and overwrites only the fields that are named. Unknown keys are
// passed over if their value is an integer; an item without "=" or with an unreadable value ends
// the reading with false. KIND must occur, since the other values mean nothing without it.
bool FromExactText(const std::string& text, TIcsRule& v) {
  std::istringstream in(text);
  std::string item;
  bool kindSeen = false;
  while (in >> item) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    int32_t number = 0;
    // The one value that is no plain integer, so it must be handled before ParseInt would refuse
    // it.
    if (key == "UNTIL") {
      if (!ParseStamp(value, v.EndDate)) return false;
      continue;
    }
    if (!ParseInt(value, number)) return false;
    if (key == "KIND") {
      // Keeps out numbers that stand for no kind.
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

bool FromRRule(const icalrecurrencetype& rrule, TDateTime start, TDateTime until, TIcsRule& v,
               std::string& reason) {
  // Starts from the defaults, so that a part missing in the RRULE, such as BYMONTH, means all
  // months. `reason` has to be empty on entry: the general text at the end is set only then.
  v = TIcsRule();
  v.Start = start;
  // COUNT wins over UNTIL, and `until` is used only when the RRULE has an UNTIL. With neither, the
  // end stays at Never.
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
  // No branch below reads these parts, so they are refused here; ignoring them would give other
  // dates than the file states.
  if (!bySecond.empty() || !byMinute.empty() || !byHour.empty() || !byYearDay.empty() || !byWeekNo.empty()) {
    reason = "it picks seconds, minutes, hours, days of the year or week numbers";
    return false;
  }
  if (rrule.rscale && *rrule.rscale) {
    reason = "it uses another calendar";
    return false;
  }
  const TDateParts startDate = DecodeDate(start);
  // True when nothing narrows the frequency, so that the interval alone describes the series.
  const bool plain = byDay.empty() && byMonthDay.empty() && byMonth.empty() && bySetPos.empty();
  switch (rrule.freq) {
    case ICAL_MINUTELY_RECURRENCE:
    case ICAL_HOURLY_RECURRENCE: {
      if (!plain) break;
      // Both frequencies are brought to minutes and split again: MINUTELY with interval 90 gives 1
      // hour 30 minutes, HOURLY with interval 2 gives 2 hours 0 minutes.
      const int minutes = rrule.freq == ICAL_HOURLY_RECURRENCE ? interval * 60 : interval;
      v.Kind = RecurrenceKind::Hourly;
      v.Hours = minutes / 60;
      v.Minutes = minutes % 60;
      return true;
    }
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE: {
      // Daily repeats on chosen days or in chosen months are read as weekly rules: DAILY with
      // BYDAY=MO,TU has the same dates as every week on Monday and Tuesday.
      if (!byMonthDay.empty() || !bySetPos.empty()) break;
      if (plain && rrule.freq == ICAL_DAILY_RECURRENCE) {
        v.Kind = RecurrenceKind::Daily;
        v.EveryDays = interval;
        return true;
      }
      // Past this point the interval must be 1, because the weekly rule built below repeats every
      // week.
      if (interval != 1) {
        reason = "it repeats every " + std::to_string(interval) +
                 (rrule.freq == ICAL_DAILY_RECURRENCE ? " days on chosen days" : " weeks");
        return false;
      }
      TDaySet days = 0;
      if (!DaySet(byDay, days)) break;
      // Without BYDAY, a daily series falls on all seven days and a weekly one on the weekday of
      // its start.
      if (byDay.empty())
        days = rrule.freq == ICAL_DAILY_RECURRENCE ? AllDays : static_cast<TDaySet>(WithMember(0, IsoDayOfWeek(start)));
      v.Kind = RecurrenceKind::Weekly;
      v.Days = days;
      v.EveryWeeks = 1;
      if (!byMonth.empty()) {
        // Every week of the chosen months.
        if (!MonthSet(byMonth, v.Months)) break;
        v.WeekMode = WeekMode::WeeksOfMonth;
        v.Weeks = AllWeeksOfMonth;
      }
      return true;
    }
    case ICAL_MONTHLY_RECURRENCE: {
      if (interval != 1) {
        reason = "it repeats every " + std::to_string(interval) + " months";
        return false;
      }
      if (!byDay.empty()) break;
      if (!byMonth.empty() && !MonthSet(byMonth, v.Months)) break;
      v.Kind = RecurrenceKind::Monthly;
      // Without BYMONTHDAY the start supplies the day. From the 29th on this is not accepted,
      // since the RRULE skips months without that day while a monthly rule falls back to the
      // month's last.
      if (byMonthDay.empty() && bySetPos.empty() && startDate.Day <= 28) {
        v.DayOfMonth = startDate.Day;
        return true;
      }
      if (byMonthDay.size() == 1 && bySetPos.empty() && byMonthDay[0] >= 1 && byMonthDay[0] <= 28) {
        v.DayOfMonth = byMonthDay[0];
        return true;
      }
      if (byMonthDay.size() == 1 && bySetPos.empty() && byMonthDay[0] == -1) {
        v.DayOfMonth = 31;
        return true;
      }
      // 28..29 or 28..30 with BYSETPOS=-1: that day or the month's last.
      if (bySetPos.size() == 1 && bySetPos[0] == -1 && (byMonthDay.size() == 2 || byMonthDay.size() == 3)) {
        bool run = true;
        // The list must be exactly 28,29 or 28,29,30, the form SetPattern writes; its length then
        // gives the day, so three values mean 27 + 3 = 30.
        for (size_t i = 0; i < byMonthDay.size(); ++i) run = run && byMonthDay[i] == 28 + static_cast<int>(i);
        if (run) {
          v.DayOfMonth = 27 + static_cast<int>(byMonthDay.size());
          return true;
        }
      }
      break;
    }
    case ICAL_YEARLY_RECURRENCE: {
      if (!byDay.empty() || !bySetPos.empty()) break;
      // A BYMONTH that merely repeats the month of the start adds nothing: with a start in March,
      // BYMONTH=3 passes, while BYMONTH=3,9 does not.
      const bool monthOfStart = byMonth.empty() || (byMonth.size() == 1 && byMonth[0] == startDate.Month);
      const bool dayOfStart = byMonthDay.empty() || (byMonthDay.size() == 1 && byMonthDay[0] == startDate.Day);
      if (!monthOfStart || !dayOfStart) break;
      if (startDate.Month == 2 && startDate.Day == 29) {
        reason = "it falls on 29 February";
        return false;
      }
      v.Kind = RecurrenceKind::Annually;
      v.EveryYears = interval;
      return true;
    }
    default:
      break;
  }
  // Reached by each branch that broke out without a more precise reason.
  if (reason.empty()) reason = "no repeat pattern of Plenvar has the same dates";
  return false;
}
}  // namespace IcsRule
