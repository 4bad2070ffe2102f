/*
 * Keeps the link and the synced items of one list in an SQLite database behind a single
 * connection. Opening it brings the schema to version 2 before other calls can run. Items are
 * listed without their two long base texts, which are then read one item at a time. Items are
 * written straight into the item table, or staged in a temporary table and copied over together.
 * The single-row writes open no transaction, so a caller may group them between Begin and Commit;
 * SetLink and RecordStaged open their own and cannot run inside another, as SQLite does not nest
 * BEGIN.
 */
#include "SyncState.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace {
struct TStatementFree {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFree>;

TStatement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
    throw ESyncStateError(std::string("sync state: ") + sqlite3_errmsg(db));
  return TStatement(s);
}

// Parameters count from 1 here, while Column counts from 0. SQLITE_TRANSIENT makes SQLite copy the
// bytes, so `text` need not outlive the call.
void Bind(sqlite3_stmt* s, int index, const std::string& text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A NULL becomes an empty string. The length comes from SQLite, not from a terminator, so text
// with a zero byte inside is read whole.
std::string Column(sqlite3_stmt* s, int index) {
  const unsigned char* text = sqlite3_column_text(s, index);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, index)))
              : std::string();
}

// Accepts both a finished statement and a waiting row, so it serves writes as well as queries
// whose first row is read next.
void Step(sqlite3* db, sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw ESyncStateError(std::string("sync state: ") + sqlite3_errmsg(db));
}

// The check on id holds link to one row, which lets Link and SetSyncToken go without a WHERE. IF
// NOT EXISTS lets the same text run on a database that already has the tables.
const char* const Schema =
    "CREATE TABLE IF NOT EXISTS link(id INTEGER PRIMARY KEY CHECK(id = 1), database_path TEXT NOT NULL,"
    " collection_url TEXT NOT NULL, user_name TEXT NOT NULL, ca_file TEXT NOT NULL DEFAULT '',"
    " allow_plain_http INTEGER NOT NULL DEFAULT 0, sync_token TEXT NOT NULL DEFAULT '',"
    " linked_at TEXT NOT NULL, last_sync_at TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS item(href TEXT PRIMARY KEY, etag TEXT NOT NULL, uid TEXT NOT NULL,"
    " task_guid TEXT NOT NULL, base_text TEXT NOT NULL, base_view TEXT NOT NULL,"
    " local_print TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS item_task ON item(task_guid);";

// Version 1 had no fingerprints: its items are compared by their forms until
// a sync finds them unchanged and records one.
const char* const Upgrade1 = "ALTER TABLE item ADD COLUMN local_print TEXT NOT NULL DEFAULT '';";
}  // namespace

std::filesystem::path TSyncState::PathFor(const std::filesystem::path& dataDir, const std::filesystem::path& database) {
  std::error_code ec;
  // Resolves links and dots in the part of the path that exists, so different spellings of one
  // path meet in one state file. If that fails, the plain absolute path is used.
  std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::absolute(database), ec);
  if (ec) full = std::filesystem::absolute(database);
  uint64_t hash = 0xCBF29CE484222325ull;
  for (unsigned char ch : full.string()) {
    hash ^= ch;
    hash *= 0x100000001B3ull;
  }
  // Sixteen hex digits and the terminating zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return dataDir / "Sync" / (full.stem().string() + "-" + hex + ".sync.sqlite");
}

