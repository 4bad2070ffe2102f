// Which tasks pass the filter: categories, done filter and every due-date kind
// against fixed dates around day, week, month and year boundaries.
#include "FormatSettings.h"
#include "KernelFixture.h"
#include "PinnedClock.h"
#include "TTMFilterMatcher.h"

namespace {
// Days are numbered with Monday as 1 and Sunday as 7. The same numbers go into FirstDay in the
// table and into FirstDayOfWeek in the format settings, so both routes to the matcher must agree
// on them.
constexpr int kMonday = 1;
constexpr int kSunday = 7;

// Leaving out the time gives midnight, the first instant of the day. D(2026, 2, 11) is therefore
// one second after D(2026, 2, 10, 23, 59, 59) and already belongs to the next day, which is what
// the boundary rows rely on.
TDateTime D(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return EncodeDateTime(y, m, d, hh, mm, ss); }

// Rows fill the fields by position, so reordering them means changing every row. Today is 0 in the
// at most, equals and at least rows, which compare Due with FilterDate. The relative kinds carry a
// real Today and a FilterDate of 0, except for the one row showing that "today" ignores the date.
struct TDueCase {
  const char* What;
  // Picked where date arithmetic is delicate. From 31 March 2026, last month must still be
  // February, up to 28 February 23:59, and next month must be April, up to 30 April 23:59,
  // although neither month has a 31st.
  TDateTime Today;
  // Decides the week rows. For Sunday 4 January 2026, a week from Monday runs from 29 December to
  // 4 January, while a week from Sunday starts on that very day, so 3 January falls into last
  // week.
  int FirstDay;
  uint8_t Kind;
  TDateTime FilterDate;
  // Carries a time of day, which must not affect which day it counts for: 10 February 23:59:59
  // still equals a filter date of 10 February.
  TDateTime Due;
  bool Passes;
};

// 1 January 2026 is a Thursday.
const TDueCase kDueCases[] = {
    {"at most: last second of the day", 0, kMonday, DueDateAtMost, D(2026, 2, 10), D(2026, 2, 10, 23, 59, 59), true},
    {"at most: next midnight", 0, kMonday, DueDateAtMost, D(2026, 2, 10), D(2026, 2, 11), false},
    {"at most: long before", 0, kMonday, DueDateAtMost, D(2026, 2, 10), D(1999, 1, 1), true},
    {"equals: start", 0, kMonday, DueDateEquals, D(2026, 2, 10), D(2026, 2, 10), true},
    {"equals: last second", 0, kMonday, DueDateEquals, D(2026, 2, 10), D(2026, 2, 10, 23, 59, 59), true},
    {"equals: day before", 0, kMonday, DueDateEquals, D(2026, 2, 10), D(2026, 2, 9, 23, 59, 59), false},
    {"equals: day after", 0, kMonday, DueDateEquals, D(2026, 2, 10), D(2026, 2, 11), false},
    {"at least: start", 0, kMonday, DueDateAtLeast, D(2026, 2, 10), D(2026, 2, 10), true},
    {"at least: just before", 0, kMonday, DueDateAtLeast, D(2026, 2, 10), D(2026, 2, 9, 23, 59, 59), false},
    {"at least: far ahead", 0, kMonday, DueDateAtLeast, D(2026, 2, 10), D(2099, 1, 1), true},
    {"yesterday across the year end", D(2026, 1, 1), kMonday, DueDateYesterday, 0, D(2025, 12, 31, 23, 59), true},
    {"yesterday: today is not", D(2026, 1, 1), kMonday, DueDateYesterday, 0, D(2026, 1, 1), false},
    {"yesterday: two days ago", D(2026, 1, 1), kMonday, DueDateYesterday, 0, D(2025, 12, 30, 23, 59), false},
    {"yesterday across a month end", D(2026, 3, 1), kMonday, DueDateYesterday, 0, D(2026, 2, 28, 8, 0), true},
    {"today: midnight", D(2026, 1, 1), kMonday, DueDateToday, 0, D(2026, 1, 1), true},
    {"today: last second", D(2026, 1, 1), kMonday, DueDateToday, 0, D(2026, 1, 1, 23, 59, 59), true},
    {"today: tomorrow is not", D(2026, 1, 1), kMonday, DueDateToday, 0, D(2026, 1, 2), false},
    {"today ignores the filter date", D(2026, 1, 1), kMonday, DueDateToday, D(2020, 5, 5), D(2026, 1, 1, 9), true},
    {"tomorrow", D(2025, 12, 31), kMonday, DueDateTomorrow, 0, D(2026, 1, 1, 12), true},
    {"tomorrow: the day after is not", D(2025, 12, 31), kMonday, DueDateTomorrow, 0, D(2026, 1, 2), false},
    // Weeks beginning on Monday: 29 Dec 2025 to 4 Jan 2026 holds 1 Jan.
    {"this week (Mon): first day", D(2026, 1, 1), kMonday, DueDateThisWeek, 0, D(2025, 12, 29), true},
    {"this week (Mon): last second", D(2026, 1, 1), kMonday, DueDateThisWeek, 0, D(2026, 1, 4, 23, 59, 59), true},
    {"this week (Mon): Sunday before", D(2026, 1, 1), kMonday, DueDateThisWeek, 0, D(2025, 12, 28, 23, 59), false},
    {"this week (Mon): next Monday", D(2026, 1, 1), kMonday, DueDateThisWeek, 0, D(2026, 1, 5), false},
    {"last week (Mon): first day", D(2026, 1, 1), kMonday, DueDateLastWeek, 0, D(2025, 12, 22), true},
    {"last week (Mon): last day", D(2026, 1, 1), kMonday, DueDateLastWeek, 0, D(2025, 12, 28, 23, 59), true},
    {"last week (Mon): this Monday", D(2026, 1, 1), kMonday, DueDateLastWeek, 0, D(2025, 12, 29), false},
    {"last week (Mon): too early", D(2026, 1, 1), kMonday, DueDateLastWeek, 0, D(2025, 12, 21, 23, 59), false},
    {"next week (Mon): first day", D(2026, 1, 1), kMonday, DueDateNextWeek, 0, D(2026, 1, 5), true},
    {"next week (Mon): last day", D(2026, 1, 1), kMonday, DueDateNextWeek, 0, D(2026, 1, 11, 23, 59), true},
    {"next week (Mon): too late", D(2026, 1, 1), kMonday, DueDateNextWeek, 0, D(2026, 1, 12), false},
    // Weeks beginning on Sunday: 28 Dec 2025 to 3 Jan 2026 holds 1 Jan.
    {"this week (Sun): first day", D(2026, 1, 1), kSunday, DueDateThisWeek, 0, D(2025, 12, 28), true},
    {"this week (Sun): Saturday", D(2026, 1, 1), kSunday, DueDateThisWeek, 0, D(2026, 1, 3, 23, 59), true},
    {"this week (Sun): Sunday after", D(2026, 1, 1), kSunday, DueDateThisWeek, 0, D(2026, 1, 4), false},
    {"last week (Sun)", D(2026, 1, 1), kSunday, DueDateLastWeek, 0, D(2025, 12, 21), true},
    {"next week (Sun)", D(2026, 1, 1), kSunday, DueDateNextWeek, 0, D(2026, 1, 10, 23, 59), true},
    // Today on the first day of the week.
    {"Sunday, weeks from Monday", D(2026, 1, 4), kMonday, DueDateThisWeek, 0, D(2025, 12, 29), true},
    {"Sunday, weeks from Sunday", D(2026, 1, 4), kSunday, DueDateThisWeek, 0, D(2026, 1, 3), false},
    {"Sunday, weeks from Sunday: last week", D(2026, 1, 4), kSunday, DueDateLastWeek, 0, D(2026, 1, 3), true},
    {"Monday, weeks from Monday", D(2026, 1, 5), kMonday, DueDateLastWeek, 0, D(2026, 1, 4, 23, 59), true},
    // Months.
    {"last month across the year end", D(2026, 1, 1), kMonday, DueDateLastMonth, 0, D(2025, 12, 1), true},
    {"last month: too early", D(2026, 1, 1), kMonday, DueDateLastMonth, 0, D(2025, 11, 30, 23, 59), false},
    {"last month: this month", D(2026, 1, 1), kMonday, DueDateLastMonth, 0, D(2026, 1, 1), false},
    {"last month of a 31st", D(2026, 3, 31), kMonday, DueDateLastMonth, 0, D(2026, 2, 28, 23, 59), true},
    {"last month, leap day", D(2024, 3, 15), kMonday, DueDateLastMonth, 0, D(2024, 2, 29), true},
    {"this month: first day", D(2026, 3, 31), kMonday, DueDateThisMonth, 0, D(2026, 3, 1), true},
    {"this month: last second", D(2026, 3, 31), kMonday, DueDateThisMonth, 0, D(2026, 3, 31, 23, 59, 59), true},
    {"this month: next month", D(2026, 3, 31), kMonday, DueDateThisMonth, 0, D(2026, 4, 1), false},
    {"next month of a 31st", D(2026, 3, 31), kMonday, DueDateNextMonth, 0, D(2026, 4, 30, 23, 59), true},
    {"next month: too late", D(2026, 3, 31), kMonday, DueDateNextMonth, 0, D(2026, 5, 1), false},
    {"next month across the year end", D(2025, 12, 31), kMonday, DueDateNextMonth, 0, D(2026, 1, 31), true},
    // Years.
    {"last year: first day", D(2026, 1, 1), kMonday, DueDateLastYear, 0, D(2025, 1, 1), true},
    {"last year: last day", D(2026, 1, 1), kMonday, DueDateLastYear, 0, D(2025, 12, 31, 23, 59), true},
    {"last year: too early", D(2026, 1, 1), kMonday, DueDateLastYear, 0, D(2024, 12, 31, 23, 59), false},
    {"last year: this year", D(2026, 1, 1), kMonday, DueDateLastYear, 0, D(2026, 1, 1), false},
    {"this year: last second", D(2026, 6, 1), kMonday, DueDateThisYear, 0, D(2026, 12, 31, 23, 59, 59), true},
    {"this year: next year", D(2026, 6, 1), kMonday, DueDateThisYear, 0, D(2027, 1, 1), false},
    {"next year on new year's eve", D(2026, 12, 31), kMonday, DueDateNextYear, 0, D(2027, 1, 1), true},
    {"next year: too late", D(2026, 12, 31), kMonday, DueDateNextYear, 0, D(2028, 1, 1), false},
};
}  // namespace

