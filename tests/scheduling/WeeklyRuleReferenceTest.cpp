// The weekly rule's search keeps the calendar up to date incrementally and
// walks a series ending after a count only as far as it must. These tests
// compare it with a plain day-by-day reading of the rule on many random rules.
#include <gtest/gtest.h>

#include <random>

#include "RecurrenceCalendar.h"
#include "RuleTestHelpers.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {

// Reads the rule's settings but does its own searching, so that an error in the rule's faster
// search cannot hide in both results.
class TReferenceWeekly {
 public:
  explicit TReferenceWeekly(const TTMRecurrenceRuleWeekly& rule) : R(rule) {}

  TDateTime FindNextMatch(TDateTime after) const {
    const TDateTime start = R.GetStartDate();
    // Without this exit the day-by-day loop below would never find a match.
    if (R.GetDaysOfWeek() == 0 ||
        (R.GetWeekMode() == 3 && (R.GetMonths() == 0 || R.GetWeeksOfMonth() == 0)))
      return start;
    TDateTime c;
    if (CompareByMinute(after, start) < 0) {
      c = start;
    } else {
      c = DateOf(after) + TimeOf(start);
      // A start time in the same minute as the moment asked about, or earlier, has passed for that
      // day: asked at 09:00:30 with a 09:00 start, the search begins tomorrow.
      if (CompareByMinute(TimeOf(start), TimeOf(after)) <= 0) c += 1;
    }
    while (!Test(c)) c += 1;
    return c;
  }

  TDateTime GetFinishDate() const {
    if (R.GetEndKind() == 2) return R.GetEndDate();
    if (R.GetEndKind() != 1) return 0;
    // Begins a day early so that the start can be the first repeat; a count of zero or less leaves
    // this day as the finish.
    TDateTime x = R.GetStartDate() - 1;
    for (int i = 0; i < R.GetRepeatCount(); ++i) x = FindNextMatch(x);
    return x;
  }

  TDateTime GetNextOccurrence(TDateTime after) const {
    const TDateTime f = GetFinishDate();
    const TDateTime n = FindNextMatch(after);
    if (CompareByMinute(n, f) <= 0 || !R.HasEnd()) return n;
    // If even the first match after the start lies past the finish, the loop is skipped and that
    // match is returned.
    TDateTime c = FindNextMatch(R.GetStartDate()), p = c;
    while (CompareByMinute(c, f) <= 0) {
      p = c;
      c = FindNextMatch(c);
    }
    return p;
  }

 private:
  bool Test(TDateTime c) const {
    if (!InSet(R.GetDaysOfWeek(), IsoDayOfWeek(c))) return false;
    const int week = IsoWeekOfYear(c);
    switch (R.GetWeekMode()) {
      case 0:
        // Needs an interval other than zero. With the start in week 2 and an interval of 2, week 2
        // gives 1 and fails while week 3 gives 2 and matches.
        return (week - IsoWeekOfYear(R.GetStartDate()) + 1) % R.GetEveryWeeks() == 0;
      case 1:
        return week % 2 == 0;
      case 2:
        return week % 2 == 1;
      case 3: {
        if (!InSet(R.GetMonths(), DecodeDate(c).Month)) return false;
        const int wom = WeekOfMonth(c);
        // Week 5 also takes the last week, so both the fifth and the sixth week of a six-week
        // month pass.
        return InSet(R.GetWeeksOfMonth(), wom) ||
               (InSet(R.GetWeeksOfMonth(), 5) && wom == WeeksInMonth(c));
      }
      default:
        return true;
    }
  }
  // Only a reference is kept, so the rule must outlive this object.
  const TTMRecurrenceRuleWeekly& R;
};

struct TRandomRules {
  // The fixed seed makes a failing rule come up again on the next run.
  std::mt19937 Gen{20261215};
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Gen); }

  void Fill(TTMRecurrenceRuleWeekly& rule) {
    const TDateTime start =
        At(Pick(2018, 2030), Pick(1, 12), Pick(1, 28)) + Pick(0, 1439) / MinutesPerDay;
    rule.SetStartDate(start);
    // Never empty, and shifted by one because bit 0 is unused.
    rule.SetDaysOfWeek(static_cast<TDaySet>(Pick(1, 127) << 1));
    // Modes 0 and 3 appear twice to be drawn more often, and 9 exercises the days-alone branch.
    const int modes[] = {0, 0, 1, 2, 3, 3, 9};
    rule.SetWeekMode(static_cast<uint8_t>(modes[Pick(0, 6)]));
    rule.SetEveryWeeks(Pick(1, 5));
    rule.SetMonths(static_cast<TMonthSet>(Pick(1, 4095) << 1));
    rule.SetWeeksOfMonth(static_cast<TWeekOfMonthSet>(Pick(1, 31) << 1));
    rule.SetEndKind(static_cast<uint8_t>(Pick(0, 2)));
    // Includes counts without any repeat, and the end date below may precede the start.
    rule.SetRepeatCount(Pick(-1, 25));
    rule.SetEndDate(start + Pick(-10, 400) + Pick(0, 1439) / MinutesPerDay);
  }
  TDateTime After(const TTMRecurrenceRuleWeekly& rule) {
    const TDateTime s = rule.GetStartDate();
    switch (Pick(0, 3)) {
      // Half of the draws hit the start or the minute before it, where off-by-one errors would
      // show.
      case 0:
        return s - OneMinute;
      case 1:
        return s;
      default:
        return s + Pick(-20, 500) + Pick(0, 1439) / MinutesPerDay;
    }
  }
};

}  // namespace

TEST(WeeklyRuleReference, FindNextMatchAgreesWithDayByDaySearch) {
  TRandomRules random;
  for (int i = 0; i < 3000; ++i) {
    TTMRecurrenceRuleWeekly rule;
    random.Fill(rule);
    const TReferenceWeekly reference(rule);
    const TDateTime after = random.After(rule);
    ASSERT_PRED_FORMAT2(SameMinute, rule.FindNextMatch(after), reference.FindNextMatch(after))
        << rule.GetDescription() << "\nafter " << Show(after);
  }
}

TEST(WeeklyRuleReference, NextOccurrenceAndFinishAgreeWithTheGenericWalk) {
  TRandomRules random;
  for (int i = 0; i < 3000; ++i) {
    TTMRecurrenceRuleWeekly rule;
    random.Fill(rule);
    const TReferenceWeekly reference(rule);
    const TDateTime after = random.After(rule);
    // The finish is checked first because the next occurrence depends on it.
    ASSERT_PRED_FORMAT2(SameMinute, rule.GetFinishDate(), reference.GetFinishDate())
        << rule.GetDescription();
    ASSERT_PRED_FORMAT2(SameMinute, rule.GetNextOccurrence(after), reference.GetNextOccurrence(after))
        << rule.GetDescription() << "\nafter " << Show(after);
  }
}
