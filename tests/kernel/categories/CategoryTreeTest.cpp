// The category tree: deletion of subtrees, indent, outdent, moves, sorting,
// re-parenting refusals, lookups and the identifier index.
#include <algorithm>

#include "KernelFixture.h"

namespace {
// Stands for an unknown identifier in most lookups, and is given to categories where a test needs
// a known value or a duplicate.
const std::string kZeroId = "{00000000-0000-0000-0000-000000000000}";

// Only the entries of the log that start with one of the prefixes.
TEventLog Only(const TEventLog& log, std::initializer_list<std::string> prefixes) {
  TEventLog result;
  // With a start position of 0, rfind matches at the beginning only, so "cat-deleted" picks
  // "cat-deleted 0" but not "before-cat A 0".
  for (const auto& e : log)
    for (const auto& p : prefixes)
      if (e.rfind(p, 0) == 0) {
        result.push_back(e);
        // An event that matches several prefixes is copied once.
        break;
      }
  return result;
}

class CategoryTree : public TKernelFixture {};
}  // namespace

TEST_F(CategoryTree, ManagerStartsWithRootOnly) {
  ITMCategory* root = Root();
  EXPECT_TRUE(root->IsRoot());
  EXPECT_EQ(root->GetName(), "Root");
  EXPECT_EQ(root->GetImageIndex(), -1);
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_EQ(root->GetLevel(), 0);
  EXPECT_EQ(root->GetIndex(), 0);
  // The root is filed in the index too, so the counts in these tests are one higher than the
  // number of categories added.
  EXPECT_EQ(Categories().GetCount(), 1);
  EXPECT_EQ(Categories().GetItem(0), root);
  EXPECT_EQ(Categories().GetKernel(), &FKernel);
  EXPECT_EQ(root->GetCategoryManager(), &Categories());
}

TEST_F(CategoryTree, AddChildMakesAnUnnamedCategoryWithImageZeroSilently) {
  Record();
  ITMCategory* a = Root()->AddChild();
  ITMCategory* b = a->AddChild();
  // AddChild leaves the announcement to its caller, who sends it with NotifyCategoryAdded.
  EXPECT_TRUE(FLog.empty());
  EXPECT_EQ(a->GetName(), "");
  EXPECT_EQ(a->GetImageIndex(), 0);
  EXPECT_FALSE(a->IsRoot());
  EXPECT_EQ(a->GetLevel(), 1);
  EXPECT_EQ(b->GetLevel(), 2);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_NE(a->GetIdentifier(), b->GetIdentifier());
  EXPECT_EQ(Categories().GetCount(), 3);
  // A has one child, so 0 is the only valid index; both ends of the range throw instead of
  // returning null.
  EXPECT_THROW(a->GetChild(1), EPlenvarError);
  EXPECT_THROW(a->GetChild(-1), EPlenvarError);
  EXPECT_THROW(Categories().GetItem(3), EPlenvarError);
}

TEST_F(CategoryTree, NotifyAddedAndChangedPassTheChildIndex) {
  AddCategory(Root(), "A");
  ITMCategory* b = AddCategory(Root(), "B");
  Record();
  Categories().NotifyCategoryAdded(b);
  Categories().NotifyCategoryChanged(b);
  // The number is the position among the siblings, not the position in the index, which is ordered
  // by identifier.
  EXPECT_EQ(FLog, (TEventLog{"cat-added B 1", "cat-changed B 1"}));
}

