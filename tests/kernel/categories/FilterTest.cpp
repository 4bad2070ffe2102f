// The filter's state and when it announces changes.
#include <gtest/gtest.h>

#include "Errors.h"
#include "TMFilterTexts.h"
#include "TTMFilter.h"

namespace {
// Counts calls only. The event carries no arguments, so what changed has to be read from the
// filter itself.
struct TCounter : IFilterEventListener {
  int Count = 0;
  void OnFilterChanged() override { ++Count; }
};

class Filter : public ::testing::Test {
 protected:
  Filter() { F.AddListener(&C); }
  // Notifications caused by `change`.
  template <class Fn>
  int Notifications(Fn change) {
    // Taking the difference keeps notifications from the preparation out of the result, such as
    // the one from adding kA before the bulk calls.
    const int before = C.Count;
    change();
    return C.Count - before;
  }
  TTMFilter F;
  TCounter C;
};

// kA and kLowerA differ only in the case of their letters and so name the same category; kB names
// another one.
const std::string kA = "{AAAAAAAA-0000-0000-0000-000000000000}";
const std::string kB = "{BBBBBBBB-0000-0000-0000-000000000000}";
const std::string kLowerA = "{aaaaaaaa-0000-0000-0000-000000000000}";
}  // namespace

TEST_F(Filter, StartsEmpty) {
  EXPECT_EQ(F.GetCategoryCount(), 0);
  EXPECT_EQ(F.GetDoneFilter(), 0);
  EXPECT_EQ(F.GetFilterDate(), 0);
  EXPECT_EQ(F.GetDueDateFilter(), 0);
  EXPECT_THROW(F.GetCategory(0), EPlenvarError);
}

TEST_F(Filter, ValueSettersNotifyOnlyOnRealChanges) {
  EXPECT_EQ(Notifications([&] { F.SetDoneFilter(2); }), 1);
  EXPECT_EQ(Notifications([&] { F.SetDoneFilter(2); }), 0);
  EXPECT_EQ(Notifications([&] { F.SetDueDateFilter(9); }), 1);
  EXPECT_EQ(Notifications([&] { F.SetDueDateFilter(9); }), 0);
  // Dates are cut to whole days before they are compared. 10.75 is stored as 10, so 10.2 then
  // changes nothing and stays silent, while 0.5 becomes 0 and is a real change that clears the
  // date.
  EXPECT_EQ(Notifications([&] { F.SetFilterDate(10.75); }), 1);
  EXPECT_EQ(F.GetFilterDate(), 10);
  EXPECT_EQ(Notifications([&] { F.SetFilterDate(10.2); }), 0);
  EXPECT_EQ(Notifications([&] { F.SetFilterDate(0.5); }), 1);
  EXPECT_EQ(F.GetFilterDate(), 0);
}

TEST_F(Filter, CategoryListIgnoresCase) {
  EXPECT_EQ(Notifications([&] { F.AddCategory(kA); }), 1);
  // The second spelling counts as a duplicate, and the list keeps the spelling that came first.
  EXPECT_EQ(Notifications([&] { F.AddCategory(kLowerA); }), 0);
  EXPECT_EQ(F.GetCategoryCount(), 1);
  EXPECT_TRUE(F.HasCategory(kLowerA));
  EXPECT_EQ(F.IndexOfCategory(kLowerA), 0);
  EXPECT_EQ(F.IndexOfCategory(kB), -1);
  EXPECT_EQ(F.GetCategory(0), kA);  // kept exactly as put in
}

TEST_F(Filter, BulkChangesNotifyOnceAlways) {
  F.AddCategory(kA);
  EXPECT_EQ(Notifications([&] { F.AddCategories({kA, kLowerA}); }), 1);  // nothing new: still one
  EXPECT_EQ(F.GetCategoryCount(), 1);
  // Only the first kB is new, so the count goes from 1 to 2, with one notification for the whole
  // call.
  EXPECT_EQ(Notifications([&] { F.AddCategories({kB, kA, kB}); }), 1);
  EXPECT_EQ(F.GetCategoryCount(), 2);
  // kLowerA already removes the entry kA. The following kA and the unknown text then find nothing
  // and are passed over.
  EXPECT_EQ(Notifications([&] { F.RemoveCategories({kLowerA, kA, "unknown"}); }), 1);
  ASSERT_EQ(F.GetCategoryCount(), 1);
  EXPECT_EQ(F.GetCategory(0), kB);
  EXPECT_EQ(Notifications([&] { F.RemoveCategories({}); }), 1);
}

