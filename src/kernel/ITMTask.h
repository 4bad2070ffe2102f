/*
 * Sets the vocabulary of a to-do item (small numbers for priority, status, recurrence and
 * reminder) and the abstract contract through which callers read and change one. Values travel as
 * numbers; the name tables turn them into fixed texts or translated captions, and only the fixed
 * texts can be turned back. Several settings work in pairs: the recurrence kind picks a rule from
 * the task's list, and the reminder kind decides whether a date and time or a lead before the due
 * date counts. Resource names and departments are stored texts with a stale flag, which ties the
 * task to the assignment manager.
 */
#pragma once
// Abstract task: what views, the exports and the command set see of a to-do
// item. The operations keep this fixed order; TTMTask implements them.
#include <cstdint>
#include <string>
#include <vector>

#include "Moment.h"
#include "TTMBaseItem.h"

// Only pointers and references to these types appear below, so declaring them is enough; code that
// calls through them needs their own headers.
class ITMCategory;
class ITMTaskManager;
class ITMRecurrenceRuleList;

// A multi-line text, one entry per line.
using TTaskLines = std::vector<std::string>;

// 0 "Lowest", 1 "Low", 2 "Normal", 3 "High", 4 "Highest", 5 "Urgent".
using TTaskPriority = uint8_t;
// 0 "Created", 1 "Open", 2 "Waiting", 3 "Put On Hold", 4 "Cancelled", 5 "Ok".
using TTaskStatus = uint8_t;

// The numbers rise with urgency, so priorities can be compared directly. Only 0, 2 and 5 have a
// constant here; 1, 3 and 4 are valid too.
inline constexpr TTaskPriority PriorityLowest = 0;
inline constexpr TTaskPriority PriorityNormal = 2;
inline constexpr TTaskPriority PriorityUrgent = 5;

inline constexpr TTaskStatus StatusCreated = 0;
inline constexpr TTaskStatus StatusOpen = 1;
inline constexpr TTaskStatus StatusWaiting = 2;
inline constexpr TTaskStatus StatusPutOnHold = 3;
inline constexpr TTaskStatus StatusCancelled = 4;
inline constexpr TTaskStatus StatusOk = 5;

// Recurrence kinds: which rule of the task's list gives its due date.
inline constexpr uint8_t RecurrenceHourly = 0;
// Zero means hourly, not "no recurrence", so a kind left at zero must not be read as unset.
inline constexpr uint8_t RecurrenceDaily = 1;
inline constexpr uint8_t RecurrenceWeekly = 2;
inline constexpr uint8_t RecurrenceMonthly = 3;
inline constexpr uint8_t RecurrenceAnnually = 4;
// A single date is a kind of its own: test for this value, not for zero, to tell a one-time task
// from a repeating one.
inline constexpr uint8_t RecurrenceOnce = 5;

// Reminder kinds: 0 at ReminderDate + ReminderTime, 1 a lead time before the due date.
inline constexpr uint8_t ReminderAtMoment = 0;
// Uses the lead amount and unit: amount 2 with LeadHours falls two hours before the due date, so
// it moves when the due date moves.
inline constexpr uint8_t ReminderBeforeDue = 1;

// Lead units of a kind-1 reminder.
inline constexpr uint8_t LeadMinutes = 0;
// The unit gives the amount its meaning: changing only the unit from minutes to hours turns a lead
// of 2 minutes into 2 hours.
inline constexpr uint8_t LeadHours = 1;
inline constexpr uint8_t LeadDays = 2;
inline constexpr uint8_t LeadWeeks = 3;

// Bits of GetAttributeFlags.
inline constexpr int AttributeNote = 1;
// Each flag is a separate bit, so they combine with | and are tested with &: a note (1) plus a
// link (8) gives 9. Another flag would need the next free bit, 16.
inline constexpr int AttributeAlarm = 2;
inline constexpr int AttributeRecurrence = 4;
inline constexpr int AttributeLink = 8;

