// The older layout of files below version 7: numbered top-level categories,
// tasks linked to them by number, three priorities. Read only; such a file is
// rewritten in the current layout once it is accepted.
#include <map>

#include "Archive.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "Translate.h"

namespace DatabaseSections {
namespace {
constexpr int32_t FirstPercent = 3;
constexpr int32_t FirstPassword = 4;
constexpr int32_t FirstReminderEMail = 5;
constexpr int32_t FirstReminderMsgBox = 6;

// Old number, name and image index.
constexpr uint64_t kMinCategoryBytes = 4 + 4 + 4;
// Old number, name, note, priority, has due date, due date, completed,
// category number, reminder, reminder date and time, sound.
constexpr uint64_t kMinTaskBytes = 4 + 4 + 4 + 1 + 1 + 8 + 1 + 4 + 1 + 8 + 8 + 4;

// The three old priorities (low seven bits): 0 low, 1 normal, 2 high.
TTaskPriority MapPriority(uint8_t stored) {
  switch (stored & 0x7F) {
    case 0: return 1;
    case 2: return 3;
    default: return 2;
  }
}
}  // namespace

void ReadOldLayout(TTMArch& archive, TTMFacade& kernel) {
  const int32_t version = archive.Version();
  if (version < 1) throw EReadError(PlTr("DatabaseSections", "Unknown file version."));
  if (version >= FirstPassword) {
    kernel.SetPasswordProtected(archive.ReadBool());
    kernel.SetPasswordVerifier(archive.ReadString());
  }
  archive.ReadInteger();  // unused

  // The file's categories and tasks replace what the model holds.
  TTMCategoryManager& categoryManager = kernel.CategoryManager();
  TTMTaskManager& taskManager = kernel.TaskManager();
  categoryManager.Clear();
  taskManager.Clear();

  std::map<int32_t, ITMCategory*> byNumber;
  const int32_t categoryCount = archive.ReadCount(kMinCategoryBytes);
  for (int32_t i = 0; i < categoryCount; ++i) {
    const int32_t number = archive.ReadInteger();
    const std::string name = archive.ReadString();
    const int32_t image = archive.ReadInteger();
    if (byNumber.count(number)) throw EReadError(PlTr("DatabaseSections", "Two categories share a number."));
    ITMCategory* category = categoryManager.GetRootCategory()->AddChild();
    category->SetName(name);
    category->SetImageIndex(image);
    byNumber[number] = category;
  }

  const int32_t taskCount = archive.ReadCount(kMinTaskBytes);
  for (int32_t i = 0; i < taskCount; ++i) {
    archive.ReadInteger();  // old task number, not used
    TTMTask* task = taskManager.AddTask();
    task->SetName(archive.ReadString());
    task->SetNote(archive.ReadLines());
    task->SetPriority(MapPriority(archive.ReadByte()));
    task->SetHasDueDate(archive.ReadBool());
    task->SetDueDate(archive.ReadDouble());
    task->SetCompleted(archive.ReadBool());
    const auto found = byNumber.find(archive.ReadInteger());
    task->SetCategory(found == byNumber.end() ? nullptr : found->second);
    task->SetReminder(archive.ReadBool());
    task->SetReminderDate(archive.ReadDouble());
    task->SetReminderTime(archive.ReadDouble());
    task->SetReminderSound(archive.ReadString());
    if (version >= FirstPercent) {
      const int32_t percent = archive.ReadInteger();
      task->SetPercentComplete(percent);
      if (percent > 0 && percent < 100) task->SetStatus(StatusOpen);
    }
    if (version >= FirstReminderEMail) task->SetReminderEMail(archive.ReadString());
    if (version >= FirstReminderMsgBox) task->SetReminderMsgBox(archive.ReadBool());
    // These files hold no rich note; the plain note stands in for it, as it
    // does for later files whose rich note is empty.
    if (!task->GetNote().empty()) task->SetRichNote(task->GetNote());
  }
}
}  // namespace DatabaseSections