// Today and the first day of the week are passed in as arguments, so the table needs neither the
// pinned clock nor the global format settings. A failing row prints its What text and the loop
// goes on to the remaining rows.
TEST(FilterDueDate, KindsAgainstFixedDates) {
  for (const auto& c : kDueCases)
    EXPECT_EQ(TTMFilterMatcher::DueDatePasses(c.Kind, c.FilterDate, c.Due, c.Today, c.FirstDay), c.Passes)
        << c.What;
}

TEST(FilterDueDate, WhenTheCriterionApplies) {
  // The three kinds that compare with the filter date have nothing to compare with while that date
  // is 0, so 0 means "no date" and switches them off.
  EXPECT_FALSE(TTMFilterMatcher::DueDateCriterionActive(DueDateAtMost, 0));
  EXPECT_FALSE(TTMFilterMatcher::DueDateCriterionActive(DueDateEquals, 0));
  EXPECT_FALSE(TTMFilterMatcher::DueDateCriterionActive(DueDateAtLeast, 0));
  // Day 1 is the smallest whole date that counts as set.
  EXPECT_TRUE(TTMFilterMatcher::DueDateCriterionActive(DueDateEquals, 1));
  // The loop relies on the relative kinds being numbered without gaps from DueDateYesterday up to
  // DueDateKindCount. They take their range from today, so a filter date of 0 leaves them active.
  for (uint8_t kind = DueDateYesterday; kind < DueDateKindCount; ++kind)
    EXPECT_TRUE(TTMFilterMatcher::DueDateCriterionActive(kind, 0)) << int(kind);
}

