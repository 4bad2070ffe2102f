/*
 * Merges a to-do by comparing text, one group of properties at a time. ValueOf brings a field into
 * a comparable form, Merge compares base, local and remote and lists which side supplies each
 * differing field, and Splice carries a local value into the server's copy. Merge itself changes
 * neither side. Its result points into the static list behind All, so the pointers stay valid
 * after the call.
 */
#include "FieldMerge.h"

#include <algorithm>
#include <cctype>

namespace SyncFields {
namespace {
std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

std::string AttendeeAddress(const std::string& line) { return Lower(TIcsText::ValueOf(line)); }
}  // namespace

// Properties that depend on one another share a group, so a merge cannot pair one side's DTSTART
// with the other side's RRULE. An empty group marks the alarm, so an ordinary field needs at least
// one property.
const std::vector<TSyncField>& All() {
  static const std::vector<TSyncField> fields = {
      {"SUMMARY", {"SUMMARY"}},
      {"DESCRIPTION", {"DESCRIPTION"}},
      {"DUE", {"DUE", "DURATION", "X-PLENVAR-NO-DUE"}},
      {"RRULE", {"DTSTART", "RRULE", "X-PLENVAR-RULE"}},
      {"PRIORITY", {"PRIORITY"}},
      {"STATUS", {"STATUS", "X-PLENVAR-STATUS", "COMPLETED"}},
      {"PERCENT-COMPLETE", {"PERCENT-COMPLETE"}},
      {"CATEGORIES", {"CATEGORIES", "X-PLENVAR-CATEGORY"}},
      {"URL", {"URL"}},
      {"ATTENDEE", {"ATTENDEE"}},
      {"VALARM", {}},
  };
  return fields;
}

std::string ValueOf(const TIcsText& view, const TSyncField& field) {
  std::vector<std::string> lines;
  if (field.IsAlarm()) {
    // The alarm's text follows the task's name: only when and how it fires count.
    for (const std::string& line : view.FirstAlarm()) {
      const std::string name = TIcsText::NameOf(line);
      if (name == "TRIGGER" || name == "ACTION") lines.push_back(line);
    }
  } else {
    lines = view.MasterLines(field.Properties);
  }
  std::sort(lines.begin(), lines.end());
  std::string value;
  for (const std::string& line : lines) value += line + "\n";
  return value;
}

std::string Describe(const std::string& value) {
  if (value.empty()) return "(none)";
  std::string out;
  for (size_t start = 0; start < value.size();) {
    const size_t stop = value.find('\n', start);
    const std::string line = value.substr(start, stop - start);
    if (!out.empty()) out += ", ";
    const std::string name = TIcsText::NameOf(line);
    out += name == "BEGIN" || name == "END" ? line : TIcsText::ValueOf(line);
    start = stop == std::string::npos ? value.size() : stop + 1;
  }
  // Longer texts are cut to 77 bytes plus three dots, 80 again; the quotes come on top.
  if (out.size() > 80) out = out.substr(0, 77) + "...";
  return "'" + out + "'";
}

void Splice(TIcsText& server, const TIcsText& local, const TSyncField& field) {
  if (field.IsAlarm()) {
    server.ReplaceFirstAlarm(local.FirstAlarm());
    return;
  }
  std::vector<std::string> lines = local.MasterLines(field.Properties);
  // Attendees are matched by address, ignoring case. One added locally brings its own line, and
  // one removed locally is not in `lines` and so is not carried over.
  if (field.Name == "ATTENDEE") {
    const std::vector<std::string> kept = server.MasterLines(field.Properties);
    for (std::string& line : lines)
      for (const std::string& old : kept)
        if (AttendeeAddress(old) == AttendeeAddress(line)) line = old;
  }
  server.ReplaceMasterLines(field.Properties, lines);
}

TMergeResult Merge(const TIcsText* base, const TIcsText& local, const TIcsText& remote, bool localNewer) {
  TMergeResult result;
  for (const TSyncField& field : All()) {
    const std::string l = ValueOf(local, field), r = ValueOf(remote, field);
    // Also covers a field both sides changed in the same way: there is nothing left to carry over.
    if (l == r) continue;
    const std::string b = base ? ValueOf(*base, field) : std::string();
    // With priority 5 in the base, local 1 and remote 5 mean a local change, and 1 goes to the
    // server. With remote 9 both have changed, and `localNewer` decides between 1 and 9.
    const bool localChanged = !base || l != b, remoteChanged = !base || r != b;
    if (localChanged && !remoteChanged) {
      result.FromLocal.push_back(&field);
    } else if (remoteChanged && !localChanged) {
      result.FromRemote.push_back(&field);
    } else {
      // A conflict is recorded and settled at once: the field also joins one of the two lists, so
      // applying the lists covers conflicts too.
      result.Conflicts.push_back({field.Name, l, r, localNewer});
      (localNewer ? result.FromLocal : result.FromRemote).push_back(&field);
    }
  }
  return result;
}
}  // namespace SyncFields
