#pragma once
// The application's settings: every option of the Options dialog, the
// remembered database file with its history, and the task columns of the
// notification mails. Kept in the settings file (Dsk/plenvar.dsk) as plain
// text with "Y"/"N" booleans; the three server passwords are kept in a
// credential store instead.
//
// Settings fall into four change groups (general, view, SMTP, FTP). A setter
// that really changes a value calls its group's handler; setting the current
// value does nothing. ShowTipsAtStartup, the task columns and the file history
// belong to no group.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CredentialStore.h"
#include "TaskColumns.h"

class TSettings;

class TTMApplicationPropManager {
 public:
  using TChangeHandler = std::function<void(TTMApplicationPropManager&)>;

  // The section names of the settings file; the passwords are keyed by them.
  static constexpr const char* SectionOptions = "Options";
  static constexpr const char* SectionSMTP = "Options_SMTP";
  static constexpr const char* SectionFTP = "Options_FTP";
  static constexpr const char* SectionFTPProxy = "Options_FTPProxy";
  static constexpr const char* SectionDatabaseFile = "DatabaseFile";
  static constexpr const char* SectionTaskColumns = "TaskColumnListVisible";
  static constexpr size_t MaxFileHistory = 10;

  // Without a credential store the passwords live in memory only, and a
  // password still standing in the settings file stays there.
  explicit TTMApplicationPropManager(std::unique_ptr<ICredentialStore> credentials = nullptr);
  ~TTMApplicationPropManager();
  TTMApplicationPropManager(const TTMApplicationPropManager&) = delete;
  TTMApplicationPropManager& operator=(const TTMApplicationPropManager&) = delete;

  static std::string GetApplicationTitle() { return "Plenvar"; }

  void SetCredentialStore(std::unique_ptr<ICredentialStore> credentials);
  ICredentialStore* GetCredentialStore() const { return FCredentials.get(); }

  const std::string& GetSettingsFileName() const { return FSettingsFileName; }
  void SetSettingsFileName(const std::string& fileName) { FSettingsFileName = fileName; }

  // Reads every setting through the setters, so changes raise their group's
  // notification. Nothing happens while the file name is empty; a missing file
  // or key gives the defaults of the settings file.
  void Load();
  // Writes every setting and stores the passwords. Raises EWriteError when the
  // settings file or a password cannot be written; the file is then unchanged
  // and the values in memory stay.
  void Save();

  // Change notifications, none set at creation.
  void SetOnGeneralChange(TChangeHandler handler) { FOnGeneral = std::move(handler); }
  void SetOnViewChange(TChangeHandler handler) { FOnView = std::move(handler); }
  void SetOnSMTPChange(TChangeHandler handler) { FOnSMTP = std::move(handler); }
  void SetOnFTPChange(TChangeHandler handler) { FOnFTP = std::move(handler); }

  // While a change scope is open, changes only mark their groups; when the
  // outermost scope closes, each marked group is notified once, in the order
  // general, view, SMTP, FTP. A dialog that sets many values applies them so.
  class TChangeScope {
   public:
    explicit TChangeScope(TTMApplicationPropManager& settings) : FSettings(settings) { ++FSettings.FScopeDepth; }
    ~TChangeScope() { FSettings.CloseScope(); }
    TChangeScope(const TChangeScope&) = delete;
    TChangeScope& operator=(const TChangeScope&) = delete;

   private:
    TTMApplicationPropManager& FSettings;
  };

