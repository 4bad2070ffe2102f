// Filter conditions, date periods against a pinned clock, and the stream form.
#include <gtest/gtest.h>

#include "FormatSettings.h"
#include "GridDataController.h"
#include "GridFilter.h"
#include "GridTestSource.h"
#include "PinnedClock.h"

namespace {

// A TDateTime counts days, with the time of day as the fraction. The tests rely on this: adding
// 0.5 means noon and 1.0 / 86400 is one second.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(GridFilterPeriodTest, PeriodsCountFromTodayAndTheFirstDayOfTheWeek) {
  using P = TGridDatePeriod;
  // A Wednesday afternoon. The time of day is there to show that PeriodRange drops it, since every
  // expected bound falls on midnight.
  const TDateTime wed = D(2026, 3, 11) + EncodeTime(15, 30);
  // End is the first midnight after the period, so neighbours share a bound: Yesterday ends on 11
  // March, where Today begins. FirstDay is 1 for Monday and 7 for Sunday. For Sunday 1 March 2026
  // that decides between the week begun on 23 February and the one beginning that very day.
  const struct {
    P Period;
    TDateTime Today;
    int FirstDay;
    TDateTime Begin, End;
  } cases[] = {
      {P::Yesterday, wed, 1, D(2026, 3, 10), D(2026, 3, 11)},
      {P::Today, wed, 1, D(2026, 3, 11), D(2026, 3, 12)},
      {P::Tomorrow, wed, 1, D(2026, 3, 12), D(2026, 3, 13)},
      {P::ThisWeek, wed, 1, D(2026, 3, 9), D(2026, 3, 16)},
      {P::LastWeek, wed, 1, D(2026, 3, 2), D(2026, 3, 9)},
      {P::NextWeek, wed, 1, D(2026, 3, 16), D(2026, 3, 23)},
      {P::ThisWeek, wed, 7, D(2026, 3, 8), D(2026, 3, 15)},
      {P::ThisWeek, D(2026, 3, 1), 1, D(2026, 2, 23), D(2026, 3, 2)},  // a Sunday, weeks from Monday
      {P::ThisWeek, D(2026, 3, 1), 7, D(2026, 3, 1), D(2026, 3, 8)},
      {P::LastMonth, wed, 1, D(2026, 2, 1), D(2026, 3, 1)},
      {P::ThisMonth, wed, 1, D(2026, 3, 1), D(2026, 4, 1)},
      {P::NextMonth, wed, 1, D(2026, 4, 1), D(2026, 5, 1)},
      {P::LastMonth, D(2026, 1, 1), 1, D(2025, 12, 1), D(2026, 1, 1)},
      {P::NextMonth, D(2025, 12, 31), 1, D(2026, 1, 1), D(2026, 2, 1)},
      {P::LastYear, wed, 1, D(2025, 1, 1), D(2026, 1, 1)},
      {P::ThisYear, wed, 1, D(2026, 1, 1), D(2027, 1, 1)},
      {P::NextYear, wed, 1, D(2027, 1, 1), D(2028, 1, 1)},
  };
  for (const auto& c : cases) {
    const auto [begin, end] = GridFilter::PeriodRange(c.Period, c.Today, c.FirstDay);
    EXPECT_DOUBLE_EQ(begin, c.Begin) << GridFilter::PeriodCaption(c.Period).toStdString() << " " << c.FirstDay;
    EXPECT_DOUBLE_EQ(end, c.End) << GridFilter::PeriodCaption(c.Period).toStdString() << " " << c.FirstDay;
  }
}

