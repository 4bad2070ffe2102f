#include "TTMApplicationPropManager.h"

#include "PrivateFolders.h"

#include <algorithm>
#include <filesystem>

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

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}
}  // namespace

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
    case TGroup::None: break;
  }
  if (handler && *handler) (*handler)(*this);
}

void TTMApplicationPropManager::CloseScope() {
  if (--FScopeDepth > 0) return;
  for (TGroup group : {TGroup::General, TGroup::View, TGroup::SMTP, TGroup::FTP}) {
    bool& pending = FPending[static_cast<int>(group)];
    if (!pending) continue;
    pending = false;
    Notify(group);
  }
}

template <typename T>
void TTMApplicationPropManager::Change(T& field, const T& value, TGroup group) {
  if (field == value) return;
  field = value;
  Notify(group);
}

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
void TTMApplicationPropManager::SetFTPProxyHost(const std::string& value) { Change(FFTPProxyHost, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyUser(const std::string& value) { Change(FFTPProxyUser, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyPassword(const std::string& value) {
  Change(FFTPProxyPassword, value, TGroup::FTP);
}
void TTMApplicationPropManager::SetFTPProxyPort(int32_t value) { Change(FFTPProxyPort, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyType(int32_t value) { Change(FFTPProxyType, value, TGroup::FTP); }
void TTMApplicationPropManager::SetFTPProxyUsing(bool value) { Change(FFTPProxyUsing, value, TGroup::FTP); }

void TTMApplicationPropManager::SetDatabaseFile(const std::string& name) {
  if (name == FDatabaseFile) return;
  FDatabaseFile = name;
  // No database open is no entry of the recent files.
  if (name.empty()) return;
  std::erase_if(FFileHistory, [&](const std::string& entry) { return SameText(entry, name); });
  FFileHistory.insert(FFileHistory.begin(), name);
  if (FFileHistory.size() > MaxFileHistory) FFileHistory.resize(MaxFileHistory);
}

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

void TTMApplicationPropManager::LoadPassword(const TSettings& ini, TPasswordSlot& slot,
                                             void (TTMApplicationPropManager::*setter)(const std::string&)) {
  if (ini.ValueExists(slot.Section, PasswordKey)) {
    // Written by an older version: taken as the password and moved to the
    // credential store by the next save, which also drops it from the file.
    (this->*setter)(ini.Read(slot.Section, PasswordKey, ""));
    slot.Stored.reset();
    return;
  }
  std::string secret;
  const TCredentialStatus status =
      FCredentials ? FCredentials->Lookup(slot.Section, PasswordKey, secret) : TCredentialStatus::NotFound;
  if (status != TCredentialStatus::Found) secret.clear();
  (this->*setter)(secret);
  // A store that did not answer is left alone until the password is changed.
  slot.Stored = secret;
}

void TTMApplicationPropManager::Load() {
  if (FSettingsFileName.empty()) return;
  const TSettings ini(FSettingsFileName);

  SetMinimizeOnStartUp(ini.Read(Options, "MinimizeOnStartUp", false));
  SetAutoRun(ini.Read(Options, "AutoRun", true));
  SetAutoSaveMin(ini.Read(Options, "AutoSaveMin", int32_t{2}));
  FShowTipsAtStartup = ini.Read(Options, "ShowTipsAtStartup", true);
  SetMinimizeByEsc(ini.Read(Options, "MinimizeByEsc", false));
  SetReminderAlert(ini.Read(Options, "ReminderAlert", int32_t{AlertWindow}));
  SetGlobalHotKeys(ini.Read(Options, "GlobalHotKeys", true));
  SetHotKeyNewTask(ini.Read(Options, "HotKeyNewTask", "Ctrl+Alt+A"));
  SetHotKeyMinimize(ini.Read(Options, "HotKeyMinimize", "Ctrl+Alt+H"));
  SetHotKeyRestore(ini.Read(Options, "HotKeyRestore", "Ctrl+Alt+S"));

  SetSMTPHost(ini.Read(SMTP, "Host", ""));
  SetSMTPUser(ini.Read(SMTP, "User", ""));
  LoadPassword(ini, FPasswords[0], &TTMApplicationPropManager::SetSMTPPassword);
  SetSenderEMail(ini.Read(SMTP, "SenderEMail", ""));
  SetSenderName(ini.Read(SMTP, "SenderName", ""));
  SetSMTPType(ini.Read(SMTP, "Type", int32_t{1}));
  SetSMTPPort(ini.Read(SMTP, "Port", int32_t{25}));
  SetSMTPAllowPlainPassword(ini.Read(SMTP, "AllowPlainPassword", false));

  SetFTPHost(ini.Read(FTP, "Host", ""));
  SetFTPUser(ini.Read(FTP, "User", ""));
  LoadPassword(ini, FPasswords[1], &TTMApplicationPropManager::SetFTPPassword);
  SetOutdir(ini.Read(FTP, "Outdir", ""));
  SetHTTPAdress(ini.Read(FTP, "HTTPAdress", ""));
  SetSendNotify(ini.Read(FTP, "SendNotify", true));

  SetFTPProxyUsing(ini.Read(Proxy, "Using", false));
  SetFTPProxyHost(ini.Read(Proxy, "Host", ""));
  SetFTPProxyUser(ini.Read(Proxy, "User", ""));
  LoadPassword(ini, FPasswords[2], &TTMApplicationPropManager::SetFTPProxyPassword);
  SetFTPProxyPort(ini.Read(Proxy, "Port", int32_t{3128}));
  SetFTPProxyType(ini.Read(Proxy, "Type", int32_t{0}));

  SetGridRowHeight(ini.Read(Options, "GridRowHeight", int32_t{22}));
  SetCrossOutDone(ini.Read(Options, "CrossOutDone", true));
  SetNoteAsPlainText(ini.Read(Options, "NoteAsPlainText", true));
  SetNativeStyle(ini.Read(Options, "NativeStyle", true));
  SetLookAndFeel(ini.Read(Options, "LookAndFeel", int32_t{2}));

  SetDatabaseFile(ini.Read(Database, "LastOpened", ""));
  SetFileHistory(FromCommaText(ini.Read(Database, "FileHistory", "")));
  if (FFileHistory.empty() && !FDatabaseFile.empty()) FFileHistory.push_back(FDatabaseFile);

  FTaskColumns.SetVisibility(ini.Read(Columns, Columns, ""));
}

void TTMApplicationPropManager::StorePasswords() {
  if (!FCredentials) return;
  for (TPasswordSlot& slot : FPasswords) {
    const std::string& value = this->*slot.Field;
    if (slot.Stored && *slot.Stored == value) continue;
    if (!FCredentials->Store(slot.Section, PasswordKey, value))
      throw EWriteError(PlTrArgs(PlTr("TTMApplicationPropManager", "Cannot store the password of [%1] in the %2."),
                                 {slot.Section, FCredentials->Describe()}));
    slot.Stored = value;
  }
}

void TTMApplicationPropManager::Save() {
  if (FSettingsFileName.empty()) return;
  // Passwords first: a clear password leaves the file only once it is stored.
  StorePasswords();

  // The file is read again so that lines the user added stay.
  TSettings ini(FSettingsFileName);
  CreatePrivateFolders(std::filesystem::path(FSettingsFileName).parent_path());
  auto password = [&](const char* section) {
    if (FCredentials) ini.DeleteKey(section, PasswordKey);
  };

  ini.Write(Options, "MinimizeByEsc", FMinimizeByEsc);
  // Keys of choices the user made away from their defaults: written only
  // then (and taken out again on the way back), so the usual file keeps its
  // layout.
  auto writeUnlessDefault = [&ini](const char* section, const char* key, const auto& value, const auto& standard) {
    if (value == standard)
      ini.DeleteKey(section, key);
    else
      ini.Write(section, key, value);
  };
  writeUnlessDefault(Options, "ReminderAlert", FReminderAlert, int32_t{AlertWindow});
  writeUnlessDefault(Options, "GlobalHotKeys", FGlobalHotKeys, true);
  writeUnlessDefault(Options, "HotKeyNewTask", FHotKeyNewTask, std::string("Ctrl+Alt+A"));
  writeUnlessDefault(Options, "HotKeyMinimize", FHotKeyMinimize, std::string("Ctrl+Alt+H"));
  writeUnlessDefault(Options, "HotKeyRestore", FHotKeyRestore, std::string("Ctrl+Alt+S"));
  ini.Write(Options, "MinimizeOnStartUp", FMinimizeOnStartUp);
  ini.Write(Options, "AutoRun", FAutoRun);
  ini.Write(Options, "GridRowHeight", FGridRowHeight);
  ini.Write(Options, "AutoSaveMin", FAutoSaveMin);
  ini.Write(Options, "ShowTipsAtStartup", FShowTipsAtStartup);
  ini.Write(Options, "NativeStyle", FNativeStyle);
  ini.Write(Options, "LookAndFeel", FLookAndFeel);

  ini.Write(SMTP, "Host", FSMTPHost);
  ini.Write(SMTP, "User", FSMTPUser);
  password(SMTP);
  ini.Write(SMTP, "SenderName", FSenderName);
  ini.Write(SMTP, "SenderEMail", FSenderEMail);
  ini.Write(SMTP, "Type", FSMTPType);
  ini.Write(SMTP, "Port", FSMTPPort);
  // Written only while the user allows it: the usual file keeps its layout.
  writeUnlessDefault(SMTP, "AllowPlainPassword", FSMTPAllowPlainPassword, false);

  ini.Write(FTP, "Host", FFTPHost);
  ini.Write(FTP, "User", FFTPUser);
  password(FTP);
  ini.Write(FTP, "Outdir", FOutdir);
  ini.Write(FTP, "HTTPAdress", FHTTPAdress);
  ini.Write(FTP, "SendNotify", FSendNotify);

  ini.Write(Proxy, "Host", FFTPProxyHost);
  ini.Write(Proxy, "User", FFTPProxyUser);
  password(Proxy);
  ini.Write(Proxy, "Port", FFTPProxyPort);
  ini.Write(Proxy, "Type", FFTPProxyType);
  ini.Write(Proxy, "Using", FFTPProxyUsing);

  ini.Write(Options, "CrossOutDone", FCrossOutDone);
  ini.Write(Options, "NoteAsPlainText", FNoteAsPlainText);

  ini.Write(Database, "LastOpened", FDatabaseFile);
  ini.Write(Database, "FileHistory", ToCommaText(FFileHistory));

  ini.Write(Columns, Columns, FTaskColumns.GetVisibility());

  ini.UpdateFile();
}