TEST_F(CategoryTree, DeletingACategoryRemovesItsSubtreeTasksAndFilterEntries) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* a2 = AddCategory(a, "A2");
  ITMCategory* b = AddCategory(Root(), "B");
  AddTask("in A", a);
  ITMTask* inA1 = AddTask("in A1", a1);
  AddTask("in B", b);
  AddTask("in A2", a2, true);
  ITMResource* ann = AddResource("Ann");
  // Gives the deletion of "in A1" an assignment to take along, so the log shows where in the
  // sequence that happens.
  Assignments().Assign(inA1, ann);
  Filter().AddCategories({a->GetIdentifier(), a1->GetIdentifier(), b->GetIdentifier(), a2->GetIdentifier()});
  // Copied before the deletion, because the category pointers must not be used afterwards.
  const std::string ids[] = {a->GetIdentifier(), a1->GetIdentifier(), a2->GetIdentifier()};
  // Recording starts after the setup, so the log holds only what the deletion causes.
  Record();

  Root()->DeleteChild(0);

  // Each category: announced, its tasks deleted (in a bracket), dropped from
  // the filter, its children deleted, gone.
  EXPECT_EQ(FLog, (TEventLog{"before-cat A 0", "begin", "end", "filter",                    //
                             "before-cat A1 0", "begin", "before-asg in A1/Ann 0", "asg-deleted 0", "end", "filter",
                             "cat-deleted 0",                                               //
                             "before-cat A2 0", "begin", "end", "filter", "cat-deleted 0",  //
                             "cat-deleted 0"}));
  EXPECT_EQ(ChildNames(Root()), "B");
  EXPECT_EQ(TaskNames(), (std::vector<std::string>{"in B"}));
  EXPECT_EQ(Assignments().GetCount(), 0);
  ASSERT_EQ(Filter().GetCategoryCount(), 1);
  EXPECT_EQ(Filter().GetCategory(0), b->GetIdentifier());
  EXPECT_EQ(Categories().GetCount(), 2);
  for (const auto& id : ids) EXPECT_EQ(Categories().FindByIdentifier(id), nullptr);
}

TEST_F(CategoryTree, ListenersSeeTheCategoryAndItsTasksBeforeTheyGo) {
  // A view reacting to OnBeforeCategoryDelete still finds the tasks of the
  // category; they are gone when OnCategoryDeleted arrives.
  struct TProbe : ICategoryEventListener {
    // The probe reads the number of tasks at the moment of each call, which the event log alone
    // would not show.
    TTMTaskManager* Tasks = nullptr;
    std::vector<int> Before, After;
    void OnCategoryAdded(ITMCategory*, int) override {}
    void OnCategoryDeleted(int) override { After.push_back(Tasks->GetCount()); }
    void OnBeforeCategoryDelete(ITMCategory*, int) override { Before.push_back(Tasks->GetCount()); }
    void OnCategoryChanged(ITMCategory*, int) override {}
    void OnCategoryChildMoved(ITMCategory*, int, int) override {}
    void OnCategoryChildrenSorted(ITMCategory*) override {}
    void OnCategoriesMoved(const std::vector<std::string>&) override {}
    void OnCategoryOutdented(ITMCategory*) override {}
  } probe;
  probe.Tasks = &Tasks();
  ITMCategory* a = AddCategory(Root(), "A");
  AddTask("t1", a);
  AddTask("t2", a);
  Categories().AddListener(&probe);
  Root()->DeleteChild(0);
  // The kernel belongs to the fixture and outlives this local object, so the probe has to be taken
  // off before the test returns.
  Categories().RemoveListener(&probe);
  EXPECT_EQ(probe.Before, std::vector<int>{2});
  EXPECT_EQ(probe.After, std::vector<int>{0});
}

TEST_F(CategoryTree, ClearLeavesOnlyTheRootInOneBracket) {
  ITMCategory* a = AddCategory(Root(), "A");
  AddCategory(a, "A1");
  AddCategory(Root(), "B");
  AddTask("t", a);
  Record();
  Categories().Clear();
  EXPECT_EQ(Root()->GetChildCount(), 0);
  EXPECT_EQ(Categories().GetCount(), 1);
  EXPECT_EQ(Tasks().GetCount(), 0);
  // Deleting a category brackets the removal of its tasks, which would make three pairs for A, A1
  // and B. Inside the bracket of Clear they are reported as one.
  EXPECT_EQ(Only(FLog, {"begin", "end"}), (TEventLog{"begin", "end"}));
  EXPECT_EQ(Only(FLog, {"cat-deleted"}).size(), 3u);
}

