// CSV export and import of 100 000 tasks, next to plain reads and writes of
// the same bytes and Python's csv module reading the same file.
//
// Each benchmark reports its time per run; the peak resident memory of one run
// of the same work in a fresh child process is reported as the counter
// "peak_MiB", next to "kernel_MiB", the peak of a child that only builds the
// 100 000 tasks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CSVImport.h"
#include "CSVParser.h"
#include "Clock.h"
#include "ExchangeTaskSet.h"
#include "FormatSettings.h"
#include "ITMCategory.h"
#include "Stream.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace {
using ExchangeBench::TaskCount;

// The prompt is static because Install receives its address, which must stay valid after this
// function returns; repeated calls install the same object again. Default format settings replace
// whatever was set before.
void Setup() {
  static TSilentPrompt prompt;
  Prompt::Install(&prompt);
  Format::SetSettings(TFormatSettings());
}

std::unique_ptr<TTMFacade> MakeKernel() { return ExchangeBench::MakeKernel(false); }

// A function-local static exists from its first use, so a child can store its parent's folder here
// before BenchFolder picks one of its own.
std::filesystem::path& BenchFolderSlot() {
  static std::filesystem::path folder;
  return folder;
}

void SetBenchFolder(const std::filesystem::path& folder) { BenchFolderSlot() = folder; }

