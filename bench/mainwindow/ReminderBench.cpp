// The reminder check in the open main window over a 100 000-task database, a
// third of the tasks with a reminder pending later: the check when nothing is
// due (every 30 seconds, all day long), and a check in which three tasks fire
// and join the reminder window. And the first open of a database whose
// reminders came due while the program was closed (one task in seven), at
// 10 000 and 100 000 tasks, next to the same database with nothing due: the
// difference is what the reminders that fire cost, and it should grow with
// their number, not faster.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "Clock.h"
#include "DatabaseFileStream.h"
#include "GuiBench.h"
#include "TFrmMainReminders.h"
#include "TFrmReminder.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMReminderController.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"

namespace {
constexpr int kTasks = 100000;
const TDateTime Now = EncodeDateTime(2026, 3, 10, 9, 0);
QTemporaryDir* gDir = nullptr;

QString DatabasePath() { return gDir->filePath("reminders.plnx"); }
QString OverduePath(int tasks, bool due) {
  return gDir->filePath(QString("overdue-%1-%2.plnx").arg(tasks).arg(due ? "due" : "none"));
}

void MakeDatabase() {
  GuiBench::WriteLargeDatabase(DatabasePath(), kTasks, [](TTMTask& task, int i) {
    task.SetHasDueDate(true);
    task.SetDueDate(Now + (i % 400) * 0.7);
    if (i % 3 == 0) {
      task.SetReminder(true);
      task.SetReminderDate(DateOf(Now + 30 + i % 300));
      task.SetReminderTime(TimeOf(Now));
      task.RecalcNextReminder();
    }
    if (i % 7 == 0) task.SetCompleted(true);
  });
}

void MakeOverdueDatabases() {
  for (const int count : {10000, 100000})
    for (const bool due : {false, true})
      GuiBench::WriteLargeDatabase(OverduePath(count, due), count, [due](TTMTask& task, int i) {
        if (i % 7 != 0) return;
        task.SetReminder(true);
        // Came due a day before the open, or is due a month after it.
        const TDateTime at = due ? Now - 1 - (i % 50) / 1440.0 : Now + 30;
        task.SetReminderDate(DateOf(at));
        task.SetReminderTime(TimeOf(at));
        task.RecalcNextReminder();
      });
}

// Open to the end of the first reminder check (the window fills its list and
// the reminder window takes what fired); the window is closed untimed.
void BM_OpenWithOverdueReminders(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool due = state.range(1) != 0;
  Clock::Pin(Now);
  int pending = 0;
  const QString work = gDir->filePath("overdue-open.plnx");
  for (auto _ : state) {
    // Closing saves the reminders as handled: every open starts from a copy.
    state.PauseTiming();
    QFile::remove(work);
    QFile::copy(OverduePath(count, due), work);
    state.ResumeTiming();
    GuiBench::TWindow w;
    w.Open(*gDir, work, QSize(1200, 800));
    pending = w.Window->Reminders().Controller().Count();
    state.PauseTiming();
    w.Window->Reminders().Controller().Window().reject();
    w.Close();
    state.ResumeTiming();
  }
  state.counters["pending"] = pending;
  Clock::Release();
}
BENCHMARK(BM_OpenWithOverdueReminders)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ReminderCheckNothingDue(benchmark::State& state) {
  Clock::Pin(Now);
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  ITMTaskManager* tasks = w.Dm->Kernel().GetTaskManager();
  for (auto _ : state) tasks->CheckReminders();
  state.counters["pending"] = w.Window->Reminders().Controller().Count();
  w.Close();
  Clock::Release();
}
BENCHMARK(BM_ReminderCheckNothingDue)->Unit(benchmark::kMillisecond);

void BM_ReminderCheckThreeFire(benchmark::State& state) {
  Clock::Pin(Now);
  GuiBench::TWindow w;
  w.Open(*gDir, DatabasePath(), QSize(1200, 800));
  TTMTaskManager& tasks = w.Dm->Kernel().TaskManager();
  TTMReminderController& reminders = w.Window->Reminders().Controller();
  for (auto _ : state) {
    state.PauseTiming();
    reminders.Window().reject();  // closing drops the pending tasks
    for (int i : {10, kTasks / 2, kTasks - 10}) {
      ITMTask* task = tasks.GetItem(i);
      task->SetReminder(true);
      task->SetNextReminder(Now);
    }
    state.ResumeTiming();
    tasks.CheckReminders();
  }
  state.counters["pending"] = reminders.Count();
  w.Close();
  Clock::Release();
}
BENCHMARK(BM_ReminderCheckThreeFire)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  gDir = &dir;
  // No session bus: the reminders that fire raise no desktop notifications.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + dir.filePath("no-bus")).toLocal8Bit().constData(), 1);
  return GuiBench::Main(argc, argv, dir, [] {
    MakeDatabase();
    MakeOverdueDatabases();
  });
}
