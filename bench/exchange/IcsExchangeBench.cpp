// iCalendar export and import of 100 000 tasks (compare bench_exchange for
// CSV), libical's own parse of the same text, and files built to make the
// reader work hard (each should take well under a second).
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
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace {
using ExchangeBench::TaskCount;

std::unique_ptr<TTMFacade> MakeKernel() { return ExchangeBench::MakeKernel(true); }

// The pointers are borrowed: the kernel keeps ownership, so the list must not outlive it or the
// removal of a task. Index order is kept, and an empty kernel gives an empty list.
std::vector<ITMTask*> AllTasks(TTMFacade& kernel) {
  std::vector<ITMTask*> tasks;
  for (int i = 0; i < kernel.TaskManager().GetCount(); ++i) tasks.push_back(kernel.TaskManager().GetItem(i));
  return tasks;
}

// One kernel shared by several benchmarks and built by whichever asks first. Callers fetch it
// before their timing loop so that building it isn't measured.
TTMFacade& Kernel() {
  static std::unique_ptr<TTMFacade> kernel = MakeKernel();
  return *kernel;
}

// Exported once from the shared kernel and then kept, so every import and the bare libical parse
// read identical bytes. Call it ahead of the loop, as the first call pays for the kernel and the
// export.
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

// Each iteration needs an empty kernel: in one that already held these tasks, the to-dos would
// count as updated and the added count would miss TaskCount. Creating and destroying the kernel
// stays outside the timing.
void BM_ImportIcsNewTasks(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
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

// The text goes back into the very kernel it came from, so each to-do should find its task. The
// updated count proves that; one to-do added as new instead would fail the run.
void BM_ReimportIcsByUid(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
    TICSImport importer(Kernel());
    if (!importer.Import(text) || importer.GetUpdatedCount() != TaskCount) state.SkipWithError("import failed");
  }
}

// Every task recurring by a rule that takes the most work to write: every
// other week with an end (its dates compared one by one), even weeks, weeks of
// the month, a monthly rule in two months.
TTMFacade& RecurringKernel() {
  static std::unique_ptr<TTMFacade> kernel = [] {
    auto k = ExchangeBench::MakeKernel(false);
    for (int i = 0; i < k->TaskManager().GetCount(); ++i) {
      ITMTask* task = k->TaskManager().GetItem(i);
      // Three tasks in four become weekly, the fourth monthly: 0, 1 and 2 are weekly with a
      // different setup each, 3 is monthly, 4 starts over.
      const uint8_t kind = i % 4 == 3 ? RecurrenceMonthly : RecurrenceWeekly;
      task->SetRecurrenceKind(kind);
      ITMRecurrenceRule* rule = task->GetRecurrenceRules()->FindByKind(kind);
      // Days stop at 28 so that the date exists in every month, February included.
      rule->SetStartDate(EncodeDateTime(2024, 1 + i % 12, 1 + i % 28, 9, 0));
      if (auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(rule)) {
        weekly->SetDaysOfWeek(static_cast<TDaySet>(1u << (1 + i % 7)));
        if (i % 4 == 0) {
          weekly->SetEveryWeeks(2);
          weekly->SetEndKind(RecurrenceEnd::AfterRepeats);
          // Only multiples of 4 get here, so the count is even and runs from 20 to 48: task 0 gets
          // 20, task 28 gets 48, task 32 gets 22.
          weekly->SetRepeatCount(20 + i % 30);
        } else if (i % 4 == 1) {
          weekly->SetWeekMode(WeekMode::EvenWeeks);
        } else {
          weekly->SetWeekMode(WeekMode::WeeksOfMonth);
          weekly->SetWeeksOfMonth(static_cast<TWeekOfMonthSet>(1u << (1 + i % 5)));
        }
      } else if (auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(rule)) {
        monthly->SetDayOfMonth(1 + i % 28);
        // Two bits six apart, from 1 to 12: task 3 sets bits 4 and 10, task 7 bits 2 and 8. One of
        // them always equals the start date's month number, and the day of month above equals its
        // day.
        monthly->SetMonths(static_cast<TMonthSet>(1u << (1 + i % 6) | 1u << (7 + i % 6)));
      }
    }
    return k;
  }();
  return *kernel;
}

void BM_ExportIcsEveryTaskRecurring(benchmark::State& state) {
  const std::vector<ITMTask*> tasks = AllTasks(RecurringKernel());
  size_t bytes = 0;
  for (auto _ : state) {
    TMemoryStream out;
    TICSExport(&out).Export(tasks);
    bytes = out.Size();
  }
  state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// libical alone: the whole text parsed into one component tree.
void BM_LibicalParseOnly(benchmark::State& state) {
  const std::string& text = ExportText();
  for (auto _ : state) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    benchmark::DoNotOptimize(calendar);
    // The caller owns the parsed tree. Freeing it is part of the measured time, and leaving it out
    // would pile up one tree per iteration.
    icalcomponent_free(calendar);
  }
}

// Files built to make the reader work hard: a zone whose rule changes every
// second or hour from year 1, and a to-do with 100 000 attendees.
std::string HostileZone(const char* frequency) {
  // The rule has neither COUNT nor UNTIL, and the to-do is due in 2024. Stepping through every
  // change up to then would take about 64 billion steps for SECONDLY and 17.7 million for HOURLY.
  return std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Busy\r\nBEGIN:STANDARD\r\n"
                     "DTSTART:00010101T000000\r\nRRULE:FREQ=") +
         frequency +
         "\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
         "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:t\r\nDUE;TZID=Busy:20240101T100000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

// A real zone's rules from year 1, needed from year 1 to 9999: the most
// work a usable zone may cost.
std::string ZoneNeededForAllYears() {
  // Two to-dos, due in years 2 and 9999, make the zone needed at both ends. With two changes a
  // year that is 19,998 changes up to the later date.
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Eastern\r\n"
         "BEGIN:STANDARD\r\nDTSTART:00011104T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
         "TZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
         "BEGIN:DAYLIGHT\r\nDTSTART:00010311T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
         "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
         "BEGIN:VTODO\r\nUID:a\r\nDUE;TZID=Eastern:00020101T100000\r\nEND:VTODO\r\n"
         "BEGIN:VTODO\r\nUID:b\r\nDUE;TZID=Eastern:99991231T100000\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

std::string ManyAttendees() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:a\r\nSUMMARY:a\r\n";
  // Names and addresses are all different, so no attendee can be merged with an earlier one.
  for (int i = 0; i < 100000; ++i)
    text += "ATTENDEE;CN=Person " + std::to_string(i) + ":mailto:p" + std::to_string(i) + "@example.com\r\n";
  return text + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

// Creating and destroying the kernel is timed here too. The check asks only that a task arrived,
// not that its due date was converted.
void ImportOnce(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    TTMFacade kernel;
    TICSImport importer(kernel);
    if (!importer.Import(text) || kernel.TaskManager().GetCount() == 0) state.SkipWithError("import failed");
  }
}

void BM_ImportZoneEverySecondFromYearOne(benchmark::State& state) { ImportOnce(state, HostileZone("SECONDLY")); }
void BM_ImportZoneEveryHourFromYearOne(benchmark::State& state) { ImportOnce(state, HostileZone("HOURLY")); }
void BM_ImportZoneNeededForAllYears(benchmark::State& state) { ImportOnce(state, ZoneNeededForAllYears()); }
void BM_ImportHundredThousandAttendees(benchmark::State& state) {
  static const std::string text = ManyAttendees();
  ImportOnce(state, text);
}
}  // namespace

BENCHMARK(BM_ImportZoneEverySecondFromYearOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportZoneEveryHourFromYearOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportZoneNeededForAllYears)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportHundredThousandAttendees)->Unit(benchmark::kMillisecond)->Iterations(3);
// Benchmarks run in the order registered, so the plain export is measured before the re-import
// writes into the shared kernel.
BENCHMARK(BM_ExportIcs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportIcsEveryTaskRecurring)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportIcsNewTasks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReimportIcsByUid)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibicalParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  static TSilentPrompt prompt;
  Prompt::Install(&prompt);
  // The clock must be pinned before the benchmarks run, because the kernels and the export text
  // are first made inside them.
  Clock::Pin(EncodeDateTime(2024, 3, 15, 9, 30, 0));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