TEST(GridFilterConditionTest, OperatorsByValueType) {
  using Op = TGridFilterOperator;
  using T = TGridValueType;
  // Value and Value2 belong to the condition and Tested is the cell. A null cell satisfies
  // NotEqual and Blanks but not LessOrEqual, and the number 0 is not blank. Date bounds are exact
  // moments: 5 March + 1 - 1.0 / 86400 is 23:59:59 and lets 0.99 of that day pass, while a Between
  // ending at midnight on 6 March refuses noon of the same day.
  const struct {
    Op Operator;
    T Type;
    QVariant Value, Value2, Tested;
    bool Expected;
  } cases[] = {
      {Op::Equal, T::String, "Home", {}, "HOME", true},  // text ignores case
      {Op::Equal, T::String, "Home", {}, "Homes", false},
      {Op::NotEqual, T::String, "Home", {}, "home", false},
      {Op::NotEqual, T::String, "Home", {}, QVariant(), true},
      {Op::Less, T::Integer, 3, {}, 2, true},
      {Op::Less, T::Integer, 3, {}, 3, false},
      {Op::LessOrEqual, T::Integer, 3, {}, 3, true},
      {Op::Greater, T::Float, 1.5, {}, 1.6, true},
      {Op::GreaterOrEqual, T::Float, 1.5, {}, 1.4, false},
      {Op::LessOrEqual, T::DateTime, D(2026, 3, 5) + 1 - 1.0 / 86400, {}, D(2026, 3, 5) + 0.99, true},
      {Op::LessOrEqual, T::DateTime, D(2026, 3, 5), {}, QVariant(), false},  // a null is never below
      {Op::Between, T::DateTime, D(2026, 3, 5), D(2026, 3, 6), D(2026, 3, 5) + 0.5, true},
      {Op::Between, T::DateTime, D(2026, 3, 5), D(2026, 3, 6), D(2026, 3, 6) + 0.5, false},
      {Op::NotBetween, T::Integer, 1, 3, 4, true},
      {Op::Blanks, T::String, {}, {}, "", true},
      {Op::Blanks, T::String, {}, {}, QVariant(), true},
      {Op::Blanks, T::Integer, {}, {}, 0, false},
      {Op::NonBlanks, T::String, {}, {}, "x", true},
      {Op::Equal, T::Boolean, true, {}, true, true},
      {Op::Equal, T::Boolean, true, {}, false, false},
  };
  for (const auto& c : cases) {
    // TGridDatePeriod::None makes this a comparison by value. The matcher also needs the column's
    // type, which is passed to it separately.
    TGridFilterCondition condition{c.Operator, c.Value, c.Value2, TGridDatePeriod::None, {}};
    EXPECT_EQ(GridFilter::TMatcher(condition, c.Type).Matches(c.Tested), c.Expected)
        << int(c.Operator) << " " << c.Tested.toString().toStdString();
  }
}

// Works on the controller alone, without any widget. The five due dates are placed around the
// pinned Wednesday, 11 March 2026, so that different periods pick different records, and one
// record has no date at all.
class GridFilterViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Category, Done, Due
    Source.Rows = {
        {"Home", false, D(2026, 3, 10) + 0.4},  // yesterday
        {"Work", true, D(2026, 3, 11) + 0.9},   // today
        {"home", false, D(2026, 3, 12)},        // tomorrow
        {"Shop", false, QVariant()},            // no due date
        {"Work", false, D(2026, 3, 16)},        // next week (weeks from Monday)
    };
    C.AddColumn(0, "Category", TGridValueType::String, "colCategory");
    C.AddColumn(1, "Done", TGridValueType::Boolean, "colDone");
    C.AddColumn(2, "Due Date&Time", TGridValueType::DateTime, "colDue");
    C.SetDataSource(&Source);
    // Format settings are shared by the whole process, so the week start and the date format set
    // here would reach other tests if TearDown did not put the defaults back.
    TFormatSettings f;
    f.FirstDayOfWeek = 1;
    f.ShortDateFormat = "dd/MM/yyyy";
    Format::SetSettings(f);
  }
  void TearDown() override { Format::SetSettings(TFormatSettings()); }

  TTableSource Source;
  TGridDataController C;
  TPinnedClock Clock{D(2026, 3, 11) + EncodeTime(9, 0)};
};

