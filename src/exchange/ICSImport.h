#pragma once
// Reads the VTODOs of an iCalendar file into the to-do list: a to-do whose
// UID names an existing task updates it, any other becomes a new task. The
// mapping is that of TICSExport; the file describes each task fully, so a
// property that is missing resets its field (no DESCRIPTION clears the note,
// no DUE removes the due date, no VALARM the reminder, no RRULE makes the task
// a one-off), except that a task without CATEGORIES keeps its category (a new
// one goes where a task made in the program goes: the first top-level
// category).
//
// Lenient where it can be: only a file whose layout is broken (see
// TICSReader) is refused, and then nothing changes. Anything else that cannot
// be read as written - a property libical cannot read, a time out of range,
// a second SUMMARY - is left out or brought into range, and reported in
// GetWarnings naming its line; the other to-dos and properties are imported.
// The whole file is read before anything changes; the tasks are then written
// inside one update bracket of the kernel.
//
// Further rules:
// - A UID that is not a Plenvar identifier gives a name-based identifier, so
//   importing the same file again updates the same tasks.
// - The first value of CATEGORIES is the category: a path of category names
//   separated by "/" (see TICSExport), created where missing; further values
//   are named in a warning.
// - An ATTENDEE assigns the resource with that e-mail address, made (named
//   after its CN) when there is none; assignments are only ever added.
// - Times are converted from their zone (TZID, UTC) into local time; floating
//   times and dates are taken as local, a date at 00:00.
// - An RRULE no Plenvar rule states (every other week, the first Friday of
//   the month ...) leaves a one-off task due at the first occurrence and a
//   warning. A recurring to-do is never imported as completed.
// - A recurring to-do has a due date (its occurrences) even without DUE,
//   unless it carries X-PLENVAR-NO-DUE (a Plenvar task without a due date).
// - A to-do with RECURRENCE-ID (one changed occurrence of a series) is folded
//   into its series (ICSSeries): a completed current occurrence moves the
//   series on, other changes are reported.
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
  // Entries that were skipped: components of other kinds, components nested
  // in a to-do, changed occurrences that were not applied.
  int GetSkippedCount() const { return FSkipped; }
  // What was imported differently from the file ("Line 12: ...").
  const std::vector<std::string>& GetWarnings() const { return FWarnings; }

  // The warnings, the error and a category the import makes are in English
  // unless they are meant for the user: team sync reads the warnings back.
  void SetUserLanguage(bool value) { FUserLanguage = value; }

 private:
  void Apply(const std::vector<TIcsTodo>& todos);

  ITMKernel& FKernel;
  std::string FErrorMessage;
  int FAdded = 0;
  int FUpdated = 0;
  int FSkipped = 0;
  std::vector<std::string> FWarnings;
  bool FUserLanguage = false;
};
