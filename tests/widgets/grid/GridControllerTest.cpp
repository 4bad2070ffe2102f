// Rows and records, grouping, sorting and summaries of the grid's data controller.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>

#include "GridDataController.h"
#include "GridTestSource.h"
#include "GridValue.h"

namespace {

class GridControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Category, Priority, Name, Hours
    Source.Rows = {
        {"Home", 1, "wash", 2.0},   {"Work", 2, "report", 3.5}, {"Home", 2, "cook", 1.0},
        {"Work", 1, "mail", 0.5},   {"home", 1, "shop", QVariant()}, {"Work", 2, "plan", 4.0},
        {"Garden", 3, "mow", 2.5},
    };
    C.AddColumn(0, "Category", TGridValueType::String, "colCategory");
    C.AddColumn(1, "Priority", TGridValueType::Integer, "colPriority");
    C.AddColumn(2, "Name", TGridValueType::String, "colName");
    C.AddColumn(3, "Hours", TGridValueType::Float, "colHours");
    C.SetDataSource(&Source);
  }

  std::vector<int> Rows() const {
    std::vector<int> codes;
    for (int r = 0; r < C.RowCount(); ++r)
      codes.push_back(C.RowKind(r) == TGridRowKind::Group ? -100 - C.Group(C.GroupOfRow(r)).Level
                                                          : C.RecordOfRow(r));
    return codes;
  }

  TTableSource Source;
  TGridDataController C;
};

TEST_F(GridControllerTest, TwoGroupingLevelsMapRowsAndRecordsBothWays) {
  C.GroupBy(0);
  C.GroupBy(1);
  C.ExpandAll();
  ASSERT_EQ(C.GroupLevelCount(), 2);
  // Groups ignore letter case ("Home" and "home" are one group); records keep
  // the source order inside a group.
  const std::vector<int> expected = {-100, -101, 6, -100, -101, 0, 4, -101, 2, -100, -101, 3, -101, 1, 5};
  EXPECT_EQ(Rows(), expected);
  for (int r = 0; r < C.RowCount(); ++r)
    if (C.RowKind(r) == TGridRowKind::Data) {
      EXPECT_EQ(C.RowOfRecord(C.RecordOfRow(r)), r);
    }
  EXPECT_EQ(C.GroupText(C.GroupOfRow(3)), "Category: Home (3)");
  EXPECT_EQ(C.GroupText(C.GroupOfRow(4)), "Priority: 1 (2)");
  EXPECT_EQ(C.RecordOfRow(3), -1);
  EXPECT_EQ(C.RecordOfRow(99), -1);
  EXPECT_EQ(C.RowKind(-1), TGridRowKind::None);

  // Collapsing "Home" hides its records; finding one without expanding fails,
  // with expanding opens the group again.
  C.SetGroupExpanded(C.GroupOfRow(3), false);
  EXPECT_EQ(Rows(), (std::vector<int>{-100, -101, 6, -100, -100, -101, 3, -101, 1, 5}));
  EXPECT_EQ(C.RowOfRecord(0), -1);
  EXPECT_EQ(C.RowOfRecord(0, true), 5);
  EXPECT_EQ(C.RowCount(), 15);

  // Collapsing a level-1 group keeps the others; the state survives a re-read.
  C.SetGroupExpanded(C.GroupOfRow(12), false);  // Work / 2
  Source.Rows.push_back({"Work", 2, "new", 1.0});
  C.Refresh();
  EXPECT_EQ(C.RowOfRecord(7), -1);
  EXPECT_EQ(C.RowOfRecord(3), 11);
  // Collapse all, then always expanded overrides it.
  C.CollapseAll();
  EXPECT_EQ(C.RowCount(), 3);
  C.SetAlwaysExpanded(true);
  EXPECT_EQ(C.RowCount(), 16);
}

TEST_F(GridControllerTest, GroupFootersCloseInnerGroupsFirst) {
  C.GroupBy(0);
  C.GroupBy(1);
  C.ExpandAll();
  const auto footers = C.GroupFootersAfterRow(2);  // the last record of Garden / 3
  ASSERT_EQ(footers.size(), 2u);
  EXPECT_EQ(C.Group(footers[0]).Level, 1);
  EXPECT_EQ(C.Group(footers[1]).Level, 0);
  EXPECT_TRUE(C.GroupFootersAfterRow(5).empty());
  // A collapsed group has no footer of its own.
  C.SetGroupExpanded(C.GroupOfRow(3), false);
  EXPECT_TRUE(C.GroupFootersAfterRow(3).empty());
}

