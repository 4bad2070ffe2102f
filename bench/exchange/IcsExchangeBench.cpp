// iCalendar export and import of 100 000 tasks (compare bench_exchange for
// CSV), and libical's own parse of the same text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "Clock.h"
#include "ExchangeTaskSet.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "ITMCategory.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace {
using ExchangeBench::TaskCount;

std::unique_ptr<TTMFacade> MakeKernel() { return ExchangeBench::MakeKernel(true); }

std::vector<ITMTask*> AllTasks(TTMFacade& kernel) {
  std::vector<ITMTask*> tasks;
  for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
  return tasks;
}

// The task list is built on the first call and kept until exit. As a local static it waits for
// main to install the prompt and set the clock; at namespace scope it would be built before main
// runs.
TTMFacade& Kernel() {
  static std::unique_ptr<TTMFacade> kernel = MakeKernel();
  return *kernel;
}

// Exported once and cached, so a benchmark that reads it pays for the export before its timed
// loop. The text comes from Kernel(), which is what lets the re-import find each task again.
const std::string& ExportText() {
  static const std::string text = [] {
    TMemoryStream out;
    TICSExport(&out).Export(AllTasks(Kernel()));
    return out.Text();
  }();
  return text;
}

void BM_ExportIcs(benchmark::State& state) {
  const std::vector<ITMTask*> tasks = AllTasks(Kernel());
  size_t bytes = 0;
  for (auto _ : state) {
    TMemoryStream out;
    TICSExport(&out).Export(tasks);
    bytes = out.Size();
  }
  state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_ImportIcsNewTasks(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
    // Creating and destroying the facade stays out of the timing. Each pass imports into a new
    // one, so the tasks have to count as added, not updated.
    state.PauseTiming();
    auto kernel = std::make_unique<TTMFacade>();
    state.ResumeTiming();
    TICSImport importer(*kernel);
    if (!importer.Import(text) || importer.GetAddedCount() != TaskCount) state.SkipWithError("import failed");
    state.PauseTiming();
    kernel.reset();
    state.ResumeTiming();
  }
}

void BM_ReimportIcsByUid(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
    TICSImport importer(Kernel());
    // The shared kernel already holds the tasks, so each has to be counted as updated; a smaller
    // number means some were not matched.
    if (!importer.Import(text) || importer.GetUpdatedCount() != TaskCount) state.SkipWithError("import failed");
  }
}

// libical alone: the whole text parsed into one component tree.
void BM_LibicalParseOnly(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    benchmark::DoNotOptimize(calendar);
    // The tree belongs to the caller and is freed inside the timed loop, so the result covers
    // parsing and freeing.
    icalcomponent_free(calendar);
  }
}
}  // namespace

BENCHMARK(BM_ExportIcs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportIcsNewTasks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReimportIcsByUid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibicalParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // Install gets only the address, so the prompt has to outlive the benchmarks.
  static TSilentPrompt prompt;
  Prompt::Install(&prompt);
  Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
