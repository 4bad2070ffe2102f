/*
 * Holds the program's settings in fields, fills them from the settings file and the credential
 * store, and writes them back. One table, Keys(), drives both Load and Save for the plain values,
 * while the database entries and the task columns are handled after it. Setters that use Change
 * report a real change to the handler of its group; while a scope is open, Notify only marks the
 * group and the outermost CloseScope reports it once. Passwords take a path of their own:
 * LoadPassword and StorePasswords compare each field with its slot's Stored value to decide
 * whether the store must be written.
 */
#include "TTMApplicationPropManager.h"

#include "PrivateFolders.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include "CommaText.h"
#include "Errors.h"
#include "SettingsFile.h"
#include "Translate.h"

namespace {
const char* const Options = TTMApplicationPropManager::SectionOptions;
const char* const SMTP = TTMApplicationPropManager::SectionSMTP;
const char* const FTP = TTMApplicationPropManager::SectionFTP;
const char* const Proxy = TTMApplicationPropManager::SectionFTPProxy;
const char* const Database = TTMApplicationPropManager::SectionDatabaseFile;
const char* const Columns = TTMApplicationPropManager::SectionTaskColumns;
const char* const PasswordKey = "Password";

// Folds ASCII letters only and does not depend on the locale, so the bytes of UTF-8 letters pass
// unchanged and accented letters in different case count as different.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}
}  // namespace

// The keys of the settings file, in the order Save writes them (the file's
// layout). Load reads them in the order of `ReadRank`, which earlier versions
// followed and handlers rely on: it decides in which order the change groups
// are told of what the file holds. The database file's entries and the task
// columns are not plain values and follow the table in both directions.
struct TTMApplicationPropManager::TKey {
  using P = TTMApplicationPropManager;
  // TBool, TInt and TText have the same member names, so one generic lambda in Load and in Save
  // serves all three; the types of Default and Field choose the matching Read and Write overloads
  // of TSettings.
  struct TBool {
    bool P::*Field;
    void (P::*Set)(bool);  // none: the field is taken as it is
    bool Default;
  };
  struct TInt {
    int32_t P::*Field;
    void (P::*Set)(int32_t);
    int32_t Default;
  };
  struct TText {
    std::string P::*Field;
    void (P::*Set)(const std::string&);
    const char* Default;
  };
  // The key "Password": kept in the credential store, read from the file only
  // where an older version left it there.
  struct TPassword {
    // Index into FPasswords, whose order is fixed in the constructor.
    int Slot;
    void (P::*Set)(const std::string&);
  };
  // Always: the key is written whatever its value. UnlessDefault: written only
  // for a value away from the default and taken out again on the way back, so
  // the usual file keeps its layout.
  enum class TWrite { Always, UnlessDefault };

  const char* Section;
  const char* Key;
  std::variant<TBool, TInt, TText, TPassword> Value;
  TWrite Write;
  // Must be unique: the sort in Load is not stable, so two equal ranks would be read in no certain
  // order.
  int ReadRank;
};

