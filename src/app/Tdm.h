#pragma once
// The application core: exists for the whole run and owns the settings, the
// kernel, the open database file, the command set and the timers. The
// commands and the sync see it only as IAppCore.
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "AppCore.h"
#include "AppPaths.h"

class QWidget;
class TChangeHistory;
class TCommandSet;
class TDatabaseFileStream;
class TSaveOnChange;
class TTMApplicationPropManager;
class TTMFacade;

class Tdm : public QObject, public IAppCore {
  Q_OBJECT
 public:
  explicit Tdm(const TAppPaths& paths, QObject* parent = nullptr);
  ~Tdm() override;

  // Paths, settings and their change handlers, the tips file, the folders.
  void DataModuleCreate();
  // File type, refresh timer, kernel, and the database file chosen and attached.
  void InitializeApplication(const QStringList& arguments);

  const TAppPaths& Paths() const override { return FPaths; }
  TTMApplicationPropManager& Settings() override { return *FSettings; }
  TTMFacade& Kernel() override { return *FKernel; }
  TCommandSet& Commands() { return *FCommands; }
  // The undo and redo history of the open database (none before the kernel exists).
  TChangeHistory* History() const override { return FHistory.get(); }
  QString HelpFileName() const override;
  QString TipsFileName() const override;

  // The main window, once it exists: dialogs are parented to it and auto-save
  // runs only while it is the active window.
  void SetMainWindow(QWidget* window);
  QWidget* MainWindow() const override { return FMainWindow; }
  QWidget* DialogOwner() const override;

  // A database is open: the kernel holds the file.
  bool IsDatabaseOpen() const override;
  QString DatabaseFile() const override;
  // Where file dialogs for databases start: the open database's folder, or
  // the documents folder.
  QString DatabaseFolder() const override;

  // Database file commands.
  void NewDatabase() override;
  void OpenDatabase() override;
  void OpenDatabaseFile(const QString& name);
  void SaveDatabase() override;
  void SaveAs() override;
  void SaveCopyAs() override;
  void CreateEmptyFile(const QString& name);
  // Loads the attached file into the kernel (the main window does this once).
  bool LoadDatabase(bool saveIfOlder);

  // Asked before another database replaces the open one (the note panel's
  // unsaved changes); false keeps the open database.
  std::function<bool()> BeforeCloseDatabase;

  // Timers.
  void TimerTimer();
  void AutoSaveTimer();
  QTimer& RefreshTimer() { return FRefreshTimer; }
  QTimer& AutoSaveTimerObject() { return FAutoSave; }

  // Saves the settings, showing a failure to the user.
  void SaveSettings() override;

 signals:
  // The current database changed (opened, created, closed): refresh the caption.
  void DatabaseChanged();

 private:
  void CheckDatabasePassword(bool& rejected);
  void ApplyGeneralSettings();
  void ChooseDatabaseFile(const QStringList& arguments);
  // Creates the folder a new database goes to; says why not when it cannot.
  bool MakeFolderOf(const QString& file);
  // Opens a file for the kernel; false (and nothing attached) when it cannot.
  bool AttachFile(const QString& name, bool createNew = false);
  // "Error while reading file." with the reason the last AttachFile failed.
  std::string AttachFailureText() const;
  // Forgets the file the kernel no longer holds (after a refused or failed load).
  void SyncStream();
  // Saves and detaches the current file. False when saving failed (the file
  // then stays open so no change is lost).
  bool CloseCurrentFile();
  void DetachFile();
  // Saves through the kernel, showing a write error; false when it failed.
  bool SaveKernel();
  bool CopyDatabaseTo(const QString& target, bool keepNew);
  QString AskSaveFileName(const QString& title);

  TAppPaths FPaths;
  std::unique_ptr<TTMApplicationPropManager> FSettings;
  std::unique_ptr<TTMFacade> FKernel;
  std::unique_ptr<TDatabaseFileStream> FFile;
  std::string FAttachError;
  std::unique_ptr<TCommandSet> FCommands;
  std::unique_ptr<TSaveOnChange> FSaveOnChange;
  std::unique_ptr<TChangeHistory> FHistory;
  bool FHistoryCommitQueued = false;
  QWidget* FMainWindow = nullptr;
  QTimer FRefreshTimer;
  QTimer FAutoSave;
};
