#pragma once
// The fields Plenvar keeps of a to-do, as groups of iCalendar properties, and
// the three-way merge of one item field by field.
//
// Every side is compared in Plenvar's own form of the item (the VTODO Plenvar
// writes for the task it holds, or would hold after reading the server's
// component), so a server's formatting, property order or what Plenvar does
// not model never counts as a change.
#include <string>
#include <vector>

#include "IcsText.h"

struct TSyncField {
  std::string Name;                     // for messages: "SUMMARY", "DUE" ...
  std::vector<std::string> Properties;  // empty for the alarm (the first VALARM)
  bool IsAlarm() const { return Properties.empty(); }
};

struct TFieldConflict {
  std::string Field;
  std::string Local;
  std::string Remote;
  bool LocalKept = false;
};

struct TMergeResult {
  std::vector<const TSyncField*> FromRemote;  // the server's value goes into the task
  std::vector<const TSyncField*> FromLocal;   // the task's value goes to the server
  std::vector<TFieldConflict> Conflicts;
};

namespace SyncFields {
const std::vector<TSyncField>& All();
// The field's value in a Plenvar form of the item: its lines, sorted.
std::string ValueOf(const TIcsText& view, const TSyncField& field);
// A short text of a value for a conflict report.
std::string Describe(const std::string& value);
// The properties a field's value in the server's copy is replaced with: the
// local lines, except that an ATTENDEE the server already has keeps its line
// (with every parameter).
void Splice(TIcsText& server, const TIcsText& local, const TSyncField& field);

// Merges one item. `base` is the form both sides agreed on at the last sync
// (null when the item was never synced: every difference is a conflict).
// Where both changed a field differently the newer side wins: `localNewer`.
TMergeResult Merge(const TIcsText* base, const TIcsText& local, const TIcsText& remote, bool localNewer);
}  // namespace SyncFields