TEST_F(GridControllerTest, SortsBySeveralColumnsWithACustomComparator) {
  // Names sorted by length, then priorities descending as the second key.
  C.Column(2)->Compare = [](const QVariant& a, const QVariant& b, int, int) {
    return int(a.toString().size()) - int(b.toString().size());
  };
  C.SetSortOrder(2, TGridSortOrder::Ascending);
  C.SetSortOrder(1, TGridSortOrder::Descending, true);
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{6, 2, 5, 0, 3, 4, 1}));
  EXPECT_EQ(C.SortedColumnCount(), 2);
  EXPECT_EQ(C.SortedColumns(), (std::vector<int>{2, 1}));

  // Without add, the new column replaces the others.
  C.SetSortOrder(3, TGridSortOrder::Descending);
  EXPECT_EQ(C.SortedColumns(), (std::vector<int>{3}));
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{5, 1, 6, 0, 2, 3, 4}));  // null last when descending

  // Clearing the sorting keeps the grouping and its order.
  C.GroupBy(0);
  C.SetSortOrder(0, TGridSortOrder::Descending, true);
  C.ClearSorting(true);
  EXPECT_EQ(C.SortedColumnCount(), 0);
  EXPECT_EQ(C.Column(0)->SortOrder, TGridSortOrder::Descending);
  EXPECT_EQ(C.GroupLevelCount(), 1);
  C.ExpandAll();
  EXPECT_EQ(C.RecordText(C.Group(C.GroupOfRow(0)).FirstRecord, 0, TGridTextContext::Cell), "Work");
  C.ClearSorting(false);
  EXPECT_EQ(C.Column(0)->SortOrder, TGridSortOrder::None);
}

TEST_F(GridControllerTest, TextSortIgnoresCaseAndKeepsSourceOrderForTies) {
  C.SetSortOrder(0, TGridSortOrder::Ascending);
  EXPECT_EQ(C.SortedRecords(), (std::vector<int>{6, 0, 2, 4, 1, 3, 5}));
}

TEST_F(GridControllerTest, SummariesOverFilteredRecordsAndGroups) {
  C.Column(3)->FooterKind = TGridSummaryKind::Sum;
  EXPECT_DOUBLE_EQ(C.Summary(3, TGridSummaryKind::Sum).toDouble(), 13.5);
  EXPECT_DOUBLE_EQ(C.Summary(3, TGridSummaryKind::Min).toDouble(), 0.5);
  EXPECT_DOUBLE_EQ(C.Summary(3, TGridSummaryKind::Max).toDouble(), 4.0);
  EXPECT_EQ(C.Summary(3, TGridSummaryKind::Count).toInt(), 7);  // rows, blanks included
  EXPECT_DOUBLE_EQ(C.Summary(3, TGridSummaryKind::Average).toDouble(), 13.5 / 6);  // blanks left out
  EXPECT_EQ(C.Summary(2, TGridSummaryKind::Max).toString(), "wash");
  EXPECT_EQ(C.SummaryText(3, false), "SUM=13.5");

  C.Column(2)->FooterKind = TGridSummaryKind::Count;
  C.Column(2)->FooterFormat = "Count: #0";
  C.AddFilterCondition(0, TGridFilterOperator::Equal, "HOME");
  EXPECT_EQ(C.SummaryText(2, false), "Count: 3");
  EXPECT_EQ(C.SummaryText(3, false), "SUM=3");

  C.Column(3)->SummaryText = [](TGridSummaryKind kind, const QVariant& v, bool groupFooter) {
    return QString("%1:%2:%3").arg(int(kind)).arg(v.toDouble()).arg(groupFooter);
  };
  C.Column(3)->GroupFooterKind = TGridSummaryKind::Max;
  C.GroupBy(1);
  C.ExpandAll();
  const int group = C.GroupOfRow(0);  // Priority 1 among the Home records
  EXPECT_EQ(C.SummaryText(3, true, group), "3:2:1");
  EXPECT_EQ(C.Summary(3, TGridSummaryKind::Count, group).toInt(), 2);
  // Nothing to sum: zero; nothing to average: empty.
  C.AddFilterCondition(0, TGridFilterOperator::Equal, "nowhere");
  EXPECT_DOUBLE_EQ(C.Summary(3, TGridSummaryKind::Sum).toDouble(), 0.0);
  EXPECT_FALSE(C.Summary(3, TGridSummaryKind::Average).isValid());
}

