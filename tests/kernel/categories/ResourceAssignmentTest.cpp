// Resources and assignments: deletion order, Assign, the derived names and
// departments texts and the lookups that build lists.
#include <algorithm>
#include <cctype>

#include "KernelFixture.h"

namespace {
class ResourceAssignment : public TKernelFixture {};

// Copies the log without the entries that start with one of the prefixes. rfind(p, 0) looks at
// position 0 only, so "end" drops an entry "end" but keeps one that merely contains it further on.
TEventLog Without(const TEventLog& log, std::initializer_list<std::string> prefixes) {
  TEventLog result;
  for (const auto& e : log) {
    bool skip = false;
    for (const auto& p : prefixes) skip = skip || e.rfind(p, 0) == 0;
    if (!skip) result.push_back(e);
  }
  return result;
}
}  // namespace

TEST_F(ResourceAssignment, ResourceTextsAndDisplayName) {
  ITMResource* ann = AddResource("Ann");
  EXPECT_EQ(ann->GetDisplayName(), "Ann");
  // The display name is derived: without a job title it is the bare name, with one the title
  // follows in parentheses.
  ann->SetJobTitle("Tester");
  EXPECT_EQ(ann->GetDisplayName(), "Ann (Tester)");
  ann->SetEMail("ann@example.org");
  ann->SetAddress("1 Main St");
  ann->SetPhone("555");
  ann->SetToDoFileName("ann_todo");
  EXPECT_EQ(ann->GetEMail(), "ann@example.org");
  EXPECT_EQ(ann->GetAddress(), "1 Main St");
  EXPECT_EQ(ann->GetPhone(), "555");
  EXPECT_EQ(ann->GetToDoFileName(), "ann_todo");
  EXPECT_EQ(ann->GetDepartment(), "");
}

TEST_F(ResourceAssignment, ResourceManagerLookupsAndNotifications) {
  ITMResource* ann = AddResource("Ann");
  ITMResource* bob = AddResource("Bob");
  Record();
  // The caller passes only the resource, and the manager supplies its place in the list: 1 for
  // Bob, who was added second, and 0 for Ann. Nothing is added by notifying, so the count below is
  // still 2.
  Resources().NotifyResourceAdded(bob);
  Resources().NotifyResourceChanged(ann);
  EXPECT_EQ(FLog, (TEventLog{"res-added Bob 1", "res-changed Ann 0"}));

  EXPECT_EQ(Resources().GetCount(), 2);
  EXPECT_EQ(Resources().GetItem(1), bob);
  // An index outside the list throws here, while the assignment manager's GetItem gives null for
  // one.
  EXPECT_THROW(Resources().GetItem(2), EPlenvarError);
  EXPECT_EQ(Resources().FindByIdentifier(bob->GetIdentifier()), bob);
  // Three lookups treat a missing identifier differently: FindByIdentifier throws,
  // TryFindByIdentifier gives null and IndexOfIdentifier gives -1.
  EXPECT_THROW(Resources().FindByIdentifier("{00000000-0000-0000-0000-000000000000}"), EPlenvarError);
  EXPECT_EQ(Resources().IndexOfIdentifier(bob->GetIdentifier()), 1);
  // Identifiers are written with upper-case letters, so the lowered copy is a different text.
  std::string lower = bob->GetIdentifier();
  std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
  EXPECT_EQ(Resources().IndexOfIdentifier(lower), -1);  // exact comparison
  EXPECT_EQ(Resources().TryFindByIdentifier(lower), nullptr);
  EXPECT_EQ(Resources().GetKernel(), &FKernel);
}

