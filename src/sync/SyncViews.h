#pragma once
// Plenvar's own form of an item: the VTODO Plenvar writes for a task, without
// its DTSTAMP (which changes at every writing). The three-way merge compares
// these forms only.
//
// The local form comes from writing the list's tasks; the server's form of an
// object from reading it into a scratch to-do list (the same reading an import
// does) and writing that back, so both sides are seen through the same mapping.
#include <map>
#include <string>
#include <vector>

class ITMTask;

struct TLocalExport {
  std::map<std::string, std::string> Todos;  // task identifier -> its VTODO form
  std::string Zones;  // the VTIMEZONE of the local zone ("" for UTC)
};

namespace SyncViews {
TLocalExport Export(const std::vector<ITMTask*>& tasks);
// The VTODO blocks of an exported calendar, keyed by UID, DTSTAMP dropped.
std::map<std::string, std::string> SplitTodos(const std::string& calendar, std::string* zones);

struct TRemoteObject {
  std::string Key;   // the caller's name for it (the href)
  std::string Text;  // the calendar object as the server holds it
};
// The form of every object Plenvar can read, by key; what cannot be read goes
// to `unreadable` with the reason, and so does an object of which a property
// of a field Plenvar keeps could not be read (its form would lose that field).
std::map<std::string, std::string> Read(const std::vector<TRemoteObject>& objects,
                                        std::map<std::string, std::string>& unreadable);
// One calendar holding the master to-dos of `texts` with the time zones they
// define (each TZID once), for reading them in one go; `firstLines` gets the
// line each to-do starts on.
std::string Calendar(const std::vector<const std::string*>& texts, std::vector<int>* firstLines = nullptr);
// A reader's "Line N: ..." about such a calendar, said of the to-do it is
// about instead ("'Name': ...").
std::string Locate(const std::string& warning, const std::vector<const std::string*>& texts,
                   const std::vector<int>& firstLines);
}  // namespace SyncViews
