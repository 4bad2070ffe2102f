/*
 * Keeps an ordered list that owns its tasks and changes it while keeping kernel, listeners and
 * reminders informed. Tasks don't announce their own changes, so the methods here first change a
 * task or the list and then call the listeners with the task's index. Most changes run inside a
 * kernel update bracket. Listeners and prompts may alter the list while they run, so several
 * methods look a task up again by address or identifier before going on. Completing a recurring
 * task comes back here through the task's SetCompleted and either adds a finished copy and moves
 * the series on, or ends the series.
 */
#include "TTMTaskManager.h"

#include <algorithm>

#include "ArrangeList.h"

#include "Clock.h"
#include "Errors.h"
#include "ITMAssignmentManager.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "ITMRecurrenceRule.h"
#include "Translate.h"
#include "UserPrompt.h"

// An update bracket of the kernel for the lifetime of a scope; a manager
// without a kernel (a bare list) brackets nothing.
class TTMTaskManager::TBracket {
 public:
  explicit TBracket(ITMKernel* kernel) : FKernel(kernel) {
    if (FKernel) FKernel->BeginUpdate();
  }
  ~TBracket() {
    if (FKernel) FKernel->EndUpdate();
  }
  // A copy would call EndUpdate a second time for one BeginUpdate.
  TBracket(const TBracket&) = delete;
  TBracket& operator=(const TBracket&) = delete;

 private:
  ITMKernel* FKernel;
};

namespace {

// Characters Trim removes: spaces and control characters.
bool IsBlank(const std::string& line) {
  // An empty line counts as blank. The cast matters where char is signed: a byte such as 0xC3 from
  // a UTF-8 letter would be negative and pass for a control character.
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Splits at CR, LF or CR LF.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // The LF of a CR LF pair is skipped, otherwise each such line end would yield an extra empty
      // line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A line end at the very end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The rule's next occurrence after `after` as if the series had no end: the
// rule's own search refuses to step onto its finish, which would leave a
// series standing still on its last occurrence.
TDateTime NextOccurrenceWithoutEnd(ITMRecurrenceRule& rule, TDateTime after) {
  const uint8_t endKind = rule.GetEndKind();
  if (endKind == 0) return rule.GetNextOccurrence(after);
  // The rule itself is altered for the search and put back afterwards, because CompleteRecurring
  // reads the end kind again to decide whether the series is over.
  rule.SetEndKind(0);
  const TDateTime next = rule.GetNextOccurrence(after);
  rule.SetEndKind(endKind);
  return next;
}

}  // namespace

TTMTaskManager::TTMTaskManager(ITMKernel* kernel) : FKernel(kernel) {}

TTMTaskManager::~TTMTaskManager() = default;

TTMTask* TTMTaskManager::GetItem(int index) const {
  if (index < 0 || index >= GetCount())
    throw EPlenvarError("Task index out of bounds (" + std::to_string(index) + ")");
  return FTasks[static_cast<size_t>(index)].get();
}

// Compares addresses without touching the task, so DeleteAt can ask about a task that a listener
// may already have destroyed. The hint is checked before use; a stale one costs a full scan, not a
// wrong answer. Trying the hint and the place after it makes a walk in list order cheap.
int TTMTaskManager::IndexOf(const ITMTask* task) const {
  for (size_t i : {FIndexHint, FIndexHint + 1})
    if (i < FTasks.size() && FTasks[i].get() == task) {
      FIndexHint = i;
      return static_cast<int>(i);
    }
  // The newest task, without losing the place of a walk through the list.
  if (!FTasks.empty() && FTasks.back().get() == task) return static_cast<int>(FTasks.size() - 1);
  for (size_t i = 0; i < FTasks.size(); ++i)
    if (FTasks[i].get() == task) {
      FIndexHint = i;
      return static_cast<int>(i);
    }
  return -1;
}

// With duplicate identifiers the first task in list order wins.
int TTMTaskManager::IndexOfIdentifier(const std::string& identifier) const {
  for (size_t i = 0; i < FTasks.size(); ++i)
    if (FTasks[i]->GetIdentifier() == identifier) return static_cast<int>(i);
  return -1;
}

TTMTask* TTMTaskManager::FindByIdentifier(const std::string& identifier) const {
  const int index = IndexOfIdentifier(identifier);
  return index < 0 ? nullptr : FTasks[static_cast<size_t>(index)].get();
}

// Appends without telling the listeners, so that the caller can fill the task first and announce
// it afterwards. The list holds pointers, so growing it leaves the addresses of existing tasks
// unchanged.
TTMTask* TTMTaskManager::AddTask() {
  auto task = std::make_unique<TTMTask>();
  task->SetTaskManager(this);
  FTasks.push_back(std::move(task));
  return FTasks.back().get();
}

TTMTask* TTMTaskManager::AddTaskWithoutRules() {
  auto task = std::make_unique<TTMTask>(TTMTask::TWithoutRules{});
  task->SetTaskManager(this);
  FTasks.push_back(std::move(task));
  return FTasks.back().get();
}

void TTMTaskManager::NotifyTaskChanged(ITMTask* task) {
  // For a task outside the list the index is -1, and the listeners are still called.
  const int index = IndexOf(task);
  FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskChanged(task, index); });
}