// An empty slot means no folder was chosen: a new one is created, with the process id in its name
// to keep concurrent runs apart. A folder set through SetBenchFolder is returned as it is, without
// being created.
std::filesystem::path BenchFolder() {
  auto& folder = BenchFolderSlot();
  if (folder.empty()) {
    folder = std::filesystem::temp_directory_path() / ("plenvar_bench_exchange_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  return folder;
}

// Built on the first call and kept until the process ends. The export file and the re-import
// benchmark must share it, since the identifiers in the file have to match these tasks.
TTMFacade& Kernel() {
  static std::unique_ptr<TTMFacade> kernel = MakeKernel();
  return *kernel;
}

// The export of the shared kernel, written once (a child finds it written).
std::filesystem::path CsvFile() {
  const auto path = BenchFolder() / "tasks.csv";
  // Benchmarks call CsvFile before PeakOf, so the child skips this branch. Otherwise it would
  // build a kernel here and its peak would include that memory.
  if (!std::filesystem::exists(path)) {
    auto out = TCSVFileStream::Create(path);
    TCSVExport(&Kernel().TaskManager(), out.get()).Export();
    out->Close();
  }
  return path;
}

std::string ReadAll(const std::filesystem::path& path) {
  // The buffer is sized once from the file and cut to what was really read, so no growth by
  // doubling adds to the time or the peak.
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(got);
  return bytes;
}

// Peak resident memory in MiB of one run of the named work in a fresh process:
// this program started again with --peak=NAME, which prints its own high-water
// mark (VmHWM) when done, so nothing of this process's memory is counted.
double PeakOf(const std::string& name) {
  std::error_code ec;
  // Resolved here and not in the command, because inside the shell that popen starts,
  // /proc/self/exe would name the shell.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Leaves no pending output in the stdio buffers that the forked child would inherit.
  std::fflush(nullptr);
  std::FILE* pipe = ::popen(("'" + self.string() + "' --peak=" + name).c_str(), "r");
  if (!pipe) return -1;
  // -1 marks a missing measurement: the pipe did not open or the child printed no number.
  double mib = -1;
  if (std::fscanf(pipe, "%lf", &mib) != 1) mib = -1;
  ::pclose(pipe);
  return mib;
}

// This process's peak resident memory in MiB.
double OwnPeak() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  double kib = -1;
  // Reads until the VmHWM line matches; a value of 204800 kB comes back as 200.0.
  while (status && std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
  if (status) std::fclose(status);
  return kib / 1024.0;
}

// The static runs the child once, and later reports reuse its figure.
double KernelPeak() {
  static const double peak = PeakOf("kernel");
  return peak;
}

// `bytes` is the amount handled by one iteration and is multiplied by the iterations for the
// throughput. Call this after the timing loop, since KernelPeak may start a child process.
void Report(benchmark::State& state, double peak, uint64_t bytes) {
  state.counters["peak_MiB"] = peak;
  state.counters["kernel_MiB"] = KernelPeak();
  state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ExportCsvToFile(benchmark::State& state) {
  Setup();
  // Fetched before the loop, so building the tasks on first use is not timed.
  TTMFacade& kernel = Kernel();
  const auto path = BenchFolder() / "export.csv";
  for (auto _ : state) {
    auto out = TCSVFileStream::Create(path);
    benchmark::DoNotOptimize(TCSVExport(&kernel.TaskManager(), out.get()).Export());
    out->Close();
  }
  Report(state, PeakOf("export"), std::filesystem::file_size(path));
}

void BM_WriteSameBytes(benchmark::State& state) {
  const std::string bytes = ReadAll(CsvFile());
  const auto path = BenchFolder() / "plain.csv";
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    // Nothing forces the data to disk, so this measures handing the bytes to the operating system.
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  Report(state, PeakOf("write"), bytes.size());
}

void BM_ImportCsvNewTasks(benchmark::State& state) {
  Setup();
  const auto path = CsvFile();
  for (auto _ : state) {
    // Constructing the empty kernel, and tearing down the filled one below, stay out of the
    // timing; opening the file and importing it are measured.
    state.PauseTiming();
    auto kernel = std::make_unique<TTMFacade>();
    state.ResumeTiming();
    auto in = TCSVFileStream::OpenRead(path);
    TCSVImport importer(in.get(), &kernel->TaskManager());
    if (!importer.Import() || kernel->TaskManager().GetCount() != TaskCount) state.SkipWithError("import failed");
    state.PauseTiming();
    kernel.reset();
    state.ResumeTiming();
  }
  Report(state, PeakOf("import"), std::filesystem::file_size(path));
}

void BM_ReimportCsvById(benchmark::State& state) {
  Setup();
  const auto path = CsvFile();
  TTMFacade& kernel = Kernel();
  for (auto _ : state) {
    auto in = TCSVFileStream::OpenRead(path);
    TCSVImport importer(in.get(), &kernel.TaskManager());
    // Each row must find its task by identifier. The importer is new in each iteration, so its
    // count covers this run alone, and the shared kernel is ready for the next one.
    if (!importer.Import() || importer.GetUpdatedCount() != TaskCount) state.SkipWithError("re-import failed");
  }
  Report(state, PeakOf("reimport"), std::filesystem::file_size(path));
}

// Does almost nothing per callback, so the parser's own cost dominates; the record count also
// serves as a check on the result.
class TCountingCallback : public ICSVCallback {
 public:
  size_t Fields = 0, Records = 0;
  void OnField(const std::string&) override { ++Fields; }
  void OnRecordBegin() override { ++Records; }
};

void BM_ParseCsvOnly(benchmark::State& state) {
  const auto path = CsvFile();
  for (auto _ : state) {
    auto in = TCSVFileStream::OpenRead(path);
    TCountingCallback counter;
    TCSVParser(in.get(), &counter).Parse();
    // The header row is a record too: 100 000 tasks give 100 001.
    if (counter.Records != TaskCount + 1) state.SkipWithError("wrong record count");
  }
  Report(state, PeakOf("parse"), std::filesystem::file_size(path));
}

void BM_ReadSameBytes(benchmark::State& state) {
  const auto path = CsvFile();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAll(path));
  Report(state, PeakOf("read"), std::filesystem::file_size(path));
}

// Python's csv module reading the file, timed inside the interpreter (start-up
// left out); its peak memory is the interpreter's.
void BM_PythonCsvRead(benchmark::State& state) {
  const auto path = CsvFile();
  const std::string script =
      "import csv, resource, sys, time\n"
      "t = time.perf_counter()\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    n = sum(1 for _ in csv.reader(f))\n"
      "print(time.perf_counter() - t, n, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0)\n";
  const auto scriptPath = BenchFolder() / "read.py";
  {
    std::FILE* f = std::fopen(scriptPath.c_str(), "w");
    std::fputs(script.c_str(), f);
    // Closing writes out the buffered script before the interpreter opens it.
    std::fclose(f);
  }
  double peak = 0;
  for (auto _ : state) {
    const std::string command = "/usr/bin/python3 " + scriptPath.string() + " " + path.string();
    std::FILE* pipe = ::popen(command.c_str(), "r");
    double seconds = 0, mib = 0;
    long rows = 0;
    // The order matters: a null pipe ends the test before fscanf could use it. The row count
    // includes the header, as csv.reader yields that as well.
    if (!pipe || std::fscanf(pipe, "%lf %ld %lf", &seconds, &rows, &mib) != 3 || rows != TaskCount + 1)
      state.SkipWithError("python csv failed");
    if (pipe) ::pclose(pipe);
    // Passes on the interpreter's own measurement, which counts only because the benchmark is
    // registered with UseManualTime.
    state.SetIterationTime(seconds);
    peak = mib;
  }
  Report(state, peak, std::filesystem::file_size(path));
}

// The work measured by PeakOf, run once in the fresh process.
int RunPeak(const std::string& name) {
  Setup();
  if (name == "kernel") {
    // The kernel is destroyed at once, but VmHWM is a high-water mark and keeps the peak.
    MakeKernel();
  } else if (name == "export") {
    // A fresh process has no tasks yet, so this peak includes building them; compare it with
    // kernel_MiB to see what the export adds.
    auto kernel = MakeKernel();
    auto out = TCSVFileStream::Create(BenchFolder() / "export.csv");
    TCSVExport(&kernel->TaskManager(), out.get()).Export();
    out->Close();
  } else if (name == "write") {
    const std::string bytes = ReadAll(CsvFile());
    std::FILE* f = std::fopen((BenchFolder() / "plain.csv").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  } else if (name == "import") {
    const auto path = CsvFile();
    TTMFacade kernel;
    auto in = TCSVFileStream::OpenRead(path);
    TCSVImport(in.get(), &kernel.TaskManager()).Import();
  } else if (name == "reimport") {
    // This process's tasks have identifiers of their own: export them first.
    auto kernel = MakeKernel();
    // A separate name keeps tasks.csv intact, whose identifiers belong to the parent's kernel and
    // are needed by its re-import benchmark.
    const auto path = BenchFolder() / "reimport.csv";
    auto out = TCSVFileStream::Create(path);
    TCSVExport(&kernel->TaskManager(), out.get()).Export();
    out->Close();
    auto in = TCSVFileStream::OpenRead(path);
    TCSVImport(in.get(), &kernel->TaskManager()).Import();
  } else if (name == "parse") {
    auto in = TCSVFileStream::OpenRead(CsvFile());
    TCountingCallback counter;
    TCSVParser(in.get(), &counter).Parse();
  } else if (name == "read") {
    ReadAll(CsvFile());
  } else {
    // An unknown name becomes exit status 2.
    return 2;
  }
  return 0;
}
}  // namespace

BENCHMARK(BM_ExportCsvToFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsvNewTasks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReimportCsvById)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ParseCsvOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
// Without UseManualTime the reported time would include starting the shell and the interpreter.
BENCHMARK(BM_PythonCsvRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
  // A child started by PeakOf works in its parent's folder and leaves it.
  if (argc == 2 && std::string(argv[1]).starts_with("--peak=")) {
    // The variable is inherited from the parent, so both processes use the same tasks.csv.
    const char* folder = std::getenv("PLENVAR_BENCH_FOLDER");
    if (folder) SetBenchFolder(folder);
    // "--peak=" has 7 characters, so "--peak=import" yields "import".
    const int status = RunPeak(std::string(argv[1]).substr(7));
    std::printf("%.1f\n", OwnPeak());
    // _Exit does not flush stdio buffers, so without this the figure would never reach the
    // parent's pipe. It also skips static destructors, leaving out the teardown of a shared
    // kernel.
    std::fflush(stdout);
    std::_Exit(status);
  }
  benchmark::Initialize(&argc, argv);
  ::setenv("PLENVAR_BENCH_FOLDER", BenchFolder().c_str(), 1);
  // The folder variable has to be set by now, because children take their environment when popen
  // starts them.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // Runs after the last benchmark, as all of them and their children work in this folder. The
  // error code overload reports a failed removal without throwing, and the exit status stays 0.
  std::filesystem::remove_all(BenchFolder(), ec);
  return 0;
}
