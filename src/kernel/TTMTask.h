#pragma once
// TTMTask: a to-do item with its derived values and display texts. Tasks are
// created and owned by TTMTaskManager. A task never notifies anybody; whoever
// changes it tells the task manager afterwards. Every real change through a
// setter records the moment in DateModified (exceptions noted below).
#include <memory>
#include <string>
#include <vector>

#include "ITMTask.h"
#include "StoredLines.h"
#include "TTMRecurrenceRuleList.h"

namespace DatabaseSections {
class TTaskRecordReader;
}

class ITMRecurrenceRule;

class TTMTask : public ITMTask {
 public:
  TTMTask();
  // For a file reader that sets every field of the record at once: the task
  // starts with an empty rule list, no identifier and every moment 0 —
  // nothing is read from the clock or the random source.
  struct TWithoutRules {};
  explicit TTMTask(TWithoutRules);
  ~TTMTask() override;

  // The lines to read or change in place (the note is held as its stored text
  // and split on demand; prefer GetNoteText/GetNoteLines to read).
  TTaskLines& GetNote() override;
  TTaskLines& GetRichNote() override;
  const TTaskLines& GetNote() const { return FNote.Lines(); }
  const TTaskLines& GetRichNote() const { return GetRichNoteLines(); }
  const std::string& GetNoteText() const override { return FNote.Text(); }
  const std::string& GetRichNoteText() const override { return FRichIsNote ? FNote.Text() : FRichNote.Text(); }
  // The rich note as the file holds it: empty where it stands for the note.
  const std::string& GetStoredRichNoteText() const { return FRichNote.Text(); }
  const TTaskLines& GetNoteLines() const override { return FNote.Lines(); }
  const TTaskLines& GetRichNoteLines() const override { return FRichIsNote ? FNote.Lines() : FRichNote.Lines(); }
  TTaskPriority GetPriority() const override { return FPriority; }
  bool GetHasDueDate() const override { return FHasDueDate; }
  TDateTime GetDueDate() const override;
  double GetEstimatedTime() const override { return FEstimatedTime; }
  double GetActualTime() const override { return FActualTime; }
  bool GetCompleted() const override { return FCompleted; }
  bool GetReminder() const override { return FReminder; }
  TDateTime GetReminderDate() const override { return FReminderDate; }
  TDateTime GetReminderTime() const override { return FReminderTime; }
  const std::string& GetReminderSound() const override { return Side().ReminderSound; }
  std::string GetNextReminderText() const override;
  const std::string& GetReminderEMail() const override { return Side().ReminderEMail; }
  bool GetReminderMsgBox() const override { return FReminderMsgBox; }
  int32_t GetPercentComplete() const override { return FPercentComplete; }
  int GetDaysLeft() const override;
  double GetTimeLeft() const override;
  std::string GetTimeLeftText() const override;
  ITMCategory* GetCategory() const override { return FCategory; }
  TTaskStatus GetStatus() const override { return FStatus; }
  TDateTime GetDateCreated() const override { return FDateCreated; }
  TDateTime GetDateOpened() const override { return FDateOpened; }
  TDateTime GetDateCompleted() const override { return FDateCompleted; }
  TDateTime GetDateModified() const override { return FDateModified; }
  const std::string& GetHyperlink() const override { return Side().Hyperlink; }
  std::string GetDateCreatedText() const override;
  std::string GetDateCompletedText() const override;
  std::string GetDateModifiedText() const override;
  std::string GetDateOpenedText() const override;
  std::string GetStatusText() const override;
  std::string GetPercentCompleteText() const override;
  std::string GetDaysLeftText() const override;
  std::string GetDueDateText() const override;
  std::string GetPriorityText() const override;
  ITMTaskManager* GetTaskManager() const override { return FTaskManager; }
  ITMRecurrenceRuleList* GetRecurrenceRules() const override { return &FRecurrenceRules; }
  uint8_t GetRecurrenceKind() const override { return FRecurrenceKind; }
  uint8_t GetLastRecurrenceKind() const override { return FLastRecurrenceKind; }
  uint8_t GetReminderKind() const override { return FReminderKind; }
  TDateTime GetNextReminder() const override { return FNextReminder; }
  double GetReminderLead() const override;
  uint8_t GetLeadUnit() const override { return FLeadUnit; }
  int32_t GetLeadAmount() const override { return FLeadAmount; }
  TDateTime GetEffectiveReminder() const override;
  int GetAttributeFlags() const override;
  std::string GetAttributeText() const override;
  const std::string& GetResourceDepartments() const override { return Side().ResourceDepartments; }
  const std::string& GetResourceNames() const override { return Side().ResourceNames; }
  bool GetAssignmentTextStale() const override { return FAssignmentTextStale; }

