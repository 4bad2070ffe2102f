#pragma once
// The reading half of the iCalendar exchange: checks the layout of a text
// (BEGIN/END pairs, one or more VCALENDARs, or bare components without one),
// hands every VTODO to libical's parser line by line, and resolves the TZIDs
// the to-dos use.
//
// Only a broken layout refuses the file (EICSImportError naming the line).
// Everything else is read leniently and reported as a warning naming its
// line: a property libical cannot read is left out, bytes that are not UTF-8
// are read as Latin-1, NUL bytes are removed, a time zone that cannot be used
// is left out. The reader changes nothing of the to-do list.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <libical/ical.h>

#include "Errors.h"

class EICSImportError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

class TICSReader {
 public:
  // Checks the layout; raises EICSImportError.
  explicit TICSReader(std::string_view text);
  ~TICSReader();
  TICSReader(const TICSReader&) = delete;
  TICSReader& operator=(const TICSReader&) = delete;

  // Parses every VTODO and hands it to `handle` (the component stays the
  // reader's). Each property carries the number of its line as the parameter
  // X-PLENVAR-LINE; properties libical could not read are gone, with a warning.
  void ForEachTodo(const std::function<void(icalcomponent* todo, int line)>& handle);

  // The zone a TZID names: the file's VTIMEZONE, else a zone libical knows by
  // that name; none when unknown.
  icaltimezone* Zone(const std::string& tzid);

  int TodoCount() const { return static_cast<int>(FTodos.size()); }
  // Components of other kinds (VEVENT, VJOURNAL ...), which are skipped.
  int OtherCount() const { return FOtherCount; }
  // Components inside a to-do that are not alarms (a VTODO in a VTODO ...),
  // skipped with a warning.
  int NestedCount() const { return FNestedCount; }
  // The first of them, for the error of a file without to-dos.
  const std::string& FirstOtherKind() const { return FFirstOtherKind; }
  int FirstOtherLine() const { return FFirstOtherLine; }

  // What was read differently from the file so far ("Line 12: ...").
  std::vector<std::string>& Warnings() { return FWarnings; }
  void Warn(int line, const std::string& text);

  // The line of a property parsed by this reader (0 when unknown).
  static int LineOf(icalproperty* property);
  // Throws EICSImportError("Line N: message").
  [[noreturn]] static void Fail(int line, const std::string& message);
  // A line's text for a message, shortened.
  static std::string Quote(const std::string& text);

 private:
  struct TBlock {
    size_t Begin;
    size_t End;
    int Line;
  };
  void Scan(std::string_view text, size_t begin);
  icalcomponent* ParseBlock(const TBlock& block);
  void ReadZones();
  bool UsableZone(icalcomponent* zone, const std::string& name);

  std::string FRepaired;  // the text with its bytes made UTF-8, when they were not
  std::string_view FText;
  std::vector<TBlock> FTodos;
  std::vector<TBlock> FZones;
  int FOtherCount = 0;
  int FNestedCount = 0;
  std::string FFirstOtherKind;
  int FFirstOtherLine = 0;
  // The years of the times the to-dos give in a named zone: a zone is only
  // ever worked out for these.
  int FFirstZonedYear = 0;
  int FLastZonedYear = 0;
  bool FZonesRead = false;
  std::map<std::string, icaltimezone*> FFileZones;  // owned
  std::vector<std::string> FWarnings;
};