TEST_F(GridFilterViewTest, AndAcrossColumnsOrWithinAGroup) {
  C.AddFilterGroup(0, {{TGridFilterOperator::Equal, "HOME", {}, TGridDatePeriod::None, "Home"},
                       {TGridFilterOperator::Equal, "work", {}, TGridDatePeriod::None, "Work"}});
  // Text comparison ignores case, so "HOME" finds records 0 and 2 and "work" finds 1 and 4.
  // Nothing is sorted, so the records come back in source order.
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{0, 1, 2, 4}));
  C.AddFilterCondition(1, TGridFilterOperator::Equal, false, "Undone");
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{0, 2, 4}));
  // The text is built from the captions given with the conditions, not from their values: "Home"
  // and not "HOME", "Undone" and not false.
  EXPECT_EQ(C.FilterText(), "(Category = Home OR Category = Work) AND Done = Undone");
  C.SetFilterActive(false);
  // Switching the filter off keeps its conditions, so all five records show now and the same
  // filter works again when it is switched back on.
  EXPECT_EQ(C.FilteredRecordCount(), 5);
  C.SetFilterActive(true);
  C.RemoveFilterConditions(0);
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(C.FilterText(), "Done = Undone");
  // A condition on a column the view does not have filters nothing.
  TGridFilter f = C.Filter();
  f.AddCondition("colGone", TGridFilterOperator::Equal, "x");
  C.SetFilter(f);
  EXPECT_EQ(C.FilteredRecordCount(), 4);
}

TEST_F(GridFilterViewTest, PeriodsUseThePinnedClock) {
  // With weeks from Monday, this week runs from 9 to 15 March and takes records 0, 1 and 2, while
  // the 16th belongs to the next. Record 3 has no date and falls in no period. LastYear comes last
  // because the filter text is checked after the loop.
  const struct {
    TGridDatePeriod Period;
    std::vector<int> Records;
  } cases[] = {
      {TGridDatePeriod::Yesterday, {0}},   {TGridDatePeriod::Today, {1}},
      {TGridDatePeriod::Tomorrow, {2}},    {TGridDatePeriod::ThisWeek, {0, 1, 2}},
      {TGridDatePeriod::NextWeek, {4}},    {TGridDatePeriod::ThisMonth, {0, 1, 2, 4}},
      {TGridDatePeriod::LastYear, {}},
  };
  for (const auto& c : cases) {
    // AddFilterPeriod adds to what is there, so the period of the previous round has to go first
    // or both would apply.
    C.RemoveFilterConditions(2);
    C.AddFilterPeriod(2, c.Period);
    EXPECT_EQ(C.SortedRecords(), c.Records) << GridFilter::PeriodCaption(c.Period).toStdString();
  }
  EXPECT_EQ(C.FilterText(), "Due Date&Time is Last Year");
  // Moving the clock a day on moves "Today" with it (at the next re-read).
  Clock.Advance(1);
  C.RemoveFilterConditions(2);
  C.AddFilterPeriod(2, TGridDatePeriod::Today, "12/03/2026");
  // The clock now stands on 12 March, so Today selects record 2. The caption passed in replaces
  // the period's own name in the filter text.
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{2}));
  EXPECT_EQ(C.FilterText(), "Due Date&Time is 12/03/2026");
  // Weeks beginning on Sunday: Sunday the 15th opens the next week.
  TFormatSettings f = Format::Settings();
  f.FirstDayOfWeek = 7;
  Format::SetSettings(f);
  // With weeks from Sunday, the week of Thursday 12 March is 8 to 14 March and the next begins on
  // the 15th. With weeks from Monday the 15th would still be in this week, so the moved date tells
  // the two settings apart.
  Source.Rows[4][2] = D(2026, 3, 15);
  C.RemoveFilterConditions(2);
  C.AddFilterPeriod(2, TGridDatePeriod::NextWeek);
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{4}));
}