  // Once-tasks complete in place; completing a recurring task hands it to the
  // task manager, which completes one occurrence and leaves the task open.
  void SetCompleted(bool value) override;
  void SetCategory(ITMCategory* category) override;
  void SetPercentComplete(int32_t value) override;  // no range check
  // Compared with DueDateValue. A once-task also moves its once rule's start.
  void SetDueDate(TDateTime value) override;
  void SetEstimatedTime(double value) override;
  void SetActualTime(double value) override;
  void SetHasDueDate(bool value) override;
  // Off also drops a pending reminder (NextReminder 0).
  void SetReminder(bool value) override;
  void SetPriority(TTaskPriority value) override;
  void SetReminderDate(TDateTime value) override;
  void SetReminderEMail(const std::string& value) override;
  void SetReminderSound(const std::string& value) override;
  void SetReminderMsgBox(bool value) override;
  void SetReminderTime(TDateTime value) override;
  // Compares the whole text (lines joined by CR LF).
  void SetNote(const TTaskLines& lines) override;
  void SetNote(TTaskLines&& lines);
  // Always copies; DateModified is kept.
  void SetRichNote(const TTaskLines& lines) override;
  void SetRichNote(TTaskLines&& lines);
  // The notes as read from a file (line ends of any kind); DateModified is
  // kept. An empty rich note with a note stands for the note itself.
  void SetStoredNotes(std::string&& note, std::string&& richNote);
  // Leaving "Created" for "Open" or "Ok" records DateOpened; DateModified is kept.
  void SetStatus(TTaskStatus value) override;
  // The four dates are stored as given, nothing else (the database reader
  // restores them last).
  void SetDateCreated(TDateTime value) override { FDateCreated = value; }
  void SetDateOpened(TDateTime value) override { FDateOpened = value; }
  void SetDateCompleted(TDateTime value) override { FDateCompleted = value; }
  void SetDateModified(TDateTime value) override { FDateModified = value; }
  void SetHyperlink(const std::string& value) override;
  // Replaces the rules by copies; DateModified is kept.
  void AssignRecurrenceRules(const ITMRecurrenceRuleList& rules) override;
  // Any recurring kind takes completion back.
  void SetRecurrenceKind(uint8_t value) override;
  void SetLastRecurrenceKind(uint8_t value) override;
  void SetReminderKind(uint8_t value) override;
  void SetNextReminder(TDateTime value) override;
  void SetLeadUnit(uint8_t value) override;
  void SetLeadAmount(int32_t value) override;
  // The resource texts and their stale mark are stored as given; DateModified is kept.
  void SetResourceDepartments(const std::string& value) override;
  void SetResourceNames(const std::string& value) override;
  void SetAssignmentTextStale(bool value) override { FAssignmentTextStale = value; }
  void IncreasePriority() override;
  void DecreasePriority() override;
  // True when the pending reminder is due at `now` (it is then taken off).
  bool CheckReminder(TDateTime now) override;
  void RecalcNextReminder() override;
  std::string GetEstimatedTimeText() const override;
  std::string GetActualTimeText() const override;