TEST_F(ResourceAssignment, DeletingAResourceDeletesItsAssignmentsFirst) {
  ITMCategory* c = AddCategory(Root(), "C");
  ITMTask* t1 = AddTask("T1", c);
  ITMTask* t2 = AddTask("T2", c);
  ITMResource* ann = AddResource("Ann");
  ITMResource* bob = AddResource("Bob");
  Assignments().Assign(t1, ann);
  Assignments().Assign(t1, bob);
  Assignments().Assign(t2, ann);
  Record();

  Resources().DeleteResource(ann);

  // The assignments are T1/Ann at 0, T1/Bob at 1 and T2/Ann at 2. Ann's are deleted from the back,
  // so removing 2 leaves 0 where it was and each logged index is right when it is sent. The
  // resource is announced first, while its assignments still exist, and leaves the list last.
  EXPECT_EQ(FLog, (TEventLog{"before-res Ann 0", "before-asg T2/Ann 2", "asg-deleted 2", "before-asg T1/Ann 0",
                             "asg-deleted 0", "res-deleted 0"}));
  EXPECT_EQ(Resources().GetCount(), 1);
  ASSERT_EQ(Assignments().GetCount(), 1);
  EXPECT_EQ(Assignments().GetItem(0)->GetResource(), bob);

  FLog.clear();
  // One resource is left, so 5 and -1 both lie outside the list; such a delete does nothing and
  // sends no event.
  Resources().Delete(5);
  Resources().Delete(-1);
  EXPECT_TRUE(FLog.empty());
}

TEST_F(ResourceAssignment, AssignTwiceGivesTheSameAssignmentAndNotifiesOnce) {
  ITMTask* t = AddTask("T", nullptr);
  ITMResource* ann = AddResource("Ann");
  Record();
  ITMAssignment* first = Assignments().Assign(t, ann);
  // The pair is assigned already, so this returns the stored assignment and adds nothing to the
  // log.
  ITMAssignment* second = Assignments().Assign(t, ann);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Assignments().GetCount(), 1);
  // Listeners hear of the assignment while it is still empty, then of its change.
  EXPECT_EQ(FLog, (TEventLog{"asg-added -/- 0", "asg-changed T/Ann 0"}));
  EXPECT_EQ(first->GetTask(), t);
  EXPECT_EQ(first->GetResource(), ann);
  EXPECT_TRUE(Assignments().IsAssigned(t, ann));
  EXPECT_FALSE(Assignments().IsAssigned(nullptr, ann));
  EXPECT_FALSE(Assignments().IsAssigned(t, nullptr));
  // An assignment always links both.
  EXPECT_EQ(Assignments().Assign(nullptr, ann), nullptr);
  // The refused call left no half-filled entry behind.
  EXPECT_EQ(Assignments().GetCount(), 1);
}

TEST_F(ResourceAssignment, UnassignAndDeleteByTask) {
  ITMTask* t1 = AddTask("T1", nullptr);
  ITMTask* t2 = AddTask("T2", nullptr);
  ITMResource* ann = AddResource("Ann");
  ITMResource* bob = AddResource("Bob");
  Assignments().Assign(t1, ann);
  Assignments().Assign(t2, ann);
  Assignments().Assign(t1, bob);
  Assignments().Unassign(t2, bob);  // not assigned: nothing
  EXPECT_EQ(Assignments().GetCount(), 3);
  Assignments().Unassign(t2, ann);
  EXPECT_FALSE(Assignments().IsAssigned(t2, ann));
  // The list was T1/Ann, T2/Ann, T1/Bob; removing T2/Ann moved Bob's assignment from 2 to 1.
  EXPECT_EQ(Assignments().IndexOf(t1->GetIdentifier(), bob->GetIdentifier()), 1);

  Assignments().DeleteAssignmentsOfTask(t1);
  EXPECT_EQ(Assignments().GetCount(), 0);
  // The list is empty now, so 0 is already past its end; both calls give null and do not throw.
  EXPECT_EQ(Assignments().GetItem(0), nullptr);
  EXPECT_EQ(Assignments().GetItem(-1), nullptr);
}

