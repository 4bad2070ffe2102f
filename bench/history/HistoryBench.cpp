// What undoing a large step costs: deleting a category of 10 000 tasks (in a
// list of 20 000, the category's tasks spread through it, half of them with
// an assignment) and pasting 3 000 lines. The counters give the bytes the step
// holds and the bytes of the committed records the history keeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Stream.h"
#include "TChangeHistory.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace {
struct TList {
  TTMFacade Kernel;
  TMemoryStream Stream;
  ITMCategory* Big = nullptr;
  ITMCategory* Other = nullptr;
  std::unique_ptr<TChangeHistory> History;

  TList() {
    Kernel.SetStream(&Stream);
    TTMCategory* root = Kernel.CategoryManager().GetRootCategory();
    Big = root->AddChild();
    Big->SetName("Big");
    Other = root->AddChild();
    Other->SetName("Other");
    ITMResource* r = Kernel.ResourceManager().AddResource();
    r->SetName("Ann");
    for (int i = 0; i < 20000; ++i) {
      ITMTask* t = Kernel.TaskManager().AddTask();
      t->SetName("Task number " + std::to_string(i));
      t->SetCategory(i % 2 ? Big : Other);
      if (i % 5 == 0) t->SetNote({"a note line", "another line"});
      if (i % 4 == 1) Kernel.AssignmentManager().Assign(t, r);
    }
    History = std::make_unique<TChangeHistory>(Kernel);
  }
};

void BM_UndoDeleteCategoryOf10000Tasks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<TList>();
    {
      TUpdateBracket bracket(list->Kernel);
      list->Kernel.CategoryManager().GetRoot()->DeleteChild(list->Big->GetIndex());
    }
    state.counters["step_bytes"] = static_cast<double>(list->History->LastStepBytes());
    state.counters["base_bytes"] = static_cast<double>(list->History->BaseBytes());
    state.ResumeTiming();
    list->History->Undo();
    state.PauseTiming();
    if (list->Kernel.TaskManager().GetCount() != 20000) state.SkipWithError("not undone");
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoDeleteCategoryOf10000Tasks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_UndoPasteOf3000Lines(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "Pasted line " + std::to_string(i) + "\n";
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<TList>();
    list->Kernel.TaskManager().AddTasksFromText(list->Other->GetIdentifier(), text);
    state.counters["step_bytes"] = static_cast<double>(list->History->LastStepBytes());
    state.ResumeTiming();
    list->History->Undo();
    state.PauseTiming();
    if (list->Kernel.TaskManager().GetCount() != 20000) state.SkipWithError("not undone");
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoPasteOf3000Lines)->Unit(benchmark::kMillisecond)->Iterations(5);

// Redo of the delete, for comparison (it deletes the tasks again).
void BM_RedoDeleteCategoryOf10000Tasks(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<TList>();
    {
      TUpdateBracket bracket(list->Kernel);
      list->Kernel.CategoryManager().GetRoot()->DeleteChild(list->Big->GetIndex());
    }
    list->History->Undo();
    state.ResumeTiming();
    list->History->Redo();
    state.PauseTiming();
    if (list->Kernel.TaskManager().GetCount() != 10000) state.SkipWithError("not redone");
    list.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RedoDeleteCategoryOf10000Tasks)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the history adds to opening a list of 100 000 tasks (its committed
// records) and to one click on a Done box in it (the step's commit).
struct TLargeList {
  TTMFacade Kernel;
  TLargeList() {
    ITMCategory* c = Kernel.CategoryManager().GetRootCategory()->AddChild();
    for (int i = 0; i < 100000; ++i) {
      ITMTask* t = Kernel.TaskManager().AddTask();
      t->SetName("Task number " + std::to_string(i));
      t->SetCategory(c);
      if (i % 5 == 0) t->SetNote({"a note line", "another line"});
    }
  }
};

void BM_StartOnAListOf100000Tasks(benchmark::State& state) {
  TLargeList list;
  for (auto _ : state) {
    TChangeHistory history(list.Kernel);
    state.counters["base_bytes"] = static_cast<double>(history.BaseBytes());
  }
}
BENCHMARK(BM_StartOnAListOf100000Tasks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DoneClickInAListOf100000Tasks(benchmark::State& state) {
  TLargeList list;
  TChangeHistory history(list.Kernel);
  for (auto _ : state) {
    list.Kernel.TaskManager().ToggleCompleted(50000);
    history.CommitPending();
  }
}
BENCHMARK(BM_DoneClickInAListOf100000Tasks)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