// The table is built on the first call and shared by all objects, which works because it holds
// pointers to members and no values of an object.
const std::vector<TTMApplicationPropManager::TKey>& TTMApplicationPropManager::Keys() {
  using K = TKey;
  using P = TTMApplicationPropManager;
  constexpr K::TWrite Always = K::TWrite::Always;
  constexpr K::TWrite UnlessDefault = K::TWrite::UnlessDefault;
  // A row's position sets its place in the file and the last number its turn when reading:
  // MinimizeByEsc is written first but read fifth, after MinimizeOnStartUp with rank 1. A new row
  // needs a rank of its own, and a default that agrees with what an absent key should mean.
  static const std::vector<TKey> keys{
      {Options, "MinimizeByEsc", K::TBool{&P::FMinimizeByEsc, &P::SetMinimizeByEsc, false}, Always, 5},
      {Options, "ReminderAlert", K::TInt{&P::FReminderAlert, &P::SetReminderAlert, AlertWindow}, UnlessDefault, 6},
      {Options, "GlobalHotKeys", K::TBool{&P::FGlobalHotKeys, &P::SetGlobalHotKeys, true}, UnlessDefault, 7},
      {Options, "HotKeyNewTask", K::TText{&P::FHotKeyNewTask, &P::SetHotKeyNewTask, "Ctrl+Alt+A"}, UnlessDefault, 8},
      {Options, "HotKeyMinimize", K::TText{&P::FHotKeyMinimize, &P::SetHotKeyMinimize, "Ctrl+Alt+H"}, UnlessDefault, 9},
      {Options, "HotKeyRestore", K::TText{&P::FHotKeyRestore, &P::SetHotKeyRestore, "Ctrl+Alt+S"}, UnlessDefault, 10},
      {Options, "MinimizeOnStartUp", K::TBool{&P::FMinimizeOnStartUp, &P::SetMinimizeOnStartUp, false}, Always, 1},
      {Options, "AutoRun", K::TBool{&P::FAutoRun, &P::SetAutoRun, true}, Always, 2},
      {Options, "GridRowHeight", K::TInt{&P::FGridRowHeight, &P::SetGridRowHeight, 22}, Always, 31},
      {Options, "AutoSaveMin", K::TInt{&P::FAutoSaveMin, &P::SetAutoSaveMin, 2}, Always, 3},
      {Options, "ShowTipsAtStartup", K::TBool{&P::FShowTipsAtStartup, nullptr, true}, Always, 4},
      {Options, "NativeStyle", K::TBool{&P::FNativeStyle, &P::SetNativeStyle, true}, Always, 34},
      {Options, "LookAndFeel", K::TInt{&P::FLookAndFeel, &P::SetLookAndFeel, 2}, Always, 35},

      {SMTP, "Host", K::TText{&P::FSMTPHost, &P::SetSMTPHost, ""}, Always, 11},
      {SMTP, "User", K::TText{&P::FSMTPUser, &P::SetSMTPUser, ""}, Always, 12},
      {SMTP, PasswordKey, K::TPassword{0, &P::SetSMTPPassword}, Always, 13},
      {SMTP, "SenderName", K::TText{&P::FSenderName, &P::SetSenderName, ""}, Always, 15},
      {SMTP, "SenderEMail", K::TText{&P::FSenderEMail, &P::SetSenderEMail, ""}, Always, 14},
      {SMTP, "Type", K::TInt{&P::FSMTPType, &P::SetSMTPType, 1}, Always, 16},
      {SMTP, "Port", K::TInt{&P::FSMTPPort, &P::SetSMTPPort, 25}, Always, 17},
      {SMTP, "AllowPlainPassword", K::TBool{&P::FSMTPAllowPlainPassword, &P::SetSMTPAllowPlainPassword, false},
       UnlessDefault, 18},

      {FTP, "Host", K::TText{&P::FFTPHost, &P::SetFTPHost, ""}, Always, 19},
      {FTP, "User", K::TText{&P::FFTPUser, &P::SetFTPUser, ""}, Always, 20},
      {FTP, PasswordKey, K::TPassword{1, &P::SetFTPPassword}, Always, 21},
      {FTP, "Outdir", K::TText{&P::FOutdir, &P::SetOutdir, ""}, Always, 22},
      {FTP, "HTTPAdress", K::TText{&P::FHTTPAdress, &P::SetHTTPAdress, ""}, Always, 23},
      {FTP, "SendNotify", K::TBool{&P::FSendNotify, &P::SetSendNotify, true}, Always, 24},

      {Proxy, "Host", K::TText{&P::FFTPProxyHost, &P::SetFTPProxyHost, ""}, Always, 26},
      {Proxy, "User", K::TText{&P::FFTPProxyUser, &P::SetFTPProxyUser, ""}, Always, 27},
      {Proxy, PasswordKey, K::TPassword{2, &P::SetFTPProxyPassword}, Always, 28},
      {Proxy, "Port", K::TInt{&P::FFTPProxyPort, &P::SetFTPProxyPort, 3128}, Always, 29},
      {Proxy, "Type", K::TInt{&P::FFTPProxyType, &P::SetFTPProxyType, 0}, Always, 30},
      {Proxy, "Using", K::TBool{&P::FFTPProxyUsing, &P::SetFTPProxyUsing, false}, Always, 25},

      {Options, "CrossOutDone", K::TBool{&P::FCrossOutDone, &P::SetCrossOutDone, true}, Always, 32},
      {Options, "NoteAsPlainText", K::TBool{&P::FNoteAsPlainText, &P::SetNoteAsPlainText, true}, Always, 33},
  };
  return keys;
}

