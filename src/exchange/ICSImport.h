#pragma once
// Reads the VTODOs of an iCalendar file into the to-do list: a to-do whose
// UID names an existing task updates it, any other becomes a new task. The
// mapping is that of TICSExport; the file describes each task fully, so a
// property that is missing resets its field (no DESCRIPTION clears the note,
// no DUE removes the due date, no VALARM the reminder, no RRULE makes the task
// a one-off), except that a task without CATEGORIES keeps its category.
//
// All or nothing: the whole file is read and checked before anything
// changes; an error (naming its line) leaves the to-do list untouched. The
// tasks are then written inside one update bracket of the kernel.
//
// Further rules:
// - A UID that is not a Plenvar identifier gives a name-based identifier, so
//   importing the same file again updates the same tasks.
// - Only the first value of CATEGORIES counts: a path of category names
//   separated by "/" (see TICSExport), created where missing.
// - An ATTENDEE assigns the resource with that e-mail address, made (named
//   after its CN) when there is none; assignments are only ever added.
// - Times are converted from their zone (TZID, UTC) into local time; floating
//   times and dates are taken as local, a date at 00:00.
// - An RRULE no Plenvar rule states (every other week, the first Friday of
//   the month ...) leaves a one-off task due at the first occurrence and a
//   warning. A recurring to-do is never imported as completed.
// - A recurring to-do has a due date (its occurrences) even without DUE,
//   unless it carries X-PLENVAR-NO-DUE (a Plenvar task without a due date).
// - Components of other kinds are skipped; a file that holds some but no
//   VTODO is refused.
#include <string>
#include <string_view>
#include <vector>

class ITMKernel;
class TStream;
struct TIcsTodo;  // ICSTodo.h

class TICSImport {
 public:
  explicit TICSImport(ITMKernel& kernel) : FKernel(kernel) {}

  // False, with GetErrorMessage, when the file was refused; nothing changed then.
  bool Import(std::string_view text);
  // Reads the stream to its end first.
  bool Import(TStream& stream);

  const std::string& GetErrorMessage() const { return FErrorMessage; }
  int GetAddedCount() const { return FAdded; }
  int GetUpdatedCount() const { return FUpdated; }
  // Components of other kinds that were skipped.
  int GetSkippedCount() const { return FSkipped; }
  // What was imported differently from the file ("Line 12: ...").
  const std::vector<std::string>& GetWarnings() const { return FWarnings; }

 private:
  void Apply(const std::vector<TIcsTodo>& todos);

  ITMKernel& FKernel;
  std::string FErrorMessage;
  int FAdded = 0;
  int FUpdated = 0;
  int FSkipped = 0;
  std::vector<std::string> FWarnings;
};
