#pragma once
// What a linked to-do list remembers between syncs, in an SQLite database of
// its own in the data folder (one per linked list; the list's file itself
// does not change). Every change is written in a transaction, so a sync cut
// off at any moment leaves the state as it was before or after one step.
//
// Schema (user_version 2):
//   link(id = 1, database_path, collection_url, user_name, ca_file,
//        allow_plain_http, sync_token, linked_at, last_sync_at)
//   item(href PRIMARY KEY, etag, uid, task_guid, base_text, base_view, local_print)
//     base_text: the calendar object as the server held it after the last sync
//     base_view: the task as Plenvar wrote it (VTODO) after the last sync,
//                the common base of the three-way merge
//     local_print: the task's fingerprint (LocalPrint) when its form had the
//                fields of base_view; '' unknown (a state of version 1, or
//                written by one)
// No password is stored here. A sync puts pulled items aside in a temporary
// table of its connection (temp.staged, the columns of item) until the list
// holding them is saved.
#include <filesystem>
#include <string>
#include <vector>

#include "Errors.h"

struct sqlite3;
struct sqlite3_stmt;

class ESyncStateError : public EPlenvarError {
 public:
  using EPlenvarError::EPlenvarError;
};

struct TSyncLink {
  std::string CollectionUrl;
  std::string User;
  std::string CaFile;
  bool AllowPlainHttp = false;
  std::string SyncToken;
};

struct TSyncItem {
  std::string Href;
  std::string ETag;
  std::string Uid;
  std::string TaskGuid;
  std::string BaseText;
  std::string BaseView;
  std::string LocalPrint;  // read by Items, unlike the bases
};

class TSyncState {
 public:
  // The state file of a database file: "<name>-<hash of its full path>.sync.sqlite".
  static std::filesystem::path PathFor(const std::filesystem::path& dataDir, const std::filesystem::path& database);

  // Opens (creating it when `create`) the state; raises ESyncStateError.
  TSyncState(const std::filesystem::path& file, bool create);
  ~TSyncState();
  TSyncState(const TSyncState&) = delete;
  TSyncState& operator=(const TSyncState&) = delete;

  bool HasLink();
  TSyncLink Link();
  // Links the list (replacing any earlier link and its items).
  void SetLink(const TSyncLink& link, const std::string& databasePath);
  // A new user name for the same collection; the items stay.
  void SetUser(const std::string& user);
  // The items without their bases (BaseText, BaseView empty): a sync reads
  // a base only for an item that changed (LoadBase). LocalPrint is read.
  std::vector<TSyncItem> Items();
  // Fills in the item's BaseText and BaseView.
  void LoadBase(TSyncItem& item);

  void Begin();
  void Commit();
  void Rollback();
  void PutItem(const TSyncItem& item);
  // Items put aside until the list holding them is saved, in a table of this
  // connection only: a program cut off before RecordStaged leaves none.
  void StageItem(const TSyncItem& item);
  // Records the items put aside, in one transaction.
  void RecordStaged();
  void DropStaged();
  void RemoveItem(const std::string& href);
  // A new fingerprint for an item whose task's form has the fields of its base.
  void SetPrint(const std::string& href, const std::string& print);
  void SetSyncToken(const std::string& token);
  void StampSync();

 private:
  void Exec(const char* sql);
  sqlite3* FDb = nullptr;
  sqlite3_stmt* FBaseQuery = nullptr;  // prepared at the first LoadBase
  sqlite3_stmt* FStage = nullptr;      // prepared at the first StageItem
  void MakeStage();
  bool FInTransaction = false;
};
