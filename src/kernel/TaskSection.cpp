// Tasks section: a count, then one record per task in list order.
#include <unordered_map>

#include "Archive.h"
#include "Clock.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "ITMRecurrenceRuleList.h"
#include "TTMCategoryManager.h"
#include "TTMTaskManager.h"

namespace DatabaseSections {
namespace {
// The fields every version from 7 holds, each string empty: identifier, name,
// note, priority, has due date, due date, completed, category, reminder,
// reminder date and time, sound, e-mail, message box, percent, status, four
// dates, hyperlink.
constexpr uint64_t kMinTaskBytes = 4 + 4 + 4 + 1 + 1 + 8 + 1 + 4 + 1 + 8 + 8 + 4 + 4 + 1 + 4 + 1 + 32 + 4;

// Recurrence kinds are 0 (hourly) to 5 (once); anything else is damage.
uint8_t ReadRecurrenceKind(TTMArch& archive) {
  const int32_t kind = archive.ReadInteger();
  if (kind < 0 || kind > RecurrenceOnce) throw EReadError("Unknown recurrence kind.");
  return static_cast<uint8_t>(kind);
}

// `scratch` takes the identifiers, which are read and looked up but not kept
// as text; a section reader passes one buffer for all its records.
// Finds categories by the identifier texts of the records; a list names few
// categories many times over, so each text is looked up once.
class TCategoryLookup {
 public:
  explicit TCategoryLookup(TTMCategoryManager& categories) : FCategories(categories) {}
  ITMCategory* Find(const std::string& identifier) {
    if (identifier.empty()) return nullptr;
    const auto found = FSeen.find(identifier);
    if (found != FSeen.end()) return found->second;
    ITMCategory* category = FCategories.FindByIdentifier(identifier);
    FSeen.emplace(identifier, category);
    return category;
  }

