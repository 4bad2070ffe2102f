// Task counts of the category tree: CountTasks per category and the one-pass
// CountAllTasks, which must leave exactly the same figures.
#include <random>

#include "KernelFixture.h"

namespace {
class CategoryCount : public TKernelFixture {
 protected:
  struct TCounts {
    int Total, Open;
    bool operator==(const TCounts&) const = default;
  };
  // CountTasks of every category in index order.
  std::vector<TCounts> PerCategory() {
    std::vector<TCounts> result;
    for (int i = 0; i < Categories().GetCount(); ++i) {
      ITMCategory* c = Categories().GetItem(i);
      // CountTasks has to come first, because GetOpenTaskCount returns the figure that the count
      // leaves behind.
      const int total = c->CountTasks();
      result.push_back({total, c->GetOpenTaskCount()});
    }
    return result;
  }
  std::vector<TCounts> OnePass() {
    Categories().CountAllTasks();
    std::vector<TCounts> result;
    for (int i = 0; i < Categories().GetCount(); ++i) {
      auto* c = static_cast<TTMCategory*>(Categories().GetItem(i));
      // Reads the stored total. Calling CountTasks here would count again and hide what
      // CountAllTasks had left.
      result.push_back({c->GetTaskCount(), c->GetOpenTaskCount()});
    }
    return result;
  }
};
}  // namespace

TEST_F(CategoryCount, ASubtreeCountsItsSubCategoriesAndCompletedTasksOnlyInTheTotal) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* a11 = AddCategory(a1, "A11");
  ITMCategory* b = AddCategory(Root(), "B");
  AddTask("a", a);
  AddTask("a1 done", a1, true);
  AddTask("a11", a11);
  AddTask("b", b);
  AddTask("none", nullptr);

  // The subtree of A holds "a", "a1 done" and "a11", which makes 3 in total and 2 open.
  EXPECT_EQ(a->CountTasks(), 3);
  EXPECT_EQ(a->GetOpenTaskCount(), 2);
  EXPECT_EQ(a1->CountTasks(), 2);
  EXPECT_EQ(a1->GetOpenTaskCount(), 1);
  EXPECT_EQ(b->CountTasks(), 1);
  EXPECT_EQ(Root()->CountTasks(), 4);  // the task without a category is nobody's
  EXPECT_EQ(Root()->GetOpenTaskCount(), 3);

  // A count starts afresh.
  Tasks().Clear();
  EXPECT_EQ(a->CountTasks(), 0);
  EXPECT_EQ(a->GetOpenTaskCount(), 0);
}

TEST_F(CategoryCount, OnePassGivesTheSameFiguresAsEachCategoryCountingItself) {
  // The fixed seed gives the same tree and tasks on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  std::vector<ITMCategory*> all{Root()};
  for (int i = 0; i < 60; ++i) {
    // Picking the parent from the categories made so far, the root included, gives branches of
    // differing depth.
    ITMCategory* parent = all[random() % all.size()];
    all.push_back(AddCategory(parent, "c" + std::to_string(i)));
  }
  for (int i = 0; i < 2000; ++i) {
    // About one task in twenty has no category, and about one in three is completed.
    ITMCategory* c = random() % 20 == 0 ? nullptr : all[random() % all.size()];
    AddTask("t" + std::to_string(i), c, random() % 3 == 0);
  }
  // Both functions write the same stored figures, but each recounts and copies them before it
  // returns, so the order in which the arguments are evaluated does not matter.
  EXPECT_EQ(OnePass(), PerCategory());

  // A damaged file may repeat an identifier: both ways still agree.
  all[10]->SetIdentifier(all[20]->GetIdentifier());
  EXPECT_EQ(OnePass(), PerCategory());
}

TEST_F(CategoryCount, OnePassResetsFiguresOfCategoriesWithoutTasks) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMTask* t = AddTask("t", a);
  Categories().CountAllTasks();
  EXPECT_EQ(a->GetOpenTaskCount(), 1);
  // The 1 from the first pass is still stored in A, and the second pass has to overwrite it
  // although it meets no task there.
  t->SetCategory(nullptr);
  Categories().CountAllTasks();
  EXPECT_EQ(a->GetOpenTaskCount(), 0);
  EXPECT_EQ(static_cast<TTMCategory*>(a)->GetTaskCount(), 0);
}

TEST_F(CategoryCount, InsideACountScopeEachCategoryAnswersFromOnePass) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  AddTask("a", a);
  AddTask("a1", a1, true);
  const std::vector<TCounts> expected = PerCategory();
  std::vector<TCounts> scoped;
  {
    TTMCategoryManager::TCountScope scope(Categories());
    // Within the scope A keeps answering 2 in total and 1 open; after it closes, the next count
    // finds 3.
    AddTask("late", a);  // not seen until the scope closes
    scoped = PerCategory();
  }
  EXPECT_EQ(scoped, expected);
  EXPECT_EQ(a->CountTasks(), 3);
}
