// Tasks section: a count, then one record per task in list order.
#include <unordered_map>

#include "Archive.h"
#include "Clock.h"
#include "DatabaseSections.h"
#include "Errors.h"
#include "ITMRecurrenceRuleList.h"
#include "TTMCategoryManager.h"
#include "TTMTaskManager.h"
#include "Translate.h"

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
  if (kind < 0 || kind > RecurrenceOnce) throw EReadError(PlTr("DatabaseSections", "Unknown recurrence kind."));
  return static_cast<uint8_t>(kind);
}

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
}  // namespace

// Restores a task from its record: a task just made for the reader (without
// rules from the version that stores them, a new task's defaults before), its
// fields put straight in place. The setters' side effects are left out: the
// record's later fields overwrite all of them but one, which Restore applies.
// `now` stands in for the fields a file of this version does not hold and a
// new task would take from the clock. `scratch` takes the identifiers, which
// are read and looked up but not kept as text; a section reader passes one
// buffer for all its records.
class TTaskRecordReader {
 public:
  static void Restore(TTMArch& archive, TTMTask& task, TCategoryLookup& categories, std::string& scratch,
                      TDateTime now) {
    const int32_t version = archive.Version();
    archive.ReadString(scratch);
    task.SetIdentifier(scratch);
    task.SetName(archive.ReadString());
    std::string note = archive.ReadString();
    task.FPriority = archive.ReadPriority();
    task.FHasDueDate = archive.ReadBool();
    task.FDueDateValue = archive.ReadDouble();
    // An older record's task has the default rules, of which the once rule
    // follows the due date.
    if (ITMRecurrenceRule* once = task.FRecurrenceRules.FindByKind(RecurrenceOnce))
      once->SetStartDate(task.FDueDateValue);
    task.FCompleted = archive.ReadBool();
    archive.ReadString(scratch);
    task.FCategory = categories.Find(scratch);
    task.FReminder = archive.ReadBool();
    task.FReminderDate = archive.ReadDouble();
    task.FReminderTime = archive.ReadDouble();
    std::string sound = archive.ReadString();
    std::string email = archive.ReadString();
    task.FReminderMsgBox = archive.ReadBool();
    task.FPercentComplete = archive.ReadInteger();
    task.FStatus = archive.ReadStatus();
    task.FDateCreated = archive.ReadDouble();
    task.FDateOpened = archive.ReadDouble();
    task.FDateCompleted = archive.ReadDouble();
    task.FDateModified = archive.ReadDouble();
    std::string hyperlink = archive.ReadString();
    if (!sound.empty() || !email.empty() || !hyperlink.empty()) {
      TTMTask::TSideTexts& side = task.MutableSide();
      side.ReminderSound = std::move(sound);
      side.ReminderEMail = std::move(email);
      side.Hyperlink = std::move(hyperlink);
    }
    if (version >= FirstRecurrence) {
      task.FRecurrenceRules.LoadFromArchive(archive);
      task.FRecurrenceKind = ReadRecurrenceKind(archive);
      task.FLastRecurrenceKind = ReadRecurrenceKind(archive);
      // A recurring task is never done: marking it recurring undoes the mark
      // as it does when the kind is chosen in the program.
      if (task.FRecurrenceKind != RecurrenceOnce && task.FCompleted) {
        task.FCompleted = false;
        if (task.FPercentComplete == 100) task.FPercentComplete = 0;
        if (task.FStatus == StatusCancelled || task.FStatus == StatusOk) task.FStatus = StatusOpen;
      }
    }
    if (version >= FirstReminderLead) {
      task.FReminderKind = static_cast<uint8_t>(archive.ReadInteger());
      task.FLeadAmount = archive.ReadInteger();
      task.FLeadUnit = static_cast<uint8_t>(archive.ReadInteger());
      task.FReminderOccurrence = archive.ReadDouble();
      task.FNextReminder = archive.ReadDouble();
    } else {
      task.FReminderOccurrence = now;
    }
    if (version >= FirstDueDateValue) task.FDueDateValue = archive.ReadDouble();
    std::string richNote;
    if (version >= FirstRichNote) archive.ReadString(richNote);
    if (version >= FirstDurations) {
      task.FEstimatedTime = archive.ReadDouble();
      task.FActualTime = archive.ReadDouble();
    }
    // An empty rich note with a note is the note itself.
    task.SetStoredNotes(std::move(note), std::move(richNote));
  }

  // Puts a record written by WriteTask back into a task that may hold other
  // values: the texts a record leaves out when empty are emptied first.
  static void RestoreInPlace(TTMArch& archive, TTMTask& task, TTMCategoryManager& categories) {
    if (task.FSide) {
      task.FSide->Hyperlink.clear();
      task.FSide->ReminderSound.clear();
      task.FSide->ReminderEMail.clear();
    }
    TCategoryLookup lookup(categories);
    std::string scratch;
    Restore(archive, task, lookup, scratch, 0);
    // The record holds the rich note as the task had it: an empty one stays
    // empty rather than standing for the note, as it does in a file.
    task.FRichIsNote = false;
  }
};

namespace {
}  // namespace

void WriteTask(TTMArch& archive, const TTMTask& task) {
  archive.WriteGuid(task.GetGuid());
  archive.WriteString(task.GetName());
  archive.WriteString(task.GetNoteText());
  archive.WritePriority(task.GetPriority());
  archive.WriteBool(task.GetHasDueDate());
  archive.WriteDouble(task.GetDueDate());
  archive.WriteBool(task.GetCompleted());
  const ITMCategory* category = task.GetCategory();
  if (category)
    archive.WriteGuid(category->GetGuid());
  else
    archive.WriteString(std::string());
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
  archive.WriteString(task.GetStoredRichNoteText());
  archive.WriteDouble(task.GetEstimatedTime());
  archive.WriteDouble(task.GetActualTime());
}

void ReadTaskRecord(TTMArch& archive, TTMTask& task, TTMCategoryManager& categories) {
  TTaskRecordReader::RestoreInPlace(archive, task, categories);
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
    TTaskRecordReader::Restore(archive, task, lookup, scratch, rulesStored ? now : task.GetReminderOccurrence());
  }
}

void WriteTasks(TTMArch& archive, const TTMTaskManager& tasks) {
  const int count = tasks.GetCount();
  archive.WriteInteger(count);
  for (int i = 0; i < count; ++i) WriteTask(archive, *tasks.GetItem(i));
}
}  // namespace DatabaseSections