void TTMTaskManager::NotifyTaskAdded(ITMTask* task) {
  // Takes the new task to be the last one, so call this right after AddTask, before anything else
  // is appended or moved.
  const int index = GetCount() - 1;
  FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskAdded(task, index); });
}

// Listeners get one call for the whole list instead of a before and after call per task, and
// assignments are not deleted from here.
void TTMTaskManager::Clear() {
  TBracket bracket(FKernel);
  for (auto& task : FTasks) task.reset();
  FTasks.clear();
  FListeners.Notify([](ITaskEventListener& l) { l.OnTasksCleared(); });
}

// The common core of every delete: the task's assignments go first, then the
// listeners hear about the task before and after it is destroyed.
void TTMTaskManager::DeleteAt(int index) {
  // The index must be valid; the callers check it.
  TTMTask* task = FTasks[static_cast<size_t>(index)].get();
  if (FKernel)
    if (ITMAssignmentManager* assignments = FKernel->GetAssignmentManager())
      assignments->DeleteAssignmentsOfTask(task);
  // An assignment listener may have changed the list; find the task again.
  index = IndexOf(task);
  if (index < 0) return;
  FListeners.Notify([&](ITaskEventListener& l) { l.OnBeforeTaskDelete(task, index); });
  index = IndexOf(task);
  if (index < 0) return;
  // Erasing destroys the task, so the last notification carries just the index it had, which by
  // now belongs to the following task, if there is one.
  FTasks.erase(FTasks.begin() + index);
  FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskDeleted(index); });
}

void TTMTaskManager::DeleteTasksOfCategory(const std::string& categoryIdentifier) {
  TBracket bracket(FKernel);
  // Backwards, so that a removal doesn't shift tasks still to be visited. Listeners may remove
  // further tasks, hence the repeated check against the count.
  for (int i = GetCount() - 1; i >= 0; --i) {
    if (i >= GetCount()) continue;
    ITMCategory* category = FTasks[static_cast<size_t>(i)]->GetCategory();
    if (category && category->GetIdentifier() == categoryIdentifier) DeleteAt(i);
  }
}

bool TTMTaskManager::Delete(int index, bool confirm) {
  // A second delete arriving while the question is open or events are being processed is refused.
  if (FDeleting) return false;
  Prompt::ProcessPendingEvents();
  FDeleting = true;
  // Runs on every return below. Events are processed while the mark is still set, so a delete
  // triggered by them returns false instead of starting another round.
  struct TClearMark {
    bool& Mark;
    ~TClearMark() {
      Prompt::ProcessPendingEvents();
      Mark = false;
    }
  } clearMark{FDeleting};

  if (index < 0 || index >= GetCount()) return false;
  if (confirm) {
    TTMTask* task = FTasks[static_cast<size_t>(index)].get();
    if (!Prompt::Confirm(PlTrArgs(PlTr("TTMTaskManager", "Are you sure you want to delete this task?\n'%1'"), {task->GetName()}))) return false;
    // The question ran a message loop: the task may have moved or gone.
    index = IndexOf(task);
    if (index < 0) return false;
  }
  DeleteAt(index);
  return true;
}

