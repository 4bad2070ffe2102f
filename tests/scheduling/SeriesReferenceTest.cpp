// Every kind's next occurrence compared, on many random rules, with the plain
// reading of the series: the finish found by applying FindNextMatch repeat by
// repeat, and the walk from the start when the next match lies past it.
#include <gtest/gtest.h>

#include <random>

#include "RecurrenceCalendar.h"
#include "RuleTestHelpers.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"

namespace {

TDateTime ReferenceFinish(const TTMRecurrenceRuleBase& rule, bool interval) {
  if (rule.GetEndKind() == RecurrenceEnd::OnDate) return rule.GetEndDate();
  if (rule.GetEndKind() != RecurrenceEnd::AfterRepeats) return 0;
  if (interval) return rule.GetFinishDate();  // start + (count - 1) intervals, checked elsewhere
  TDateTime x = rule.GetStartDate() - 1;
  for (int i = 0; i < rule.GetRepeatCount(); ++i) x = rule.FindNextMatch(x);
  return x;
}

TDateTime ReferenceNext(const TTMRecurrenceRuleBase& rule, TDateTime after, bool interval) {
  // An interval series ending before its start stays at its start.
  if (interval && rule.GetEndKind() == RecurrenceEnd::OnDate && CompareByMinute(rule.GetEndDate(), rule.GetStartDate()) < 0)
    return rule.GetStartDate();
  const TDateTime f = ReferenceFinish(rule, interval);
  const TDateTime n = rule.FindNextMatch(after);
  if (!rule.HasEnd() || CompareByMinute(n, f) <= 0) return n;
  TDateTime c = rule.FindNextMatch(rule.GetStartDate()), p = c;
  while (CompareByMinute(c, f) <= 0) {
    p = c;
    c = rule.FindNextMatch(c);
  }
  return p;
}

struct TRandom {
  std::mt19937 Gen{4242};
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Gen); }
  TDateTime Start() {
    const int month = Pick(1, 12);
    const int year = Pick(2018, 2030);
    return At(year, month, Pick(1, DaysInMonth(year, month))) + Pick(0, 1439) / MinutesPerDay;
  }
  void Ends(TTMRecurrenceRuleBase& rule) {
    rule.SetEndKind(static_cast<uint8_t>(Pick(0, 2)));
    rule.SetRepeatCount(Pick(-1, 25));
    rule.SetEndDate(rule.GetStartDate() + Pick(-10, 2000) + Pick(0, 1439) / MinutesPerDay);
  }
  TDateTime After(const TTMRecurrenceRuleBase& rule) {
    const TDateTime s = rule.GetStartDate();
    switch (Pick(0, 3)) {
      case 0:
        return s - OneMinute;
      case 1:
        return s;
      default:
        return s + Pick(-20, 3000) + Pick(0, 1439) / MinutesPerDay;
    }
  }
};

void ExpectAgrees(const TTMRecurrenceRuleBase& rule, TDateTime after, bool interval) {
  ASSERT_PRED_FORMAT2(SameMinute, rule.GetNextOccurrence(after), ReferenceNext(rule, after, interval))
      << rule.GetDescription() << "\nafter " << Show(after);
}

}  // namespace

TEST(SeriesReference, Monthly) {
  TRandom random;
  for (int i = 0; i < 3000; ++i) {
    TTMRecurrenceRuleMonthly rule;
    rule.SetStartDate(random.Start());
    rule.SetDayOfMonth(random.Pick(1, 31));
    rule.SetMonths(static_cast<TMonthSet>(random.Pick(0, 4095) << 1));
    random.Ends(rule);
    ExpectAgrees(rule, random.After(rule), false);
  }
}

TEST(SeriesReference, Annually) {
  TRandom random;
  for (int i = 0; i < 3000; ++i) {
    TTMRecurrenceRuleAnnually rule;
    rule.SetStartDate(random.Pick(0, 5) == 0 ? At(2024, 2, 29, 8, 0) : random.Start());
    rule.SetEveryYears(random.Pick(1, 4));
    random.Ends(rule);
    ExpectAgrees(rule, random.After(rule), false);
  }
}

TEST(SeriesReference, IntervalKinds) {
  TRandom random;
  for (int i = 0; i < 3000; ++i) {
    TTMRecurrenceRuleHourly hourly;
    hourly.SetStartDate(random.Start());
    hourly.SetHours(random.Pick(0, 30));
    hourly.SetMinutes(random.Pick(hourly.GetHours() == 0 ? 1 : 0, 90));
    random.Ends(hourly);
    hourly.SetEndDate(hourly.GetStartDate() + random.Pick(-1, 20) + random.Pick(0, 1439) / MinutesPerDay);
    ExpectAgrees(hourly, random.After(hourly), true);

    TTMRecurrenceRuleDaily daily;
    daily.SetStartDate(random.Start());
    daily.SetEveryDays(random.Pick(1, 10));
    random.Ends(daily);
    ExpectAgrees(daily, random.After(daily), true);
  }
}

// The interval search finds in a few steps what adding the interval one step
// at a time finds. (Over many thousands of additions the stepped moment
// drifts by rounding, which is why the search multiplies instead; the
// comparison stays within a few hundred steps.)
TEST(SeriesReference, IntervalSearchMatchesStepping) {
  TRandom random;
  for (int i = 0; i < 2000; ++i) {
    TTMRecurrenceRuleHourly rule;
    rule.SetStartDate(random.Start());
    rule.SetHours(random.Pick(0, 5));
    rule.SetMinutes(random.Pick(rule.GetHours() == 0 ? 5 : 0, 59));
    // Half a minute off the series' minutes: a moment exactly one minute
    // from another may truncate to the same minute by rounding, differently
    // for a sum of steps and for a product.
    const TDateTime after =
        rule.GetStartDate() + random.Pick(-2, 3) + (random.Pick(0, 1439) + 0.5) / MinutesPerDay;
    TDateTime r = rule.GetStartDate();
    while (CompareByMinute(r, after) <= 0) r += rule.IntervalDays();
    ASSERT_PRED_FORMAT2(SameMinute, rule.FindNextMatch(after), r) << rule.GetDescription() << "\nafter " << Show(after);
  }
}
