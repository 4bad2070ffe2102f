#pragma once
// The plain copy of one task that the task editor works on; nothing reaches
// the task before the editor's OK.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ITMRecurrenceRuleList.h"
#include "Moment.h"
#include "TTableCheckData.h"

// Cells of a resource row of the editor's check-list table.
namespace ResourceCell {
inline constexpr int Check = 0;
inline constexpr int Name = 1;
inline constexpr int EMail = 2;
inline constexpr int JobTitle = 3;
inline constexpr int Identifier = 4;
}  // namespace ResourceCell

struct TTaskDataObject {
  // Every moment defaults to the creation moment (the clock's now).
  TTaskDataObject();
  ~TTaskDataObject();
  TTaskDataObject(const TTaskDataObject&) = delete;
  TTaskDataObject& operator=(const TTaskDataObject&) = delete;

  std::string Name;
  uint8_t Priority = 2;
  std::string CategoryId;
  std::vector<std::string> NoteLines;
  std::vector<std::string> RichNoteLines;
  bool HasDueDate = false;
  TDateTime DueDate = 0;
  int32_t PercentComplete = 0;
  bool Reminder = false;
  TDateTime ReminderTime = 0;
  TDateTime ReminderDate = 0;
  bool ReminderMsgBox = true;
  std::string ReminderSound;
  std::string ReminderEMail;
  std::string DateCreatedText, DateOpenedText, DateCompletedText, DateModifiedText;
  std::string Hyperlink;
  uint8_t Status = 0;
  bool Completed = false;
  TTableCheckData Resources;
  std::unique_ptr<ITMRecurrenceRuleList> RecurrenceRules;
  uint8_t RecurrenceKind = 5;
  uint8_t LastRecurrenceKind = 5;
  int32_t LeadAmount = 1;
  uint8_t ReminderKind = 0;
  uint8_t LeadUnit = 0;
  double EstimatedTime = 0;
  double ActualTime = 0;

  // The rule of the chosen kind (never none: the list holds every kind).
  ITMRecurrenceRule* CurrentRule() const;
  ITMRecurrenceRule* OnceRule() const;
  // Adds a default rule for every kind the list lacks.
  void CompleteKinds() const;
};