  // Used by the task manager and the database reader.
  void SetTaskManager(ITMTaskManager* manager) { FTaskManager = manager; }
  // The first rule whose kind is RecurrenceKind, or none.
  ITMRecurrenceRule* GetCurrentRule() const;
  // Makes this task a completed, once-only copy of `source` (its identifier,
  // rules and assignments are not copied).
  void CopyFrom(const TTMTask& source);
  // Stores the completion mark as read from a file, without the side effects
  // of SetCompleted (percentage, status, reminder, completion date).
  void SetCompletedValue(bool value) { FCompleted = value; }
  // The last value given to SetDueDate, as stored in the file.
  TDateTime GetDueDateValue() const { return FDueDateValue; }
  void SetDueDateValue(TDateTime value) { FDueDateValue = value; }
  // The due date that the pending kind-1 reminder belongs to.
  TDateTime GetReminderOccurrence() const { return FReminderOccurrence; }
  void SetReminderOccurrence(TDateTime value) { FReminderOccurrence = value; }

  // While a reader restores a stored record, the setters leave the clock
  // alone: the record's own dates are put back after the other fields.
  class TRestoring {
   public:
    explicit TRestoring(TTMTask& task) : FTask(task) { FTask.FRestoring = true; }
    ~TRestoring() { FTask.FRestoring = false; }
    TRestoring(const TRestoring&) = delete;
    TRestoring& operator=(const TRestoring&) = delete;

   private:
    TTMTask& FTask;
  };

  // A duration in days as text: rounded to whole minutes (half to even), then
  // in weeks, days, hours or minutes, whichever states it exactly ("1.5 hours").
  static std::string DurationText(double days);
  // The unit words DurationText writes, in the user's language ("hours"),
  // with the minutes each stands for: what a typed duration may name.
  struct TDurationUnit {
    std::string Word;
    double Minutes;
  };
  static std::vector<TDurationUnit> DurationUnits();

 private:
  // Puts a stored record's fields in place (the database reader).
  friend class DatabaseSections::TTaskRecordReader;

  void Modified();
  // Now, for DateModified and its kin; nothing while a record is restored.
  TDateTime Stamp() const;
  // Before the note changes: a rich note that stands for the note takes a
  // copy of it.
  void SeparateRichNote();

  // Grouped by size: a list holds many tasks.
  TStoredLines FNote;
  TStoredLines FRichNote;
  // Mutable: a const task hands out its rules for changing, as the interface says.
  mutable TTMRecurrenceRuleList FRecurrenceRules;
  // Texts most tasks leave empty, held apart so that a task without them
  // stays small; made when one of them is first set.
  struct TSideTexts {
    std::string Hyperlink;
    std::string ReminderSound;
    std::string ReminderEMail;
    std::string ResourceNames;
    std::string ResourceDepartments;
  };
  inline static const TSideTexts kNoSideTexts{};
  const TSideTexts& Side() const { return FSide ? *FSide : kNoSideTexts; }
  TSideTexts& MutableSide();
  std::unique_ptr<TSideTexts> FSide;
  ITMCategory* FCategory = nullptr;
  ITMTaskManager* FTaskManager = nullptr;
  TDateTime FDueDateValue = 0;
  double FEstimatedTime = 0;
  double FActualTime = 0;
  TDateTime FDateCreated = 0;
  TDateTime FDateOpened = 0;
  TDateTime FDateCompleted = 0;
  TDateTime FDateModified = 0;
  TDateTime FReminderDate = 0;
  TDateTime FReminderTime = 0;
  TDateTime FNextReminder = 0;
  TDateTime FReminderOccurrence = 0;
  int32_t FPercentComplete = 0;
  int32_t FLeadAmount = 1;
  TTaskPriority FPriority = PriorityNormal;
  TTaskStatus FStatus = StatusCreated;
  uint8_t FRecurrenceKind = RecurrenceOnce;
  uint8_t FLastRecurrenceKind = RecurrenceOnce;
  uint8_t FReminderKind = ReminderAtMoment;
  uint8_t FLeadUnit = LeadMinutes;
  // The rich note is the note itself (read empty from a file, with a note).
  bool FRichIsNote = false;
  bool FHasDueDate = false;
  bool FCompleted = false;
  bool FReminder = false;
  bool FReminderMsgBox = true;
  bool FAssignmentTextStale = true;
  bool FRestoring = false;
};
