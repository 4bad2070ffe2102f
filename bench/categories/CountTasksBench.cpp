// Refreshing the task counts of the whole category tree: every category
// counting itself (CountTasks per node) against one pass over the tasks
// (CountAllTasks), for 200 categories and up to 100 000 tasks.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "ITMResource.h"
#include "ITMTask.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"

namespace {
// 20 top-level categories with 9 sub-categories each, some of them with a
// further level: 200 categories below the root.
struct TModel {
  TTMFacade Kernel;
  std::vector<ITMCategory*> All;

  explicit TModel(int taskCount) {
    ITMCategory* root = Kernel.CategoryManager().GetRoot();
    for (int i = 0; i < 20; ++i) {
      ITMCategory* top = root->AddChild();
      All.push_back(top);
      for (int j = 0; j < 9; ++j) {
        ITMCategory* parent = j < 6 ? top : All[All.size() - 3];
        All.push_back(parent->AddChild());
      }
    }
    std::mt19937 random(7);
    for (int i = 0; i < taskCount; ++i) {
      ITMTask* task = Kernel.TaskManager().AddTask();
      task->SetCategory(All[random() % All.size()]);
      if (random() % 3 == 0) task->SetCompleted(true);
    }
  }
};

// What the tree view does today for a refresh: every node counts itself.
void BM_CountTasksPerCategory(benchmark::State& state) {
  TModel model(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int sum = 0;
    for (ITMCategory* c : model.All) sum += c->CountTasks();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["categories"] = static_cast<double>(model.All.size());
}

void BM_CountAllTasksOnePass(benchmark::State& state) {
  TModel model(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    model.Kernel.CategoryManager().CountAllTasks();
    benchmark::DoNotOptimize(model.All.front()->GetOpenTaskCount());
  }
  state.counters["categories"] = static_cast<double>(model.All.size());
}
// A tree refresh that asks every node but opens a count scope first.
void BM_CountTasksPerCategoryInScope(benchmark::State& state) {
  TModel model(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TTMCategoryManager::TCountScope scope(model.Kernel.CategoryManager());
    int sum = 0;
    for (ITMCategory* c : model.All) sum += c->CountTasks() + c->GetOpenTaskCount();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["categories"] = static_cast<double>(model.All.size());
}
// Rebuilding the resource names of every task after a load (every task is
// stale): one assignment per task, 20 resources.
void BM_RebuildAllResourceTexts(benchmark::State& state) {
  TTMFacade kernel;
  std::vector<ITMResource*> resources;
  for (int i = 0; i < 20; ++i) {
    ITMResource* r = kernel.ResourceManager().AddResource();
    r->SetName("R" + std::to_string(i));
    resources.push_back(r);
  }
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    ITMTask* task = kernel.TaskManager().AddTask();
    kernel.AssignmentManager().Assign(task, resources[static_cast<size_t>(i) % resources.size()]);
  }
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) kernel.TaskManager().GetItem(i)->SetAssignmentTextStale(true);
    kernel.TaskManager().ForEachStaleTask(nullptr);
  }
}
}  // namespace

BENCHMARK(BM_RebuildAllResourceTexts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountTasksPerCategoryInScope)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountTasksPerCategory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountAllTasksOnePass)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