  // General.
  bool GetMinimizeOnStartUp() const { return FMinimizeOnStartUp; }
  void SetMinimizeOnStartUp(bool value);
  bool GetAutoRun() const { return FAutoRun; }
  void SetAutoRun(bool value);
  int32_t GetAutoSaveMin() const { return FAutoSaveMin; }
  void SetAutoSaveMin(int32_t value);
  bool GetMinimizeByEsc() const { return FMinimizeByEsc; }
  void SetMinimizeByEsc(bool value);
  // How a reminder that fires is shown: the reminder window, a desktop
  // notification, or both.
  enum TReminderAlert : int32_t { AlertWindow = 0, AlertNotification = 1, AlertBoth = 2 };
  int32_t GetReminderAlert() const { return FReminderAlert; }
  void SetReminderAlert(int32_t value);
  // The system-wide hot keys: on or off together, each key as text
  // ("Ctrl+Alt+A").
  bool GetGlobalHotKeys() const { return FGlobalHotKeys; }
  void SetGlobalHotKeys(bool value);
  const std::string& GetHotKeyNewTask() const { return FHotKeyNewTask; }
  void SetHotKeyNewTask(const std::string& value);
  const std::string& GetHotKeyMinimize() const { return FHotKeyMinimize; }
  void SetHotKeyMinimize(const std::string& value);
  const std::string& GetHotKeyRestore() const { return FHotKeyRestore; }
  void SetHotKeyRestore(const std::string& value);
  bool GetNativeStyle() const { return FNativeStyle; }
  void SetNativeStyle(bool value);
  // 0 flat, 1 standard, 2 ultra flat, 3 Office 2003.
  int32_t GetLookAndFeel() const { return FLookAndFeel; }
  void SetLookAndFeel(int32_t value);

  // View.
  int32_t GetGridRowHeight() const { return FGridRowHeight; }
  void SetGridRowHeight(int32_t value);
  bool GetCrossOutDone() const { return FCrossOutDone; }
  void SetCrossOutDone(bool value);
  bool GetNoteAsPlainText() const { return FNoteAsPlainText; }
  void SetNoteAsPlainText(bool value);

  // SMTP.
  const std::string& GetSMTPHost() const { return FSMTPHost; }
  void SetSMTPHost(const std::string& value);
  const std::string& GetSMTPUser() const { return FSMTPUser; }
  void SetSMTPUser(const std::string& value);
  const std::string& GetSMTPPassword() const { return FSMTPPassword; }
  void SetSMTPPassword(const std::string& value);
  // Authentication: 0 none, 1 user name and password.
  int32_t GetSMTPType() const { return FSMTPType; }
  void SetSMTPType(int32_t value);
  int32_t GetSMTPPort() const { return FSMTPPort; }
  void SetSMTPPort(int32_t value);
  // Whether the password may go to a server without encryption (off by default).
  bool GetSMTPAllowPlainPassword() const { return FSMTPAllowPlainPassword; }
  void SetSMTPAllowPlainPassword(bool value);
  const std::string& GetSenderEMail() const { return FSenderEMail; }
  void SetSenderEMail(const std::string& value);
  const std::string& GetSenderName() const { return FSenderName; }
  void SetSenderName(const std::string& value);

  // FTP.
  const std::string& GetFTPHost() const { return FFTPHost; }
  void SetFTPHost(const std::string& value);
  const std::string& GetFTPUser() const { return FFTPUser; }
  void SetFTPUser(const std::string& value);
  const std::string& GetFTPPassword() const { return FFTPPassword; }
  void SetFTPPassword(const std::string& value);
  const std::string& GetOutdir() const { return FOutdir; }
  void SetOutdir(const std::string& value);
  const std::string& GetHTTPAdress() const { return FHTTPAdress; }
  void SetHTTPAdress(const std::string& value);
  bool GetSendNotify() const { return FSendNotify; }
  void SetSendNotify(bool value);
  const std::string& GetFTPProxyHost() const { return FFTPProxyHost; }
  void SetFTPProxyHost(const std::string& value);
  const std::string& GetFTPProxyUser() const { return FFTPProxyUser; }
  void SetFTPProxyUser(const std::string& value);
  const std::string& GetFTPProxyPassword() const { return FFTPProxyPassword; }
  void SetFTPProxyPassword(const std::string& value);
  int32_t GetFTPProxyPort() const { return FFTPProxyPort; }
  void SetFTPProxyPort(int32_t value);
  // 0 none, 1 user-and-site, 2 site, 3 open, 4 user/pass, 5 transparent,
  // 6 HTTP proxy with FTP.
  int32_t GetFTPProxyType() const { return FFTPProxyType; }
  void SetFTPProxyType(int32_t value);
  bool GetFTPProxyUsing() const { return FFTPProxyUsing; }
  void SetFTPProxyUsing(bool value);