TSyncState::TSyncState(const std::filesystem::path& file, bool create) {
  if (create) {
    // The error is not looked at: without the folder, the open below fails and reports it.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  // Without `create`, a missing file is an error and not a new empty state. NOFOLLOW refuses a
  // path that is a symbolic link.
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(file.c_str(), &FDb, flags, nullptr) != SQLITE_OK) {
    // The message belongs to the handle, so it is copied before the close. SQLite usually hands
    // out a handle even when opening fails, and it has to be closed too.
    const std::string why = FDb ? sqlite3_errmsg(FDb) : "out of memory";
    sqlite3_close(FDb);
    FDb = nullptr;
    throw ESyncStateError("cannot open the sync state " + file.string() + ": " + why);
  }
  // Waits up to five seconds for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(FDb, 5000);
  // A small page cache: the sync reads items by key and writes them in
  // short transactions, so the default 2 MiB would only add to its memory.
  Exec("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; PRAGMA cache_size = -256;");
  TStatement version = Prepare(FDb, "PRAGMA user_version");
  Step(FDb, version.get());
  const int was = sqlite3_column_int(version.get(), 0);
  // Ends the read before the transaction that changes the schema begins.
  version.reset();
  // A new file reports 0 and gets only the schema; 1 gets the added column first, after which the
  // schema finds its tables present; 2 or more is left alone. The number is set in the same
  // transaction, so an upgrade cut off halfway starts over.
  if (was >= 2) return;
  Begin();
  try {
    if (was == 1) Exec(Upgrade1);
    Exec(Schema);
    Exec("PRAGMA user_version = 2;");
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

// The kept statements go first, because sqlite3_close refuses a connection that still has some. A
// transaction left open is undone.
TSyncState::~TSyncState() {
  sqlite3_finalize(FBaseQuery);
  sqlite3_finalize(FStage);
  if (FInTransaction) sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(FDb);
}

void TSyncState::Exec(const char* sql) {
  char* message = nullptr;
  // Runs several statements in a row and stops at the first that fails; earlier ones stay in
  // effect unless a transaction encloses them.
  if (sqlite3_exec(FDb, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : "unknown error";
    sqlite3_free(message);
    throw ESyncStateError("sync state: " + why);
  }
}

bool TSyncState::HasLink() {
  TStatement s = Prepare(FDb, "SELECT COUNT(*) FROM link");
  Step(FDb, s.get());
  return sqlite3_column_int(s.get(), 0) > 0;
}

// With no link stored, the result has its default values; HasLink tells the two cases apart.
TSyncLink TSyncState::Link() {
  TStatement s = Prepare(FDb, "SELECT collection_url, user_name, ca_file, allow_plain_http, sync_token FROM link");
  TSyncLink link;
  if (sqlite3_step(s.get()) == SQLITE_ROW) {
    link.CollectionUrl = Column(s.get(), 0);
    link.User = Column(s.get(), 1);
    link.CaFile = Column(s.get(), 2);
    link.AllowPlainHttp = sqlite3_column_int(s.get(), 3) != 0;
    link.SyncToken = Column(s.get(), 4);
  }
  return link;
}

void TSyncState::SetLink(const TSyncLink& link, const std::string& databasePath) {
  // Begin stands outside the try: if it fails, there is no transaction of this call to roll back.
  Begin();
  try {
    // The old items go in the same transaction as the old link, so a failure brings both back.
    Exec("DELETE FROM item; DELETE FROM link;");
    TStatement s = Prepare(FDb,
                           "INSERT INTO link(id, database_path, collection_url, user_name, ca_file, allow_plain_http,"
                           " sync_token, linked_at) VALUES(1, ?, ?, ?, ?, ?, ?, datetime('now'))");
    Bind(s.get(), 1, databasePath);
    Bind(s.get(), 2, link.CollectionUrl);
    Bind(s.get(), 3, link.User);
    Bind(s.get(), 4, link.CaFile);
    sqlite3_bind_int(s.get(), 5, link.AllowPlainHttp ? 1 : 0);
    Bind(s.get(), 6, link.SyncToken);
    Step(FDb, s.get());
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

void TSyncState::SetUser(const std::string& user) {
  TStatement s = Prepare(FDb, "UPDATE link SET user_name = ? WHERE id = 1");
  Bind(s.get(), 1, user);
  Step(FDb, s.get());
}

std::vector<TSyncItem> TSyncState::Items() {
  TStatement count = Prepare(FDb, "SELECT COUNT(*) FROM item");
  Step(FDb, count.get());
  std::vector<TSyncItem> items;
  // The count only saves regrowing the vector; the rows come from the second query.
  items.reserve(static_cast<size_t>(sqlite3_column_int64(count.get(), 0)));
  TStatement s = Prepare(FDb, "SELECT href, etag, uid, task_guid, local_print FROM item");
  while (sqlite3_step(s.get()) == SQLITE_ROW)
    items.push_back(
        {Column(s.get(), 0), Column(s.get(), 1), Column(s.get(), 2), Column(s.get(), 3), {}, {}, Column(s.get(), 4)});
  return items;
}

void TSyncState::LoadBase(TSyncItem& item) {
  if (!FBaseQuery && sqlite3_prepare_v2(FDb, "SELECT base_text, base_view FROM item WHERE href = ?", -1, &FBaseQuery,
                                        nullptr) != SQLITE_OK)
    throw ESyncStateError(std::string("sync state: ") + sqlite3_errmsg(FDb));
  // An earlier call that threw may have left the statement mid-run, and SQLite refuses to bind to
  // it then.
  sqlite3_reset(FBaseQuery);
  Bind(FBaseQuery, 1, item.Href);
  const int rc = sqlite3_step(FBaseQuery);
  if (rc != SQLITE_ROW) {
    // DONE means that no row has this href; other codes are database errors.
    if (rc != SQLITE_DONE) throw ESyncStateError(std::string("sync state: ") + sqlite3_errmsg(FDb));
    throw ESyncStateError("sync state: the item " + item.Href + " is gone");
  }
  item.BaseText = Column(FBaseQuery, 0);
  item.BaseView = Column(FBaseQuery, 1);
  // Ends the read, which would otherwise stay open on the database until the next call.
  sqlite3_reset(FBaseQuery);
}

void TSyncState::Begin() {
  // IMMEDIATE takes the write lock now, so a busy database shows here and not halfway through the
  // writes.
  Exec("BEGIN IMMEDIATE");
  FInTransaction = true;
}

void TSyncState::Commit() {
  Exec("COMMIT");
  // Reached only if COMMIT succeeded; after a failure the flag still stands and Rollback does its
  // work.
  FInTransaction = false;
}

// Does nothing without an open transaction, and ignores SQLite's result, so a catch block can call
// it and rethrow the first error.
void TSyncState::Rollback() {
  if (!FInTransaction) return;
  FInTransaction = false;
  sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Replaces the whole row of an item with the same href, so a caller must have both bases filled
// in: an item fresh from Items would store them empty.
void TSyncState::PutItem(const TSyncItem& item) {
  TStatement s = Prepare(FDb,
                         "INSERT OR REPLACE INTO item(href, etag, uid, task_guid, base_text, base_view, local_print)"
                         " VALUES(?, ?, ?, ?, ?, ?, ?)");
  Bind(s.get(), 1, item.Href);
  Bind(s.get(), 2, item.ETag);
  Bind(s.get(), 3, item.Uid);
  Bind(s.get(), 4, item.TaskGuid);
  Bind(s.get(), 5, item.BaseText);
  Bind(s.get(), 6, item.BaseView);
  Bind(s.get(), 7, item.LocalPrint);
  Step(FDb, s.get());
}

// FStage doubles as the sign that the temporary table exists, which RecordStaged and DropStaged
// rely on. The table comes first, since the insert cannot be prepared without it.
void TSyncState::MakeStage() {
  if (FStage) return;
  Exec("PRAGMA temp.cache_size = -256;"
       "CREATE TEMP TABLE IF NOT EXISTS staged(href TEXT PRIMARY KEY, etag TEXT NOT NULL, uid TEXT NOT NULL,"
       " task_guid TEXT NOT NULL, base_text TEXT NOT NULL, base_view TEXT NOT NULL, local_print TEXT NOT NULL);");
  if (sqlite3_prepare_v2(FDb,
                         "INSERT OR REPLACE INTO temp.staged(href, etag, uid, task_guid, base_text, base_view,"
                         " local_print) VALUES(?, ?, ?, ?, ?, ?, ?)",
                         -1, &FStage, nullptr) != SQLITE_OK)
    throw ESyncStateError(std::string("sync state: ") + sqlite3_errmsg(FDb));
}

// Staging an href again replaces its earlier row.
void TSyncState::StageItem(const TSyncItem& item) {
  MakeStage();
  sqlite3_reset(FStage);
  Bind(FStage, 1, item.Href);
  Bind(FStage, 2, item.ETag);
  Bind(FStage, 3, item.Uid);
  Bind(FStage, 4, item.TaskGuid);
  Bind(FStage, 5, item.BaseText);
  Bind(FStage, 6, item.BaseView);
  Bind(FStage, 7, item.LocalPrint);
  Step(FDb, FStage);
  sqlite3_reset(FStage);
}

void TSyncState::RecordStaged() {
  if (!FStage) return;
  Begin();
  try {
    // Copying and emptying share one transaction, so a failure leaves the rows staged.
    Exec("INSERT OR REPLACE INTO item(href, etag, uid, task_guid, base_text, base_view, local_print)"
         " SELECT href, etag, uid, task_guid, base_text, base_view, local_print FROM temp.staged;"
         "DELETE FROM temp.staged;");
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}

void TSyncState::DropStaged() {
  if (FStage) Exec("DELETE FROM temp.staged;");
}

void TSyncState::RemoveItem(const std::string& href) {
  TStatement s = Prepare(FDb, "DELETE FROM item WHERE href = ?");
  Bind(s.get(), 1, href);
  Step(FDb, s.get());
}

// Leaves the ETag and the bases as they are; an unknown href changes nothing.
void TSyncState::SetPrint(const std::string& href, const std::string& print) {
  TStatement s = Prepare(FDb, "UPDATE item SET local_print = ? WHERE href = ?");
  Bind(s.get(), 1, print);
  Bind(s.get(), 2, href);
  Step(FDb, s.get());
}

void TSyncState::SetSyncToken(const std::string& token) {
  TStatement s = Prepare(FDb, "UPDATE link SET sync_token = ?");
  Bind(s.get(), 1, token);
  Step(FDb, s.get());
}

// SQLite's datetime('now') gives UTC.
void TSyncState::StampSync() { Exec("UPDATE link SET last_sync_at = datetime('now')"); }