namespace {
// Checks the matcher through a real kernel: tasks and categories come from the kernel fixture,
// while today and the first day of the week come from the pinned clock and the global format
// settings.
class FilterMatch : public TKernelFixture {
 protected:
  // The clock stands at 10:30 and not at midnight, so the tests also show that a relative kind
  // covers the whole day: a task due at 15:00 on 1 January still counts as today.
  FilterMatch() : FClock(D(2026, 1, 1, 10, 30)) {}
  // Format settings are global, so a test that changes the first day of the week would otherwise
  // pass its change on to later tests. Doing this in the destructor covers tests with failed
  // expectations too.
  ~FilterMatch() override { Format::SetSettings(FSavedFormat); }
  // A due date consists of a flag and a value. Tasks that come straight from AddTask are used in
  // these tests as the ones without a due date.
  ITMTask* Due(const std::string& name, TDateTime due, ITMCategory* category = nullptr) {
    ITMTask* t = AddTask(name, category);
    t->SetHasDueDate(true);
    t->SetDueDate(due);
    return t;
  }
  // Hands over the filter and categories as they are at the moment of the call, so a test can
  // change the filter, clock or format settings between two calls and see the new outcome for the
  // same task.
  bool Passes(ITMTask* task) { return TaskPassesFilter(Filter(), &Categories(), *task); }
  TPinnedClock FClock;
  // Filled while the fixture is constructed, before the test body runs, so it holds the settings
  // from before any change made by the test.
  TFormatSettings FSavedFormat = Format::Settings();
};
}  // namespace