TEST_F(ResourceAssignment, DeleteAssignmentAndFindByIdentifier) {
  ITMTask* t = AddTask("T", nullptr);
  ITMAssignment* a = Assignments().Assign(t, AddResource("Ann"));
  ITMAssignment* b = Assignments().Assign(t, AddResource("Bob"));
  EXPECT_EQ(Assignments().FindByIdentifier(b->GetIdentifier()), b);
  EXPECT_EQ(Assignments().FindByIdentifier("x"), nullptr);
  // Removing the first entry moves Bob's assignment from 1 to 0, but the object stays the same, so
  // b remains a valid pointer.
  Assignments().DeleteAssignment(a);
  ASSERT_EQ(Assignments().GetCount(), 1);
  EXPECT_EQ(Assignments().GetItem(0), b);
}

TEST_F(ResourceAssignment, NamesAndDepartmentsTexts) {
  struct TCase {
    std::vector<std::pair<std::string, std::string>> Resources;  // name, department
    std::string Names, Departments;
  };
  // The separator goes in when the text so far is not empty, whatever the next department is. An
  // empty one followed by "Sales" gives "Sales", while "Sales" followed by an empty one gives
  // "Sales, ". Repeated departments are kept, one for each resource.
  const TCase cases[] = {
      {{}, "", ""},
      {{{"Ann", ""}, {"Bob", "Sales"}}, "Ann, Bob", "Sales"},
      {{{"Ann", "Sales"}, {"Bob", ""}}, "Ann, Bob", "Sales, "},
      {{{"Ann", "Sales"}, {"Bob", "IT"}, {"Cy", "Sales"}}, "Ann, Bob, Cy", "Sales, IT, Sales"},
  };
  for (const auto& tc : cases) {
    // Each case gets its own kernel, so no resource or assignment carries over from the case
    // before.
    TTMFacade kernel;
    ITMTask* task = kernel.TaskManager().AddTask();
    for (const auto& [name, department] : tc.Resources) {
      ITMResource* r = kernel.ResourceManager().AddResource();
      r->SetName(name);
      r->SetDepartment(department);
      kernel.AssignmentManager().Assign(task, r);
    }
    // One mark serves both texts: fetching the names clears it, and the departments asked for
    // after that must still be right.
    task->SetAssignmentTextStale(true);
    EXPECT_EQ(kernel.AssignmentManager().GetResourceNamesText(task), tc.Names);
    EXPECT_FALSE(task->GetAssignmentTextStale());
    EXPECT_EQ(kernel.AssignmentManager().GetResourceDepartmentsText(task), tc.Departments);
  }
}

TEST_F(ResourceAssignment, TextsAreRebuiltOnlyWhenStale) {
  ITMTask* t = AddTask("T", nullptr);
  ITMResource* ann = AddResource("Ann", "Sales");
  Assignments().Assign(t, ann);
  t->SetAssignmentTextStale(true);
  EXPECT_EQ(Assignments().GetResourceNamesText(t), "Ann");

  // Renaming the resource does not mark its tasks by itself. Until MarkTasksOfResourceStale is
  // called, the task goes on giving the text built earlier.
  ann->SetName("Anna");
  EXPECT_EQ(Assignments().GetResourceNamesText(t), "Ann");  // not stale: kept
  Assignments().MarkTasksOfResourceStale(ann);
  EXPECT_TRUE(t->GetAssignmentTextStale());
  EXPECT_EQ(Assignments().GetResourceNamesText(t), "Anna");
}

TEST_F(ResourceAssignment, MarkTasksOfResourceStaleIncludesCompletedTasks) {
  ITMTask* open = AddTask("open", nullptr);
  ITMTask* done = AddTask("done", nullptr, true);
  ITMTask* other = AddTask("other", nullptr);
  ITMResource* ann = AddResource("Ann");
  Assignments().Assign(open, ann);
  Assignments().Assign(done, ann);
  // Clears whatever marks the setup left, so a mark found below can only come from
  // MarkTasksOfResourceStale.
  for (ITMTask* t : {open, done, other}) t->SetAssignmentTextStale(false);
  Assignments().MarkTasksOfResourceStale(ann);
  EXPECT_TRUE(open->GetAssignmentTextStale());
  EXPECT_TRUE(done->GetAssignmentTextStale());
  EXPECT_FALSE(other->GetAssignmentTextStale());
}