void TTMTaskManager::DeleteSelected(const std::vector<std::string>& identifiers) {
  if (!Prompt::Confirm(PlTr("TTMTaskManager", "Do you want to delete all selected tasks?"))) return;
  TBracket bracket(FKernel);
  // Each delete shifts the positions behind it, so every identifier is looked up afresh; one that
  // is already gone is skipped.
  for (const std::string& identifier : identifiers) {
    const int index = IndexOfIdentifier(identifier);
    if (index >= 0) DeleteAt(index);
  }
}

void TTMTaskManager::MoveToCategory(const std::vector<std::string>& identifiers,
                                    const std::string& categoryIdentifier) {
  ITMCategoryManager* categories = FKernel ? FKernel->GetCategoryManager() : nullptr;
  ITMCategory* category = categories ? categories->FindByIdentifier(categoryIdentifier) : nullptr;
  if (!category) return;
  TBracket bracket(FKernel);
  for (const std::string& identifier : identifiers) {
    const int index = IndexOfIdentifier(identifier);
    if (index < 0) continue;
    TTMTask* task = FTasks[static_cast<size_t>(index)].get();
    task->SetCategory(category);
    FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskChanged(task, index); });
  }
}

bool TTMTaskManager::Move(int fromIndex, int toIndex) {
  const int count = GetCount();
  if (fromIndex < 0 || fromIndex >= count || toIndex < 0 || toIndex >= count) return false;
  const size_t larger = static_cast<size_t>(std::max(fromIndex, toIndex));
  const size_t smaller = static_cast<size_t>(std::min(fromIndex, toIndex));
  std::unique_ptr<TTMTask> task = std::move(FTasks[larger]);
  FTasks.erase(FTasks.begin() + static_cast<std::ptrdiff_t>(larger));
  FTasks.insert(FTasks.begin() + static_cast<std::ptrdiff_t>(smaller), std::move(task));
  TBracket bracket(FKernel);
  FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskMoved(fromIndex, toIndex); });
  return true;
}

void TTMTaskManager::CheckReminders() {
  if (!FReminderListener) return;
  // One moment for the whole pass, so that all tasks are judged alike however long a reminder
  // stays open.
  const TDateTime now = Clock::Now();
  // By index: a reminder may run a message loop in which the list changes.
  for (size_t i = 0; i < FTasks.size(); ++i) {
    TTMTask* task = FTasks[i].get();
    if (!task->CheckReminder(now)) continue;
    FStateObservers.Notify([&](ITaskStateObserver& o) { o.TaskStateChanged(task); });
    // Tested again because the calls made during the loop may have unset the listener.
    if (FReminderListener) FReminderListener->Remind(task);
  }
  if (FReminderListener) FReminderListener->RemindersChecked();
}

void TTMTaskManager::AddTasksFromText(const std::string& categoryIdentifier, const std::string& text) {
  ITMCategoryManager* categories = FKernel ? FKernel->GetCategoryManager() : nullptr;
  ITMCategory* category = categories ? categories->FindByIdentifier(categoryIdentifier) : nullptr;
  if (!category) return;
  TBracket bracket(FKernel);
  std::vector<TTMTask*> added;
  for (const std::string& line : SplitLines(text)) {
    if (IsBlank(line)) continue;
    TTMTask* task = AddTask();
    task->SetName(line);
    task->SetCategory(category);
    added.push_back(task);
  }
  // Announced after all lines have become tasks. Listeners may move or delete some meanwhile, so
  // each index is looked up now and a vanished task is skipped.
  for (TTMTask* task : added) {
    const int index = IndexOf(task);
    if (index >= 0) FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskAdded(task, index); });
  }
}

void TTMTaskManager::SetDueDates(const std::vector<ITMTask*>& tasks, TDateTime date) {
  if (tasks.empty()) return;
  TBracket bracket(FKernel);
  for (ITMTask* task : tasks) {
    if (!task || task->GetRecurrenceKind() != RecurrenceOnce) continue;
    task->SetHasDueDate(true);
    // Takes the day from the given date and keeps the task's time of day: due 10.75 with date
    // 20.25 becomes 20.75.
    task->SetDueDate(DateOf(date) + TimeOf(task->GetDueDate()));
    NotifyTaskChanged(task);
  }
}