TEST_F(Filter, RemoveAndClear) {
  F.AddCategories({kA, kB});
  // With two entries, -1 and 2 lie just outside the valid range and are ignored without a
  // notification, whereas GetCategory throws for a bad index.
  EXPECT_EQ(Notifications([&] { F.RemoveCategoryAt(-1); }), 0);
  EXPECT_EQ(Notifications([&] { F.RemoveCategoryAt(2); }), 0);
  EXPECT_EQ(Notifications([&] { F.RemoveCategoryAt(0); }), 1);
  EXPECT_EQ(F.GetCategory(0), kB);
  EXPECT_EQ(Notifications([&] { F.ClearCategories(); }), 1);
  // Clearing an empty list is silent, unlike Reset and the bulk calls, which notify even when
  // nothing changes.
  EXPECT_EQ(Notifications([&] { F.ClearCategories(); }), 0);
}

TEST_F(Filter, ResetNotifiesOnce) {
  EXPECT_EQ(Notifications([&] { F.Reset(); }), 1);  // even when nothing changes
  F.AddCategories({kA, kB});
  F.SetDoneFilter(1);
  F.SetFilterDate(45000);
  F.SetDueDateFilter(4);
  // Four values return to their defaults here, yet listeners hear of it once and not once per
  // value.
  EXPECT_EQ(Notifications([&] { F.Reset(); }), 1);
  EXPECT_EQ(F.GetCategoryCount(), 0);
  EXPECT_EQ(F.GetDoneFilter(), 0);
  EXPECT_EQ(F.GetFilterDate(), 0);
  EXPECT_EQ(F.GetDueDateFilter(), 0);
}

TEST_F(Filter, ListenersAreKeptOnceAndCanLeave) {
  // The fixture has already registered this listener. If it were kept twice, the next change would
  // count 2.
  F.AddListener(&C);
  EXPECT_EQ(Notifications([&] { F.SetDoneFilter(1); }), 1);
  F.RemoveListener(&C);
  EXPECT_EQ(Notifications([&] { F.SetDoneFilter(2); }), 0);
  F.RemoveListener(&C);
}

TEST_F(Filter, SetStateReplacesEverythingSilently) {
  F.AddCategory(kB);
  // The old list is dropped, so kA takes index 0 from kB. The new list is still freed of
  // duplicates regardless of case, three entries becoming two, and the date is cut from 45000.6 to
  // 45000.
  EXPECT_EQ(Notifications([&] { F.SetState({kA, kLowerA, kB}, 2, 45000.6, 11); }), 0);
  EXPECT_EQ(F.GetCategoryCount(), 2);
  EXPECT_EQ(F.GetCategory(0), kA);
  EXPECT_EQ(F.GetCategory(1), kB);
  EXPECT_EQ(F.GetDoneFilter(), 2);
  EXPECT_EQ(F.GetFilterDate(), 45000);
  EXPECT_EQ(F.GetDueDateFilter(), 11);
}

// Done filter texts exist for 0 to 2 and due date texts for 0 to 14. Values on either side yield
// an empty string instead of an error.
TEST(FilterTexts, ChoicesAndValuesOutsideTheTables) {
  EXPECT_EQ(DoneFilterText(0), "All");
  EXPECT_EQ(DoneFilterText(2), "Undone");
  EXPECT_EQ(DoneFilterText(3), "");
  EXPECT_EQ(DueDateFilterText(0), "is less than or equal to");
  EXPECT_EQ(DueDateFilterText(DueDateThisWeek), "This Week");
  EXPECT_EQ(DueDateFilterText(14), "Next Year");
  EXPECT_EQ(DueDateFilterText(15), "");
  EXPECT_EQ(DueDateFilterText(-1), "");
}
