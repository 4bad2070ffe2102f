// The reminder check in the open main window over a 100 000-task database, a
// third of the tasks with a reminder pending later: the check when nothing is
// due (every 30 seconds, all day long), and a check in which three tasks fire
// and join the reminder window.
#include <benchmark/benchmark.h>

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
  return GuiBench::Main(argc, argv, dir, MakeDatabase);
}