// The kernel's name tables. A value outside 0..5 has no text (empty); a text
// that is no entry maps to -1 (exact, case-sensitive comparison).
const std::string& TaskPriorityText(int value);
// Takes an int so that the -1 of a failed lookup can be passed straight in: "ok" is no entry,
// gives -1, and that gives an empty text.
const std::string& TaskStatusText(int value);
// The same names in the user's language, for display only (files, the
// command line and the exchange formats keep the names above).
std::string TaskPriorityCaption(int value);
// Don't feed a caption to the FromText functions: a translated one that differs from the fixed
// name comes back as -1.
std::string TaskStatusCaption(int value);
// Test for -1 before storing the result as a TTaskPriority: narrowed to uint8_t it becomes 255,
// far outside 0..5.
int TaskPriorityFromText(const std::string& text);
int TaskStatusFromText(const std::string& text);

// The trailing numbers are positions in the fixed order, 0 to 87. The four read-only note getters
// carry none, so the numbers don't count every virtual method.
class ITMTask : public TTMBaseItem {
 protected:
  // Protected, so only a derived class can choose this base constructor; the tag is handed on
  // unchanged.
  explicit ITMTask(TNoIdentifier tag) : TTMBaseItem(tag) {}

 public:
  ITMTask() = default;
  ~ITMTask() override = default;