TEST_F(CategoryTree, IndentMakesTheCategoryTheLastChildOfItsPreviousSibling) {
  AddCategory(Root(), "A");
  ITMCategory* b = AddCategory(Root(), "B");
  AddCategory(b, "B1");
  ITMCategory* c = AddCategory(Root(), "C");
  Record();

  // A has no previous sibling that could become its parent.
  Root()->GetChild(0)->Indent();  // the first child stays where it is
  EXPECT_TRUE(FLog.empty());
  EXPECT_EQ(ChildNames(Root()), "A,B,C");

  // B is the previous sibling, and C goes behind its existing child B1.
  c->Indent();
  EXPECT_EQ(ChildNames(Root()), "A,B");
  EXPECT_EQ(ChildNames(b), "B1,C");
  EXPECT_EQ(c->GetParent(), b);
  EXPECT_EQ(c->GetLevel(), 2);
  // An indent is reported like a move between parents, and the number is the count of identifiers
  // in the list, here that of C alone.
  EXPECT_EQ(FLog, (TEventLog{"moved 1"}));
  EXPECT_EQ(FRecorder.MovedLists.back(), std::vector<std::string>{c->GetIdentifier()});

  Root()->Indent();
  EXPECT_EQ(FLog.size(), 1u);
}

TEST_F(CategoryTree, OutdentPutsTheCategoryRightAfterItsFormerParent) {
  ITMCategory* a = AddCategory(Root(), "A");
  AddCategory(a, "A1");
  ITMCategory* a2 = AddCategory(a, "A2");
  AddCategory(a, "A3");
  AddCategory(Root(), "B");
  AddCategory(Root(), "C");
  Record();

  a2->Outdent();
  EXPECT_EQ(ChildNames(Root()), "A,A2,B,C");
  // A3 stays with A; the siblings that followed the outdented category do not become its children.
  EXPECT_EQ(ChildNames(a), "A1,A3");
  EXPECT_EQ(a2->GetParent(), Root());
  EXPECT_EQ(a2->GetIndex(), 1);
  // Outdenting has an event of its own, so a listener that handles only "moved" would miss it.
  EXPECT_EQ(FLog, (TEventLog{"outdented A2"}));

  a2->Outdent();  // top level: nothing
  Root()->Outdent();
  EXPECT_EQ(FLog.size(), 1u);
  EXPECT_EQ(ChildNames(Root()), "A,A2,B,C");
}

TEST_F(CategoryTree, OutdentFromADeeperLevel) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* x = AddCategory(a1, "X");
  AddCategory(a, "A2");
  // X leaves A1 and lands directly behind it, ahead of A2, going from level 3 to level 2.
  x->Outdent();
  EXPECT_EQ(ChildNames(a), "A1,X,A2");
  EXPECT_EQ(x->GetLevel(), 2);
}

TEST_F(CategoryTree, MoveChildTakesTheLargerIndexOutAndInsertsItAtTheSmaller) {
  struct TCase {
    int From, To;
    const char* Order;
  };
  // For 0 and 2 the child at index 2, C, is taken out and put in at 0, which gives C,A,B,D. Moving
  // A to place 2 would have given B,C,A,D. The pair 2 and 0 has the same result, so the order of
  // the two arguments does not affect the outcome.
  const TCase cases[] = {{0, 2, "C,A,B,D"}, {2, 0, "C,A,B,D"}, {1, 2, "A,C,B,D"}, {3, 0, "D,A,B,C"}};
  for (const auto& tc : cases) {
    // Each case gets its own kernel, so it starts again from A,B,C,D.
    TTMFacade kernel;
    ITMCategory* root = kernel.CategoryManager().GetRoot();
    for (const char* n : {"A", "B", "C", "D"}) root->AddChild()->SetName(n);
    TEventLog log;
    TRecordingListener rec(log);
    kernel.CategoryManager().AddListener(&rec);
    root->MoveChild(tc.From, tc.To);
    EXPECT_EQ(ChildNames(root), tc.Order) << tc.From << "->" << tc.To;
    // The event repeats the two indexes as they were passed, not sorted by size.
    EXPECT_EQ(log, (TEventLog{"child-moved Root " + std::to_string(tc.From) + " " + std::to_string(tc.To)}));
    // The recorder is destroyed before the kernel, being declared after it, so it is taken off
    // first.
    kernel.CategoryManager().RemoveListener(&rec);
  }
}

