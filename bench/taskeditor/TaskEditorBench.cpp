// The task editor on a task of a database with 200 categories, 50 resources
// and 1 000 or 100 000 tasks: the time until the dialog is shown (data object,
// controls, first paint) and the time from OK to the saved file. Showing must
// not grow with the number of tasks; saving writes the whole file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "DatabaseFileStream.h"
#include "TFrmTask.h"
#include "TTMAssignmentManager.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMTask.h"
#include "TTMTaskEditController.h"
#include "TTMTaskManager.h"
#include "TTaskDataObject.h"
#include "UserPrompt.h"
#include "ViewDialogs.h"

namespace {
// Times opening the task editor and confirming it, each against a filled database of the requested
// size. Database builds one on first request and keeps it for the rest of the run, so both
// benchmarks edit the same task and the filling stays outside the timed loops. The first benchmark
// creates and paints the form directly; the second goes through the controller's EditTask and
// plays the user from a hook that stands in for the dialog's exec. main must set gDir and create
// the application before either runs.
QTemporaryDir* gDir = nullptr;

// The kernel is handed a plain pointer to File, which is declared first so that it is destroyed
// after the kernel.
struct TDatabase {
  std::unique_ptr<TDatabaseFileStream> File;
  TTMFacade Kernel;
  TTMTask* Middle = nullptr;
};

// 20 top-level categories with 9 children each (200 in all), 50 resources,
// every tenth task assigned to two of them.
TDatabase& Database(int tasks) {
  static std::map<int, std::unique_ptr<TDatabase>> cache;
  // References into a std::map stay valid when other sizes are added later; an empty slot means
  // this size is not built yet.
  auto& slot = cache[tasks];
  if (slot) return *slot;
  slot = std::make_unique<TDatabase>();
  TDatabase& db = *slot;
  const std::string path = gDir->filePath(QString("tasks-%1.plnx").arg(tasks)).toStdString();
  db.File = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::CreateOrOpen);
  db.Kernel.SetStream(db.File.get());
  auto* root = db.Kernel.CategoryManager().GetRootCategory();
  // The loop below takes the root's first child as category 0, so one must exist. Reusing it
  // instead of adding another keeps the total at 20 + 20 * 9 = 200.
  if (root->GetChildCount() == 0) root->AddChild();
  std::vector<ITMCategory*> categories;
  for (int i = 0; i < 20; ++i) {
    ITMCategory* top = i == 0 ? root->GetChild(0) : root->AddChild();
    top->SetName("Category " + std::to_string(i));
    categories.push_back(top);
    for (int j = 0; j < 9; ++j) {
      ITMCategory* child = top->AddChild();
      child->SetName("Sub " + std::to_string(i) + "." + std::to_string(j));
      categories.push_back(child);
    }
  }
  for (int i = 0; i < 50; ++i) {
    ITMResource* r = db.Kernel.ResourceManager().AddResource();
    r->SetName("Resource " + std::to_string(i));
    r->SetEMail("r" + std::to_string(i) + "@example.org");
  }
  for (int i = 0; i < tasks; ++i) {
    TTMTask* task = db.Kernel.TaskManager().AddTask();
    task->SetName("Task number " + std::to_string(i));
    task->SetCategory(categories[i % categories.size()]);
    task->SetHasDueDate(i % 3 == 0);
    task->SetNote({"A note line for task " + std::to_string(i)});
    if (i % 10 == 0) {
      db.Kernel.AssignmentManager().Assign(task, db.Kernel.ResourceManager().GetItem(i % 50));
      // The two indexes always differ: task 120 gets resources 20 and 27.
      db.Kernel.AssignmentManager().Assign(task, db.Kernel.ResourceManager().GetItem((i + 7) % 50));
    }
  }
  // Rounded down to a multiple of ten, so the edited task is one that has resources: 1 000 tasks
  // give 500, and 1 010 would give 500 rather than 505.
  db.Middle = db.Kernel.TaskManager().GetItem(tasks / 2 / 10 * 10);
  db.Kernel.Save();
  return db;
}

void BM_EditorShown(benchmark::State& state) {
  TDatabase& db = Database(int(state.range(0)));
  TTMTaskEditController controller(db.Kernel);
  for (auto _ : state) {
    // Declared before the form that works on it, so it outlives the form.
    TTaskDataObject data;
    controller.LoadTaskData(db.Middle, data);
    TFrmTask form(nullptr, TFrmTask::ModeEdit, data, controller);
    form.show();
    // No event loop runs here, so an ordinary paint could stay queued; grab renders the form at
    // once.
    form.grab();  // the first paint
    state.PauseTiming();
    form.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorShown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OkToSaved(benchmark::State& state) {
  TDatabase& db = Database(int(state.range(0)));
  TTMTaskEditController controller(db.Kernel);
  QElapsedTimer sinceOk;
  int round = 0;
  // The lambda refers to locals of this function, so it has to be taken out again before the
  // function returns. The cast relies on the task editor being the dialog that arrives here.
  ViewDialogs::SetExec([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    // A different name each round gives every save a real change.
    form.eName->setText(QString("Renamed %1").arg(++round));
    form.SetModified(true);
    // Started just before OK, so building and filling in the dialog stay out of the figure.
    sinceOk.start();
    form.OkButton()->click();
    // click runs the connected handlers before it returns, so the result can be read straight
    // away.
    return dialog.result();
  });
  for (auto _ : state) {
    controller.EditTask(db.Middle);  // OK: write back, notify, reminders, save
    // Read after EditTask returns, so the save is included. Manual times are in seconds: 25 000
    // 000 ns become 0.025.
    state.SetIterationTime(double(sinceOk.nsecsElapsed()) / 1e9);
  }
  ViewDialogs::SetExec(nullptr);
}
BENCHMARK(BM_OkToSaved)->Arg(1000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  // Must come before the QApplication, which picks its platform when constructed; a platform
  // already chosen is kept.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  TSilentPrompt silent;
  Prompt::Install(&silent);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The installed prompt is a local, so its pointer is withdrawn before it goes out of scope.
  Prompt::Install(nullptr);
  return 0;
}