TEST_F(FilterMatch, AnEmptyFilterPassesEveryTask) {
  ITMTask* plain = AddTask("plain", nullptr);
  ITMTask* done = AddTask("done", nullptr, true);
  EXPECT_TRUE(Passes(plain));
  EXPECT_TRUE(Passes(done));
}

TEST_F(FilterMatch, ATaskWithoutDueDateFailsEveryDueDateCriterion) {
  ITMTask* none = AddTask("no due date", nullptr);
  // Without a date, kinds 0 to 2 would apply no criterion and the task would pass, as the next
  // test shows. With it, every kind in the loop is active and must reject the task.
  Filter().SetFilterDate(D(2026, 1, 1));
  for (uint8_t kind = 0; kind < DueDateKindCount; ++kind) {
    Filter().SetDueDateFilter(kind);
    EXPECT_FALSE(Passes(none)) << int(kind);
  }
}

TEST_F(FilterMatch, KindsZeroToTwoWithoutFilterDateApplyNoCriterion) {
  ITMTask* none = AddTask("no due date", nullptr);
  ITMTask* old = Due("old", D(2000, 1, 1, 9));
  for (uint8_t kind : {DueDateAtMost, DueDateEquals, DueDateAtLeast}) {
    Filter().SetDueDateFilter(kind);
    EXPECT_TRUE(Passes(none)) << int(kind);
    EXPECT_TRUE(Passes(old)) << int(kind);
  }
  // Setting a date turns the same kind into a real criterion: 1 January 2000 at 09:00 lies on the
  // filter date and passes, while the task without a due date now fails.
  Filter().SetDueDateFilter(DueDateEquals);
  Filter().SetFilterDate(D(2000, 1, 1));
  EXPECT_TRUE(Passes(old));
  EXPECT_FALSE(Passes(none));
}

// With today at Thursday 1 January 2026, a week from Monday ends on Sunday 4 January and includes
// the task. A week from Sunday runs from 28 December to 3 January and leaves it out.
TEST_F(FilterMatch, RelativeKindsFollowTheClockAndTheFirstDayOfTheWeek) {
  ITMTask* sunday = Due("Sunday 4 Jan", D(2026, 1, 4, 18));
  Filter().SetDueDateFilter(DueDateThisWeek);
  // Works on a copy of the saved settings so that only the first day of the week differs.
  TFormatSettings format = FSavedFormat;
  format.FirstDayOfWeek = kMonday;
  Format::SetSettings(format);
  EXPECT_TRUE(Passes(sunday));
  format.FirstDayOfWeek = kSunday;
  Format::SetSettings(format);
  EXPECT_FALSE(Passes(sunday));

  Filter().SetDueDateFilter(DueDateToday);
  EXPECT_FALSE(Passes(sunday));
  // Only the clock moves, not the filter or the task. At 07:00 on 4 January the task due at 18:00
  // counts as today, although that hour is still ahead.
  FClock.Set(D(2026, 1, 4, 7));
  EXPECT_TRUE(Passes(sunday));
}

