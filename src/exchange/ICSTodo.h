#pragma once
// One VTODO read into plain values (TIcsTodo), every time converted to local
// time and every rule resolved, before anything of the to-do list changes.
#include <string>
#include <utility>
#include <vector>

#include <libical/ical.h>

#include "ICSRule.h"
#include "ITMTask.h"

class TICSReader;

struct TIcsAlarm {
  bool Present = false;
  bool BeforeDue = false;
  TDateTime At = 0;
  uint8_t LeadUnit = LeadMinutes;
  int32_t LeadAmount = 1;
};

// One VTODO with every value resolved, ready to be written into a task.
struct TIcsTodo {
  int Line = 0;
  std::string Identifier;
  std::string Summary;
  TTaskLines Note;
  bool HasDue = false;
  TDateTime Due = 0;
  bool Recurring = false;
  TIcsRule Rule;
  TTaskPriority Priority = PriorityNormal;
  TTaskStatus Status = StatusCreated;
  bool Completed = false;
  bool HasCompletedAt = false;
  TDateTime CompletedAt = 0;
  int32_t Percent = 0;
  bool HasCategory = false;
  std::vector<std::string> CategoryPath;
  // A changed occurrence of a recurring to-do (RECURRENCE-ID), as read: the
  // occurrence it replaces, and the line of that property.
  bool HasRecurrenceId = false;
  TDateTime RecurrenceId = 0;
  std::string RecurrenceIdText;
  int RecurrenceIdLine = 0;
  std::string Url;
  bool HasCreated = false;
  TDateTime Created = 0;
  bool HasModified = false;
  TDateTime Modified = 0;
  TIcsAlarm Alarm;
  std::vector<std::pair<std::string, std::string>> Attendees;  // address, name
};


namespace IcsTodo {
// Reads the to-do. A value that cannot be used is left out, and everything
// read differently from the file is added to `warnings`, naming its line.
TIcsTodo Read(TICSReader& reader, icalcomponent* todo, int line, std::vector<std::string>& warnings);
// The UID itself when it is a Plenvar identifier, else one made from its text.
std::string IdentifierOf(const std::string& uid);
std::string Lower(std::string text);
}  // namespace IcsTodo