 private:
  TTMCategoryManager& FCategories;
  std::unordered_map<std::string, ITMCategory*> FSeen;
};

// `now` stands in for the fields a file of this version does not hold and a
// new task would take from the clock.
void ReadTaskRecord(TTMArch& archive, TTMTask& task, TCategoryLookup& categories, std::string& scratch,
                    TDateTime now) {
  const int32_t version = archive.Version();
  TTMTask::TRestoring restoring(task);
  archive.ReadString(scratch);
  task.SetIdentifier(scratch);
  task.SetName(archive.ReadString());
  std::string note = archive.ReadString();
  task.SetPriority(archive.ReadPriority());
  task.SetHasDueDate(archive.ReadBool());
  task.SetDueDate(archive.ReadDouble());
  task.SetCompleted(archive.ReadBool());
  archive.ReadString(scratch);
  task.SetCategory(categories.Find(scratch));
  task.SetReminder(archive.ReadBool());
  task.SetReminderDate(archive.ReadDouble());
  task.SetReminderTime(archive.ReadDouble());
  task.SetReminderSound(archive.ReadString());
  task.SetReminderEMail(archive.ReadString());
  task.SetReminderMsgBox(archive.ReadBool());
  task.SetPercentComplete(archive.ReadInteger());
  task.SetStatus(archive.ReadStatus());
  // The dates are applied last, so that the other setters' side effects do
  // not overwrite them.
  const TDateTime created = archive.ReadDouble();
  const TDateTime opened = archive.ReadDouble();
  const TDateTime completed = archive.ReadDouble();
  const TDateTime modified = archive.ReadDouble();
  task.SetHyperlink(archive.ReadString());
  if (version >= FirstRecurrence) {
    task.GetRecurrenceRules()->LoadFromArchive(archive);
    task.SetRecurrenceKind(ReadRecurrenceKind(archive));
    task.SetLastRecurrenceKind(ReadRecurrenceKind(archive));
  }
  if (version >= FirstReminderLead) {
    task.SetReminderKind(static_cast<uint8_t>(archive.ReadInteger()));
    task.SetLeadAmount(archive.ReadInteger());
    task.SetLeadUnit(static_cast<uint8_t>(archive.ReadInteger()));
    task.SetReminderOccurrence(archive.ReadDouble());
    task.SetNextReminder(archive.ReadDouble());
  } else {
    task.SetReminderOccurrence(now);
  }
  if (version >= FirstDueDateValue) task.SetDueDateValue(archive.ReadDouble());
  std::string richNote;
  if (version >= FirstRichNote) archive.ReadString(richNote);
  if (version >= FirstDurations) {
    task.SetEstimatedTime(archive.ReadDouble());
    task.SetActualTime(archive.ReadDouble());
  }
  task.SetDateCreated(created);
  task.SetDateOpened(opened);
  task.SetDateCompleted(completed);
  task.SetDateModified(modified);
  // An empty rich note with a note is the note itself.
  task.SetStoredNotes(std::move(note), std::move(richNote));
}
}  // namespace

void ReadTask(TTMArch& archive, TTMTask& task, TTMCategoryManager& categories) {
  std::string scratch;
  TCategoryLookup lookup(categories);
  ReadTaskRecord(archive, task, lookup, scratch, task.GetReminderOccurrence());
}

void WriteTask(TTMArch& archive, const TTMTask& task) {
  archive.WriteString(task.GetIdentifier());
  archive.WriteString(task.GetName());
  archive.WriteString(task.GetNoteText());
  archive.WritePriority(task.GetPriority());
  archive.WriteBool(task.GetHasDueDate());
  archive.WriteDouble(task.GetDueDate());
  archive.WriteBool(task.GetCompleted());
  const ITMCategory* category = task.GetCategory();
  archive.WriteString(category ? category->GetIdentifier() : std::string());
  archive.WriteBool(task.GetReminder());
  archive.WriteDouble(task.GetReminderDate());
  archive.WriteDouble(task.GetReminderTime());
  archive.WriteString(task.GetReminderSound());
  archive.WriteString(task.GetReminderEMail());
  archive.WriteBool(task.GetReminderMsgBox());
  archive.WriteInteger(task.GetPercentComplete());
  archive.WriteStatus(task.GetStatus());
  archive.WriteDouble(task.GetDateCreated());
  archive.WriteDouble(task.GetDateOpened());
  archive.WriteDouble(task.GetDateCompleted());
  archive.WriteDouble(task.GetDateModified());
  archive.WriteString(task.GetHyperlink());
  task.GetRecurrenceRules()->SaveToArchive(archive);
  archive.WriteInteger(task.GetRecurrenceKind());
  archive.WriteInteger(task.GetLastRecurrenceKind());
  archive.WriteInteger(task.GetReminderKind());
  archive.WriteInteger(task.GetLeadAmount());
  archive.WriteInteger(task.GetLeadUnit());
  archive.WriteDouble(task.GetReminderOccurrence());
  archive.WriteDouble(task.GetNextReminder());
  archive.WriteDouble(task.GetDueDateValue());
  archive.WriteString(task.GetRichNoteText());
  archive.WriteDouble(task.GetEstimatedTime());
  archive.WriteDouble(task.GetActualTime());
}

void ReadTasks(TTMArch& archive, TTMTaskManager& tasks, TTMCategoryManager& categories) {
  tasks.Clear();
  const int32_t count = archive.ReadCount(kMinTaskBytes);
  // From the version that stores them, each record brings its own rules and
  // every value a new task would take from the clock: the task is made
  // without them. Older records start from a new task's defaults.
  const bool rulesStored = archive.Version() >= FirstRecurrence;
  const TDateTime now = archive.Version() >= FirstReminderLead ? 0 : Clock::Now();
  std::string scratch;
  TCategoryLookup lookup(categories);
  for (int32_t i = 0; i < count; ++i) {
    TTMTask& task = rulesStored ? *tasks.AddTaskWithoutRules() : *tasks.AddTask();
    ReadTaskRecord(archive, task, lookup, scratch, rulesStored ? now : task.GetReminderOccurrence());
  }
}

void WriteTasks(TTMArch& archive, const TTMTaskManager& tasks) {
  const int count = tasks.GetCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) WriteTask(archive, *tasks.GetItem(i));
}
}  // namespace DatabaseSections
