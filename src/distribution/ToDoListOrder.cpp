#include "ToDoListOrder.h"

#include <algorithm>

#include "ITMTask.h"
#include "TMTextCompare.h"

void SortToDoList(std::vector<ITMTask*>& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(), [](const ITMTask* a, const ITMTask* b) {
    // Due dates compare at whole minutes, like every moment of the schedule.
    if (const int due = CompareMoments(a->GetDueDate(), b->GetDueDate()); due != 0) return due < 0;
    if (a->GetPriority() != b->GetPriority()) return a->GetPriority() < b->GetPriority();
    return TMText::CompareText(a->GetName(), b->GetName()) < 0;
  });
}
