#include "SyncEngine.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>

#include <libical/ical.h>

#include "CalDavClient.h"
#include "Clock.h"
#include "FieldMerge.h"
#include "ICSImport.h"
#include "ICSTime.h"
#include "ICSTodo.h"
#include "ITMKernel.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "IcsText.h"
#include "LocalPrint.h"
#include "SeriesStep.h"
#include "SyncState.h"
#include "SyncViews.h"
#include "Version.h"

namespace {
struct TWork {
  std::string Href;
  TSyncItem* Row = nullptr;  // the state's record (rows outlive the work)
  std::string Uid, Guid;
  bool Fetched = false;    // the server's copy changed and was fetched
  bool RemoteGone = false;
  std::string RemoteText, RemoteETag, RemoteView;  // set when fetched
  // The server's copy: fetched now, else the one of the last sync.
  const std::string& Text() const { return Fetched || !Row ? RemoteText : Row->BaseText; }
  const std::string& View() const { return Fetched || !Row ? RemoteView : Row->BaseView; }
  const std::string& ETag() const { return Fetched || !Row ? RemoteETag : Row->ETag; }
  // The server's copy moved out, for the state's record at the end.
  std::string TakeText() { return std::move(Fetched || !Row ? RemoteText : Row->BaseText); }
  bool HasTask = false;    // the list holds the task (before this sync)
  bool Import = false;     // the server's values go into the list
  std::string ImportText;  // what goes into the list; empty: the server's copy as it is
  const std::string& ImportSource() const { return ImportText.empty() ? Text() : ImportText; }
  bool DeleteLocal = false, DeleteServer = false, DropRow = false;
  bool CompleteRecurring = false;
  bool Create = false;     // PUT If-None-Match
  // Nothing changed on either side: the item's base was let go again.
  bool Idle = false;
  // Pulled, and the list took it as the server has it: recorded with the save.
  bool Staged = false;
  // The task's print when its form was last made (or looked at).
  std::string Print;
  // The form has the fields of the base, but the print recorded with it is
  // another: the new one is recorded at the end.
  bool Reprint = false;
};

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

bool FieldsDiffer(const std::string& a, const std::string& b) {
  if (a == b) return false;
  const TIcsText x(a), y(b);
  for (const TSyncField& f : SyncFields::All())
    if (SyncFields::ValueOf(x, f) != SyncFields::ValueOf(y, f)) return true;
  return false;
}

bool IsRecurring(const TIcsText& t) { return !t.MasterLines({"RRULE", "X-PLENVAR-RULE"}).empty(); }
bool IsCompleted(const TIcsText& t) {
  return Upper(t.MasterValue("STATUS")) == "COMPLETED" || !t.MasterLines({"COMPLETED"}).empty();
}

std::time_t UtcValue(const std::string& value) {
  if (value.empty()) return 0;
  const icaltimetype t = icaltime_from_string(value.c_str());
  if (icaltime_is_null_time(t)) return 0;
  return icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone());
}

std::string UtcNow() {
  const icaltimetype t = IcsTime::Utc(Clock::Now());
  return icaltime_as_ical_string(t);
}

// Plenvar's own form as a full calendar object, for a new object.
std::string NewObject(const std::string& view, const std::string& zones) {
  std::string todo = view;
  const size_t uid = todo.find("\r\nUID:");
  if (uid != std::string::npos) todo.insert(todo.find("\r\n", uid + 2) + 2, "DTSTAMP:" + UtcNow() + "\r\n");
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Plenvar//Plenvar " + Version::Text() +
         "//EN\r\nCALSCALE:GREGORIAN\r\n" + zones + todo + "END:VCALENDAR\r\n";
}

// The local zone's definition goes along when a spliced line names it.
void EnsureZone(TIcsText& text, const std::string& zones) {
  if (zones.empty()) return;
  const TIcsText local(zones);
  const std::vector<std::string> names = local.DefinedZones();
  if (names.empty()) return;
  for (const std::string& have : text.DefinedZones())
    if (have == names.front()) return;
  const std::string master = text.MasterText();
  if (master.find("TZID=" + names.front()) == std::string::npos &&
      master.find("TZID=\"" + names.front()) == std::string::npos)
    return;
  text.AddCalendarComponent(zones);
}

