// What the reminder timer and a grid refresh cost with 100 000 tasks.
#include <benchmark/benchmark.h>

#include <string>

#include "Clock.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "TMListeners.h"
#include "TTMTaskManager.h"

namespace {

// Measures full passes over 100 000 tasks held in memory: checking the reminders, building the
// texts of each task, and reading each due date. Every benchmark pins the clock, fills a manager
// of its own, times only the passes and then releases the clock. Pinning keeps whatever depends on
// the current time the same from run to run.
constexpr int TaskCount = 100000;
const TDateTime Start = EncodeDateTime(2026, 3, 10, 9, 0);

// Only counts what CheckReminders reports, so the time measured does not include showing a
// reminder.
class TNullReminderListener : public IReminderListener {
 public:
  void RemindersChecked() override { ++Passes; }
  void Remind(ITMTask*) override { ++Reminded; }
  long Passes = 0;
  long Reminded = 0;
};

// A list as a real one looks: most tasks once-only with due dates, a tenth
// recurring, a third with a reminder pending in the future, some notes,
// links, estimates and completed tasks.
void Fill(TTMTaskManager& m) {
  for (int i = 0; i < TaskCount; ++i) {
    TTMTask* t = m.AddTask();
    t->SetName("Task " + std::to_string(i));
    t->SetPriority(static_cast<TTaskPriority>(i % 6));
    t->SetStatus(static_cast<TTaskStatus>(i % 6));
    t->SetHasDueDate(i % 4 != 0);
    // A TDateTime counts days, so due dates run from 30 days before Start to 59 days after it,
    // plus up to 23 hours. Dividing by 24.0 matters, as an integer division would give 0. Task 101
    // gets 11 - 30 = -19 days and 5 hours: 19 February 2026 at 14:00.
    t->SetDueDate(Start + (i % 90) - 30 + (i % 24) / 24.0);
    // A day has 1440 minutes, so estimates run from 0 to 599 minutes and the actual times below
    // from 0 to 96 hours.
    t->SetEstimatedTime((i % 600) / 1440.0);
    t->SetActualTime((i % 97) / 24.0);
    if (i % 5 == 0) t->SetNote({"line one", "line two"});
    if (i % 7 == 0) t->SetHyperlink("https://example.org/" + std::to_string(i));
    if (i % 10 == 0) {
      t->GetRecurrenceRules()->FindByKind(static_cast<uint8_t>(i % 5))->SetStartDate(Start);
      t->SetRecurrenceKind(static_cast<uint8_t>(i % 5));
    }
    if (i % 3 == 0) {
      t->SetReminder(true);
      // A year after the pinned time, so none of the 33 334 reminders set here is due during a
      // check.
      t->SetNextReminder(Start + 365);
    }
    if (i % 11 == 0) t->SetCompleted(true);
  }
}

void BM_CheckReminders(benchmark::State& state) {
  Clock::Pin(Start);
  TTMTaskManager m(nullptr);
  Fill(m);
  TNullReminderListener listener;
  m.SetReminderListener(&listener);
  for (auto _ : state) m.CheckReminders();
  // Counts tasks rather than passes, so the report shows tasks per second; ten passes are 1 000
  // 000 items.
  state.SetItemsProcessed(state.iterations() * TaskCount);
  // Stays at 0 while no reminder fires; any other value means the passes also paid for firing.
  state.counters["reminded"] = static_cast<double>(listener.Reminded);
  Clock::Release();
}
BENCHMARK(BM_CheckReminders)->Unit(benchmark::kMillisecond);

// Every value and text the task grid shows, for every task.
void BM_AllDisplayTexts(benchmark::State& state) {
  Clock::Pin(Start);
  TTMTaskManager m(nullptr);
  // The library may call this function several times while it settles the number of iterations;
  // each call fills a new list outside the timed loop.
  Fill(m);
  for (auto _ : state) {
    size_t length = 0;
    for (int i = 0; i < m.GetCount(); ++i) {
      const ITMTask* t = m.GetItem(i);
      // Adding up the lengths uses every text, so the calls cannot be dropped as unneeded.
      length += t->GetName().size() + t->GetPriorityText().size() + t->GetStatusText().size() +
                t->GetPercentCompleteText().size() + t->GetDueDateText().size() + t->GetDaysLeftText().size() +
                t->GetTimeLeftText().size() + t->GetNextReminderText().size() + t->GetDateCreatedText().size() +
                t->GetDateModifiedText().size() + t->GetDateCompletedText().size() +
                t->GetDateOpenedText().size() + t->GetAttributeText().size() + t->GetEstimatedTimeText().size() +
                t->GetActualTimeText().size() + t->GetHyperlink().size() + t->GetResourceNames().size();
      benchmark::DoNotOptimize(t->GetAttributeFlags());
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * TaskCount);
  Clock::Release();
}
BENCHMARK(BM_AllDisplayTexts)->Unit(benchmark::kMillisecond);

// The due date alone (the grid sorts and groups by it).
void BM_AllDueDates(benchmark::State& state) {
  Clock::Pin(Start);
  TTMTaskManager m(nullptr);
  Fill(m);
  for (auto _ : state) {
    double sum = 0;
    // The sum means nothing in itself; it only makes every date a value that is used.
    for (int i = 0; i < m.GetCount(); ++i) sum += m.GetItem(i)->GetDueDate();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * TaskCount);
  Clock::Release();
}
BENCHMARK(BM_AllDueDates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