// The slots must stand in the order of the numbers in the TPassword rows: 0 SMTP, 1 FTP, 2 proxy.
// Stored starts as empty text and not as unset, so saving a new object with empty passwords does
// not remove anything from the store. `credentials` may be null; passwords then live in memory
// only.
TTMApplicationPropManager::TTMApplicationPropManager(std::unique_ptr<ICredentialStore> credentials)
    : FCredentials(std::move(credentials)),
      FPasswords{{SMTP, &TTMApplicationPropManager::FSMTPPassword, std::string()},
                 {FTP, &TTMApplicationPropManager::FFTPPassword, std::string()},
                 {Proxy, &TTMApplicationPropManager::FFTPProxyPassword, std::string()}} {}

TTMApplicationPropManager::~TTMApplicationPropManager() = default;

void TTMApplicationPropManager::SetCredentialStore(std::unique_ptr<ICredentialStore> credentials) {
  FCredentials = std::move(credentials);
  // What the new store holds is unknown: the next save stores every password.
  for (TPasswordSlot& slot : FPasswords) slot.Stored.reset();
}

// Calls the group's handler at once, or only marks the group while a scope is open. Ten changes to
// SMTP settings inside a scope thus lead to one call.
void TTMApplicationPropManager::Notify(TGroup group) {
  if (FScopeDepth > 0) {
    FPending[static_cast<int>(group)] = true;
    return;
  }
  TChangeHandler* handler = nullptr;
  switch (group) {
    case TGroup::General: handler = &FOnGeneral; break;
    case TGroup::View: handler = &FOnView; break;
    case TGroup::SMTP: handler = &FOnSMTP; break;
    case TGroup::FTP: handler = &FOnFTP; break;
    // Changes in this group are reported to nobody.
    case TGroup::None: break;
  }
  // A group without a handler is passed over, since calling an empty std::function would throw.
  if (handler && *handler) (*handler)(*this);
}

// Only the outermost scope reports: going from depth 2 to 1 returns here, going from 1 to 0 sends
// what is pending. The groups are told in the fixed order of the list, whatever the order of the
// changes.
void TTMApplicationPropManager::CloseScope() {
  if (--FScopeDepth > 0) return;
  for (TGroup group : {TGroup::General, TGroup::View, TGroup::SMTP, TGroup::FTP}) {
    bool& pending = FPending[static_cast<int>(group)];
    if (!pending) continue;
    // Cleared before the call, so that a mark which the handler sets through a scope of its own is
    // not wiped afterwards.
    pending = false;
    Notify(group);
  }
}

// The field is set before Notify, so a handler reads the new value. Equal values end here without
// a call, which also stops a handler that sets the same value again from calling itself without
// end.
template <typename T>
void TTMApplicationPropManager::Change(T& field, const T& value, TGroup group) {
  if (field == value) return;
  field = value;
  Notify(group);
}

