#pragma once
// The reading half of the iCalendar exchange: checks the layout of a text
// (BEGIN/END pairs, one or more VCALENDARs), hands every VTODO to libical's
// parser line by line, and resolves the TZIDs the to-dos use. Every error
// names the line it was found on; the reader changes nothing.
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
  // X-PLENVAR-LINE. Raises EICSImportError for a line libical cannot read.
  void ForEachTodo(const std::function<void(icalcomponent* todo, int line)>& handle);

  // The zone a TZID names: the file's VTIMEZONE, else a zone libical knows by
  // that name; none when unknown.
  icaltimezone* Zone(const std::string& tzid);

  int TodoCount() const { return static_cast<int>(FTodos.size()); }
  // Components of other kinds (VEVENT, VJOURNAL ...), which are skipped.
  int OtherCount() const { return FOtherCount; }
  // The first of them, for the error of a file without to-dos.
  const std::string& FirstOtherKind() const { return FFirstOtherKind; }
  int FirstOtherLine() const { return FFirstOtherLine; }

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
  icalcomponent* ParseBlock(const TBlock& block, bool markLines);
  void ReadZones();

  std::string_view FText;
  std::vector<TBlock> FTodos;
  std::vector<TBlock> FZones;
  int FOtherCount = 0;
  std::string FFirstOtherKind;
  int FFirstOtherLine = 0;
  bool FZonesRead = false;
  std::map<std::string, icaltimezone*> FFileZones;  // owned
};