void TTMTaskManager::CompleteRecurring(ITMTask* item) {
  TTMTask* task = dynamic_cast<TTMTask*>(item);
  if (!task || task->GetRecurrenceKind() == RecurrenceOnce) return;
  ITMRecurrenceRule* rule = task->GetCurrentRule();
  {
    TBracket bracket(FKernel);
    const TDateTime due = task->GetDueDate();
    // The occurrence after the one being completed, regardless of the end.
    // Stepping on from the due date (rather than from the start) keeps a start
    // that is no occurrence itself from yielding the same occurrence twice.
    const TDateTime next = rule ? NextOccurrenceWithoutEnd(*rule, due) : 0;
    // A series that cannot move on (no rule, no later occurrence) ends here
    // rather than adding copies of the same occurrence forever.
    bool last = !rule || CompareMoments(next, due) <= 0;
    if (!last && rule->HasEnd()) {
      if (rule->GetEndKind() == 1) {
        // The count includes the occurrence being completed. With 3, the first two completions add
        // copies and lower it to 2 and 1; the third ends the series.
        if (rule->GetRepeatCount() <= 1)
          last = true;
        else
          rule->SetRepeatCount(rule->GetRepeatCount() - 1);
      } else if (rule->GetEndKind() == 2) {
        // An end falling exactly on the next occurrence already closes the series: with next at
        // 17, an end of 17 stops and an end of 18 goes on.
        if (CompareMoments(rule->GetEndDate(), next) <= 0) last = true;
      }
    }
    if (!last) {
      // The copy stands for the finished occurrence, while the original stays open and has its
      // rule's start moved to the next one. The reminder is recalculated after that move because
      // it depends on the new date.
      TTMTask* copy = AddTask();
      copy->CopyFrom(*task);
      NotifyTaskAdded(copy);
      rule->SetStartDate(next);
      task->RecalcNextReminder();
    } else {
      // The kind must change first: SetCompleted on a task that still recurs would hand it back to
      // this method. The due date was read before the switch and is now stored in the once-task.
      task->SetRecurrenceKind(RecurrenceOnce);
      task->SetDueDate(due);
      task->SetCompleted(true);
    }
    NotifyTaskChanged(task);
  }
  // Outside the block, so the kernel's update has ended before any reminder is shown.
  CheckReminders();
}

void TTMTaskManager::ToggleCompleted(int index) {
  if (index < 0 || index >= GetCount()) return;
  TTMTask* task = FTasks[static_cast<size_t>(index)].get();
  task->SetCompleted(!task->GetCompleted());
  NotifyTaskChanged(task);
}

void TTMTaskManager::ForEachStaleTask(const TTaskHandler& handler) {
  ITMAssignmentManager* assignments = FKernel ? FKernel->GetAssignmentManager() : nullptr;
  for (size_t i = 0; i < FTasks.size(); ++i) {
    TTMTask* task = FTasks[i].get();
    if (!task->GetAssignmentTextStale()) continue;
    // Called for its effect on the task; the returned text is not used. The stale mark isn't
    // cleared in this loop itself.
    if (assignments) assignments->GetResourceNamesText(task);
    if (handler) handler(task);
  }
}

// Asks no question and ignores a delete in progress, unlike Delete; a task not in the list is left
// alone.
void TTMTaskManager::RemoveTask(ITMTask* task) {
  const int index = IndexOf(task);
  if (index < 0) return;
  TBracket bracket(FKernel);
  DeleteAt(index);
}

bool TTMTaskManager::ArrangeTasks(const std::vector<TTMTask*>& order) {
  if (!ArrangeOwned(FTasks, order)) return false;
  FIndexHint = 0;
  if (FTasks.empty()) return true;
  TBracket bracket(FKernel);
  const int last = GetCount() - 1;
  // One move spanning first to last stands for the whole rearrangement. An empty list returns
  // earlier, as its last index would be -1.
  FListeners.Notify([&](ITaskEventListener& l) { l.OnTaskMoved(0, last); });
  return true;
}
