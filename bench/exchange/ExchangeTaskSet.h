/*
 * Fills a new TTMFacade in one pass: categories first, then resources, then the tasks that refer
 * to both. Every field is worked out from the task index, with no random numbers or clock reads,
 * so calls with the same flag give the same field values and timings can be compared. The caller
 * owns the returned facade. TaskCount is also the number the import benchmarks check their results
 * against.
 */
#pragma once
// The to-do list both exchange benchmarks work on: 100 000 tasks in 20
// categories with notes, links, due dates and reminders. `withTeam` adds ten
// resources, assigns one task in eight and makes one in ten recur daily.
#include <memory>
#include <string>
#include <vector>

#include "Clock.h"
#include "ITMCategory.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

namespace ExchangeBench {

constexpr int TaskCount = 100000;

inline std::unique_ptr<TTMFacade> MakeKernel(bool withTeam) {
  auto kernel = std::make_unique<TTMFacade>();
  std::vector<ITMCategory*> categories;
  for (int c = 0; c < 20; ++c) {
    ITMCategory* category = kernel->CategoryManager().GetRootCategory()->AddChild();
    category->SetName("Category " + std::to_string(c));
    categories.push_back(category);
  }
  std::vector<ITMResource*> resources;
  for (int r = 0; withTeam && r < 10; ++r) {
    ITMResource* resource = kernel->ResourceManager().AddResource();
    resource->SetName("Member " + std::to_string(r));
    resource->SetEMail("member" + std::to_string(r) + "@example.org");
    resources.push_back(resource);
  }
  for (int i = 0; i < TaskCount; ++i) {
    ITMTask* task = kernel->TaskManager().AddTask();
    task->SetName("Task number " + std::to_string(i) + " with a \"quoted\" word, and a comma");
    task->SetPriority(static_cast<TTaskPriority>(i % 6));
    task->SetStatus(static_cast<TTaskStatus>(i % 5));
    task->SetHasDueDate(i % 3 != 0);
    // The day stops at 28, so it exists in every month. Task 59 gets 4 December 2024, 11:59.
    task->SetDueDate(EncodeDateTime(2024, 1 + i % 12, 1 + i % 28, i % 24, i % 60));
    task->SetEstimatedTime((i % 50) / 24.0);
    task->SetCategory(categories[i % categories.size()]);
    task->SetPercentComplete(i % 101);
    if (i % 4 == 0) task->SetNote({"First line of the note " + std::to_string(i), "Second line"});
    if (i % 5 == 0) task->SetHyperlink("https://example.org/tasks?id=" + std::to_string(i) + "&view=full");
    if (i % 7 == 0) {
      task->SetReminder(true);
      task->SetReminderDate(EncodeDate(2024, 2, 1 + i % 28));
      task->SetReminderTime(EncodeTime(9, 15));
    }
    // Without a team the resource vector is empty, and the modulo by its size below would divide
    // by zero.
    if (!withTeam) continue;
    if (i % 10 == 0) task->SetRecurrenceKind(RecurrenceDaily);
    // Here i is a multiple of 8, so tasks 8, 16, 24, 32 and 40 go to resources 8, 6, 4, 2 and 0.
    if (i % 8 == 0) kernel->AssignmentManager().Assign(task, resources[i % resources.size()]);
  }
  return kernel;
}

}  // namespace ExchangeBench