TEST_F(ResourceAssignment, TasksOfAResourceWithAndWithoutCompletedOnes) {
  ITMTask* t1 = AddTask("T1", nullptr);
  ITMTask* t2 = AddTask("T2", nullptr, true);
  ITMTask* t3 = AddTask("T3", nullptr);
  ITMResource* ann = AddResource("Ann");
  Assignments().Assign(t3, ann);
  Assignments().Assign(t2, ann);
  Assignments().Assign(t1, AddResource("Bob"));
  Assignments().Assign(t1, ann);
  // T1 is in the list beforehand to show that the call replaces the content; appending would give
  // four entries, not three.
  std::vector<ITMTask*> list{t1};
  Assignments().GetTasksOfResource(ann, list, false);
  EXPECT_EQ(list, (std::vector<ITMTask*>{t3, t2, t1}));  // assignment order
  // True leaves out completed tasks, so T2 is missing and the others keep their order.
  Assignments().GetTasksOfResource(ann, list, true);
  EXPECT_EQ(list, (std::vector<ITMTask*>{t3, t1}));

  // This list is replaced as well. Ann comes second although she was in it before, because Bob was
  // assigned to T1 first.
  std::vector<ITMResource*> resources{ann};
  Assignments().GetResourcesOfTask(t1, resources);
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0]->GetName(), "Bob");
  EXPECT_EQ(resources[1], ann);
}

TEST_F(ResourceAssignment, ResourcesOfTasksAreUniqueAndOrderedByIdentifier) {
  ITMTask* t1 = AddTask("T1", nullptr);
  ITMTask* t2 = AddTask("T2", nullptr);
  ITMTask* t3 = AddTask("T3", nullptr);
  ITMResource* c = AddResource("C");
  ITMResource* a = AddResource("A");
  ITMResource* b = AddResource("B");
  ITMResource* d = AddResource("D");
  // Only A's identifier is in lower case. By character code 'a' comes after 'D', so the order a,
  // b, c expected below needs a comparison that ignores case.
  c->SetIdentifier("{CCCCCCCC-0000-0000-0000-000000000000}");
  a->SetIdentifier("{aaaaaaaa-0000-0000-0000-000000000000}");
  b->SetIdentifier("{BBBBBBBB-0000-0000-0000-000000000000}");
  d->SetIdentifier("{DDDDDDDD-0000-0000-0000-000000000000}");
  Assignments().Assign(t1, c);
  Assignments().Assign(t1, a);
  Assignments().Assign(t2, a);  // shared by both tasks
  Assignments().Assign(t2, b);
  Assignments().Assign(t3, d);  // a task that is not asked for

  ITMResource* kept = AddResource("Kept");
  // Unlike GetResourcesOfTask, this call keeps what the list holds and appends to it. T1 has C and
  // A, T2 has A and B; A is added once, and the new entries are sorted among themselves behind
  // Kept.
  std::vector<ITMResource*> list{kept};
  Assignments().GetResourcesOfTasks({t1, t2}, list);
  EXPECT_EQ(list, (std::vector<ITMResource*>{kept, a, b, c}));

  // Resources already in the list are not appended again.
  Assignments().GetResourcesOfTasks({t2, t3}, list);
  EXPECT_EQ(list, (std::vector<ITMResource*>{kept, a, b, c, d}));
}

