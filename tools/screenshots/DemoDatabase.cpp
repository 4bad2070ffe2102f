// Writes a realistic to-do list to look at: a few categories, thirty tasks
// with notes, due dates (some overdue), priorities, statuses, estimates and a
// few completed ones. Usage: plenvar_demo_db <file.plnx>
#include <cstdio>
#include <string>

#include "Clock.h"
#include "DatabaseFileStream.h"
#include "Moment.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"

namespace {
// One row of the table below. Rows are filled by position, so a new or moved field means changing
// every row.
struct TDemo {
  const char* Name;
  // Index among the root's children: 0 Work, 1 Home, 2 Learning, 3 Health, in the order main
  // creates them.
  int Category;
  // Counted from the moment of the run, so the list looks equally fresh whenever it is made;
  // negative values are overdue.
  double DueInDays;  // 0: no due date
  int Priority;
  int Status;
  int Complete;
  // Both times are written in hours here and turned into days when stored.
  double EstimatedHours;
  double ActualHours;
  bool Done;
  const char* Note;
  const char* Link;
};

// Rows marked Done also carry status 5 and 100 percent, so keep the three in step when editing.
const TDemo kTasks[] = {
    {"Prepare quarterly budget review", 0, 2.3, 4, 1, 40, 6, 2.5, false, "Collect figures from all departments.\nCompare with last quarter.", ""},
    {"Send invoice to Harwell & Sons", 0, -1.2, 5, 1, 0, 0.5, 0, false, "Invoice #2026-114, net 30 days.", ""},
    {"Update project roadmap", 0, 6.5, 3, 1, 20, 4, 1, false, "Milestones for Q2; align with the sales plan.", "https://intranet.example/roadmap"},
    {"Team meeting minutes", 0, -3, 2, 5, 100, 1, 1.25, true, "Minutes sent to everybody.", ""},
    {"Review pull requests", 0, 0.2, 3, 1, 50, 2, 1, false, "Three open reviews in the billing module.", ""},
    {"Renew SSL certificates", 0, 12, 4, 0, 0, 1, 0, false, "Both web front ends; certificates expire next month.", ""},
    {"Call the tax adviser", 0, -0.4, 4, 2, 0, 0.5, 0, false, "Ask about the new depreciation rules.", ""},
    {"Archive 2025 correspondence", 0, 20, 1, 0, 0, 3, 0, false, "", ""},
    {"Onboarding plan for new developer", 0, 4, 3, 1, 60, 5, 3, false, "Laptop, accounts, mentor, first tasks.", ""},
    {"Clean up shared drive", 0, 0, 0, 3, 10, 2, 0.25, false, "", ""},
    {"Buy groceries", 1, 0.3, 2, 1, 0, 1, 0, false, "Milk, bread, apples, coffee, olive oil.", ""},
    {"Pay electricity bill", 1, -2, 4, 1, 0, 0.25, 0, false, "Due at the end of the week; transfer from joint account.", ""},
    {"Book dentist appointment", 1, 3, 2, 0, 0, 0.25, 0, false, "", ""},
    {"Fix the garden fence", 1, 9, 1, 3, 30, 4, 1.5, false, "Two posts are loose; buy concrete mix.", ""},
    {"Renew car insurance", 1, -6, 3, 5, 100, 1, 1, true, "New policy starts on the first.", ""},
    {"Plan summer holiday", 1, 30, 2, 1, 25, 3, 1, false, "Coast or mountains? Compare three offers.", "https://travel.example/offers"},
    {"Return library books", 1, -0.8, 2, 1, 0, 0.5, 0, false, "", ""},
    {"Call grandmother", 1, 1, 3, 0, 0, 0.5, 0, false, "Her birthday is on Sunday.", ""},
    {"Organise family photos", 1, 0, 0, 3, 15, 6, 1, false, "", ""},
    {"Read 'Designing Data-Intensive Applications'", 2, 14, 2, 1, 35, 12, 4, false, "Chapters 5 to 7 next.", ""},
    {"Finish online statistics course", 2, 7.5, 3, 1, 70, 10, 8, false, "Two modules and the final quiz left.", "https://learn.example/stats"},
    {"Practise Spanish vocabulary", 2, 0.6, 2, 1, 0, 0.5, 0, false, "Unit 12: travel and transport.", ""},
    {"Write blog post on testing", 2, -4, 3, 2, 60, 3, 2, false, "Draft is ready; needs examples and a conclusion.", ""},
    {"Watch conference talk recordings", 2, 0, 1, 0, 0, 2, 0, false, "", ""},
    {"Submit conference proposal", 2, -10, 4, 5, 100, 4, 5, true, "Accepted!", ""},
    {"Morning run 5 km", 3, 0.1, 2, 1, 0, 0.5, 0, false, "", ""},
    {"Yoga class", 3, 1.4, 1, 0, 0, 1, 0, false, "Thursday evening, studio B.", ""},
    {"Schedule annual check-up", 3, -1.7, 3, 1, 0, 0.25, 0, false, "Ask for a blood test too.", ""},
    {"Meal prep for the week", 3, 2.8, 2, 0, 0, 2, 0, false, "Lentil soup, roasted vegetables, rice.", ""},
    {"Replace running shoes", 3, -8, 1, 5, 100, 1, 0.75, true, "", ""},
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plenvar_demo_db <file.plnx>\n");
    return 2;
  }
  // `file` keeps ownership and the kernel gets only a raw pointer; being declared first, it is
  // also destroyed after the kernel.
  auto file = TDatabaseFileStream::Open(argv[1], TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  auto* root = kernel.CategoryManager().GetRootCategory();
  // The root already has a first child at this point. It is renamed rather than added, which
  // leaves indexes 1 to 3 for the names that follow.
  root->GetChild(0)->SetName("Work");
  for (const char* name : {"Home", "Learning", "Health"}) root->AddChild()->SetName(name);
  // Read once, so all the dates below are measured from the same instant.
  const TDateTime now = Clock::Now();
  for (const TDemo& d : kTasks) {
    TTMTask* task = kernel.TaskManager().AddTask();
    task->SetName(d.Name);
    task->SetCategory(root->GetChild(d.Category));
    // Twenty days back is earlier than the oldest due date in the table, which is ten days ago, so
    // no task is due before it was created.
    task->SetDateCreated(now - 20);
    if (d.DueInDays != 0) {
      task->SetHasDueDate(true);
      // The time of day from `now` is dropped and one based on priority is put in its place:
      // priority 0 gives 9:30, priority 5 gives 19:30. A fraction in DueInDays therefore only
      // decides which day is hit: 0.3 run at 18:00 falls on tomorrow. Priorities above 7 would
      // push the hour past 23.
      task->SetDueDate(DateOf(now + d.DueInDays) + EncodeTime(9 + int(d.Priority) * 2, 30));
    }
    task->SetPriority(TTaskPriority(d.Priority));
    task->SetStatus(TTaskStatus(d.Status));
    task->SetPercentComplete(d.Complete);
    // Times are stored as fractions of a day, so 6 hours becomes 0.25.
    task->SetEstimatedTime(d.EstimatedHours / 24.0);
    task->SetActualTime(d.ActualHours / 24.0);
    if (*d.Note) {
      TTaskLines lines;
      std::string note = d.Note;
      size_t start = 0;
      // Each pass adds the text before a line break and moves `start` just past it. The budget
      // note has one break, so the loop adds its first sentence.
      for (size_t nl; (nl = note.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(note.substr(start, nl - start));
      // The rest after the last break, or the whole note when it has none.
      lines.push_back(note.substr(start));
      task->SetNote(lines);
    }
    task->SetHyperlink(d.Link);
    if (d.Done) task->SetCompleted(true);
  }
  kernel.Save();
  // The stream is detached only after Save has used it.
  kernel.SetStream(nullptr);
  return 0;
}