  // Gives the lines themselves for editing in place; such an edit doesn't pass through SetNote.
  virtual TTaskLines& GetNote() = 0;                         // 0
  virtual TTaskLines& GetRichNote() = 0;                     // 1
  // The notes for reading, without copies: the stored form (every line
  // followed by CR LF, empty for no lines) and the lines. An empty rich note
  // read from a file is the note itself.
  virtual const std::string& GetNoteText() const = 0;
  // Lines "a" and "b" give a, CR, LF, b, CR, LF. One empty line gives CR LF, so it stays distinct
  // from no lines at all.
  virtual const std::string& GetRichNoteText() const = 0;
  virtual const TTaskLines& GetNoteLines() const = 0;
  virtual const TTaskLines& GetRichNoteLines() const = 0;
  virtual TTaskPriority GetPriority() const = 0;             // 2
  // The flag and the date are set separately, so the date alone doesn't tell whether the task has
  // one.
  virtual bool GetHasDueDate() const = 0;                    // 3
  virtual TDateTime GetDueDate() const = 0;                  // 4
  virtual double GetEstimatedTime() const = 0;               // 5
  virtual double GetActualTime() const = 0;                  // 6
  virtual bool GetCompleted() const = 0;                     // 7
  virtual bool GetReminder() const = 0;                      // 8
  virtual TDateTime GetReminderDate() const = 0;             // 9
  virtual TDateTime GetReminderTime() const = 0;             // 10
  virtual const std::string& GetReminderSound() const = 0;   // 11
  virtual std::string GetNextReminderText() const = 0;       // 12
  virtual const std::string& GetReminderEMail() const = 0;   // 13
  virtual bool GetReminderMsgBox() const = 0;                // 14
  virtual int32_t GetPercentComplete() const = 0;            // 15
  virtual int GetDaysLeft() const = 0;                       // 16
  virtual double GetTimeLeft() const = 0;                    // 17
  virtual std::string GetTimeLeftText() const = 0;           // 18
  virtual ITMCategory* GetCategory() const = 0;              // 19
  virtual TTaskStatus GetStatus() const = 0;                 // 20
  virtual TDateTime GetDateCreated() const = 0;              // 21
  virtual TDateTime GetDateOpened() const = 0;               // 22
  virtual TDateTime GetDateCompleted() const = 0;            // 23
  virtual TDateTime GetDateModified() const = 0;             // 24
  virtual const std::string& GetHyperlink() const = 0;       // 25
  virtual std::string GetDateCreatedText() const = 0;        // 26
  virtual std::string GetDateCompletedText() const = 0;      // 27
  virtual std::string GetDateModifiedText() const = 0;       // 28
  virtual std::string GetDateOpenedText() const = 0;         // 29
  virtual std::string GetStatusText() const = 0;             // 30
  virtual std::string GetPercentCompleteText() const = 0;    // 31
  virtual std::string GetDaysLeftText() const = 0;           // 32
  virtual std::string GetDueDateText() const = 0;            // 33
  virtual std::string GetPriorityText() const = 0;           // 34
  virtual ITMTaskManager* GetTaskManager() const = 0;        // 35
  virtual ITMRecurrenceRuleList* GetRecurrenceRules() const = 0;  // 36
  virtual uint8_t GetRecurrenceKind() const = 0;             // 37
  virtual uint8_t GetLastRecurrenceKind() const = 0;         // 38
  virtual uint8_t GetReminderKind() const = 0;               // 39
  virtual TDateTime GetNextReminder() const = 0;             // 40
  // Has no setter of its own; what can be set is the unit and the amount.
  virtual double GetReminderLead() const = 0;                // 41
  virtual uint8_t GetLeadUnit() const = 0;                   // 42
  virtual int32_t GetLeadAmount() const = 0;                 // 43
  virtual TDateTime GetEffectiveReminder() const = 0;        // 44
  virtual int GetAttributeFlags() const = 0;                 // 45
  virtual std::string GetAttributeText() const = 0;          // 46
  virtual const std::string& GetResourceDepartments() const = 0;  // 47
  virtual const std::string& GetResourceNames() const = 0;   // 48
  // While true, the two stored texts above await a rebuild and may show old names.
  // ITMAssignmentManager::MarkTasksOfResourceStale marks tasks for this.
  virtual bool GetAssignmentTextStale() const = 0;           // 49
  virtual void SetCompleted(bool value) = 0;                 // 50
  // The category also bears on the task's lifetime: ITMCategory::DeleteChild deletes every task
  // filed in the removed subtree, so a task to be kept must be moved out first.
  virtual void SetCategory(ITMCategory* category) = 0;       // 51
  virtual void SetPercentComplete(int32_t value) = 0;        // 52
  virtual void SetDueDate(TDateTime value) = 0;              // 53
  virtual void SetEstimatedTime(double value) = 0;           // 54
  virtual void SetActualTime(double value) = 0;              // 55
  virtual void SetHasDueDate(bool value) = 0;                // 56
  virtual void SetReminder(bool value) = 0;                  // 57
  virtual void SetPriority(TTaskPriority value) = 0;         // 58
  virtual void SetReminderDate(TDateTime value) = 0;         // 59
  virtual void SetReminderEMail(const std::string& value) = 0;  // 60
  virtual void SetReminderSound(const std::string& value) = 0;  // 61
  virtual void SetReminderMsgBox(bool value) = 0;            // 62
  virtual void SetReminderTime(TDateTime value) = 0;         // 63
  virtual void SetNote(const TTaskLines& lines) = 0;         // 64
  virtual void SetRichNote(const TTaskLines& lines) = 0;     // 65
  virtual void SetStatus(TTaskStatus value) = 0;             // 66
  virtual void SetDateCreated(TDateTime value) = 0;          // 67
  virtual void SetDateOpened(TDateTime value) = 0;           // 68
  virtual void SetDateCompleted(TDateTime value) = 0;        // 69
  virtual void SetDateModified(TDateTime value) = 0;         // 70
  virtual void SetHyperlink(const std::string& value) = 0;   // 71
  virtual void AssignRecurrenceRules(const ITMRecurrenceRuleList& rules) = 0;  // 72
  virtual void SetRecurrenceKind(uint8_t value) = 0;         // 73
  virtual void SetLastRecurrenceKind(uint8_t value) = 0;     // 74
  virtual void SetReminderKind(uint8_t value) = 0;           // 75
  virtual void SetNextReminder(TDateTime value) = 0;         // 76
  virtual void SetLeadUnit(uint8_t value) = 0;               // 77
  virtual void SetLeadAmount(int32_t value) = 0;             // 78
  virtual void SetResourceDepartments(const std::string& value) = 0;  // 79
  virtual void SetResourceNames(const std::string& value) = 0;        // 80
  virtual void SetAssignmentTextStale(bool value) = 0;       // 81
  virtual void IncreasePriority() = 0;                       // 82
  virtual void DecreasePriority() = 0;                       // 83
  // The caller supplies the moment, so a pass over many tasks can judge them all by one clock
  // reading. Not const: the check may change the task.
  virtual bool CheckReminder(TDateTime now) = 0;             // 84
  virtual void RecalcNextReminder() = 0;                     // 85
  virtual std::string GetEstimatedTimeText() const = 0;      // 86
  virtual std::string GetActualTimeText() const = 0;         // 87
};
