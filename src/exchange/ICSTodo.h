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
  // One occurrence of a series (RECURRENCE-ID): the occurrence it stands for.
  bool HasRecurrenceId = false;
  TDateTime RecurrenceId = 0;
  TTaskPriority Priority = PriorityNormal;
  TTaskStatus Status = StatusCreated;
  bool Completed = false;
  bool HasCompletedAt = false;
  TDateTime CompletedAt = 0;
  int32_t Percent = 0;
  bool HasCategory = false;
  std::vector<std::string> CategoryPath;
  std::string Url;
  bool HasCreated = false;
  TDateTime Created = 0;
  bool HasModified = false;
  TDateTime Modified = 0;
  TIcsAlarm Alarm;
  std::vector<std::pair<std::string, std::string>> Attendees;  // address, name
};


namespace IcsTodo {
// Reads the to-do; raises EICSImportError naming the line of a value that
// cannot be used, and adds what was read differently to `warnings`.
TIcsTodo Read(TICSReader& reader, icalcomponent* todo, int line, std::vector<std::string>& warnings);
// The UID itself when it is a Plenvar identifier, else one made from its text.
std::string IdentifierOf(const std::string& uid);
std::string Lower(std::string text);
}  // namespace IcsTodo
