// The main window over a 100 000-task database: the time from creating the
// window (which loads the file) to its first paint, the part of it the core's
// load takes alone, the cost of the re-read one edit causes, and the memory the
// open window holds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <malloc.h>
#include <fstream>
#include <memory>
#include <string>

#include "AppPaths.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "GuiBench.h"
#include "ModalSeam.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"

namespace {
constexpr int kTasks = 100000;
QTemporaryDir* gDir = nullptr;

QString DatabasePath() { return gDir->filePath("big.plnx"); }

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void MakeDatabase() {
  GuiBench::WriteLargeDatabase(DatabasePath(), kTasks, [](TTMTask& task, int i) {
    task.SetHasDueDate(true);
    task.SetDueDate(46000 + (i % 400) * 0.7);
    task.SetPriority(TTaskPriority(i % 6));
    task.SetEstimatedTime((i % 17) / 24.0);
    task.SetNote({"A note line for task " + std::to_string(i)});
    if (i % 7 == 0) task.SetCompleted(true);
  });
}

struct TOpenWindow : GuiBench::TWindow {
  void Open() {
    TWindow::Open(*gDir, DatabasePath(), QSize(1200, 800));
    // The first paint: grabbing renders every visible row once.
    Window->TaskView()->TreeView()->viewport()->grab();
  }
};

void BM_OpenAndFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    TOpenWindow w;
    malloc_trim(0);
    const long before = ResidentKiB();
    w.Open();
    state.PauseTiming();
    state.counters["window_MiB"] = double(ResidentKiB() - before) / 1024.0;
    state.counters["rss_MiB"] = double(ResidentKiB()) / 1024.0;
    state.counters["rows"] = w.Window->TaskView()->RowCount();
    w.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAndFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The part of opening the core does alone, as the window's data module does
// it: open the file for writing and load it.
void BM_CoreLoadOnly(benchmark::State& state) {
  for (auto _ : state) {
    auto file = TDatabaseFileStream::Open(DatabasePath().toStdString(), TDatabaseFileStream::TOpenMode::ReadWrite);
    TTMFacade kernel;
    kernel.SetStream(file.get());
    kernel.Load(true);
    state.PauseTiming();
    state.counters["tasks"] = kernel.TaskManager().GetCount();
    kernel.SetStream(nullptr);
    file.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoreLoadOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneEditReRead(benchmark::State& state) {
  TOpenWindow w;
  w.Open();
  auto& tasks = w.Dm->Kernel().TaskManager();
  auto& controller = w.Window->TaskController();
  controller.SetFocusedTaskIndex(kTasks / 2);
  int i = 0;
  for (auto _ : state) {
    ITMTask* task = tasks.GetItem(kTasks / 2);
    task->SetPriority(TTaskPriority(++i % 6));
    tasks.NotifyTaskChanged(task);  // one re-read of the whole grid
  }
  state.counters["refreshes"] = controller.RefreshCount();
  w.Close();
}
BENCHMARK(BM_OneEditReRead)->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  return GuiBench::Main(argc, argv, dir, MakeDatabase);
}
