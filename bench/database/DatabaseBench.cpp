// Save and Load of realistic databases (1 000, 10 000, 100 000 tasks) next to
// a plain buffered copy of the same bytes. Counters: file_MB, the size of the
// file; peak_MB, how far the process's resident memory rose above what it held
// before the operation (Linux: VmHWM after resetting it through clear_refs).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "DatabaseFileStream.h"
#include "DatabaseKey.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace fs = std::filesystem;

namespace {
class TQuietPrompt : public IUserPrompt {
 public:
  void ShowError(const std::string& t) override { std::fprintf(stderr, "error: %s\n", t.c_str()); }
  void ShowWarning(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  bool Confirm(const std::string&) override { return false; }
  void ProcessPendingEvents() override {}
};
TQuietPrompt gPrompt;
TScopedPrompt gScope(gPrompt);

// Resident memory: current and peak, in kB, from /proc/self/status.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::stol(line.substr(prefix.size()));
  return 0;
}
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}
struct TPeak {
  long Before;
  TPeak() {
    malloc_trim(0);  // freed memory kept by the allocator would hide the rise
    ResetPeak();
    Before = StatusKb("VmRSS");
  }
  double RiseMb() const { return (StatusKb("VmHWM") - Before) / 1024.0; }
};

fs::path Folder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/plenvar-bench-XXXXXX";
    return fs::path(mkdtemp(pattern));
  }();
  return folder;
}

// 50 categories (10 top-level with 4 children each), 20 resources, tasks with
// notes, six rules each (of which one is in use), reminders, links and
// assignments to one or two resources.
void Fill(TTMFacade& k, int taskCount) {
  TUpdateBracket bracket(k);
  std::vector<ITMCategory*> categories;
  TTMCategory* root = k.CategoryManager().GetRootCategory();
  for (int i = 0; i < 10; ++i) {
    ITMCategory* top = root->AddChild();
    top->SetName("Area " + std::to_string(i));
    categories.push_back(top);
    for (int j = 0; j < 4; ++j) {
      ITMCategory* sub = top->AddChild();
      sub->SetName("Project " + std::to_string(i) + "." + std::to_string(j));
      sub->SetImageIndex(j);
      categories.push_back(sub);
    }
  }
  std::vector<ITMResource*> resources;
  for (int i = 0; i < 20; ++i) {
    ITMResource* r = k.ResourceManager().AddResource();
    r->SetName("Person " + std::to_string(i));
    r->SetEMail("person" + std::to_string(i) + "@example.org");
    r->SetJobTitle("Engineer");
    r->SetDepartment("Dept " + std::to_string(i % 4));
    resources.push_back(r);
  }
  for (int i = 0; i < taskCount; ++i) {
    TTMTask* t = k.TaskManager().AddTask();
    t->SetName("Task number " + std::to_string(i) + " with a realistic name");
    t->SetNote({"Call the supplier about the delivery of part " + std::to_string(i) + ".",
                "Ask for the revised quote and the new date.", "Then update the plan."});
    t->SetPriority(static_cast<TTaskPriority>(i % 6));
    t->SetCategory(categories[static_cast<size_t>(i % 50)]);
    t->SetHasDueDate(i % 3 != 0);
    t->SetDueDate(45000 + i % 400 + 0.375);
    t->SetPercentComplete(i % 101);
    t->SetStatus(static_cast<TTaskStatus>(i % 6));
    t->SetEstimatedTime((i % 16) / 24.0);
    if (i % 5 == 0) {
      t->SetReminder(true);
      t->SetReminderDate(45000 + i % 300);
      t->SetReminderTime(0.375);
      t->SetReminderEMail("boss@example.org");
    }
    if (i % 7 == 0) t->SetHyperlink("https://tracker.example.org/issue/" + std::to_string(i));
    ITMRecurrenceRuleList* rules = t->GetRecurrenceRules();
    for (int r = 0; r < rules->Count(); ++r) rules->GetRule(r)->SetStartDate(45000 + i % 200 + 0.375);
    if (i % 4 == 0) t->SetRecurrenceKind(static_cast<uint8_t>(i % 5));
    k.AssignmentManager().Assign(t, resources[static_cast<size_t>(i % 20)]);
    if (i % 3 == 0) k.AssignmentManager().Assign(t, resources[static_cast<size_t>((i + 7) % 20)]);
  }
}

// One database file per size, made once.
const fs::path& DatabaseFile(int tasks) {
  static std::map<int, fs::path> files;
  auto it = files.find(tasks);
  if (it != files.end()) return it->second;
  const fs::path path = Folder() / ("db" + std::to_string(tasks) + ".plnx");
  {
    auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::CreateNew);
    TTMFacade k;
    k.SetStream(file.get());
    Fill(k, tasks);
    k.Save();
  }
  return files[tasks] = path;
}

void SetFileCounters(benchmark::State& state, uint64_t bytes, double peakMb) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_MB"] = bytes / 1048576.0;
  state.counters["peak_MB"] = peakMb;
}

