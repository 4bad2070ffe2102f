#pragma once
// Writes tasks as one iCalendar (RFC 5545) VCALENDAR with a VTODO per task,
// built and serialised with libical.
//
// What a task becomes: UID (identifier), SUMMARY (name), DESCRIPTION (plain
// note), DUE (when the task has a due date) and, for a recurring task,
// DTSTART with the RRULE or X-PLENVAR-RULE (ICSRule.h), PRIORITY (Urgent 1,
// Highest 2, High 3, Normal 5, Low 7, Lowest 9), STATUS and X-PLENVAR-STATUS
// (below), PERCENT-COMPLETE, COMPLETED (when done), CATEGORIES (the category
// path, names joined by "/", a "/" or "\" inside a name escaped by "\"; a
// path holding a comma or semicolon is repeated as X-PLENVAR-CATEGORY, since
// readers split CATEGORIES at commas), URL (hyperlink), CREATED, LAST-MODIFIED, DTSTAMP, a DISPLAY VALARM for the
// reminder (an absolute trigger for "at", one relative to DUE for "before",
// written only when the task has a due date)
// and an ATTENDEE for every assigned resource with an e-mail address.
//
// Times: DUE, DTSTART and a floating UNTIL carry the local zone as TZID with
// its VTIMEZONE; when the local zone is UTC or has no known name they are
// written in UTC. CREATED, LAST-MODIFIED, DTSTAMP, COMPLETED and alarm
// moments are UTC as the format asks. Times are kept to the second, and
// within the years 1 to 3000 (all libical writes).
//
// STATUS: CANCELLED for "Cancelled", else COMPLETED for a done task, else
// NEEDS-ACTION for "Created", else IN-PROCESS. A status that is not the one
// STATUS stands for (Created, Open, Ok, Cancelled) is added as
// X-PLENVAR-STATUS with its name.
#include <string>
#include <vector>

class ITMTask;
class TStream;

class TICSExport {
 public:
  explicit TICSExport(TStream* stream) : FStream(stream) {}
  // False when there is no stream or it does not take every byte.
  bool Export(const std::vector<ITMTask*>& tasks);

  static int PriorityToIcs(int priority);
  static int PriorityFromIcs(int priority);
  // Category names joined into a path and split again.
  static std::string JoinPath(const std::vector<std::string>& names);
  static std::vector<std::string> SplitPath(const std::string& path);

 private:
  TStream* FStream;
};