// Listed categories are alternatives, so a task in A or in B will do, but the done filter must
// accept it as well: "done A" has a listed category and still fails.
TEST_F(FilterMatch, CategoriesAndDoneFilterCombine) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* b = AddCategory(Root(), "B");
  ITMCategory* c = AddCategory(Root(), "C");
  ITMTask* openB = AddTask("open B", b);
  ITMTask* doneA = AddTask("done A", a, true);
  ITMTask* openA = AddTask("open A", a);
  ITMTask* openC = AddTask("open C", c);
  ITMTask* homeless = AddTask("no category", nullptr);
  Filter().AddCategories({a->GetIdentifier(), b->GetIdentifier()});
  Filter().SetDoneFilter(DoneFilterUndone);
  EXPECT_TRUE(Passes(openB));
  EXPECT_FALSE(Passes(doneA));
  EXPECT_TRUE(Passes(openA));
  EXPECT_FALSE(Passes(openC));
  // Once a category criterion applies, a task with no category cannot meet it.
  EXPECT_FALSE(Passes(homeless));

  // The category list stays in place, so swapping the done filter reverses the results for the two
  // tasks in A.
  Filter().SetDoneFilter(DoneFilterDone);
  EXPECT_TRUE(Passes(doneA));
  EXPECT_FALSE(Passes(openA));
}

TEST_F(FilterMatch, OnlyListedIdentifiersOfExistingCategoriesCount) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* b = AddCategory(Root(), "B");
  ITMTask* inA = AddTask("A", a);
  ITMTask* inB = AddTask("B", b);
  ITMTask* homeless = AddTask("no category", nullptr);

  // Only unknown identifiers: no category criterion at all.
  Filter().AddCategory("{00000000-0000-0000-0000-000000000000}");
  // An identifier that matches no category is treated as if it were not listed. Otherwise a filter
  // naming only such identifiers would reject every task.
  EXPECT_TRUE(Passes(inA));
  EXPECT_TRUE(Passes(homeless));

  // An identifier in another case still names the category.
  std::string lower = a->GetIdentifier();
  for (char& ch : lower) ch = static_cast<char>(::tolower(ch));
  // The unknown identifier is still in the list. One match is enough to switch the criterion on,
  // and from here the tasks in B and without a category fail.
  Filter().AddCategory(lower);
  EXPECT_TRUE(Passes(inA));
  EXPECT_FALSE(Passes(inB));
  EXPECT_FALSE(Passes(homeless));

  // The list names categories exactly: sub-categories are not implied.
  ITMTask* inA1 = AddTask("A1", AddCategory(a, "A1"));
  EXPECT_FALSE(Passes(inA1));
}

// The two rejected tasks each miss exactly one criterion, "wrong day" by its date and "done" by
// its completion, so a criterion that was skipped would show up as a wrong pass.
TEST_F(FilterMatch, AllThreeCriteriaTogether) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMTask* match = Due("match", D(2026, 1, 1, 15), a);
  ITMTask* wrongDay = Due("wrong day", D(2026, 1, 2, 15), a);
  ITMTask* done = Due("done", D(2026, 1, 1, 15), a);
  done->SetCompleted(true);
  Filter().AddCategory(a->GetIdentifier());
  Filter().SetDoneFilter(DoneFilterUndone);
  Filter().SetDueDateFilter(DueDateToday);
  TTMFilterMatcher matcher(Filter(), &Categories());
  EXPECT_TRUE(matcher.HasCategoryCriterion());
  EXPECT_TRUE(matcher.HasDueDateCriterion());
  EXPECT_TRUE(matcher.Passes(*match));
  EXPECT_FALSE(matcher.Passes(*wrongDay));
  EXPECT_FALSE(matcher.Passes(*done));
}
