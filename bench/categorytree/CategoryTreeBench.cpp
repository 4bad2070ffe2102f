// The category tree of the main window over 100 000 tasks in 200 categories
// nested four deep (5 top-level categories, 3 children each, down to the
// fourth level). Measures the tree's refresh after one task edit (alone and
// with the whole window's reaction), its rebuild after a load, and a filter
// change to one category until the task list has painted the result.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseFileStream.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "GuiBench.h"
#include "TCategoryTreeView.h"
#include "TFrmMain.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMCategoryTreeController.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "Tdm.h"

namespace {
constexpr int kTasks = 100000;
QTemporaryDir* gDir = nullptr;

QString DatabasePath() { return gDir->filePath("tree.plnx"); }

void MakeDatabase() {
  auto file = TDatabaseFileStream::Open(DatabasePath().toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  TTMCategory* root = kernel.CategoryManager().GetRootCategory();
  std::vector<ITMCategory*> all;
  std::vector<ITMCategory*> level;
  for (int i = 0; i < 5; ++i) {
    ITMCategory* c = i == 0 ? root->GetChild(0) : root->AddChild();
    c->SetName("Area " + std::to_string(i));
    level.push_back(c);
  }
  all = level;
  for (int depth = 2; depth <= 4; ++depth) {
    std::vector<ITMCategory*> next;
    for (ITMCategory* parent : level)
      for (int i = 0; i < 3; ++i) {
        ITMCategory* c = parent->AddChild();
        c->SetName(parent->GetName() + "." + std::to_string(i));
        next.push_back(c);
      }
    all.insert(all.end(), next.begin(), next.end());
    level = std::move(next);
  }
  for (int i = 0; i < kTasks; ++i) {
    TTMTask* task = kernel.TaskManager().AddTask();
    task->SetName("Task number " + std::to_string(i));
    task->SetCategory(all[static_cast<size_t>(i) % all.size()]);
    if (i % 7 == 0) task->SetCompleted(true);
  }
  kernel.Save();
  kernel.SetStream(nullptr);
}

struct TOpenWindow : GuiBench::TWindow {
  TOpenWindow() {
    Open(*gDir, DatabasePath(), QSize(1280, 800));
    Window->CategoryTree()->expandAll();
    Window->TaskView()->TreeView()->viewport()->grab();
  }
  ~TOpenWindow() { Close(); }
  TTMCategoryTreeController& Tree() { return Window->CategoryController(); }
  int CountNodes() const {
    int n = 0;
    for (QTreeWidgetItemIterator it(Window->CategoryTree()); *it; ++it) ++n;
    return n;
  }
};

// One task completed and announced: the tree counts every category in one pass.
void BM_TreeRefreshAfterOneTaskEdit(benchmark::State& state) {
  TOpenWindow w;
  auto& tasks = w.Dm->Kernel().TaskManager();
  const int before = w.Tree().RefreshCount();
  int i = 0;
  for (auto _ : state) {
    ITMTask* task = tasks.GetItem(kTasks / 2);
    task->SetCompleted(++i % 2 == 1);
    w.Tree().RefreshAll();
    benchmark::DoNotOptimize(task);
  }
  state.counters["categories"] = w.CountNodes();
  state.counters["refreshes"] = w.Tree().RefreshCount() - before;
}
BENCHMARK(BM_TreeRefreshAfterOneTaskEdit)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same edit through the task manager's notification: the tree's refresh
// together with everything else the window does on a task change.
void BM_WindowReactionToOneTaskEdit(benchmark::State& state) {
  TOpenWindow w;
  auto& tasks = w.Dm->Kernel().TaskManager();
  int i = 0;
  for (auto _ : state) {
    ITMTask* task = tasks.GetItem(kTasks / 2);
    task->SetCompleted(++i % 2 == 1);
    tasks.NotifyTaskChanged(task);
  }
}
BENCHMARK(BM_WindowReactionToOneTaskEdit)->Unit(benchmark::kMillisecond)->Iterations(10);

// What a load does to the tree: clear it and build every node with its counts.
void BM_TreeRebuildAfterLoad(benchmark::State& state) {
  TOpenWindow w;
  for (auto _ : state) w.Tree().Rebuild();
  state.counters["categories"] = w.CountNodes();
}
BENCHMARK(BM_TreeRebuildAfterLoad)->Unit(benchmark::kMillisecond)->Iterations(20);

// Choosing one third-level category (with its three sub-categories) as the
// filter, until the task list has painted its rows; alternates between two.
void BM_FilterChangeToOneCategory(benchmark::State& state) {
  TOpenWindow w;
  TCategoryTreeView* tree = w.Window->CategoryTree();
  std::vector<QTreeWidgetItem*> targets = {tree->topLevelItem(1)->child(2)->child(1),
                                           tree->topLevelItem(3)->child(0)->child(2)};
  int i = 0;
  int rows = 0;
  for (auto _ : state) {
    tree->setCurrentItem(targets[static_cast<size_t>(i++ % 2)]);
    w.Tree().ToggleFilter(false);
    w.Window->TaskView()->TreeView()->viewport()->grab();
    rows = w.Window->TaskView()->RowCount();
  }
  state.counters["rows_shown"] = rows;
}
BENCHMARK(BM_FilterChangeToOneCategory)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  return GuiBench::Main(argc, argv, dir, MakeDatabase);
}