// Opening the file and loading it; the model is torn down outside the timing
// (BM_Close measures that).
void LoadFile(benchmark::State& state, TDatabaseFileStream::TOpenMode mode) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  double peak = 0;
  uint64_t size = fs::file_size(path);
  for (auto _ : state) {
    TPeak p;
    auto file = TDatabaseFileStream::Open(path, mode);
    auto k = std::make_unique<TTMFacade>();
    k->Clear();
    k->SetStream(file.get());
    if (!k->Load(false)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(k->TaskManager().GetCount());
    peak = std::max(peak, p.RiseMb());
    state.PauseTiming();
    k.reset();
    file.reset();
    state.ResumeTiming();
  }
  SetFileCounters(state, size, peak);
}

// As the program opens a database to edit and save it.
void BM_Load(benchmark::State& state) { LoadFile(state, TDatabaseFileStream::TOpenMode::ReadWrite); }
// As the command-line tool's readers open it: read window by window, never
// copied whole.
void BM_LoadReadOnly(benchmark::State& state) { LoadFile(state, TDatabaseFileStream::TOpenMode::ReadOnly); }

// Closing a loaded database: the model torn down and the file let go.
void BM_Close(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::ReadWrite);
    auto k = std::make_unique<TTMFacade>();
    k->Clear();
    k->SetStream(file.get());
    if (!k->Load(false)) state.SkipWithError("load failed");
    state.ResumeTiming();
    k.reset();
    file.reset();
  }
  SetFileCounters(state, fs::file_size(path), 0);
}

// Save of a loaded database over its file: the whole content, written to a
// temporary file, fsynced and renamed over the database.
void BM_Save(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::ReadWrite);
  TTMFacade k;
  k.Clear();
  k.SetStream(file.get());
  k.Load(false);
  k.Save();  // the first save after a load may grow the buffer; measure the steady state
  double peak = 0;
  for (auto _ : state) {
    TPeak p;
    k.Save();
    peak = std::max(peak, p.RiseMb());
  }
  SetFileCounters(state, file->Size(), peak);
}

// The format's own cost: Save into memory, without the disk.
void BM_SaveToMemory(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  std::ifstream in(path, std::ios::binary);
  TMemoryStream memory(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
  TTMFacade k;
  k.Clear();
  k.SetStream(&memory);
  k.Load(false);
  k.Save();
  for (auto _ : state) k.Save();
  SetFileCounters(state, memory.Size(), 0);
}

// A plain buffered read of the same bytes.
void BM_PlainRead(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  const uint64_t size = fs::file_size(path);
  double peak = 0;
  for (auto _ : state) {
    TPeak p;
    std::vector<char> bytes(size);
    FILE* f = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, size, f));
    std::fclose(f);
    peak = std::max(peak, p.RiseMb());
  }
  SetFileCounters(state, size, peak);
}

// A plain buffered write of the same bytes, fsynced like a save.
void BM_PlainWrite(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  const uint64_t size = fs::file_size(path);
  std::vector<char> bytes(size, 'x');
  const fs::path copy = Folder() / "copy.bin";
  for (auto _ : state) {
    FILE* f = std::fopen(copy.c_str(), "wb");
    std::fwrite(bytes.data(), 1, size, f);
    std::fflush(f);
    fsync(fileno(f));
    std::fclose(f);
  }
  SetFileCounters(state, size, 0);
}

// What an atomic replace of the same bytes costs at the least: a temporary
// file written and fsynced, renamed over the database, the folder fsynced.
void BM_PlainReplace(benchmark::State& state) {
  const fs::path& path = DatabaseFile(static_cast<int>(state.range(0)));
  const uint64_t size = fs::file_size(path);
  std::vector<char> bytes(size, 'x');
  const fs::path copy = Folder() / "replaced.bin", temporary = Folder() / ".replaced.tmp";
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (size_t at = 0; at < size;) at += static_cast<size_t>(::write(fd, bytes.data() + at, size - at));
    fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), copy.c_str());
    const int dir = ::open(Folder().c_str(), O_RDONLY | O_DIRECTORY);
    fsync(dir);
    ::close(dir);
  }
  SetFileCounters(state, size, 0);
}

// The same database encrypted. Its key is derived at the minimum cost, so the
// figures below are decryption and parsing; BM_KeyDerivation gives the cost of
// deriving a key at the default cost, which opening adds once (and setting a
// password once).
const char* const kBenchPassword = "bench password";
const fs::path& EncryptedDatabaseFile(int tasks) {
  static std::map<int, fs::path> files;
  auto it = files.find(tasks);
  if (it != files.end()) return it->second;
  const fs::path path = Folder() / ("encrypted" + std::to_string(tasks) + ".plnx");
  {
    setenv("PLENVAR_FAST_KDF", "1", 1);
    auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::CreateNew);
    TTMFacade k;
    k.SetStream(file.get());
    Fill(k, tasks);
    k.SetPasswordProtected(true);
    k.SetPassword(kBenchPassword);
    k.Save();
    unsetenv("PLENVAR_FAST_KDF");
  }
  return files[tasks] = path;
}

