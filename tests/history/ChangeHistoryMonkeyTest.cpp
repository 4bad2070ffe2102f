// Random changes interleaved with random undo and redo; after every step the
// saved file must be the one the model expects.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <random>

#include "HistoryFixture.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace {
// Makes random changes to the fixture's kernel from one seeded generator. The test draws its
// choice between undo, redo and change from the same generator, so a seed fixes the whole sequence
// of choices.
class TMonkey {
 public:
  TMonkey(THistoryFixture& f, unsigned seed) : F(f), FRandom(seed) {}

  // Both bounds are inclusive, so the result lies in 0 to count - 1. The count must be at least 1,
  // which is why the cases of Change check for empty lists first.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(FRandom); }

  // Collected anew for each change, since deleting, undoing and redoing can leave older category
  // pointers dangling. The root is left out because it can't be deleted or moved like the others.
  std::vector<TTMCategory*> Categories() {
    std::vector<TTMCategory*> all;
    TTMCategoryManager& m = F.Kernel.CategoryManager();
    for (int i = 0; i < m.GetCount(); ++i)
      if (!m.GetItem(i)->IsRoot()) all.push_back(static_cast<TTMCategory*>(m.GetItem(i)));
    return all;
  }

  // One random change; false when it had nothing to work on.
  bool Change() {
    TTMTaskManager& tasks = F.Kernel.TaskManager();
    TTMResourceManager& resources = F.Kernel.ResourceManager();
    const std::vector<TTMCategory*> categories = Categories();
    const int taskCount = tasks.GetCount();
    auto anyTask = [&] { return tasks.GetItem(Pick(taskCount)); };
    auto anyCategory = [&] { return categories[static_cast<size_t>(Pick(static_cast<int>(categories.size())))]; };
    // Closes on every return path, so whatever the change did is one finished step by the time the
    // caller reads the file. An early return closes it with nothing changed.
    TUpdateBracket bracket(F.Kernel);
    switch (Pick(14)) {
      case 0:
        if (!taskCount) return false;
        tasks.ToggleCompleted(Pick(taskCount));
        return true;
      case 1: {
        if (!taskCount) return false;
        ITMTask* t = anyTask();
        t->SetName(t->GetName() + "+");
        t->SetNote({"note " + std::to_string(Pick(100))});
        t->SetPriority(static_cast<TTaskPriority>(Pick(6)));
        tasks.NotifyTaskChanged(t);
        return true;
      }
      case 2:
        if (!taskCount) return false;
        // Two independent picks, so the same identifier can come twice.
        tasks.DeleteSelected({anyTask()->GetIdentifier(), anyTask()->GetIdentifier()});
        return true;
      case 3:
        if (categories.empty()) return false;
        tasks.AddTasksFromText(anyCategory()->GetIdentifier(), "p" + std::to_string(Pick(1000)) + "\nq\n");
        return true;
      case 4:
        if (taskCount < 2) return false;
        return tasks.Move(Pick(taskCount), Pick(taskCount));
      case 5:
        if (!taskCount || categories.empty()) return false;
        tasks.MoveToCategory({anyTask()->GetIdentifier()}, anyCategory()->GetIdentifier());
        return true;
      case 6: {
        // The root is the parent when there is no other category, and otherwise one time in three.
        // The order of the conditions keeps anyCategory from drawing out of an empty list.
        TTMCategory* parent = categories.empty() || Pick(3) == 0 ? F.Kernel.CategoryManager().GetRootCategory()
                                                                  : anyCategory();
        ITMCategory* c = parent->AddChild();
        c->SetName("c" + std::to_string(Pick(1000)));
        F.Kernel.CategoryManager().NotifyCategoryAdded(c);
        return true;
      }
      case 7: {
        if (categories.size() < 2) return false;
        TTMCategory* c = anyCategory();
        // Subcategories go with their parent, so this can remove the last category even though two
        // were required. The collected list is stale from here on.
        c->GetParentCategory()->DeleteChild(c->GetIndex());
        return true;
      }
      case 8:
        if (categories.empty()) return false;
        // A category may have no room to move in the chosen direction. True therefore means that
        // something was tried, not that the file differs.
        switch (Pick(4)) {
          case 0: anyCategory()->Indent(); break;
          case 1: anyCategory()->Outdent(); break;
          case 2: anyCategory()->MoveUp(); break;
          default: F.Kernel.CategoryManager().GetRoot()->SortChildren(); break;
        }
        return true;
      case 9:
        if (categories.size() < 2) return false;
        // Both picks may give the same category, which asks it to move into itself.
        F.Kernel.CategoryManager().MoveCategories({anyCategory()->GetIdentifier()}, anyCategory()->GetIdentifier());
        return true;
      case 10: {
        ITMResource* r = resources.AddResource();
        r->SetName("r" + std::to_string(Pick(100)));
        resources.NotifyResourceAdded(r);
        return true;
      }
      case 11:
        if (!resources.GetCount()) return false;
        resources.Delete(Pick(resources.GetCount()));
        return true;
      case 12: {
        if (!taskCount || !resources.GetCount()) return false;
        ITMTask* t = anyTask();
        // Now and then as the task editor does it: all of the task's
        // assignments go and the chosen ones come again.
        if (Pick(2)) F.Kernel.AssignmentManager().DeleteAssignmentsOfTask(t);
        F.Kernel.AssignmentManager().Assign(t, resources.GetItem(Pick(resources.GetCount())));
        return true;
      }
      default:
        if (!taskCount) return false;
        tasks.CompleteRecurring(anyTask());
        return true;
    }
  }