TEST(GridFilterStreamTest, RoundTripKeepsEveryField) {
  TGridFilter f;
  f.Active = false;
  // The conditions together cover the kinds of content the stream must carry: an OR group,
  // non-ASCII text, a boolean, a range of dates, a large integer type, a period and a condition
  // without a value.
  f.AddGroup({"colCategory",
              {{TGridFilterOperator::Equal, "{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}", {}, TGridDatePeriod::None,
                "Häuslich"},
               {TGridFilterOperator::Equal, "{00000000-0000-0000-0000-000000000001}", {}, TGridDatePeriod::None,
                "Work"}}});
  f.AddCondition("colDone", TGridFilterOperator::Equal, true, "Done");
  // The upper bound is one second before 6 March, that is 23:59:59 on the 5th, so the range covers
  // the single day named in the caption.
  f.AddCondition("colDue", TGridFilterOperator::Between, D(2026, 3, 5), "05/03/2026", D(2026, 3, 6) - 1.0 / 86400);
  f.AddCondition("colPriority", TGridFilterOperator::GreaterOrEqual, qlonglong(3));
  f.AddPeriod("colDue", TGridDatePeriod::NextMonth, "Next Month");
  f.AddCondition("colNote", TGridFilterOperator::Blanks, {});
  TGridFilter back;
  ASSERT_TRUE(back.FromBytes(f.ToBytes()));
  EXPECT_EQ(back, f);
  TGridFilter empty;
  // back still holds the conditions read above, so this shows that reading replaces the old
  // content and doesn't add to it.
  ASSERT_TRUE(back.FromBytes(empty.ToBytes()));
  EXPECT_TRUE(back.IsEmpty());
}

TEST(GridFilterStreamTest, AbsentOrDamagedBytesLeaveAnEmptyFilter) {
  TGridFilter f;
  f.AddCondition("colCategory", TGridFilterOperator::Equal, "Home", "Home");
  f.AddPeriod("colDue", TGridDatePeriod::Today);
  const QByteArray good = f.ToBytes();
  TGridFilter r;
  // Every truncation, including no bytes at all.
  for (int n = 0; n < good.size(); ++n) {
    // Puts a condition in before each attempt. Otherwise r would be empty anyway and the check
    // below could not show that a refused read clears it.
    r.AddCondition("x", TGridFilterOperator::Equal, 1);
    EXPECT_FALSE(r.FromBytes(good.left(n))) << n;
    EXPECT_TRUE(r.IsEmpty());
  }
  // Bytes beyond the conditions, a foreign version, an unknown operator, a
  // huge count and a text length past the end.
  QByteArray longer = good + "x";
  EXPECT_FALSE(r.FromBytes(longer));
  QByteArray version = good;
  version[4] = 9;
  EXPECT_FALSE(r.FromBytes(version));
  QByteArray op = good;
  // The offset adds up the fields before the operator: 6 bytes of header, 4 for the count, 4 for
  // the name's length, the 11 letters of "colCategory" and another 4, which gives 29. A change to
  // the stream layout or to that column name moves it.
  op[6 + 4 + 4 + 11 + 4] = char(200);  // the first condition's operator
  EXPECT_FALSE(r.FromBytes(op));
  QByteArray count = good;
  // The count takes bytes 6 to 9. Read low byte first, these values make 0x7fffffff, far more
  // conditions than the remaining bytes can hold.
  count[6] = char(0xff), count[7] = char(0xff), count[8] = char(0xff), count[9] = char(0x7f);
  EXPECT_FALSE(r.FromBytes(count));
  QByteArray name = good;
  // Bytes 10 to 13 hold the length of the first name, which now points far beyond the end of the
  // data.
  name[10] = char(0xff), name[13] = char(0x7f);
  EXPECT_FALSE(r.FromBytes(name));
  EXPECT_FALSE(r.FromBytes("garbage that is not a filter"));
  // Every single-byte change either reads cleanly or is refused; never a crash.
  for (int i = 0; i < good.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      QByteArray b = good;
      b[i] = char(b[i] ^ (1 << bit));
      TGridFilter x;
      // Some flips still give a valid stream, for example one that turns a letter of a caption
      // into another, so success is allowed here. Only a refusal has a fixed outcome, an empty
      // filter.
      if (!x.FromBytes(b)) {
        EXPECT_TRUE(x.IsEmpty());
      }
    }
  EXPECT_TRUE(r.FromBytes(good));
  // The same object has been through all the refusals above, so equality also shows that none of
  // them left anything behind.
  EXPECT_EQ(r, f);
}

}  // namespace