TEST(GridValueTest, NumberPatterns) {
  const struct {
    const char* Pattern;
    double Value;
    const char* Expected;
  } cases[] = {
      {"Count: #0", 12, "Count: 12"}, {"0.00", 3.14159, "3.14"}, {"#,##0.0 h", 12345.67, "12,345.7 h"},
      {"#0", -2.4, "-2"},             {"#0", -0.2, "0"},         {"Total", 5, "Total5"},
      {"Avg. #0.0 h", 2.26, "Avg. 2.3 h"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridValue::FormatNumber(c.Pattern, c.Value), c.Expected) << c.Pattern;
}

TEST_F(GridControllerTest, BatchUpdateRebuildsOnce) {
  int rebuilds = 0;
  C.OnRowsChanged = [&] { ++rebuilds; };
  C.BeginUpdate();
  C.GroupBy(0);
  C.ExpandAll();
  C.SetSortOrder(2, TGridSortOrder::Ascending);
  C.Refresh();
  EXPECT_EQ(rebuilds, 0);
  C.EndUpdate();
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(C.RowCount(), 3 + 7);  // the expansion asked for inside the bracket holds
  EXPECT_EQ(C.RecordText(C.RecordOfRow(1), 2, TGridTextContext::Cell), "mow");
}

TEST_F(GridControllerTest, BatchUpdateThatEndsAsItBeganKeepsItsRows) {
  C.GroupBy(0);
  C.ExpandAll();
  int rebuilds = 0;
  C.OnRowsChanged = [&] { ++rebuilds; };
  const auto before = Rows();
  // Grouping, sorting, filtering and expanding changed and changed back.
  C.BeginUpdate();
  C.Ungroup(0);
  C.GroupBy(1);
  C.ClearGrouping();
  C.GroupBy(0);
  C.SetSortOrder(2, TGridSortOrder::Ascending);
  C.ClearSorting(true);
  C.AddFilterCondition(1, TGridFilterOperator::Equal, 2);
  C.RemoveFilterConditions(1);
  C.SetGroupExpanded(0, false);
  C.SetGroupExpanded(0, true);
  C.EndUpdate();
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(Rows(), before);

  // Any lasting change, or a re-read, rebuilds at the end.
  const auto bracket = [&](const std::function<void()>& change) {
    rebuilds = 0;
    C.BeginUpdate();
    change();
    C.EndUpdate();
    return rebuilds;
  };
  EXPECT_EQ(bracket([&] { C.Refresh(); }), 1);
  EXPECT_EQ(bracket([&] { C.SetGroupExpanded(0, false); }), 1);
  EXPECT_EQ(Rows().size(), before.size() - 1);  // "Garden" closed
  EXPECT_EQ(bracket([&] { C.SetSortOrder(2, TGridSortOrder::Descending); }), 1);
  EXPECT_EQ(bracket([&] { C.AddFilterCondition(1, TGridFilterOperator::Equal, 2); }), 1);
  EXPECT_EQ(C.FilteredRecordCount(), 3);
}

TEST_F(GridControllerTest, CustomComparatorOverAnyValues) {
  // Blanks, numbers and texts are ranked once per distinct value; other values
  // (dates here) are compared record by record. Both give the comparator's order.
  struct TCase {
    std::vector<QVariant> Values;
    std::vector<int> Expected;
  };
  const std::vector<TCase> cases = {
      {{3, QVariant(), 1, 3, 2, QVariant(), 1}, {1, 5, 2, 6, 4, 0, 3}},
      {{2.5, -1.0, 2.5, 0.0, 7.0, -1.0, 0.0}, {1, 5, 3, 6, 0, 2, 4}},
      {{QDate(2026, 3, 1), QDate(2025, 1, 1), QDate(2026, 3, 1), QVariant(), QDate(2024, 5, 5),
        QDate(2025, 1, 1), QDate(2030, 1, 1)},
       {3, 4, 1, 5, 0, 2, 6}},
  };
  C.Column(3)->Compare = [](const QVariant& a, const QVariant& b, int, int) {
    if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
    if (a.typeId() == QMetaType::QDate) return int(b.toDate().daysTo(a.toDate()));
    return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
  };
  for (const auto& c : cases) {
    for (size_t r = 0; r < Source.Rows.size(); ++r) Source.Rows[r][3] = c.Values[r];
    C.SetSortOrder(3, TGridSortOrder::Ascending);
    C.Refresh();
    EXPECT_EQ(C.SortedRecords(), c.Expected);
  }
  // Grouped by the column: one group per value the comparator tells apart.
  C.GroupBy(3);
  EXPECT_EQ(C.GroupCount(), 5);
}

TEST_F(GridControllerTest, ForgetsADestroyedSource) {
  {
    TTableSource temporary;
    temporary.Rows = {{"x", 1, "y", 1.0}};
    C.SetDataSource(&temporary);
    EXPECT_EQ(C.RowCount(), 1);
  }
  EXPECT_EQ(C.DataSource(), nullptr);
  EXPECT_EQ(C.RowCount(), 0);
}

}  // namespace