TEST_F(ResourceAssignment, StoredAssignmentsAreAddedOnceAndAnnounced) {
  ITMTask* t = AddTask("T", nullptr);
  ITMResource* ann = AddResource("Ann");
  ITMResource* bob = AddResource("Bob");
  Record();
  const std::string id = "{11111111-2222-3333-4444-555555555555}";
  // Assign announces an empty assignment and then its change. A stored one is filled before
  // listeners hear of it, so a single "asg-added" arrives and already names both ends.
  ITMAssignment* a = Assignments().AddStoredAssignment(id, "stored", t, ann);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetIdentifier(), id);
  EXPECT_EQ(a->GetName(), "stored");
  EXPECT_EQ(FLog, (TEventLog{"asg-added T/Ann 0"}));
  // A refusal gives null here, whereas Assign returns the existing assignment for a pair it
  // already has.
  EXPECT_EQ(Assignments().AddStoredAssignment(id, "", t, bob), nullptr);  // identifier taken
  EXPECT_EQ(Assignments().AddStoredAssignment("", "", t, ann), nullptr);  // pair assigned
  EXPECT_EQ(Assignments().AddStoredAssignment("", "", nullptr, ann), nullptr);
  EXPECT_EQ(Assignments().GetCount(), 1);
}

TEST_F(ResourceAssignment, KernelClearDeletesAssignmentsBeforeResources) {
  ITMTask* t = AddTask("T", nullptr);
  ITMResource* ann = AddResource("Ann");
  Assignments().Assign(t, ann);
  Record();
  FKernel.Clear();
  // Assignments have to go while their resource still exists: the "before-asg" entry names T/Ann,
  // which needs both objects alive. Bracket and filter entries are left out of this comparison; of
  // the brackets, only the outermost pair is checked below.
  EXPECT_EQ(Without(FLog, {"begin", "end", "filter"}),
            (TEventLog{"before-asg T/Ann 0", "asg-deleted 0", "before-res Ann 0", "res-deleted 0"}));
  EXPECT_EQ(FLog.front(), "begin");
  EXPECT_EQ(FLog.back(), "end");
}

TEST_F(ResourceAssignment, LookupsFollowEveryChangeOfTheList) {
  // Random changes, each followed by a comparison of the lookups with a plain
  // walk over the list.
  std::vector<ITMTask*> tasks;
  std::vector<ITMResource*> resources;
  for (int i = 0; i < 6; ++i) tasks.push_back(AddTask("T" + std::to_string(i), nullptr));
  for (int i = 0; i < 4; ++i) resources.push_back(AddResource("R" + std::to_string(i)));
  // A fixed seed repeats the same 400 steps in each run, so the step number in a failure message
  // leads back to the same state.
  unsigned seed = 99;
  auto next = [&](unsigned n) {
    // Unsigned overflow wraps and is well defined. The result is taken from the upper half because
    // the low bits of such a generator repeat after short periods. n must not be 0.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 400; ++step) {
    ITMTask* t = tasks[next(6)];
    ITMResource* r = resources[next(4)];
    switch (next(7)) {
      case 0:
      case 1: Assignments().Assign(t, r); break;
      case 2: Assignments().Unassign(t, r); break;
      // The index can be 0 to 3 whatever the length of the list, so it may lie past the end;
      // Delete has to cope with that.
      case 3: Assignments().Delete(static_cast<int>(next(4))); break;
      case 4:
        // The guard keeps next from dividing by zero. SetTask can leave two assignments with the
        // same task and resource, which Assign does not create; the lookups must then prefer the
        // first.
        if (Assignments().GetCount() > 0)
          Assignments().GetItem(static_cast<int>(next(Assignments().GetCount())))->SetTask(t);
        break;
      case 5:
        // Clearing a whole task in only about one of four such steps keeps the list from staying
        // nearly empty.
        if (next(4) == 0) Assignments().DeleteAssignmentsOfTask(t);
        break;
      case 6:  // two assignments sharing an identifier (only by hand)
        // from and to may turn out equal, in which case nothing changes.
        if (Assignments().GetCount() > 1) {
          const int from = static_cast<int>(next(Assignments().GetCount()));
          const int to = static_cast<int>(next(Assignments().GetCount()));
          Assignments().GetItem(to)->SetIdentifier(Assignments().GetItem(from)->GetIdentifier());
        }
        break;
    }
    // Where identifiers are shared, the assignment nearest the front must be found. The inner loop
    // needs no bound, since item i itself matches at the latest.
    for (int i = 0; i < Assignments().GetCount(); ++i) {
      const std::string id = Assignments().GetItem(i)->GetIdentifier();
      int first = 0;
      while (Assignments().GetItem(first)->GetIdentifier() != id) ++first;
      ASSERT_EQ(Assignments().FindByIdentifier(id), Assignments().GetItem(first)) << "step " << step;
    }
    // The plain walk pushes a resource once for each assignment, so a pair that occurs twice must
    // also come twice from GetResourcesOfTask, in list order.
    for (ITMTask* task : tasks) {
      std::vector<ITMResource*> expected, actual;
      for (int i = 0; i < Assignments().GetCount(); ++i) {
        ITMAssignment* a = Assignments().GetItem(i);
        if (a->GetTask() == task) expected.push_back(a->GetResource());
      }
      Assignments().GetResourcesOfTask(task, actual);
      ASSERT_EQ(actual, expected) << "step " << step;
      for (ITMResource* res : resources) {
        // Stays -1 when the pair is absent, which is also what IndexOf returns then.
        int first = -1;
        for (int i = 0; i < Assignments().GetCount() && first < 0; ++i)
          if (Assignments().GetItem(i)->GetTask() == task && Assignments().GetItem(i)->GetResource() == res) first = i;
        ASSERT_EQ(Assignments().IndexOf(task->GetIdentifier(), res->GetIdentifier()), first) << "step " << step;
      }
    }
  }
}