TEST_F(CategoryTree, MovesAndDeletesOutsideTheListDoNothing) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* b = AddCategory(Root(), "B");
  Record();
  // With two children the valid indexes are 0 and 1. Moving the first one up or the last one down
  // would leave that range, and the root has no siblings to move among.
  Root()->MoveChild(0, 2);
  Root()->MoveChild(-1, 0);
  Root()->MoveChildUp(0);
  Root()->MoveChildDown(1);
  a->MoveUp();
  b->MoveDown();
  Root()->MoveUp();
  Root()->MoveDown();
  Root()->DeleteChild(2);
  Root()->DeleteChild(-1);
  EXPECT_TRUE(FLog.empty());
  EXPECT_EQ(ChildNames(Root()), "A,B");

  b->MoveUp();
  EXPECT_EQ(ChildNames(Root()), "B,A");
  // Moving up is reported as a child move from the old index to the one before it, and moving down
  // as one to the index after it.
  EXPECT_EQ(FLog, (TEventLog{"child-moved Root 1 0"}));
  b->MoveDown();
  EXPECT_EQ(ChildNames(Root()), "A,B");
  EXPECT_EQ(FLog.back(), "child-moved Root 0 1");
}

TEST_F(CategoryTree, SortChildrenIgnoresCase) {
  ITMCategory* p = AddCategory(Root(), "P");
  for (const char* n : {"gamma", "Beta", "alpha"}) AddCategory(p, n);
  Record();
  p->SortChildren();
  // A plain byte comparison would put "Beta" first, because capital letters sort before small
  // ones.
  EXPECT_EQ(ChildNames(p), "alpha,Beta,gamma");
  EXPECT_EQ(FLog, (TEventLog{"sorted P"}));

  p->GetChild(0)->SortChildren();  // no children: no notification
  EXPECT_EQ(FLog.size(), 1u);
}

TEST_F(CategoryTree, MoveCategoriesReparentsToTheEndOfTheTarget) {
  ITMCategory* a = AddCategory(Root(), "A");
  AddCategory(a, "A1");
  ITMCategory* b = AddCategory(Root(), "B");
  ITMCategory* b1 = AddCategory(b, "B1");
  ITMCategory* c = AddCategory(Root(), "C");
  Record();
  // Identifiers are looked up without regard to case; unknown ones are skipped.
  std::string lowerC = c->GetIdentifier();
  std::transform(lowerC.begin(), lowerC.end(), lowerC.begin(), ::tolower);
  const std::vector<std::string> ids{b1->GetIdentifier(), kZeroId, lowerC};
  Categories().MoveCategories(ids, a->GetIdentifier());
  // The categories arrive behind A1 in the order of the identifier list, whichever parent they
  // came from.
  EXPECT_EQ(ChildNames(a), "A1,B1,C");
  EXPECT_EQ(ChildNames(b), "");
  EXPECT_EQ(ChildNames(Root()), "A,B");
  // The number counts the identifiers passed in, including the unknown one, although only two
  // categories moved.
  EXPECT_EQ(FLog, (TEventLog{"moved 3"}));
  // The listener gets the list unchanged, so it must cope with identifiers that match no category
  // and with ones in lower case.
  EXPECT_EQ(FRecorder.MovedLists.back(), ids);
}