std::unique_ptr<TTMFacade> LoadEncrypted(TStream& stream) {
  auto k = std::make_unique<TTMFacade>();
  TTMFacade* kernel = k.get();
  k->SetPasswordCheck([kernel](bool& rejected) { rejected = !kernel->CheckPassword(kBenchPassword); });
  k->Clear();
  k->SetStream(&stream);
  if (!k->Load(false) || k->GetAccessDenied()) return nullptr;
  return k;
}

void BM_LoadEncrypted(benchmark::State& state) {
  const fs::path& path = EncryptedDatabaseFile(static_cast<int>(state.range(0)));
  double peak = 0;
  for (auto _ : state) {
    TPeak p;
    auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::ReadWrite);
    auto k = LoadEncrypted(*file);
    if (!k) state.SkipWithError("load failed");
    peak = std::max(peak, p.RiseMb());
    state.PauseTiming();
    k.reset();
    file.reset();
    state.ResumeTiming();
  }
  SetFileCounters(state, fs::file_size(path), peak);
}

void BM_SaveEncrypted(benchmark::State& state) {
  const fs::path& path = EncryptedDatabaseFile(static_cast<int>(state.range(0)));
  auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::ReadWrite);
  auto k = LoadEncrypted(*file);
  if (!k) return state.SkipWithError("load failed");
  k->Save();
  double peak = 0;
  for (auto _ : state) {
    TPeak p;
    k->Save();
    peak = std::max(peak, p.RiseMb());
  }
  SetFileCounters(state, file->Size(), peak);
}

// Deriving a key at the default cost (Argon2id, 10 passes over 64 MiB).
void BM_KeyDerivation(benchmark::State& state) {
  unsetenv("PLENVAR_FAST_KDF");
  double peak = 0;
  for (auto _ : state) {
    TPeak p;
    benchmark::DoNotOptimize(TDatabaseKey::Create(kBenchPassword));
    peak = std::max(peak, p.RiseMb());
  }
  state.counters["peak_MB"] = peak;
}

// Opening an encrypted database whose clear header claims a key derivation
// cost (passes, MiB): the default cost, the highest a reader accepts, and a
// forged one far above it. The content is sealed under another key, so an
// accepted cost ends in "Wrong password" after the derivation; the forged one
// must be refused before any derivation.
void BM_OpenClaimedCost(benchmark::State& state) {
  const uint32_t passes = static_cast<uint32_t>(state.range(0));
  const uint32_t memoryKiB = static_cast<uint32_t>(state.range(1)) * 1024;
  const fs::path path = Folder() / ("cost" + std::to_string(passes) + "-" + std::to_string(memoryKiB) + ".plnx");
  {
    std::string bytes;
    {
      std::ifstream in(EncryptedDatabaseFile(1000), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (int i = 0; i < 4; ++i) {
      bytes[13 + i] = static_cast<char>(passes >> (8 * i));
      bytes[17 + i] = static_cast<char>(memoryKiB >> (8 * i));
    }
    std::ofstream(path, std::ios::binary) << bytes;
  }
  TSilentPrompt silent;  // the forged cost's refusal would be printed at every iteration
  TScopedPrompt scope(silent);
  double peak = 0;
  bool loaded = false;
  for (auto _ : state) {
    TPeak p;
    auto file = TDatabaseFileStream::Open(path, TDatabaseFileStream::TOpenMode::ReadOnly);
    loaded = LoadEncrypted(*file) != nullptr;
    peak = std::max(peak, p.RiseMb());
  }
  if (loaded) state.SkipWithError("a database sealed under another key opened");
  state.counters["peak_MB"] = peak;
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The machine is shared: three repetitions, reported as mean, median and spread.
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)
      ->ReportAggregatesOnly(true);
}
}  // namespace

BENCHMARK(BM_Load)->Apply(Sizes);
BENCHMARK(BM_LoadReadOnly)->Apply(Sizes);
BENCHMARK(BM_Close)->Apply(Sizes);
BENCHMARK(BM_PlainRead)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_PlainWrite)->Apply(Sizes);
BENCHMARK(BM_PlainReplace)->Apply(Sizes);
BENCHMARK(BM_SaveToMemory)->Apply(Sizes);
BENCHMARK(BM_LoadEncrypted)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveEncrypted)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenClaimedCost)
    ->Args({10, 64})
    ->Args({20, 128})
    ->Args({100, 1024})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // PLENVAR_BENCH_KEEP=1 keeps the generated databases (for a profiler run).
  if (const char* keep = std::getenv("PLENVAR_BENCH_KEEP"); keep && *keep == '1') {
    std::fprintf(stderr, "databases kept in %s\n", Folder().c_str());
    return 0;
  }
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return 0;
}