TEST_F(ResourceAssignment, FindByIdentifierFollowsANewIdentifier) {
  ITMAssignment* a = Assignments().Assign(AddTask("T", nullptr), AddResource("Ann"));
  const std::string old = a->GetIdentifier();
  const std::string id = "{11111111-2222-3333-4444-555555555555}";
  // The lookup has now answered for the old identifier, so an entry kept from this call would show
  // up as a wrong hit after the change.
  EXPECT_EQ(Assignments().FindByIdentifier(old), a);
  a->SetIdentifier(id);
  EXPECT_EQ(Assignments().FindByIdentifier(id), a);
  EXPECT_EQ(Assignments().FindByIdentifier(old), nullptr);
  Assignments().DeleteAssignment(a);
  EXPECT_EQ(Assignments().FindByIdentifier(id), nullptr);
  EXPECT_EQ(Assignments().GetCount(), 0);
}

// An assignment is found by its identifier's own text only; a task's
// assignments by the task identifier in either case.
TEST_F(ResourceAssignment, IdentifierTextsAndCase) {
  ITMTask* t = AddTask("T", nullptr);
  ITMAssignment* a = Assignments().Assign(t, AddResource("Ann"));
  a->SetIdentifier("{ABCDEF12-2222-3333-4444-555555555555}");
  EXPECT_EQ(Assignments().FindByIdentifier("{ABCDEF12-2222-3333-4444-555555555555}"), a);
  EXPECT_EQ(Assignments().FindByIdentifier("{abcdef12-2222-3333-4444-555555555555}"), nullptr);
  EXPECT_EQ(Assignments().FindByIdentifier("not an identifier"), nullptr);
  std::string lower = t->GetIdentifier();
  // tolower is undefined for negative values, which a plain char may hold, hence the detour
  // through unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Assignments().IndexOf(lower, a->GetResource()->GetIdentifier()), -1);  // the pair compares exactly
  std::vector<ITMResource*> found;
  Assignments().GetResourcesOfTask(t, found);
  EXPECT_EQ(found, std::vector<ITMResource*>{a->GetResource()});
}
