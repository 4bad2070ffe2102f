#pragma once
// A calendar object resource as the server holds it, kept line by line so
// that whatever the sync does not change goes back byte for byte.
//
// Each entry is one content line with its folding as written; the name is the
// part before the first ";" or ":", upper-cased. The master to-do is the first
// VTODO without RECURRENCE-ID; instance overrides and every other component
// are left alone.
#include <string>
#include <string_view>
#include <vector>

struct TIcsLine {
  std::string Raw;       // as written, folds and line end included
  std::string Name;      // "SUMMARY", "BEGIN" ...
  std::string Unfolded;  // the logical line without its line end
};

class TIcsText {
 public:
  explicit TIcsText(std::string_view text);
  std::string Text() const;

  // The master VTODO: indexes of its BEGIN and END lines; false without one.
  bool FindMaster(size_t& begin, size_t& end) const;
  // The value of a direct property of the master ("" when absent).
  std::string MasterValue(const std::string& name) const;
  // Direct lines of the master with one of `names`, unfolded, in order.
  std::vector<std::string> MasterLines(const std::vector<std::string>& names) const;
  // The first VALARM of the master, its lines unfolded (empty when none).
  std::vector<std::string> FirstAlarm() const;
  // TZIDs defined by VTIMEZONE components.
  std::vector<std::string> DefinedZones() const;

  // Replaces the master's direct lines named `names` by `lines` (unfolded
  // logical lines, written back folded), at the place of the first replaced
  // line, else before the master's first component or its END.
  void ReplaceMasterLines(const std::vector<std::string>& names, const std::vector<std::string>& lines);
  // Replaces the master's first VALARM by `alarm` (lines, BEGIN and END
  // included), removes it when `alarm` is empty, adds it when there was none.
  void ReplaceFirstAlarm(const std::vector<std::string>& alarm);
  // Adds a component (its text) to the calendar before its END line.
  void AddCalendarComponent(std::string_view text);
  // The blocks of the VTIMEZONE components, as text.
  std::string ZonesText() const;
  // The master VTODO's text.
  std::string MasterText() const;

  // A logical line folded at 75 octets, with CR LF.
  static std::string Fold(const std::string& line);
  // The value of an unfolded line (after the first ":" outside quotes).
  static std::string ValueOf(const std::string& line);
  static std::string NameOf(const std::string& line);

 private:
  std::vector<TIcsLine> FLines;
};