std::string TaskName(ITMKernel& kernel, const std::string& guid, const std::string& view) {
  if (ITMTask* task = kernel.GetTaskManager()->FindByIdentifier(guid)) return task->GetName();
  return TIcsText::ValueOf(TIcsText(view).MasterLines({"SUMMARY"}).empty() ? "" : TIcsText(view).MasterLines({"SUMMARY"})[0]);
}
}  // namespace

TSyncEngine::TSyncEngine(ITMKernel& kernel, TSyncState& state, TCalDavClient& client, std::function<void()> save)
    : FKernel(kernel), FState(state), FClient(client), FSave(std::move(save)) {}

void TSyncEngine::OnKernel(const std::function<void()>& work) {
  if (!FAccess) {
    work();
    return;
  }
  // The work may run on another thread: its exception is carried back here.
  std::exception_ptr failure;
  FAccess([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  if (failure) std::rethrow_exception(failure);
}

void TSyncEngine::AddConflict(TSyncReport& report, const std::string& guid, const std::string& name,
                              const TFieldConflict& c, const std::string& serverText, const std::string& href) {
  report.Conflicts.push_back("'" + name + "' " + c.Field + ": here " + SyncFields::Describe(c.Local) +
                             ", on the server " + SyncFields::Describe(c.Remote) + "; kept " +
                             (c.LocalKept ? "the one made here (newer)" : "the server's (newer)"));
  TSyncConflict d;
  d.TaskGuid = guid;
  d.Task = name;
  d.Field = c.Field;
  d.LocalKept = c.LocalKept;
  d.KeptValue = c.LocalKept ? c.Local : c.Remote;
  d.OtherValue = c.LocalKept ? c.Remote : c.Local;
  d.Kept = SyncFields::Describe(d.KeptValue);
  d.Other = SyncFields::Describe(d.OtherValue);
  if (c.LocalKept) {
    // The calendar's PRODID names the program that wrote the server's copy.
    std::string producer;
    const size_t at = serverText.find("PRODID:");
    if (at != std::string::npos) producer = serverText.substr(at + 7, serverText.find_first_of("\r\n", at) - at - 7);
    d.Source = "the server" + (producer.empty() ? std::string() : ", written by " + producer) + " (" + href + ")";
  } else {
    d.Source = "this computer";
  }
  report.ConflictDetails.push_back(std::move(d));
}

TSyncReport TSyncEngine::Run(const TSyncOptions& options) {
  TSyncReport report;
  const TSyncLink link = FState.Link();
  // The bases are read one item at a time, and kept only for the items
  // with work to do, so a large list is not held twice more in memory.
  std::vector<TSyncItem> rows = FState.Items();
  std::map<std::string, TSyncItem*> byHref;
  for (TSyncItem& row : rows) byHref[row.Href] = &row;

  // 1. What changed on the server.
  std::map<std::string, std::string> listed;
  std::set<std::string> removed;
  std::string token;
  bool full = link.SyncToken.empty();
  try {
    TChangeListing changes = FClient.SyncCollection(link.SyncToken);
    listed = std::move(changes.Changed);
    removed.insert(changes.Removed.begin(), changes.Removed.end());
    token = changes.Token;
  } catch (const ESyncTokenRefused&) {
    listed = FClient.ListETags();
    full = true;
  }
  if (full)
    for (const TSyncItem& row : rows)
      if (!listed.count(row.Href)) removed.insert(row.Href);
  std::vector<std::string> toFetch;
  for (const auto& [href, etag] : listed) {
    const auto row = byHref.find(href);
    if (row == byHref.end() || row->second->ETag != etag) toFetch.push_back(href);
  }
  // Most of the collection (a first sync) comes in one query; a few changes
  // by multiget.
  std::map<std::string, TFetched> fetched;
  if (toFetch.size() > 200 && toFetch.size() * 2 > listed.size()) {
    const std::set<std::string> wanted(toFetch.begin(), toFetch.end());
    for (auto& [href, object] : FClient.FetchAll())
      if (wanted.count(href)) fetched.emplace(href, std::move(object));
  } else {
    fetched = FClient.Fetch(toFetch);
  }
  // Asked for but not sent: gone since the listing.
  std::set<std::string> missing;
  for (std::string& href : toFetch)
    if (!fetched.count(href)) missing.insert(std::move(href));
  toFetch = std::vector<std::string>();
  listed.clear();
  // The texts move to the reading and back, and then on into the work:
  // each is held once.
  std::map<std::string, std::string> unreadable, views;
  {
    std::vector<SyncViews::TRemoteObject> objects;
    objects.reserve(fetched.size());
    for (auto& [href, object] : fetched) objects.push_back({href, std::move(object.Text)});
    views = SyncViews::Read(objects, unreadable);
    for (SyncViews::TRemoteObject& o : objects) fetched[o.Key].Text = std::move(o.Text);
  }
  for (const auto& [href, why] : unreadable) report.Notes.push_back("skipped the server's " + href + ": " + why);

  ITMTaskManager& tasks = *FKernel.GetTaskManager();
  TLocalExport local;
  std::deque<TWork> work;  // grows without moving or doubling its items
  std::set<std::string> guids;
  std::vector<ITMTask*> now;
  bool listChanged = false, stop = false;
  OnKernel([&] {
  // The list as it is.
  std::vector<ITMTask*> all;
  for (int i = 0; i < tasks.GetCount(); ++i) all.push_back(tasks.GetItem(i));
  std::unordered_map<std::string, ITMTask*> byGuid;
  byGuid.reserve(all.size());
  for (ITMTask* task : all) byGuid.emplace(task->GetIdentifier(), task);
  report.LocalCount = static_cast<int>(all.size());

  // 2. One piece of work per item.
  // What cannot be read stays as it is on both sides: its task is no new task.
  for (const auto& [href, why] : unreadable) {
    if (const auto row = byHref.find(href); row != byHref.end()) guids.insert(row->second->TaskGuid);
    else if (const auto got = fetched.find(href); got != fetched.end())
      guids.insert(IcsTodo::IdentifierOf(TIcsText(got->second.Text).MasterValue("UID")));
  }
  for (TSyncItem& row : rows) {
    if (unreadable.count(row.Href)) continue;
    TWork w;
    w.Href = row.Href;
    w.Row = &row;
    w.Uid = row.Uid;
    w.Guid = row.TaskGuid;
    guids.insert(row.TaskGuid);
    const auto got = fetched.find(row.Href);
    if (removed.count(row.Href) || missing.count(row.Href)) {
      w.RemoteGone = true;
    } else if (got != fetched.end() && views.count(row.Href)) {
      w.Fetched = true;
      w.RemoteText = std::move(got->second.Text);
      w.RemoteETag = got->second.ETag;
      w.RemoteView = std::move(views.at(row.Href));
    }
    work.push_back(std::move(w));
  }
  for (auto& [href, object] : fetched) {
    if (byHref.count(href) || !views.count(href)) continue;
    TWork w;
    w.Href = href;
    w.Uid = TIcsText(object.Text).MasterValue("UID");
    w.Guid = IcsTodo::IdentifierOf(w.Uid);
    if (!guids.insert(w.Guid).second) {
      report.Notes.push_back("skipped the server's " + href + ": another object has the same UID " + w.Uid);
      continue;
    }
    w.Fetched = true;
    w.RemoteText = std::move(object.Text);
    w.RemoteETag = object.ETag;
    w.RemoteView = std::move(views.at(href));
    work.push_back(std::move(w));
  }
  fetched.clear();
  views.clear();
  for (ITMTask* task : all) {
    if (guids.count(task->GetIdentifier())) continue;
    TWork w;
    w.Guid = w.Uid = task->GetIdentifier();
    w.Href = FClient.NewHref(w.Uid);
    w.Create = true;
    work.push_back(std::move(w));
  }
  report.RemoteCount = 0;
  for (const TWork& w : work)
    if (!w.Create && !w.RemoteGone) ++report.RemoteCount;

  // Only the tasks that may have changed are written in their form: a task
  // the server did not change whose print is the one recorded with its base
  // has a form with the base's fields.
  {
    const std::string zone = IcsTime::LocalZoneName();
    std::vector<ITMTask*> some;
    for (TWork& w : work) {
      const auto task = byGuid.find(w.Guid);
      if (task == byGuid.end()) continue;
      w.HasTask = true;
      w.Print = LocalPrint::Of(*task->second, zone);
      if (w.Row && !w.Fetched && !w.RemoteGone && !w.Row->LocalPrint.empty() && w.Print == w.Row->LocalPrint)
        w.Idle = true;
      else
        some.push_back(task->second);
    }
    local = SyncViews::Export(some);
  }

  for (TWork& w : work) {
    if (w.Idle) continue;  // nothing new on either side; its base stays unread
    const auto found = local.Todos.find(w.Guid);
    w.HasTask = found != local.Todos.end();
    const std::string localView = w.HasTask ? found->second : std::string();
    if (w.Create) continue;
    if (w.Row) FState.LoadBase(*w.Row);
    auto name = [&] { return TaskName(FKernel, w.Guid, w.HasTask ? localView : w.View()); };
    const bool localChanged = w.HasTask && (!w.Row || FieldsDiffer(localView, w.Row->BaseView));
    const bool remoteChanged = w.Fetched && (!w.Row || FieldsDiffer(w.View(), w.Row->BaseView));
    if (w.Row && !w.HasTask && w.RemoteGone) {
      w.DropRow = true;
    } else if (w.Row && !w.HasTask) {
      if (remoteChanged) {
        w.Import = true;
        report.Notes.push_back("'" + name() + "' was deleted here and changed on the server: it was kept as changed");
      } else {
        w.DeleteServer = true;
      }
    } else if (w.Row && w.RemoteGone) {
      if (localChanged) {
        w.Create = true;
        report.Notes.push_back("'" + name() + "' was deleted on the server and changed here: it was put back");
      } else {
        w.DeleteLocal = true;
      }
    } else if (!w.HasTask) {
      w.Import = true;  // new on the server
    } else if (localChanged || remoteChanged) {
      const TIcsText localText(localView), remoteText(w.View());
      std::optional<TIcsText> base;
      if (w.Row) base.emplace(w.Row->BaseView);
      const TIcsText server(w.Text());
      std::time_t remoteTime = UtcValue(server.MasterValue("LAST-MODIFIED"));
      if (!remoteTime) remoteTime = UtcValue(server.MasterValue("DTSTAMP"));
      ITMTask* task = tasks.FindByIdentifier(w.Guid);
      const bool localNewer = !remoteTime || IcsTime::ToUnixTime(task->GetDateModified()) >= remoteTime;
      TMergeResult merged = SyncFields::Merge(base ? &*base : nullptr, localText, remoteText, localNewer);
      // Completed here, a series the list cannot state that moved on there
      // by one occurrence since the last sync had that occurrence completed
      // (by another client, or by this list's sync cut off before it was
      // recorded): the list takes the series' next occurrence from there.
      if (w.Row && localChanged && remoteChanged && SeriesStep::IsForeignSeries(server, localText) && IsCompleted(localText) &&
          !IsCompleted(remoteText) && SeriesStep::MovedOnOnce(TIcsText(w.Row->BaseText), server)) {
        auto completion = [](const TSyncField* f) { return f->Name == "STATUS" || f->Name == "PERCENT-COMPLETE"; };
        for (const TSyncField* f : merged.FromLocal)
          if (completion(f)) merged.FromRemote.push_back(f);
        std::erase_if(merged.FromLocal, completion);
        std::erase_if(merged.Conflicts, [](const TFieldConflict& c) {
          return c.Field == "STATUS" || c.Field == "PERCENT-COMPLETE";
        });
      }
      if (localChanged && remoteChanged) ++report.Merged;
      for (const TFieldConflict& c : merged.Conflicts) AddConflict(report, w.Guid, name(), c, w.Text(), w.Href);
      if (!merged.FromRemote.empty()) {
        TIcsText text(w.Text());
        for (const TSyncField* f : merged.FromLocal) SyncFields::Splice(text, localText, *f);
        EnsureZone(text, local.Zones);
        w.Import = true;
        w.ImportText = text.Text();
      }
    }
    // A recurring to-do another client marked completed moves the series on
    // (a series the list holds as a task due once is taken as completed,
    // its rule left on the server as the other client wrote it).
    if (w.Fetched && (w.HasTask || w.Import)) {
      const TIcsText now(w.Text());
      if (IsRecurring(now) && IsCompleted(now) && !(w.Row && IsCompleted(TIcsText(w.Row->BaseText))) &&
          !SeriesStep::IsForeignSeries(now, TIcsText(w.View()))) {
        w.CompleteRecurring = true;
        w.Import = true;
      }
    }
    if (w.Row && !w.Fetched && !w.RemoteGone && !localChanged && !w.Import && !w.DeleteLocal && !w.DeleteServer &&
        !w.DropRow && !w.Create && !w.CompleteRecurring) {
      w.Idle = true;
      w.Reprint = w.HasTask && w.Print != w.Row->LocalPrint;
      std::string().swap(w.Row->BaseText);
      std::string().swap(w.Row->BaseView);
    }
  }

  // Safety: no mass deletion without the user's word.
  int localDeletes = 0, serverDeletes = 0;
  for (const TWork& w : work) {
    localDeletes += w.DeleteLocal;
    serverDeletes += w.DeleteServer;
  }
  auto tooMany = [](int deletes, int count) { return deletes > 5 && deletes * 4 > count; };
  if (!options.AllowMassDelete && (tooMany(localDeletes, report.LocalCount) || tooMany(serverDeletes, report.RemoteCount))) {
    report.MassDeleteRefused = true;
    report.DeletedLocally = localDeletes;
    report.Deleted = serverDeletes;
    stop = true;
    return;
  }
  if (options.DryRun) {
    for (const TWork& w : work) {
      if (w.Import) (w.HasTask ? report.UpdatedLocally : report.AddedLocally)++;
      if (w.Create) report.Created++;
    }
    report.DeletedLocally = localDeletes;
    report.Deleted = serverDeletes;
    stop = true;
    return;
  }

  // 3. The server's changes into the list, in one bracket, and one save.
  {
    TUpdateBracket bracket(FKernel);
    std::vector<const std::string*> imports;
    std::vector<TWork*> importing;
    for (TWork& w : work)
      if (w.Import) {
        imports.push_back(&w.ImportSource());
        importing.push_back(&w);
      }
    FState.DropStaged();
    // A thousand at a time: the calendar text and the importer's records of
    // a large pull are never all held at once. Every object was read once
    // already (its form), so a batch refused is no expected event; what the
    // batches before wrote is then taken by the next sync as matched by UID.
    const size_t batch = 1000;
    for (size_t start = 0; start < imports.size(); start += batch) {
      const std::vector<const std::string*> some(
          imports.begin() + static_cast<std::ptrdiff_t>(start),
          imports.begin() + static_cast<std::ptrdiff_t>(std::min(imports.size(), start + batch)));
      TICSImport importer(FKernel);
      std::vector<int> firstLines;
      if (!importer.Import(SyncViews::Calendar(some, &firstLines)))
        throw EDavError("cannot read the server's to-dos: " + importer.GetErrorMessage());
      for (const std::string& warning : importer.GetWarnings())
        report.Notes.push_back(SyncViews::Locate(warning, some, firstLines));
      listChanged = true;
      // A to-do the list now holds just as the server does (every field of
      // its form alike) needs nothing sent: its record is put aside in the
      // state, made with the save, and its texts are let go.
      std::unordered_set<std::string_view> wanted;
      for (size_t k = start; k < start + some.size(); ++k)
        if (importing[k]->Fetched && !importing[k]->CompleteRecurring) wanted.insert(importing[k]->Guid);
      std::vector<ITMTask*> pulled;
      for (int t = 0; t < tasks.GetCount() && !wanted.empty(); ++t)
        if (wanted.count(tasks.GetItem(t)->GetIdentifier())) pulled.push_back(tasks.GetItem(t));
      if (pulled.empty()) continue;
      const std::map<std::string, std::string> forms = SyncViews::Export(pulled).Todos;
      const std::string zone = IcsTime::LocalZoneName();
      std::unordered_map<std::string, std::string> prints;
      for (ITMTask* task : pulled) prints.emplace(task->GetIdentifier(), LocalPrint::Of(*task, zone));
      for (size_t k = start; k < start + some.size(); ++k) {
        TWork& w = *importing[k];
        const auto form = forms.find(w.Guid);
        if (!wanted.count(w.Guid) || form == forms.end() || FieldsDiffer(form->second, w.RemoteView)) continue;
        FState.StageItem({w.Href, w.RemoteETag, w.Uid, w.Guid, w.RemoteText, form->second, prints[w.Guid]});
        w.Staged = true;
        std::string().swap(w.RemoteText);
        std::string().swap(w.RemoteView);
      }
    }
    for (TWork& w : work) {
      std::string().swap(w.ImportText);
      if (w.Import) (w.HasTask ? report.UpdatedLocally : report.AddedLocally)++;
      if (w.DeleteLocal) {
        const int index = tasks.IndexOfIdentifier(w.Guid);
        if (index >= 0 && tasks.Delete(index, false)) {
          ++report.DeletedLocally;
          listChanged = true;
        }
      }
      if (w.CompleteRecurring)
        if (ITMTask* task = tasks.FindByIdentifier(w.Guid)) {
          tasks.CompleteRecurring(task);
          listChanged = true;
        }
    }
  }
  if (listChanged) {
    FSave();
    FState.RecordStaged();
  }

  // 4. The list's changes to the server, one object at a time.
  for (int i = 0; i < tasks.GetCount(); ++i) now.push_back(tasks.GetItem(i));
  for (ITMTask* task : now) {
    if (guids.count(task->GetIdentifier())) continue;
    bool known = false;
    for (const TWork& w : work) known = known || w.Guid == task->GetIdentifier();
    if (known) continue;
    TWork w;  // made by this sync (a completed occurrence)
    w.Guid = w.Uid = task->GetIdentifier();
    w.Href = FClient.NewHref(w.Uid);
    w.Create = true;
    work.push_back(std::move(w));
  }
  });
  if (stop) return report;
  // The forms of the list's tasks as they are now, made a batch of items at
  // a time as the work comes to them: the forms of the decision go (what the
  // server's changes wrote into the list is in the new ones).
  const std::string zones = local.Zones;
  if (listChanged) local.Todos.clear();
  std::map<std::string, std::string> forms;
  size_t formsUpTo = 0;
  // Nothing new on either side: such an item needs no form (after a change
  // of the list it does, to be compared with its base).
  auto needsForm = [&](const TWork& w) {
    return !(w.DropRow || w.DeleteLocal || w.DeleteServer || w.Staged) && (!w.Idle || listChanged);
  };
  auto formOf = [&](size_t i) -> std::string* {
    if (!listChanged) {
      const auto found = local.Todos.find(work[i].Guid);
      return found == local.Todos.end() ? nullptr : &found->second;
    }
    if (i >= formsUpTo) {
      forms.clear();
      const size_t end = std::min(work.size(), i + 500);
      std::unordered_map<std::string_view, TWork*> wanted;
      for (size_t k = i; k < end; ++k)
        if (needsForm(work[k])) wanted.emplace(work[k].Guid, &work[k]);
      if (!wanted.empty())
        OnKernel([&] {
          const std::string zone = IcsTime::LocalZoneName();
          std::vector<ITMTask*> some;
          for (int t = 0; t < tasks.GetCount(); ++t) {
            ITMTask* task = tasks.GetItem(t);
            const std::string id = task->GetIdentifier();
            const auto found = wanted.find(id);
            if (found == wanted.end()) continue;
            TWork& w = *found->second;
            w.Print = LocalPrint::Of(*task, zone);
            // Untouched by the server's changes: the print tells.
            if (w.Idle && !w.Row->LocalPrint.empty() && w.Print == w.Row->LocalPrint) {
              w.Reprint = false;
              continue;
            }
            some.push_back(task);
          }
          if (!some.empty()) forms = SyncViews::Export(some).Todos;
        });
      formsUpTo = end;
    }
    const auto found = forms.find(work[i].Guid);
    return found == forms.end() ? nullptr : &found->second;
  };

  // Items that were only pulled are recorded in batches as the work goes by,
  // the sync token last: a cut-off sync leaves records of what both sides
  // hold, and the next one lists from the old token again.
  std::vector<TSyncItem> settled;
  auto recordSettled = [&] {
    FState.Begin();
    try {
      for (const TSyncItem& item : settled) FState.PutItem(item);
      FState.Commit();
    } catch (...) {
      FState.Rollback();
      throw;
    }
    settled.clear();
  };
  std::vector<std::string> dropped;
  for (size_t index = 0; index < work.size(); ++index) {
    TWork& w = work[index];
    if (w.DropRow || w.DeleteLocal) {
      dropped.push_back(w.Href);
      continue;
    }
    if (w.DeleteServer) {
      const int status = FClient.Delete(w.Href, w.ETag());
      if (status == 412) {
        std::string name;
        OnKernel([&] { name = TaskName(FKernel, w.Guid, w.View()); });
        report.Notes.push_back("'" + name + "' changed on the server after it was deleted here: it comes back at the next sync");
        FState.Begin();
        FState.PutItem({w.Href, "", w.Uid, w.Guid, w.Row->BaseText, w.Row->BaseView, ""});
        FState.Commit();
        continue;
      }
      ++report.Deleted;
      FState.Begin();
      FState.RemoveItem(w.Href);
      FState.Commit();
      continue;
    }
    // Nothing new on either side (what the server's changes wrote into the
    // list touched only the items they came with; a look at the base tells).
    if (!needsForm(w)) continue;
    std::string* mine = formOf(index);
    if (!mine) continue;
    if (w.Idle) FState.LoadBase(*w.Row);
    std::string view = std::move(*mine);  // each form is sent or recorded once
    if (!w.Fetched && !w.Import && !w.Create && w.Row && view == w.Row->BaseView) {
      w.Reprint = w.Print != w.Row->LocalPrint;
      if (w.Idle) {
        std::string().swap(w.Row->BaseText);
        std::string().swap(w.Row->BaseView);
      }
      continue;
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
      std::string text;
      bool movedOn = false;  // the server's series was moved on
      if (w.Create && !w.Row) {
        text = NewObject(view, zones);
      } else if (w.Create) {
        // Put back as the server's copy was, with the fields changed here:
        // a field the list did not change keeps the server's own lines (a
        // rule the list cannot state, times in the other client's zone).
        TIcsText server(w.Row->BaseText);
        const TIcsText mineText(view), baseView(w.Row->BaseView);
        for (const TSyncField& f : SyncFields::All())
          if (SyncFields::ValueOf(mineText, f) != SyncFields::ValueOf(baseView, f))
            SyncFields::Splice(server, mineText, f);
        server.ReplaceMasterLines({"LAST-MODIFIED"}, mineText.MasterLines({"LAST-MODIFIED"}));
        server.ReplaceMasterLines({"DTSTAMP"}, {"DTSTAMP:" + UtcNow()});
        EnsureZone(server, zones);
        text = server.Text();
      } else {
        const TIcsText mineText(view), remoteView(w.View());
        TIcsText server(w.Text());
        // Completed here, a series the list cannot state moves on to its next
        // occurrence there and stays open; without one it is completed.
        const bool stepSeries = !w.CompleteRecurring && SeriesStep::IsForeignSeries(server, mineText) &&
                                IsCompleted(mineText) && !IsCompleted(remoteView);
        auto moves = [](const TSyncField& f) {
          return f.Name == "STATUS" || f.Name == "PERCENT-COMPLETE" || f.Name == "DUE";
        };
        bool changed = false;
        for (const TSyncField& f : SyncFields::All()) {
          if (SyncFields::ValueOf(mineText, f) == SyncFields::ValueOf(remoteView, f) &&
              !(w.CompleteRecurring && (f.Name == "STATUS" || f.Name == "RRULE" || f.Name == "DUE")))
            continue;
          if (stepSeries && moves(f)) continue;
          SyncFields::Splice(server, mineText, f);
          changed = true;
        }
        movedOn = stepSeries && SeriesStep::MoveOn(server);
        if (stepSeries && !movedOn)
          for (const TSyncField& f : SyncFields::All())
            if (moves(f) && SyncFields::ValueOf(mineText, f) != SyncFields::ValueOf(remoteView, f)) {
              SyncFields::Splice(server, mineText, f);
              changed = true;
            }
        changed = changed || movedOn;
        if (!changed) {
          if (w.Fetched || w.Import) {
            settled.push_back({w.Href, w.ETag(), w.Uid, w.Guid, w.TakeText(), std::move(view), w.Print});
            w.Reprint = false;
            if (settled.size() >= 500) recordSettled();
          } else {
            w.Reprint = w.Row && w.Print != w.Row->LocalPrint;
          }
          std::string().swap(w.RemoteView);
          break;
        }
        server.ReplaceMasterLines({"LAST-MODIFIED"}, mineText.MasterLines({"LAST-MODIFIED"}));
        server.ReplaceMasterLines({"DTSTAMP"}, {"DTSTAMP:" + UtcNow()});
        EnsureZone(server, zones);
        text = server.Text();
      }
      std::string etag;
      const int status = FClient.Put(w.Href, text, w.Create ? std::string() : w.ETag(), etag);
      if (status != 412) {
        (w.Create ? report.Created : report.Updated)++;
        // The list takes the series' next occurrence the server now holds.
        if (movedOn)
          OnKernel([&] {
            {
              TUpdateBracket bracket(FKernel);
              TICSImport importer(FKernel);
              if (!importer.Import(SyncViews::Calendar({&text})))
                throw EDavError("cannot read the server's " + w.Href + ": " + importer.GetErrorMessage());
            }
            FSave();
            ++report.UpdatedLocally;
            if (ITMTask* task = tasks.FindByIdentifier(w.Guid)) {
              const TLocalExport again = SyncViews::Export({task});
              if (const auto v = again.Todos.find(w.Guid); v != again.Todos.end()) view = v->second;
              w.Print = LocalPrint::Of(*task, IcsTime::LocalZoneName());
            }
          });
        FState.Begin();
        FState.PutItem({w.Href, etag, w.Uid, w.Guid, text, view, w.Print});
        FState.Commit();
        w.Reprint = false;
        break;
      }
      // Someone else wrote the object meanwhile: take their copy and go again.
      const std::optional<TFetched> current = FClient.Get(w.Href);
      if (!current) {
        w.Create = true;
        continue;
      }
      std::map<std::string, std::string> bad;
      const std::map<std::string, std::string> seen = SyncViews::Read({{w.Href, current->Text}}, bad);
      if (!seen.count(w.Href)) throw EDavError("cannot read the server's " + w.Href + " after a conflict");
      const TIcsText theirs(seen.at(w.Href)), ours(view);
      std::optional<TIcsText> base;
      if (w.Row) base.emplace(w.Row->BaseView);
      std::time_t theirTime = UtcValue(TIcsText(current->Text).MasterValue("LAST-MODIFIED"));
      OnKernel([&] {
      const ITMTask* task = tasks.FindByIdentifier(w.Guid);
      const bool oursNewer = !theirTime || !task || IcsTime::ToUnixTime(task->GetDateModified()) >= theirTime;
      const TMergeResult merged = SyncFields::Merge(base ? &*base : nullptr, ours, theirs, oursNewer);
      if (!merged.FromRemote.empty()) {
        TIcsText in(current->Text);
        for (const TSyncField* f : merged.FromLocal) SyncFields::Splice(in, ours, *f);
        EnsureZone(in, zones);
        {
          TUpdateBracket bracket(FKernel);
          TICSImport importer(FKernel);
          const std::string importText = in.Text();
          if (!importer.Import(SyncViews::Calendar({&importText})))
            throw EDavError("cannot read the server's " + w.Href + ": " + importer.GetErrorMessage());
        }
        FSave();
        ++report.UpdatedLocally;
      }
      for (const TFieldConflict& c : merged.Conflicts)
        AddConflict(report, w.Guid, TaskName(FKernel, w.Guid, view), c, current->Text, w.Href);
      ++report.Merged;
      w.Create = false;
      w.Fetched = true;
      w.RemoteText = current->Text;
      w.RemoteETag = current->ETag;
      w.RemoteView = seen.at(w.Href);
      if (ITMTask* task = tasks.FindByIdentifier(w.Guid)) {
        const TLocalExport again = SyncViews::Export({task});
        if (const auto v = again.Todos.find(w.Guid); v != again.Todos.end()) view = v->second;
        w.Print = LocalPrint::Of(*task, IcsTime::LocalZoneName());
      }
      });
      if (attempt == 4) throw EDavError("the server's " + w.Href + " keeps changing; try again later");
    }
  }

  // 5. The rest of the state and the new token in one transaction.
  FState.Begin();
  try {
    for (const TSyncItem& item : settled) FState.PutItem(item);
    for (const std::string& href : dropped) FState.RemoveItem(href);
    for (const TWork& w : work)
      if (w.Reprint) FState.SetPrint(w.Href, w.Print);
    FState.SetSyncToken(token);
    FState.StampSync();
    FState.Commit();
  } catch (...) {
    FState.Rollback();
    throw;
  }
  return report;
}
