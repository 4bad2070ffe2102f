// Loading the categories section of a database: 10 000 to 80 000 categories,
// flat below the root and as a tree of 100 top-level categories, read into a
// fresh kernel from the saved bytes, the kernel's teardown included. Filing
// each category under its identifier must not make the load grow faster than
// n log n.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Stream.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "UserPrompt.h"

namespace {
// Database bytes with `count` categories: all below the root (flat) or 100
// top-level categories holding the rest.
std::string DatabaseWith(int count, bool flat) {
  TTMFacade kernel;
  TMemoryStream stream;
  kernel.SetStream(&stream);
  ITMCategory* root = kernel.CategoryManager().GetRoot();
  std::vector<ITMCategory*> tops;
  for (int i = 1; i < count; ++i) {  // "My Tasks" is the first
    ITMCategory* parent = flat || tops.size() < 100 ? root : tops[static_cast<size_t>(i) % tops.size()];
    ITMCategory* category = parent->AddChild();
    category->SetName("category " + std::to_string(i));
    if (!flat && tops.size() < 100) tops.push_back(category);
  }
  kernel.Save();
  return stream.Text();
}

void LoadCategories(benchmark::State& state, bool flat) {
  TSilentPrompt prompt;
  TScopedPrompt scope(prompt);
  const int count = static_cast<int>(state.range(0));
  const std::string bytes = DatabaseWith(count, flat);
  for (auto _ : state) {
    auto kernel = std::make_unique<TTMFacade>();
    TMemoryStream stream(bytes);
    kernel->SetStream(&stream);
    if (!kernel->Load(false) || kernel->CategoryManager().GetCount() != count + 1) state.SkipWithError("load failed");
    kernel.reset();
  }
  state.SetComplexityN(count);
  state.counters["categories"] = count;
}
void BM_LoadFlatCategories(benchmark::State& state) { LoadCategories(state, true); }
void BM_LoadCategoryTree(benchmark::State& state) { LoadCategories(state, false); }

// The root counts too: `count` categories below it.
BENCHMARK(BM_LoadFlatCategories)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadCategoryTree)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();
}  // namespace

BENCHMARK_MAIN();
