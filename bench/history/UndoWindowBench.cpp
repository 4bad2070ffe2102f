// Undo in the open main window (task list, category tree, notes, reminders
// all listening): deleting a category of 10 000 tasks in a list of 20 000 and
// pasting 3 000 lines, each undone, with the views' refresh included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "GuiBench.h"
#include "TChangeHistory.h"

namespace {
// Main points gDir at its temporary folder, then GuiBench::Main runs MakeDatabase once before the
// benchmarks. Each benchmark opens a window on that database, makes one large change per round
// untimed, and times its undo together with the event handling that follows. Every round needs the
// undo to restore the list, because the next round starts from it.
QTemporaryDir* gDir = nullptr;
QString DatabasePath() { return gDir->filePath("undo.plnx"); }

void MakeDatabase() {
  auto file = TDatabaseFileStream::Open(DatabasePath().toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  auto* root = kernel.CategoryManager().GetRootCategory();
  root->GetChild(0)->SetName("Other");
  root->AddChild()->SetName("Big");
  for (int i = 0; i < 20000; ++i) {
    TTMTask* task = kernel.TaskManager().AddTask();
    task->SetName("Task number " + std::to_string(i));
    // Odd i goes to child 1, "Big", so it gets 10000 of the 20000 tasks, alternating with "Other".
    task->SetCategory(root->GetChild(i % 2));
    if (i % 5 == 0) task->SetNote({"a note line", "another line"});
  }
  kernel.Save();
  kernel.SetStream(nullptr);
}

void Settle() {
  // Handling events can post new ones, so several passes are made.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void BM_WindowUndoDeleteCategoryOf10000Tasks(benchmark::State& state) {
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  Settle();
  TTMFacade& kernel = w.Dm->Kernel();
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner block closes the bracket before Settle runs.
      TUpdateBracket bracket(kernel);
      // Looked up afresh each round; index 1 holds only if the undo put the category back in its
      // place.
      ITMCategory* big = kernel.CategoryManager().GetRoot()->GetChild(1);
      kernel.CategoryManager().GetRoot()->DeleteChild(big->GetIndex());
    }
    // Handles the deletion's own events off the clock, so they don't count towards the undo.
    Settle();
    state.ResumeTiming();
    w.Dm->History()->Undo();
    Settle();
    state.PauseTiming();
    if (kernel.TaskManager().GetCount() != 20000) state.SkipWithError("not undone");
    state.ResumeTiming();
  }
  w.Close();
}
BENCHMARK(BM_WindowUndoDeleteCategoryOf10000Tasks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowUndoPasteOf3000Lines(benchmark::State& state) {
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  Settle();
  TTMFacade& kernel = w.Dm->Kernel();
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "Pasted line " + std::to_string(i) + "\n";
  for (auto _ : state) {
    state.PauseTiming();
    kernel.TaskManager().AddTasksFromText(kernel.CategoryManager().GetRoot()->GetChild(0)->GetIdentifier(), text);
    Settle();
    state.ResumeTiming();
    w.Dm->History()->Undo();
    Settle();
    state.PauseTiming();
    // The paste should have raised the count to 23000.
    if (kernel.TaskManager().GetCount() != 20000) state.SkipWithError("not undone");
    state.ResumeTiming();
  }
  w.Close();
}
BENCHMARK(BM_WindowUndoPasteOf3000Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  return GuiBench::Main(argc, argv, dir, MakeDatabase);
}
