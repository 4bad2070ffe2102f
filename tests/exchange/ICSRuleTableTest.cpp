// The repeat rules in both directions, each case checked against libical: the
// first 20 dates libical's iterator computes from the RRULE are the first 20
// dates of Plenvar's rule. Times are floating (local wall-clock) throughout.
// Table of the shapes: docs/icalendar-rules.md.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "ICSRule.h"
#include "ICSTime.h"
#include "RecurrenceCalendar.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleFactory.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
// Rules without an end would go on for good, so both series stop here. Shorter ones, such as
// COUNT=10, must end at the same date on both sides, because the lists are compared whole.
constexpr int Compared = 20;

// Text down to the second makes the lists comparable with == and keeps the dates readable when a
// comparison fails. Both series pass through here, so they are rounded and written alike.
std::string Stamp(TDateTime moment) {
  const icaltimetype t = IcsTime::Floating(moment);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// Expects a floating start. When libical gives no iterator for the rule, the list stays empty and
// the comparison with Plenvar's dates fails instead of the test crashing.
std::vector<std::string> LibicalDates(const icalrecurrencetype& rrule, const icaltimetype& dtstart) {
  std::vector<std::string> dates;
  icalrecur_iterator* it = icalrecur_iterator_new(rrule, dtstart);
  // The size is tested before the iterator is advanced, so no date beyond the limit is computed. A
  // null time is how libical reports the end of the series; it is assigned and tested within the
  // condition and never reaches the list.
  for (icaltimetype t; it && dates.size() < Compared && !icaltime_is_null_time(t = icalrecur_iterator_next(it));)
    dates.push_back(Stamp(IcsTime::FromFields(t)));
  icalrecur_iterator_free(it);
  return dates;
}

// The rule's series: its matches from the start up to its finish.
std::vector<std::string> PlenvarDates(ITMRecurrenceRule& rule) {
  // The end has to be read before the end kind is changed below, since afterwards the rule would
  // report none.
  const bool ends = rule.HasEnd();
  const TDateTime finish = rule.GetFinishDate();
  const uint8_t endKind = rule.GetEndKind();
  // Without an end of its own the rule just answers which date comes next, and the loop decides by
  // the finish date where the series stops. The old kind is put back at the end because the caller
  // goes on using the rule.
  rule.SetEndKind(RecurrenceEnd::Never);
  std::vector<std::string> dates;
  // Starting one minute early lets the start date itself be found as the first match, because the
  // loop accepts only dates later than the one it asked from.
  for (TDateTime after = rule.GetStartDate() - OneMinute; dates.size() < Compared;) {
    const TDateTime next = rule.GetNextOccurrence(after);
    // A next date that is not later means there is no further match; without this test the loop
    // could add the same date again and again. A date on the finish minute still belongs to the
    // series, only a later one ends it.
    if (!IsLaterByMinute(next, after) || (ends && IsLaterByMinute(next, finish))) break;
    dates.push_back(Stamp(next));
    after = next;
  }
  rule.SetEndKind(endKind);
  return dates;
}

// Turns the imported values into a real rule first, so the dates compared are those a task would
// get and not a reading of the values made for the test.
std::vector<std::string> PlenvarDates(const TIcsRule& values) {
  std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(values.Kind);
  IcsRule::ToTaskRule(values, *rule);
  return PlenvarDates(*rule);
}

// libical hands over a buffer that the caller must free, so the text is copied out first. A null
// result becomes an empty string, since std::string cannot be built from null.
std::string RRuleText(icalrecurrencetype rrule) {
  char* text = icalrecurrencetype_as_string_r(&rrule);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// Stored in the same int as the RecurrenceKind values, so it must stay different from all of them.
constexpr int None = -1;

// RFC 5545 3.8.5.3 (DTSTART in New York time, taken as floating), then the
// shapes real clients write.
struct TImportCase {
  const char* Start;
  const char* RRule;
  int Kind;  // None: no Plenvar rule has the same dates
};
// Some neighbours differ in one detail that decides. TU,SU every 2 weeks from Tuesday 5 August
// 1997 gives the 5th, 10th, 19th and 24th with WKST=MO, but the 5th, 17th, 19th and 31st with
// WKST=SU, where Sunday opens a new week. A monthly INTERVAL=6 meets the same months each year;
// INTERVAL=5 runs January, June, November, April and so fits no fixed set of months.
const TImportCase ImportCases[] = {
    {"19970902T090000", "FREQ=DAILY;COUNT=10", RecurrenceKind::Daily},
    {"19970902T090000", "FREQ=DAILY;UNTIL=19971224T000000Z", RecurrenceKind::Daily},
    {"19970902T090000", "FREQ=DAILY;INTERVAL=2", RecurrenceKind::Daily},
    {"19970902T090000", "FREQ=DAILY;INTERVAL=10;COUNT=5", RecurrenceKind::Daily},
    {"19980101T090000", "FREQ=YEARLY;UNTIL=20000131T140000Z;BYMONTH=1;BYDAY=SU,MO,TU,WE,TH,FR,SA", RecurrenceKind::Weekly},
    {"19980101T090000", "FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=WEEKLY;COUNT=10", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=WEEKLY;UNTIL=19971224T000000Z", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=WEEKLY;INTERVAL=2;WKST=SU", None},  // week parity breaks after 1998's week 53
    {"19970902T090000", "FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=WEEKLY;COUNT=10;WKST=SU;BYDAY=TU,TH", RecurrenceKind::Weekly},
    {"19970901T090000", "FREQ=WEEKLY;INTERVAL=2;UNTIL=19971224T000000Z;WKST=SU;BYDAY=MO,WE,FR", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=8;WKST=SU;BYDAY=TU,TH", RecurrenceKind::Weekly},
    {"19970905T090000", "FREQ=MONTHLY;COUNT=10;BYDAY=1FR", None},  // 1 Nov 1997 is a Saturday
    {"19970905T090000", "FREQ=MONTHLY;UNTIL=19971224T000000Z;BYDAY=1FR", None},
    {"19970907T090000", "FREQ=MONTHLY;INTERVAL=2;COUNT=10;BYDAY=1SU,-1SU", None},
    {"19970922T090000", "FREQ=MONTHLY;COUNT=6;BYDAY=-2MO", None},
    {"19970928T090000", "FREQ=MONTHLY;BYMONTHDAY=-3", None},
    {"19970902T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=2,15", None},
    {"19970930T090000", "FREQ=MONTHLY;COUNT=10;BYMONTHDAY=1,-1", None},
    {"19970910T090000", "FREQ=MONTHLY;INTERVAL=18;COUNT=10;BYMONTHDAY=10,11,12,13,14,15", None},
    {"19970902T090000", "FREQ=MONTHLY;INTERVAL=2;BYDAY=TU", RecurrenceKind::Weekly},
    {"19970610T090000", "FREQ=YEARLY;COUNT=10;BYMONTH=6,7", RecurrenceKind::Monthly},
    {"19970310T090000", "FREQ=YEARLY;INTERVAL=2;COUNT=10;BYMONTH=1,2,3", None},
    {"19970101T090000", "FREQ=YEARLY;INTERVAL=3;COUNT=10;BYYEARDAY=1,100,200", None},
    {"19970519T090000", "FREQ=YEARLY;BYDAY=20MO", None},
    {"19970512T090000", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", None},
    {"19970313T090000", "FREQ=YEARLY;BYMONTH=3;BYDAY=TH", RecurrenceKind::Weekly},
    {"19970605T090000", "FREQ=YEARLY;BYDAY=TH;BYMONTH=6,7,8", RecurrenceKind::Weekly},
    {"19970902T090000", "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=13", None},
    {"19970913T090000", "FREQ=MONTHLY;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13", RecurrenceKind::Weekly},
    {"19961105T090000", "FREQ=YEARLY;INTERVAL=4;BYMONTH=11;BYDAY=TU;BYMONTHDAY=2,3,4,5,6,7,8", None},
    {"19970904T090000", "FREQ=MONTHLY;COUNT=3;BYDAY=TU,WE,TH;BYSETPOS=3", None},
    {"19970929T090000", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-2", None},
    {"19970902T090000", "FREQ=HOURLY;INTERVAL=3;UNTIL=19970902T170000Z", RecurrenceKind::Hourly},
    {"19970902T090000", "FREQ=MINUTELY;INTERVAL=15;COUNT=6", RecurrenceKind::Hourly},
    {"19970902T090000", "FREQ=MINUTELY;INTERVAL=90;COUNT=4", RecurrenceKind::Hourly},
    {"19970902T090000", "FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40", None},
    {"19970902T090000", "FREQ=MINUTELY;INTERVAL=20;BYHOUR=9,10,11,12,13,14,15,16", None},
    {"19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO", RecurrenceKind::Weekly},
    {"19970805T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU", None},
    {"20070115T090000", "FREQ=MONTHLY;BYMONTHDAY=15,30;COUNT=5", None},
    // What other programs write.
    {"20270105T080000", "FREQ=WEEKLY;BYDAY=TU,FR", RecurrenceKind::Weekly},
    {"19981207T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=6;BYDAY=MO", None},  // passes week 53 of 1998
    {"19990104T090000", "FREQ=WEEKLY;INTERVAL=2;COUNT=6;BYDAY=MO", RecurrenceKind::Weekly},
    {"20270104T065500", "FREQ=WEEKLY;BYDAY=MO;BYHOUR=6;BYMINUTE=55;COUNT=3", RecurrenceKind::Weekly},
    {"20270104T065500", "FREQ=WEEKLY;BYDAY=MO;BYHOUR=7;BYMINUTE=55;COUNT=3", None},
    {"20270115T100000", "FREQ=MONTHLY;INTERVAL=6", RecurrenceKind::Monthly},
    {"20270131T100000", "FREQ=MONTHLY;INTERVAL=6", RecurrenceKind::Monthly},  // January and July have a 31st
    {"20270331T100000", "FREQ=MONTHLY;INTERVAL=6", None},                     // September has none
    {"20270115T100000", "FREQ=MONTHLY;INTERVAL=5", None},
    {"20270201T100000", "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=1", RecurrenceKind::Monthly},
    {"20270103T090000", "FREQ=MONTHLY;BYDAY=1SU,3SU", RecurrenceKind::Weekly},
    {"20270101T090000", "FREQ=MONTHLY;BYDAY=-1MO", None},  // six-row months have two "last week" Mondays
    {"20270103T090000", "FREQ=DAILY", RecurrenceKind::Daily},
    {"20270104T090000", "FREQ=YEARLY;BYDAY=MO;BYWEEKNO=2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52",
     RecurrenceKind::Weekly},
    {"20270104T090000", "FREQ=YEARLY;BYWEEKNO=-1,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52;BYDAY=MO",
     None},
};

// Each row is tested in both directions. A row with None must be refused with a reason; any other
// must give the expected kind and libical's dates, and the RRULE written from the result must give
// those dates once more.
TEST(IcsRuleTable, ImportedRulesHaveLibicalsDates) {
  for (const TImportCase& c : ImportCases) {
    SCOPED_TRACE(std::string(c.Start) + " " + c.RRule);
    const icalrecurrencetype rrule = icalrecurrencetype_from_string(c.RRule);
    // Guards against a typing error in the table: a text libical cannot parse would otherwise pass
    // as a refused rule in the rows with None.
    ASSERT_NE(rrule.freq, ICAL_NO_RECURRENCE);
    const icaltimetype dtstart = icaltime_from_string(c.Start);
    // 0 stands for "no UNTIL". The fields are taken as they are, even behind a Z, in keeping with
    // the floating times of this table.
    const TDateTime until = icaltime_is_null_time(rrule.until) ? 0 : IcsTime::FromFields(rrule.until);
    TIcsRule values;
    std::string reason;
    const bool mapped = IcsRule::FromRRule(rrule, IcsTime::FromFields(dtstart), until, values, reason);
    if (c.Kind == None) {
      // When a rule is accepted against expectation, the exact text shows what it was taken for.
      EXPECT_FALSE(mapped) << "imported as " << IcsRule::ToExactText(values);
      EXPECT_FALSE(reason.empty());
      continue;
    }
    ASSERT_TRUE(mapped) << reason;
    EXPECT_EQ(values.Kind, c.Kind);
    // Kept for the way back as well, where the written RRULE is measured against the same list.
    const std::vector<std::string> dates = PlenvarDates(values);
    EXPECT_EQ(dates, LibicalDates(rrule, dtstart));
    // And back: the RRULE Plenvar writes for the imported rule has its dates too.
    std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(values.Kind);
    IcsRule::ToTaskRule(values, *rule);
    icalrecurrencetype written;
    TDateTime first = 0;
    // The first date comes back along with the RRULE and belongs to it: an INTERVAL counts from
    // there, so the same text with another start can mean other dates.
    ASSERT_TRUE(IcsRule::ToRRule(*rule, false, written, first));
    EXPECT_EQ(LibicalDates(written, IcsTime::Floating(first)), dates) << RRuleText(written);
  }
}

// Plenvar's rules as RRULEs: the text written, whether X-PLENVAR-RULE goes
// along (the RRULE read back gives other values), and libical's dates of it.
struct TExportCase {
  const char* Name;
  int Kind;
  TDateTime Start;
  // Applied after the start date is set, to a fresh rule of the given kind, so a row names only
  // what differs from the defaults.
  std::function<void(ITMRecurrenceRule&)> Set;
  const char* RRule;  // nullptr: no RRULE states it
  // Equal dates are not enough for false. "Every 2 weeks" and "even weeks" fall on the same dates,
  // but the RRULE reads back as even weeks, so only the former needs its exact values beside it.
  bool ExactBeside;
};

// Lets a row use the setters of its own rule class although the table stores functions on the base
// class. The cast is to a reference, so a row whose kind and class do not match throws
// std::bad_cast instead of writing into the wrong object. The setter is captured by copy because
// the returned function outlives this call.
template <class TRule>
std::function<void(ITMRecurrenceRule&)> As(std::function<void(TRule&)> set) {
  return [set](ITMRecurrenceRule& rule) { set(dynamic_cast<TRule&>(rule)); };
}
using TWeekly = TTMRecurrenceRuleWeekly;
using TMonthly = TTMRecurrenceRuleMonthly;

// Days count from Monday as 1 to Sunday as 7, and the number is the bit: Day(2) | Day(5) is 4 + 32
// = 36 for Tuesday and Friday. Bit 0 stays unused, in the months and rows below too.
constexpr TDaySet Day(int d) { return static_cast<TDaySet>(1u << d); }
constexpr TMonthSet Month(int m) { return static_cast<TMonthSet>(1u << m); }
constexpr TWeekOfMonthSet Row(int w) { return static_cast<TWeekOfMonthSet>(1u << w); }

// The number is that of all dates, the first included: 7 is expected as COUNT=7.
void Count(ITMRecurrenceRule& rule, int count) {
  rule.SetEndKind(RecurrenceEnd::AfterRepeats);
  rule.SetRepeatCount(count);
}

TEST(IcsRuleTable, ExportedRulesHavePlenvarsDates) {
  const TDateTime monday = EncodeDateTime(2027, 1, 4, 9, 0);     // ISO week 1
  // From here the even weeks are 42 to 52 and then week 2 of 2027. Between Monday 21 December and
  // Monday 11 January lie three weeks, not two, so INTERVAL=2 would drift and the week numbers
  // have to be listed.
  const TDateTime autumn = EncodeDateTime(2026, 10, 5, 9, 0);    // week 41 of a year of 53 weeks
  // Weeks of the month are rows of a calendar page that starts on Monday. The Friday of the first
  // row is the 1st to the 5th; the row is missing one when the month starts on a weekend. The last
  // week takes the Monday of the fifth row, 23 to 29, and any in the last seven days: May 2027 has
  // both the 24th and the 31st. For the 30th or last day, BYSETPOS=-1 picks the latest of 28, 29
  // and 30 that exists, so 28 February and 30 April.
  const TExportCase cases[] = {
      {"every 90 minutes", RecurrenceKind::Hourly, monday,
       As<TTMRecurrenceRuleHourly>([](auto& r) { r.SetHours(1); r.SetMinutes(30); }), "FREQ=MINUTELY;INTERVAL=90", false},
      {"every 3 days, 7 times", RecurrenceKind::Daily, monday,
       As<TTMRecurrenceRuleDaily>([](auto& r) { r.SetEveryDays(3); Count(r, 7); }), "FREQ=DAILY;COUNT=7;INTERVAL=3", false},
      {"Tuesday and Friday", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetDaysOfWeek(Day(2) | Day(5)); }), "FREQ=WEEKLY;BYDAY=TU,FR", false},
      {"every 2 weeks", RecurrenceKind::Weekly, monday, As<TWeekly>([](auto& r) { r.SetEveryWeeks(2); r.SetDaysOfWeek(Day(3)); }),
       "FREQ=YEARLY;BYDAY=WE;BYWEEKNO=2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52", true},
      {"every 2 weeks, 8 times", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetEveryWeeks(2); r.SetDaysOfWeek(Day(3)); Count(r, 8); }),
       "FREQ=WEEKLY;COUNT=8;INTERVAL=2;BYDAY=WE", true},
      {"every 2 weeks over week 53", RecurrenceKind::Weekly, autumn,
       As<TWeekly>([](auto& r) { r.SetEveryWeeks(2); r.SetDaysOfWeek(Day(1)); Count(r, 12); }),
       "FREQ=YEARLY;COUNT=12;BYDAY=MO;BYWEEKNO=2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52",
       true},
      {"odd weeks", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::OddWeeks); r.SetDaysOfWeek(Day(1) | Day(4)); }),
       "FREQ=YEARLY;BYDAY=MO,TH;BYWEEKNO=1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33,35,37,39,41,43,45,47,49,51,53", false},
      {"even weeks until June", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) {
         // The end in June keeps the series within one year, so a plain INTERVAL=2 holds. It runs
         // from 15 January to 18 June; the Friday of week 26 is 2 July and too late.
         r.SetWeekMode(WeekMode::EvenWeeks);
         r.SetDaysOfWeek(Day(5));
         r.SetEndKind(RecurrenceEnd::OnDate);
         r.SetEndDate(EncodeDateTime(2027, 6, 30, 9, 0));
       }),
       "FREQ=WEEKLY;UNTIL=20270630T090000;INTERVAL=2;BYDAY=FR", false},
      {"every 3 weeks", RecurrenceKind::Weekly, monday, As<TWeekly>([](auto& r) { r.SetEveryWeeks(3); r.SetDaysOfWeek(Day(1)); }),
       "FREQ=YEARLY;BYDAY=MO;BYWEEKNO=3,6,9,12,15,18,21,24,27,30,33,36,39,42,45,48,51", true},
      {"1st and 3rd Sunday", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetDaysOfWeek(Day(7)); r.SetWeeksOfMonth(Row(1) | Row(3)); }),
       "FREQ=MONTHLY;BYDAY=1SU,3SU", false},
      {"Friday of the 1st week", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetDaysOfWeek(Day(5)); r.SetWeeksOfMonth(Row(1)); }),
       "FREQ=MONTHLY;BYDAY=FR;BYMONTHDAY=1,2,3,4,5", false},
      {"Saturday of the 2nd week in March and September", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) {
         r.SetWeekMode(WeekMode::WeeksOfMonth);
         r.SetDaysOfWeek(Day(6));
         r.SetWeeksOfMonth(Row(2));
         // March and September lie six months apart, so INTERVAL=6 replaces a list of months. That
         // is right only if the first date is in March, here Saturday the 13th, and not in the
         // January of the start.
         r.SetMonths(Month(3) | Month(9));
       }),
       "FREQ=MONTHLY;INTERVAL=6;BYDAY=SA;BYMONTHDAY=7,8,9,10,11,12,13", false},
      {"Monday of the last week", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetDaysOfWeek(Day(1)); r.SetWeeksOfMonth(Row(5)); }),
       "FREQ=MONTHLY;BYDAY=MO;BYMONTHDAY=23,24,25,26,27,28,29,-7,-6,-5,-4,-3,-2,-1", false},
      {"Monday and Friday of the 1st week", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetDaysOfWeek(Day(1) | Day(5)); r.SetWeeksOfMonth(Row(1)); }),
       nullptr, false},
      {"every week of June to August", RecurrenceKind::Weekly, monday,
       As<TWeekly>([](auto& r) { r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetDaysOfWeek(Day(4)); r.SetMonths(Month(6) | Month(7) | Month(8)); }),
       "FREQ=WEEKLY;BYDAY=TH;BYMONTH=6,7,8", false},
      {"15th of January and July", RecurrenceKind::Monthly, monday,
       As<TMonthly>([](auto& r) { r.SetDayOfMonth(15); r.SetMonths(Month(1) | Month(7)); }),
       "FREQ=MONTHLY;INTERVAL=6;BYMONTHDAY=15", false},
      {"10th, every 3 months", RecurrenceKind::Monthly, monday,
       As<TMonthly>([](auto& r) { r.SetDayOfMonth(10); r.SetMonths(Month(2) | Month(5) | Month(8) | Month(11)); }),
       "FREQ=MONTHLY;INTERVAL=3;BYMONTHDAY=10", false},
      {"30th or last, February and April", RecurrenceKind::Monthly, monday,
       As<TMonthly>([](auto& r) { r.SetDayOfMonth(30); r.SetMonths(Month(2) | Month(4)); }),
       "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYMONTH=2,4;BYSETPOS=-1", false},
      {"last day", RecurrenceKind::Monthly, monday, As<TMonthly>([](auto& r) { r.SetDayOfMonth(31); }),
       "FREQ=MONTHLY;BYMONTHDAY=-1", false},
      {"every 2 years", RecurrenceKind::Annually, monday,
       As<TTMRecurrenceRuleAnnually>([](auto& r) { r.SetEveryYears(2); }), "FREQ=YEARLY;INTERVAL=2", false},
  };
  for (const TExportCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<ITMRecurrenceRule> rule = TTMRecurrenceRuleFactory().CreateRule(c.Kind);
    rule->SetStartDate(c.Start);
    c.Set(*rule);
    icalrecurrencetype rrule;
    TDateTime first = 0;
    const bool written = IcsRule::ToRRule(*rule, false, rrule, first);
    // Monday and Friday of the first row cannot share one list of days: 1 to 5 fits the Friday,
    // but would also take Monday 2 August 2027, which is in the second row.
    if (!c.RRule) {
      EXPECT_FALSE(written) << RRuleText(rrule);
      continue;
    }
    ASSERT_TRUE(written);
    EXPECT_EQ(RRuleText(rrule), c.RRule);
    // Asked with the first date as well, since the values read back depend on where the RRULE
    // starts.
    EXPECT_EQ(!IcsRule::ReadsBackTheSame(*rule, rrule, first), c.ExactBeside);
    // libical starts from the first date that was written, Plenvar's rule from its own start. The
    // lists agree only if no date of the rule lies between the two and none is added.
    EXPECT_EQ(LibicalDates(rrule, IcsTime::Floating(first)), PlenvarDates(*rule));
  }
}
}  // namespace