  // No change group.
  bool GetShowTipsAtStartup() const { return FShowTipsAtStartup; }
  void SetShowTipsAtStartup(bool value) { FShowTipsAtStartup = value; }
  // The task columns of notification mails and of the HTML to-do list.
  TTaskColumnList& GetTaskColumnList() { return FTaskColumns; }
  const TTaskColumnList& GetTaskColumnList() const { return FTaskColumns; }

  // The database file opened at start (the "LastOpened" value).
  const std::string& GetDatabaseFile() const { return FDatabaseFile; }
  // Remembers `name` and moves it to the top of the file history (an entry
  // equal but for letter case is replaced); at most 10 entries stay. Setting
  // the current name again changes nothing.
  void SetDatabaseFile(const std::string& name);
  // Recently used database files, most recent first.
  const std::vector<std::string>& GetFileHistory() const { return FFileHistory; }
  // Replaces the history: empty entries and entries equal but for letter case
  // to an earlier one are left out, and at most 10 stay.
  void SetFileHistory(const std::vector<std::string>& history);

 private:
  enum class TGroup { None, General, View, SMTP, FTP };
  // One of the three server passwords and what the credential store holds.
  struct TPasswordSlot {
    const char* Section;
    std::string TTMApplicationPropManager::*Field;
    std::optional<std::string> Stored;  // unknown: store at the next save
  };

  void Notify(TGroup group);
  void CloseScope();
  template <typename T>
  void Change(T& field, const T& value, TGroup group);
  void LoadPassword(const TSettings& ini, TPasswordSlot& slot, void (TTMApplicationPropManager::*setter)(const std::string&));
  void StorePasswords();
  // One row per key of the settings file: its section, name, default, the
  // field and setter it belongs to, and how it is written. Load and Save both
  // walk this one table (TTMApplicationPropManager.cpp).
  struct TKey;
  static const std::vector<TKey>& Keys();

  std::unique_ptr<ICredentialStore> FCredentials;
  TChangeHandler FOnGeneral, FOnView, FOnSMTP, FOnFTP;
  int FScopeDepth = 0;
  bool FPending[5] = {};  // by TGroup, while a change scope is open

  bool FMinimizeOnStartUp = false;
  bool FAutoRun = false;
  int32_t FGridRowHeight = 22;
  bool FCrossOutDone = true;
  std::string FSMTPHost, FSMTPUser, FSMTPPassword;
  int32_t FSMTPType = 0;
  int32_t FSMTPPort = 25;
  bool FSMTPAllowPlainPassword = false;
  std::string FFTPHost, FFTPUser, FFTPPassword;
  std::string FFTPProxyHost, FFTPProxyUser, FFTPProxyPassword;
  int32_t FFTPProxyPort = 0;
  bool FFTPProxyUsing = false;
  std::string FSettingsFileName;
  std::string FDatabaseFile;
  int32_t FAutoSaveMin = 3;
  bool FShowTipsAtStartup = true;
  TTaskColumnList FTaskColumns;
  std::string FOutdir;
  bool FSendNotify = false;
  std::string FHTTPAdress;
  int32_t FFTPProxyType = 0;
  bool FMinimizeByEsc = false;
  bool FNativeStyle = true;
  int32_t FReminderAlert = AlertWindow;
  bool FGlobalHotKeys = true;
  std::string FHotKeyNewTask = "Ctrl+Alt+A";
  std::string FHotKeyMinimize = "Ctrl+Alt+H";
  std::string FHotKeyRestore = "Ctrl+Alt+S";
  int32_t FLookAndFeel = 2;
  std::string FSenderEMail, FSenderName;
  std::vector<std::string> FFileHistory;
  bool FNoteAsPlainText = true;

  TPasswordSlot FPasswords[3];
};
