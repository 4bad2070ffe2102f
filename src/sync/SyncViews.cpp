#include "SyncViews.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>

#include "FieldMerge.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "ICSTodo.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "IcsText.h"
#include "Stream.h"
#include "TTMFacade.h"

namespace SyncViews {
namespace {
// Files the VTODO blocks of `calendar` in `todos` by UID, DTSTAMP dropped.
void SplitInto(std::string_view calendar, std::map<std::string, std::string>& todos, std::string* zones) {
  const std::string_view begin = "BEGIN:VTODO\r\n", end = "END:VTODO\r\n";
  if (zones) {
    const size_t z = calendar.find("BEGIN:VTIMEZONE\r\n");
    const size_t ze = calendar.find("END:VTIMEZONE\r\n");
    *zones = z != std::string::npos && ze != std::string::npos ? std::string(calendar.substr(z, ze + 15 - z))
                                                               : std::string();
  }
  for (size_t at = calendar.find(begin); at != std::string::npos; at = calendar.find(begin, at)) {
    const size_t stop = calendar.find(end, at);
    if (stop == std::string::npos) break;
    std::string block(calendar.substr(at, stop + end.size() - at));
    at = stop + end.size();
    // DTSTAMP is the moment of writing, no value of the task.
    if (const size_t stamp = block.find("\r\nDTSTAMP:"); stamp != std::string::npos) {
      const size_t lineEnd = block.find("\r\n", stamp + 2);
      block.erase(stamp, lineEnd - stamp);
    }
    const size_t uid = block.find("\r\nUID:");
    if (uid == std::string::npos) continue;
    const size_t uidEnd = block.find("\r\n", uid + 6);
    todos.emplace(block.substr(uid + 6, uidEnd - uid - 6), std::move(block));
  }
}

// How many tasks are written, or objects read, in one go: the text of a
// whole large list (and a scratch list of all the server's objects) is never
// held at once, only the forms.
constexpr size_t Batch = 500;
}  // namespace

std::map<std::string, std::string> SplitTodos(const std::string& calendar, std::string* zones) {
  std::map<std::string, std::string> todos;
  SplitInto(calendar, todos, zones);
  return todos;
}

TLocalExport Export(const std::vector<ITMTask*>& tasks) {
  TLocalExport result;
  size_t start = 0;
  do {
    const size_t stop = std::min(tasks.size(), start + Batch);
    TMemoryStream stream;
    TICSExport(&stream).Export(std::vector<ITMTask*>(tasks.begin() + static_cast<std::ptrdiff_t>(start),
                                                     tasks.begin() + static_cast<std::ptrdiff_t>(stop)));
    const std::vector<uint8_t>& bytes = stream.Bytes();
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    SplitInto(text, result.Todos, start == 0 ? &result.Zones : nullptr);
    start = stop;
  } while (start < tasks.size());
  return result;
}

std::string Calendar(const std::vector<const std::string*>& texts, std::vector<int>* firstLines) {
  std::string zones, todos;
  std::vector<std::string> masters;
  std::set<std::string> seen;
  for (const std::string* text : texts) {
    const TIcsText ics(*text);
    for (const std::string& zone : ics.DefinedZones()) {
      if (seen.insert(zone).second) {
        zones += ics.ZonesText();  // the calendar's zones, once per new TZID
        break;
      }
    }
    masters.push_back(ics.MasterText());
  }
  const std::string head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Plenvar//Sync//EN\r\n" + zones;
  int line = 1 + static_cast<int>(std::count(head.begin(), head.end(), '\n'));
  for (const std::string& master : masters) {
    if (firstLines) firstLines->push_back(line);
    line += static_cast<int>(std::count(master.begin(), master.end(), '\n'));
    todos += master;
  }
  return head + todos + "END:VCALENDAR\r\n";
}

std::string Locate(const std::string& warning, const std::vector<const std::string*>& texts,
                   const std::vector<int>& firstLines) {
  if (warning.rfind("Line ", 0) != 0) return warning;
  const size_t colon = warning.find(": ");
  if (colon == std::string::npos) return warning;
  const int line = std::atoi(warning.c_str() + 5);
  size_t which = firstLines.size();
  for (size_t i = 0; i < firstLines.size(); ++i)
    if (firstLines[i] <= line) which = i;
  if (which >= texts.size()) return warning;
  return "'" + TIcsText(*texts[which]).MasterValue("SUMMARY") + "': " + warning.substr(colon + 2);
}

namespace {
// The field of Plenvar's whose property stands on line `line` (1-based) of a
// calendar text, or null (a property Plenvar keeps nothing of).
const TSyncField* FieldOnLine(const std::string& calendar, int line) {
  size_t at = 0;
  int depthInAlarm = 0;
  for (int n = 1; at < calendar.size(); ++n) {
    size_t end = calendar.find('\n', at);
    if (end == std::string::npos) end = calendar.size();
    const std::string text = calendar.substr(at, end - at);
    at = end + 1;
    if (text.rfind("BEGIN:VALARM", 0) == 0) ++depthInAlarm;
    if (n == line) {
      if (depthInAlarm > 0) {
        for (const TSyncField& f : SyncFields::All())
          if (f.IsAlarm()) return &f;
      }
      const std::string name = TIcsText::NameOf(text);
      for (const TSyncField& f : SyncFields::All())
        if (std::find(f.Properties.begin(), f.Properties.end(), name) != f.Properties.end()) return &f;
      return nullptr;
    }
    if (text.rfind("END:VALARM", 0) == 0 && depthInAlarm > 0) --depthInAlarm;
  }
  return nullptr;
}

// Reads the objects into a scratch list and writes them back; false when the
// reading refused them (one unreadable object refuses all). An object of
// which the reading had to leave out a property of a field Plenvar keeps goes
// to `partial` with the reason: its form would say that field is empty, and a
// merge would take that for the server's change.
bool ReadInto(const std::vector<const TRemoteObject*>& objects, std::map<std::string, std::string>& views,
              std::string& error, std::map<std::string, std::string>& partial) {
  std::vector<const std::string*> texts;
  for (const TRemoteObject* o : objects) texts.push_back(&o->Text);
  TTMFacade scratch;
  TICSImport import(scratch);
  std::vector<int> firstLines;
  const std::string calendar = Calendar(texts, &firstLines);
  if (!import.Import(calendar)) {
    error = import.GetErrorMessage();
    return false;
  }
  for (const std::string& warning : import.GetWarnings()) {
    if (warning.rfind("Line ", 0) != 0) continue;
    // A rule no Plenvar rule states is read as a task due once on purpose; the
    // server keeps its RRULE, and Plenvar's form of it never changes.
    if (warning.find("; the task is due once.") != std::string::npos) continue;
    const int line = std::atoi(warning.c_str() + 5);
    const TSyncField* field = FieldOnLine(calendar, line);
    if (!field) continue;
    size_t which = objects.size();
    for (size_t i = 0; i < firstLines.size(); ++i)
      if (firstLines[i] <= line) which = i;
    if (which >= objects.size()) continue;
    const size_t colon = warning.find(": ");
    partial.emplace(objects[which]->Key, colon == std::string::npos ? warning : warning.substr(colon + 2));
  }
  std::vector<ITMTask*> tasks;
  ITMTaskManager* manager = scratch.GetTaskManager();
  for (int i = 0; i < manager->GetCount(); ++i) tasks.push_back(manager->GetItem(i));
  const TLocalExport written = Export(tasks);
  for (const TRemoteObject* o : objects) {
    const std::string uid = TIcsText(o->Text).MasterValue("UID");
    const auto found = written.Todos.find(IcsTodo::IdentifierOf(uid));
    if (found != written.Todos.end() && !partial.count(o->Key)) views[o->Key] = found->second;
  }
  return true;
}
}  // namespace

std::map<std::string, std::string> Read(const std::vector<TRemoteObject>& objects,
                                        std::map<std::string, std::string>& unreadable) {
  std::map<std::string, std::string> views;
  std::vector<const TRemoteObject*> all;
  for (const TRemoteObject& o : objects) {
    size_t b = 0, e = 0;
    if (!TIcsText(o.Text).FindMaster(b, e)) {
      unreadable[o.Key] = "it holds no to-do (VTODO)";
      continue;
    }
    all.push_back(&o);
  }
  std::string error;
  std::map<std::string, std::string> partial;
  for (size_t start = 0; start < all.size(); start += Batch) {
    const std::vector<const TRemoteObject*> batch(
        all.begin() + static_cast<std::ptrdiff_t>(start),
        all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), start + Batch)));
    if (ReadInto(batch, views, error, partial)) continue;
    // One object spoils the batch: read them one by one to name it.
    for (const TRemoteObject* o : batch) {
      if (!ReadInto({o}, views, error, partial)) unreadable[o->Key] = error;
    }
  }
  unreadable.insert(partial.begin(), partial.end());
  return views;
}
}  // namespace SyncViews
