#pragma once
// Team sync in the main window: runs the sync engine for the open database
// when the user asks ("Sync Now"), at start, every few minutes and shortly
// after saves, and shows how it went in the status line and the tray tooltip.
//
// The requests run on a worker thread; every piece of the engine's work that
// touches the list is handed back to this (the user-interface) thread, and it
// waits while a modal dialog is open or the note panel holds unapplied text,
// so the sync never changes what the user is typing. What the list got from
// the server goes in within one update bracket.
//
// Choices of the window only (interval, sync after saves) are kept in the
// settings file; the link itself is the engine's state database, as for
// plenvar-cli sync, and the password is in the credential store under
// "CalDAV:<collection URL>".
#include <QDateTime>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SyncConflicts.h"
#include "SyncEngine.h"
#include "TFrmSyncConflicts.h"
#include "TMListeners.h"
#include "TaskFocusListener.h"

class QAction;
class QLabel;
class QMessageBox;
class IAppCore;
class IMainView;
class QMainWindow;
class TTMTaskNoteController;
class TTMTaskViewController;

struct TSyncOutcome {
  enum TKind { Synced, Offline, AuthRefused, MassDelete, Failed, Cancelled, NotLinked };
  TKind Kind = Synced;
  TSyncReport Report;
  std::string Error;
  std::set<std::string> ChangedHere;  // tasks the server's changes touched
};

// The window-only sync choices in the settings file.
namespace SyncSettings {
constexpr const char* Section = "Options_Sync";
int IntervalMinutes(const std::string& settingsFile);  // 0: by hand only
bool AfterSave(const std::string& settingsFile);
void Write(const std::string& settingsFile, int intervalMinutes, bool afterSave);
// The keyring entry of a link.
std::string CredentialSection(const std::string& collectionUrl);
}  // namespace SyncSettings

class TSyncController : public QObject,
                        public IKernelEventListener,
                        public ITaskEventListener,
                        public ITaskFocusListener,
                        public ISyncConflicts {
  Q_OBJECT
 public:
  // Joins the window's "Tools" menu, main toolbar and status bar, marks the
  // task list's rows the server changed and follows the focused task.
  TSyncController(IAppCore& dm, QMainWindow& window, IMainView& view, TTMTaskViewController& tasks,
                  TTMTaskNoteController& note);
  ~TSyncController() override;

  static constexpr int AfterSaveDelayMs = 3000;

  QAction* SyncNowAction() const { return FSyncNow; }
  QLabel* StatusLabel() const { return FStatus; }
  // The state database of the open list, and whether it is linked.
  std::filesystem::path StatePath() const;
  bool IsLinked() const;
  bool IsRunning() const { return FRunning; }

  // Starts a sync now unless one runs (then one more follows it).
  void SyncNow();
  // Re-reads the interval and the after-save choice; called after Options.
  void ApplySettings();
  // The link changed or went (Options): forget what was shown of the old one.
  void LinkChanged();
  // Waits for a running sync to end without touching the list again.
  void Stop();

  QString StatusText() const;
  // ISyncConflicts: conflicts of the syncs so far, kept until cleared.
  const std::vector<TSyncConflict>& Conflicts() const override { return FConflicts; }
  void ClearConflicts() override;
  bool TakeOther(int index) override;
  void WhenConflictsChange(QObject* receiver, std::function<void()> changed) override;
  void ShowConflicts();
  TFrmSyncConflicts* ConflictsWindow() const { return FConflictsWindow; }
  // Tasks changed by the server that the user has not selected since.
  bool IsMarked(const std::string& guid) const { return FMarked.count(guid) != 0; }
  void Seen(const std::string& guid);

  // IKernelEventListener
  void OnAfterSave(TStream*) override;
  void OnAfterLoad(TStream*, bool) override;
  // ITaskEventListener: which tasks the server's changes touched.
  void OnTaskAdded(ITMTask* task, int) override;
  void OnTaskDeleted(int) override;
  void OnTaskChanged(ITMTask* task, int) override;
  // ITaskFocusListener: a selected task is no longer marked.
  void FocusedTaskChanged(ITMTask* task) override;

 signals:
  void StatusChanged(const QString& text);
  void SyncFinished();
  void ConflictsChanged();
  void MarksChanged();

 private:
  void Start(bool allowMassDelete);
  void Finished();
  void ShowState();
  void Notice(const QString& title, const QString& text);
  // Runs `work` on this thread when the user is not in the middle of an edit.
  void RunWhenFree(const std::function<void()>* work, std::function<void()> done);
  bool UserIsEditing() const;

  IAppCore& FDm;
  QMainWindow& FWindow;
  IMainView& FView;
  TTMTaskViewController& FTasks;
  TTMTaskNoteController& FNote;
  QAction* FSyncNow = nullptr;
  QLabel* FStatus = nullptr;
  QTimer FInterval;
  QTimer FAfterSave;
  QTimer FClock;  // keeps "Synced N min ago" true
  QFutureWatcher<TSyncOutcome> FWatcher;
  std::atomic<bool> FCancel{false};
  bool FRunning = false;
  bool FAgain = false;      // asked while a sync ran
  bool FEngineSaving = false;
  bool FApplying = false;   // the engine's work runs on this thread
  bool FEdited = false;     // the user changed tasks since the last sync began
  bool FAfterSaveOn = true;
  bool FAskedPassword = false;
  bool FOfflineNoticed = false;
  TSyncOutcome::TKind FLastKind = TSyncOutcome::NotLinked;
  QString FLastError;
  QDateTime FLastSynced;
  std::set<std::string> FChangedNow;
  std::set<std::string> FMarked;
  std::vector<TSyncConflict> FConflicts;
  QPointer<TFrmSyncConflicts> FConflictsWindow;
  QPointer<QMessageBox> FNotice;
};