TEST_F(CategoryTree, RefusedMovesChangeNothingButStillNotify) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* a11 = AddCategory(a1, "A11");
  AddCategory(Root(), "B");
  Record();
  // The children of the three levels are joined into one string, so a single comparison covers the
  // whole branch.
  const std::string before = ChildNames(Root()) + "|" + ChildNames(a) + "|" + ChildNames(a1);

  Categories().MoveCategories({a->GetIdentifier()}, a->GetIdentifier());     // onto itself
  // Accepting this would make A its own ancestor and cut the branch off from the root.
  Categories().MoveCategories({a->GetIdentifier()}, a11->GetIdentifier());   // onto a descendant
  Categories().MoveCategories({a1->GetIdentifier()}, a->GetIdentifier());    // onto its own parent
  Categories().MoveCategories({Root()->GetIdentifier()}, a->GetIdentifier());  // the root stays

  EXPECT_EQ(ChildNames(Root()) + "|" + ChildNames(a) + "|" + ChildNames(a1), before);
  // A listener therefore cannot take "moved" as proof that a parent has changed.
  EXPECT_EQ(FLog, (TEventLog{"moved 1", "moved 1", "moved 1", "moved 1"}));
}

TEST_F(CategoryTree, MoveCategoriesWithoutTargetOrIdentifiersIsSilent) {
  ITMCategory* a = AddCategory(Root(), "A");
  AddCategory(Root(), "B");
  Record();
  // An unknown target ends the call before the notification, unlike a refused category with a
  // known target. An empty list is silent as well.
  Categories().MoveCategories({a->GetIdentifier()}, kZeroId);
  Categories().MoveCategories({}, a->GetIdentifier());
  EXPECT_TRUE(FLog.empty());
  EXPECT_EQ(ChildNames(Root()), "A,B");
}

TEST_F(CategoryTree, IsDescendantOf) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* b = AddCategory(Root(), "B");
  EXPECT_TRUE(a1->IsDescendantOf(a));
  EXPECT_TRUE(a1->IsDescendantOf(Root()));
  EXPECT_TRUE(a->IsDescendantOf(Root()));
  // The relation is strict: a category does not count as its own descendant, and neither does the
  // root.
  EXPECT_FALSE(a->IsDescendantOf(a));
  EXPECT_FALSE(a->IsDescendantOf(a1));
  EXPECT_FALSE(a1->IsDescendantOf(b));
  EXPECT_FALSE(Root()->IsDescendantOf(Root()));
  EXPECT_FALSE(a->IsDescendantOf(nullptr));
}

TEST_F(CategoryTree, FindOrAddByName) {
  ITMCategory* work = AddCategory(Root(), "Work");
  Record();
  // Starts as true, so the checks below prove that a lookup that finds something writes false into
  // it.
  bool added = true;
  // The root takes part in the search, so its own name finds it instead of adding a child called
  // "Root".
  EXPECT_EQ(Categories().FindOrAddByName("Root", added), Root());
  EXPECT_FALSE(added);
  EXPECT_EQ(Categories().FindOrAddByName("Work", added), work);
  EXPECT_FALSE(added);

  ITMCategory* home = Categories().FindOrAddByName("Home", added);
  EXPECT_TRUE(added);
  EXPECT_EQ(home->GetParent(), Root());
  EXPECT_EQ(home->GetName(), "Home");
  EXPECT_EQ(ChildNames(Root()), "Work,Home");
  // As with AddChild, the new category is not announced.
  EXPECT_TRUE(FLog.empty());

  // The comparison is exact: another case is another category.
  EXPECT_NE(Categories().FindOrAddByName("work", added), work);
  EXPECT_TRUE(added);
}

TEST_F(CategoryTree, GetDescendantIdentifiersIsDepthFirst) {
  ITMCategory* a = AddCategory(Root(), "A");
  ITMCategory* a1 = AddCategory(a, "A1");
  ITMCategory* a11 = AddCategory(a1, "A11");
  ITMCategory* a2 = AddCategory(a, "A2");
  // The old entry shows that the list is replaced, not appended to.
  std::vector<std::string> list{"stale"};
  Categories().GetDescendantIdentifiers(a, list);
  // A11 comes before A2 because the branch of A1 is finished first, and A itself is not in the
  // list.
  EXPECT_EQ(list, (std::vector<std::string>{a1->GetIdentifier(), a11->GetIdentifier(), a2->GetIdentifier()}));
  Categories().GetDescendantIdentifiers(a2, list);
  // A category without children leaves the list empty, so the results of the previous call do not
  // linger.
  EXPECT_TRUE(list.empty());
}