// The group given to Change decides which handler hears of the setting; a setter with the wrong
// group would leave the interested part of the program unaware.
void TTMApplicationPropManager::SetMinimizeOnStartUp(bool value) { Change(FMinimizeOnStartUp, value, TGroup::General); }
void TTMApplicationPropManager::SetAutoRun(bool value) { Change(FAutoRun, value, TGroup::General); }
void TTMApplicationPropManager::SetAutoSaveMin(int32_t value) { Change(FAutoSaveMin, value, TGroup::General); }
void TTMApplicationPropManager::SetMinimizeByEsc(bool value) { Change(FMinimizeByEsc, value, TGroup::General); }
void TTMApplicationPropManager::SetGlobalHotKeys(bool value) { Change(FGlobalHotKeys, value, TGroup::General); }
void TTMApplicationPropManager::SetHotKeyNewTask(const std::string& value) {
  Change(FHotKeyNewTask, value, TGroup::General);
}
void TTMApplicationPropManager::SetHotKeyMinimize(const std::string& value) {
  Change(FHotKeyMinimize, value, TGroup::General);
}
void TTMApplicationPropManager::SetHotKeyRestore(const std::string& value) {
  Change(FHotKeyRestore, value, TGroup::General);
}
void TTMApplicationPropManager::SetReminderAlert(int32_t value) {
  // The range is checked before Change compares, so a bad number in the file becomes AlertWindow
  // and, if that is already the value, causes no notification.
  if (value < AlertWindow || value > AlertBoth) value = AlertWindow;
  Change(FReminderAlert, value, TGroup::General);
}
void TTMApplicationPropManager::SetNativeStyle(bool value) { Change(FNativeStyle, value, TGroup::General); }
void TTMApplicationPropManager::SetLookAndFeel(int32_t value) { Change(FLookAndFeel, value, TGroup::General); }

void TTMApplicationPropManager::SetGridRowHeight(int32_t value) { Change(FGridRowHeight, value, TGroup::View); }
void TTMApplicationPropManager::SetCrossOutDone(bool value) { Change(FCrossOutDone, value, TGroup::View); }
void TTMApplicationPropManager::SetNoteAsPlainText(bool value) { Change(FNoteAsPlainText, value, TGroup::View); }

