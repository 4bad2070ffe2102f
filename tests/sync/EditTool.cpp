// Changes a database the way the user does in the program, for the sync
// scenarios: sync-edit FILE delete|complete|name|note|priority TASK [VALUE].
// TASK is the task's name; a change is stamped with the time as the task
// editor stamps it. Exit 0 done, 1 failure.
#include <iostream>
#include <string>

#include "Clock.h"
#include "DatabaseFileStream.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "TTMFacade.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: sync-edit FILE delete|complete|name|note|priority TASK [VALUE]\n";
    return 2;
  }
  const std::string what = argv[2], name = argv[3], value = argc > 4 ? argv[4] : "";
  auto file = TDatabaseFileStream::Open(argv[1], TDatabaseFileStream::TOpenMode::ReadWrite);
  TTMFacade kernel;
  kernel.SetStreamToLoad(file.get());
  if (!kernel.Load(false)) return 1;
  ITMTaskManager& tasks = *kernel.GetTaskManager();
  int index = -1;
  for (int i = 0; i < tasks.GetCount(); ++i)
    if (tasks.GetItem(i)->GetName() == name) index = i;
  if (index < 0) {
    std::cerr << "no task " << name << "\n";
    return 1;
  }
  ITMTask* task = tasks.GetItem(index);
  if (what == "delete") {
    tasks.Delete(index, false);
  } else if (what == "complete") {
    if (task->GetRecurrenceKind() != RecurrenceOnce) tasks.CompleteRecurring(task);
    else task->SetCompleted(true);
  } else if (what == "name") {
    task->SetName(value);
  } else if (what == "note") {
    task->SetNote({value});
  } else if (what == "priority") {
    task->SetPriority(static_cast<TTaskPriority>(std::stoi(value)));
  } else {
    return 2;
  }
  if (what != "delete") {
    task->SetDateModified(Clock::Now());  // as the task editor stamps its changes
    tasks.NotifyTaskChanged(task);
  }
  kernel.Save();
  kernel.SetStream(nullptr);
  return 0;
}
