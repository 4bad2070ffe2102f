/*
 * These tests fix the default task columns and the rules for changing a column list. Each test
 * builds its own list, which starts with the defaults, and reaches columns by position; the
 * visibility text has one character for each column in that same order. Positions shift when a
 * column is deleted, whereas identifiers belong to the column.
 */
#include <gtest/gtest.h>

#include "TaskColumns.h"

namespace {
TEST(TaskColumnsTest, DefaultListHasTheTwentyTwoColumnsInOrder) {
  TTaskColumnList list;
  struct TExpected {
    int32_t Id;
    const char* Caption;
    uint8_t Alignment;
  };
  // The order is that of the list and not of the identifiers: Estimated Time has identifier 24 but
  // position 5. Identifiers 7 to 10 do not occur, so the two numbers cannot stand in for each
  // other.
  const TExpected expected[] = {
      {0, "ID", taCenter},
      {5, "Done", taCenter},
      {21, "State", taCenter},
      {1, "Name", taLeft},
      {3, "Priority", taCenter},
      {24, "Estimated Time", taCenter},
      {25, "Actual Time", taCenter},
      {4, "Due Date&Time", taCenter},
      {12, "Time Left", taRight},
      {13, "Status", taCenter},
      {11, "Complete", taRight},
      {19, "Resource(s)", taLeft},
      {20, "Resource Department(s)", taLeft},
      {6, "Category", taLeft},
      {14, "Hyperlink", taLeft},
      {15, "Date Created", taCenter},
      {16, "Date Opened", taCenter},
      {17, "Date Completed", taCenter},
      {18, "Date Last Modified", taCenter},
      {2, "Note", taLeft},
      {22, "Due Date", taCenter},
      {23, "Days Left", taRight},
  };
  ASSERT_EQ(list.Count(), 22);
  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(i);
    const TTaskColumn* c = list.GetColumn(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ColumnId, expected[i].Id);
    EXPECT_EQ(c->Caption, expected[i].Caption);
    EXPECT_EQ(c->Alignment, expected[i].Alignment);
    EXPECT_TRUE(c->Visible);
  }
  EXPECT_EQ(list.GetVisibility(), std::string(22, '1'));
}

TEST(TaskColumnsTest, GridOnlyAndUnusedIdentifiersHaveNoCaption) {
  // 7 to 10 lie inside the range in use, while -1 and 26 are the values just outside 0 to 25.
  for (int32_t id : {7, 8, 9, 10, -1, 26}) EXPECT_EQ(TaskColumnCaption(id), "") << id;
  EXPECT_EQ(TaskColumnCaption(tcDueDateTime), "Due Date&Time");
}

TEST(TaskColumnsTest, IndexesOutsideTheListAreIgnored) {
  TTaskColumnList list;
  EXPECT_EQ(list.GetColumn(-1), nullptr);
  EXPECT_EQ(list.GetColumn(list.Count()), nullptr);
  list.DeleteColumn(-1);
  // Valid positions end at 21, so 22 is the first one past the end.
  list.DeleteColumn(22);
  EXPECT_EQ(list.Count(), 22);

  list.DeleteColumn(0);
  EXPECT_EQ(list.Count(), 21);
  EXPECT_EQ(list.GetColumn(0)->Caption, "Done");

  // With 21 columns left, the new one lands at position 21. It starts hidden, without a caption
  // and with identifier 0, so the caller has to fill it in.
  TTaskColumn* added = list.AddColumn();
  EXPECT_EQ(list.GetColumn(21), added);
  EXPECT_EQ(added->ColumnId, 0);
  EXPECT_EQ(added->Caption, "");
  EXPECT_FALSE(added->Visible);
  EXPECT_EQ(added->Alignment, taLeft);

  list.ClearColumns();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetVisibility(), "");
  list.ResetDefaults();
  EXPECT_EQ(list.Count(), 22);
  EXPECT_EQ(list.GetColumn(0)->Caption, "ID");
}

TEST(TaskColumnsTest, SetVisibilityTouchesOnlyTheColumnsBothHave) {
  struct TCase {
    std::string Start;  // visibility before
    std::string Text;
    std::string Expected;
  };
  const std::string all(22, '1');
  const std::string none(22, '0');
  const TCase cases[] = {
      {all, "01", "01" + std::string(20, '1')},                   // shorter: only the first columns
      {none, "1", "1" + std::string(21, '0')},                    // the rest keeps its flag
      {all, std::string(30, '0'), none},                          // longer: surplus ignored
      {all, "0x1Y 1", "001001" + std::string(16, '1')},           // anything but '1' hides
      {none, "", none},                                           // empty changes nothing
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TTaskColumnList list;
    // A new list shows every column, so the starting state has to be set before the text under
    // test. For "0x1Y 1" the six characters give 001001 and the other 16 columns stay visible.
    list.SetVisibility(c.Start);
    list.SetVisibility(c.Text);
    EXPECT_EQ(list.GetVisibility(), c.Expected);
  }
}

TEST(TaskColumnsTest, CopiesAreIndependent) {
  TTaskColumnList a;
  TTaskColumnList b = a;
  b.SetVisibility("0");
  b.DeleteColumn(1);
  EXPECT_EQ(a.Count(), 22);
  EXPECT_TRUE(a.GetColumn(0)->Visible);
  a = b;
  EXPECT_EQ(a.Count(), 21);
  // Assignment must copy the columns themselves. If both lists held the same objects, a change in
  // one would show in the other.
  EXPECT_NE(a.GetColumn(0), b.GetColumn(0));
}
}  // namespace