void TTMApplicationPropManager::SetSMTPHost(const std::string& value) { Change(FSMTPHost, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSMTPUser(const std::string& value) { Change(FSMTPUser, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSMTPPassword(const std::string& value) { Change(FSMTPPassword, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSMTPType(int32_t value) { Change(FSMTPType, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSMTPPort(int32_t value) { Change(FSMTPPort, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSMTPAllowPlainPassword(bool value) {
  Change(FSMTPAllowPlainPassword, value, TGroup::SMTP);
}
void TTMApplicationPropManager::SetSenderEMail(const std::string& value) { Change(FSenderEMail, value, TGroup::SMTP); }
void TTMApplicationPropManager::SetSenderName(const std::string& value) { Change(FSenderName, value, TGroup::SMTP); }

void TTMApplicationPropManager::SetFTPHost(const std::string& value) { Change(FFTPHost, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPUser(const std::string& value) { Change(FFTPUser, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPPassword(const std::string& value) { Change(FFTPPassword, value, TGroup::FTP); }
void TTMApplicationPropManager::SetOutdir(const std::string& value) { Change(FOutdir, value, TGroup::FTP); }
void TTMApplicationPropManager::SetHTTPAdress(const std::string& value) { Change(FHTTPAdress, value, TGroup::FTP); }
void TTMApplicationPropManager::SetSendNotify(bool value) { Change(FSendNotify, value, TGroup::FTP); }
// The proxy settings belong to the FTP group, so a change to them calls the same handler as a
// change of the FTP server.
void TTMApplicationPropManager::SetFTPProxyHost(const std::string& value) { Change(FFTPProxyHost, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyUser(const std::string& value) { Change(FFTPProxyUser, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyPassword(const std::string& value) {
  Change(FFTPProxyPassword, value, TGroup::FTP);
}
void TTMApplicationPropManager::SetFTPProxyPort(int32_t value) { Change(FFTPProxyPort, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyType(int32_t value) { Change(FFTPProxyType, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyUsing(bool value) { Change(FFTPProxyUsing, value, TGroup::FTP); }

// Sets the open database and moves it to the front of the recent files, without notifying a group.
// The same name again changes nothing, not even the order of the list.
void TTMApplicationPropManager::SetDatabaseFile(const std::string& name) {
  if (name == FDatabaseFile) return;
  FDatabaseFile = name;
  // No database open is no entry of the recent files.
  if (name.empty()) return;
  // Taking out the old entry first keeps the name from appearing twice. With the list a.db, B.db,
  // c.db, opening b.db gives b.db, a.db, c.db: case is ignored and the new spelling stays.
  std::erase_if(FFileHistory, [&](const std::string& entry) { return SameText(entry, name); });
  FFileHistory.insert(FFileHistory.begin(), name);
  // The oldest entries are at the end, so they are the ones cut off.
  if (FFileHistory.size() > MaxFileHistory) FFileHistory.resize(MaxFileHistory);
}

// Keeps the order and the first of several names that differ only in case. Empty entries and
// duplicates do not count towards MaxFileHistory. The list is built aside, so the current history
// is replaced only when the new one is complete.
void TTMApplicationPropManager::SetFileHistory(const std::vector<std::string>& history) {
  std::vector<std::string> kept;
  for (const std::string& entry : history) {
    if (kept.size() == MaxFileHistory) break;
    if (entry.empty()) continue;
    if (std::any_of(kept.begin(), kept.end(), [&](const std::string& k) { return SameText(k, entry); })) continue;
    kept.push_back(entry);
  }
  FFileHistory = std::move(kept);
}

// Sets one password through its setter and records in slot.Stored what the next save may assume
// about the store. A key in the settings file, even one with an empty value, takes precedence over
// the credential store.
void TTMApplicationPropManager::LoadPassword(const TSettings& ini, TPasswordSlot& slot,
                                             void (TTMApplicationPropManager::*setter)(const std::string&)) {
  if (ini.ValueExists(slot.Section, PasswordKey)) {
    // Written by an older version: taken as the password and moved to the
    // credential store by the next save, which also drops it from the file.
    (this->*setter)(ini.Read(slot.Section, PasswordKey, ""));
    // An unset Stored equals no password, so StorePasswords is sure to hand this one over.
    slot.Stored.reset();
    return;
  }
  std::string secret;
  // Without a store the password is simply not found and becomes empty.
  const TCredentialStatus status =
      FCredentials ? FCredentials->Lookup(slot.Section, PasswordKey, secret) : TCredentialStatus::NotFound;
  // An unanswered lookup leaves the field and Stored both empty. They match in StorePasswords, so
  // a save does not mistake the empty field for a cleared password and delete the real one from
  // the store.
  if (status != TCredentialStatus::Found) secret.clear();
  (this->*setter)(secret);
  // A store that did not answer is left alone until the password is changed.
  slot.Stored = secret;
}

// Replaces the settings with what the file holds; absent keys fall back to the table's defaults,
// so values set earlier do not survive. Setters notify as they go, so a caller who wants one call
// per group needs an open scope around Load.
void TTMApplicationPropManager::Load() {
  if (FSettingsFileName.empty()) return;
  const TSettings ini(FSettingsFileName);

  std::vector<const TKey*> reading;
  // Pointers suffice, because the table is static and never changes after it is built.
  for (const TKey& key : Keys()) reading.push_back(&key);
  std::sort(reading.begin(), reading.end(), [](const TKey* a, const TKey* b) { return a->ReadRank < b->ReadRank; });
  for (const TKey* key : reading) {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, TKey::TPassword>) {
            LoadPassword(ini, FPasswords[value.Slot], value.Set);
          } else {
            // The type of Default picks the overload: a bool reads "Y" or other text, an int32_t
            // decimal text, and a const char* gives a std::string.
            const auto read = ini.Read(key->Section, key->Key, value.Default);
            // A row without a setter, such as ShowTipsAtStartup, goes straight into its field and
            // tells no handler.
            if (value.Set)
              (this->*value.Set)(read);
            else
              this->*value.Field = read;
          }
        },
        key->Value);
  }

  // The name must come before the history: SetDatabaseFile puts it into the list, and
  // SetFileHistory then replaces that list with the saved one. The other way round, loading would
  // reorder the user's recent files.
  SetDatabaseFile(ini.Read(Database, "LastOpened", ""));
  SetFileHistory(FromCommaText(ini.Read(Database, "FileHistory", "")));
  // A file that names a database but has no history still gets a list of one entry.
  if (FFileHistory.empty() && !FDatabaseFile.empty()) FFileHistory.push_back(FDatabaseFile);

  // The section and its single key share the same name.
  FTaskColumns.SetVisibility(ini.Read(Columns, Columns, ""));
}

// Hands over only the passwords that differ from what the store is known to hold, so an ordinary
// save does not bother the keyring. An empty password that differs is passed on too, which removes
// its entry.
void TTMApplicationPropManager::StorePasswords() {
  if (!FCredentials) return;
  for (TPasswordSlot& slot : FPasswords) {
    const std::string& value = this->*slot.Field;
    if (slot.Stored && *slot.Stored == value) continue;
    // A refusal ends the save with an exception. Slots handled before it keep their new Stored
    // value, so the next attempt goes on with the ones still open.
    if (!FCredentials->Store(slot.Section, PasswordKey, value))
      throw EWriteError(PlTrArgs(PlTr("TTMApplicationPropManager", "Cannot store the password of [%1] in the %2."),
                                 {slot.Section, FCredentials->Describe()}));
    // Set only after the store accepted the value; set earlier, a failed password would be skipped
    // by the next save.
    slot.Stored = value;
  }
}

// Writes passwords to the credential store and everything else to the settings file. If a password
// cannot be stored, the exception leaves the settings file untouched, including a password still
// in it.
void TTMApplicationPropManager::Save() {
  if (FSettingsFileName.empty()) return;
  // Passwords first: a clear password leaves the file only once it is stored.
  StorePasswords();

  // The file is read again so that lines the user added stay.
  TSettings ini(FSettingsFileName);
  // The folder has to exist before UpdateFile can put a file into it.
  CreatePrivateFolders(std::filesystem::path(FSettingsFileName).parent_path());
  for (const TKey& key : Keys()) {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, TKey::TPassword>) {
            // Stored in the credential store; a password an older version
            // left in the file goes once there is a store.
            if (FCredentials) ini.DeleteKey(key.Section, key.Key);
          } else {
            const auto& current = this->*value.Field;
            // ReminderAlert back at AlertWindow loses its line, while an SMTP port of 25 is
            // written although it is the default, because its row says Always. Comparing a text
            // with its default compares the characters, since the field is a std::string.
            if (key.Write == TKey::TWrite::UnlessDefault && current == value.Default)
              ini.DeleteKey(key.Section, key.Key);
            else
              ini.Write(key.Section, key.Key, current);
          }
        },
        key.Value);
  }

  // Load reads these two entries after the table as well; a change to one side needs the same
  // change to the other.
  ini.Write(Database, "LastOpened", FDatabaseFile);
  ini.Write(Database, "FileHistory", ToCommaText(FFileHistory));

  ini.Write(Columns, Columns, FTaskColumns.GetVisibility());

  // Up to here only the text in memory has changed. EWriteError from this call passes to the
  // caller with the old file intact, but passwords stored above stay stored.
  ini.UpdateFile();
}