TEST_F(CategoryTree, IndexIsOrderedByIdentifierWithoutRegardToCase) {
  for (int i = 0; i < 20; ++i) AddCategory(Root(), "c" + std::to_string(i));
  // Twenty categories and the root.
  ASSERT_EQ(Categories().GetCount(), 21);
  // The strict comparison also rules out equal neighbours, so no identifier is filed twice.
  for (int i = 1; i < Categories().GetCount(); ++i)
    EXPECT_LT(Categories().GetItem(i - 1)->GetIdentifier(), Categories().GetItem(i)->GetIdentifier());
  for (int i = 0; i < Categories().GetCount(); ++i) {
    ITMCategory* c = Categories().GetItem(i);
    // IndexOf is the inverse of GetItem for a filed category.
    EXPECT_EQ(Categories().IndexOf(c), i);
    std::string lower = c->GetIdentifier();
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(Categories().FindByIdentifier(lower), c);
  }
  EXPECT_EQ(Categories().FindByIdentifier(kZeroId), nullptr);
  EXPECT_EQ(Categories().FindByIdentifier(""), nullptr);
  // A category that is not filed gives -1 and an unknown identifier gives null, so neither lookup
  // throws, while GetItem does on a bad index.
  EXPECT_EQ(Categories().IndexOf(nullptr), -1);
}

TEST_F(CategoryTree, SettingAnIdentifierRefilesTheCategory) {
  ITMCategory* a = AddCategory(Root(), "A");
  const std::string old = a->GetIdentifier();
  // The index is ordered by identifier, so the entry has to move along with the change; otherwise
  // lookups would search the wrong place.
  a->SetIdentifier(kZeroId);  // through the abstract class, as the database reader does
  EXPECT_EQ(a->GetIdentifier(), kZeroId);
  EXPECT_EQ(Categories().FindByIdentifier(kZeroId), a);
  EXPECT_EQ(Categories().FindByIdentifier(old), nullptr);
  // The old entry is replaced, not kept beside the new one: the root and A still make 2.
  EXPECT_EQ(Categories().GetCount(), 2);
  EXPECT_EQ(Categories().GetItem(0), a);  // the all-zero identifier sorts first
}

TEST_F(CategoryTree, ADuplicateIdentifierStaysInTheTreeButNotInTheIndex) {
  ITMCategory* first = AddCategory(Root(), "First");
  first->SetIdentifier(kZeroId);
  ITMCategory* second = AddCategory(Root(), "Second");
  // The second category loses the entry under its former identifier and gets no new one, since
  // that place is taken.
  second->SetIdentifier(kZeroId);
  EXPECT_EQ(Categories().GetCount(), 2);  // root and the first one
  EXPECT_EQ(Categories().FindByIdentifier(kZeroId), first);
  // The category is still a child of the root, so code that walks the index will not meet it while
  // code that walks the tree will.
  EXPECT_EQ(Categories().IndexOf(second), -1);

  // Deleting the unfiled duplicate leaves the first one filed.
  Root()->DeleteChild(1);
  EXPECT_EQ(Categories().FindByIdentifier(kZeroId), first);
  EXPECT_EQ(Categories().GetCount(), 2);
}

TEST_F(CategoryTree, DestroyingTheKernelTellsNoListener) {
  // The log and the recorder are declared outside the inner block so that they outlive the kernel
  // and can be checked after its destruction.
  TEventLog log;
  TRecordingListener rec(log);
  {
    TTMFacade kernel;
    ITMCategory* a = kernel.CategoryManager().GetRoot()->AddChild();
    a->AddChild();
    // The nested categories, the task and the filter entry are things whose ordinary deletion
    // sends events, so an empty log shows that destruction takes a silent path.
    kernel.TaskManager().AddTask()->SetCategory(a);
    kernel.GetFilter()->AddCategory(a->GetIdentifier());
    // The recorder is attached after the setup, so only the destruction could write to the log.
    kernel.CategoryManager().AddListener(&rec);
    kernel.GetFilter()->AddListener(&rec);
  }
  EXPECT_TRUE(log.empty());
}
