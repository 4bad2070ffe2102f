/*
 * Builds a small task database in memory, puts a change history over it, and gives lookups by name
 * and a comparison of saved bytes. The constructor attaches the stream, fills the model inside one
 * update bracket and only then creates the history. File() saves through the attached stream and
 * returns its text, which SameFile can compare with an earlier copy.
 */
#include "HistoryFixture.h"

#include "ITMAssignmentManager.h"
#include "ITMFilter.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryManager.h"
#include "TTMResourceManager.h"
#include "TTMTaskManager.h"

THistoryFixture::THistoryFixture() {
  Prompt.SetDefaultAnswer(true);
  Kernel.SetStream(&Stream);  // makes "My Tasks"
  {
    TUpdateBracket bracket(Kernel);
    TTMCategory* root = Kernel.CategoryManager().GetRootCategory();
    ITMCategory* work = root->AddChild();
    work->SetName("Work");
    ITMCategory* reports = work->AddChild();
    reports->SetName("Reports");
    ITMCategory* home = root->AddChild();
    home->SetName("Home");
    home->SetImageIndex(4);
    TTMTaskManager& tasks = Kernel.TaskManager();
    auto add = [&](const std::string& name, ITMCategory* category) {
      ITMTask* t = tasks.AddTask();
      t->SetName(name);
      t->SetCategory(category);
      return t;
    };
    ITMTask* plan = add("Plan", work);
    plan->SetNote({"first line", "second line"});
    plan->SetPriority(4);
    add("Write report", reports)->SetHasDueDate(true);
    ITMTask* water = add("Water plants", home);
    water->SetRecurrenceKind(RecurrenceWeekly);
    water->SetHasDueDate(true);
    // A quarter past the pinned clock's 46000.25, so this date still lies ahead, as does the
    // reminder at 46001 below.
    water->SetDueDate(46000.5);
    ITMTask* call = add("Call", home);
    call->SetReminder(true);
    call->SetReminderDate(46001);
    call->SetHyperlink("https://example.org");
    call->RecalcNextReminder();
    add("Shop", work)->SetCompleted(true);
    TTMResourceManager& resources = Kernel.ResourceManager();
    ITMResource* ann = resources.AddResource();
    ann->SetName("Ann");
    ann->SetEMail("ann@example.org");
    ITMResource* bob = resources.AddResource();
    bob->SetName("Bob");
    Kernel.AssignmentManager().Assign(plan, ann);
    Kernel.AssignmentManager().Assign(plan, bob);
    Kernel.AssignmentManager().Assign(water, bob);
    Kernel.GetFilter()->AddCategory(work->GetIdentifier());
  }
  // Created after the bracket's scope has ended, so the history starts from the finished list and
  // sees none of the setup calls.
  History = std::make_unique<TChangeHistory>(Kernel);
}

THistoryFixture::~THistoryFixture() { History.reset(); }

std::string THistoryFixture::File() {
  Kernel.Save();
  // The cast holds only while the kernel's stream is a TMemoryStream, as the one attached in the
  // constructor is.
  return static_cast<TMemoryStream*>(Kernel.GetStream())->Text();
}

ITMCategory* THistoryFixture::Category(const std::string& name) const {
  ITMCategoryManager& categories = const_cast<TTMFacade&>(Kernel).CategoryManager();
  // Names need not be unique: the lowest index wins, and an unknown name gives nullptr.
  for (int i = 0; i < categories.GetCount(); ++i)
    if (categories.GetItem(i)->GetName() == name) return categories.GetItem(i);
  return nullptr;
}

ITMTask* THistoryFixture::Task(const std::string& name) const {
  TTMTaskManager& tasks = const_cast<TTMFacade&>(Kernel).TaskManager();
  for (int i = 0; i < tasks.GetCount(); ++i)
    if (tasks.GetItem(i)->GetName() == name) return tasks.GetItem(i);
  return nullptr;
}

::testing::AssertionResult SameFile(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  // If one file is a prefix of the other, this stops at the shorter length.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto around = [&](const std::string& s) {
    std::string shown;
    // Shows up to 40 bytes either side: a difference at 100 prints bytes 60 to 139. Below 40 the
    // window starts at 0, since the unsigned subtraction would wrap.
    for (size_t i = at > 40 ? at - 40 : 0; i < std::min(s.size(), at + 40); ++i)
      shown += (s[i] >= 32 && s[i] < 127) ? s[i] : '.';
    return shown;
  };
  return ::testing::AssertionFailure() << "files of " << actual.size() << " and " << expected.size()
                                       << " bytes differ at " << at << ":\n  got  " << around(actual)
                                       << "\n  want " << around(expected);
}