 private:
  THistoryFixture& F;
  std::mt19937 FRandom;
};
}  // namespace

TEST(ChangeHistoryMonkey, RandomChangesAndUndoRedoAlwaysGiveTheModelsFile) {
  // A new seed for each run. To repeat a failure, put the seed from the trace here.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  THistoryFixture f;
  TMonkey monkey(f, seed);
  // The model: every file the history can reach, and where the database is.
  std::deque<std::string> files{f.File()};
  // There are as many undo steps as states before this index, and as many redo steps as states
  // after it.
  size_t at = 0;
  // The run ends after three seconds or 3000 steps, whichever comes first, so its length depends
  // on the machine.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int steps = 0;
  while (std::chrono::steady_clock::now() < end && steps < 3000) {
    ++steps;
    // Two in ten steps undo, two redo and six change something.
    const int what = monkey.Pick(10);
    if (what < 2) {
      const bool done = f.History->Undo();
      // Undo must fail exactly when the model stands at its oldest state, and redo below when it
      // stands at its newest.
      ASSERT_EQ(done, at > 0) << "step " << steps;
      if (done) --at;
    } else if (what < 4) {
      const bool done = f.History->Redo();
      ASSERT_EQ(done, at + 1 < files.size()) << "step " << steps;
      if (done) ++at;
    } else {
      const std::string was = files[at];
      monkey.Change();
      const std::string now = f.File();
      if (now == was) continue;  // nothing changed: no step
      // A new change drops the states that redo could reach. With five states and at = 2, three
      // stay, the new one makes four and at becomes 3.
      files.resize(at + 1);
      files.push_back(now);
      ++at;
      // A history of N steps joins N + 1 states. Beyond that the oldest state goes, and the index
      // moves down with it to keep pointing at the same file.
      if (files.size() > TChangeHistory::DefaultMaxSteps + 1) {
        files.pop_front();
        --at;
      }
    }
    ASSERT_TRUE(SameFile(f.File(), files[at])) << "step " << steps;
    // Equal files alone would not show a superfluous step that changes nothing; the count does.
    ASSERT_EQ(f.History->UndoCount(), at) << "step " << steps;
  }
  RecordProperty("steps", steps);
}
