#pragma once
// What the commands and the sync ask of the application core: the settings,
// the kernel and its undo history, the open database file and the file
// commands, and where dialogs go. Tdm implements it; the command set, the
// sync controller and its Options page see only this.
#include <QString>

class QWidget;
class TAppPaths;
class TChangeHistory;
class TTMApplicationPropManager;
class TTMFacade;

class IAppCore {
 public:
  virtual ~IAppCore() = default;

  virtual const TAppPaths& Paths() const = 0;
  virtual TTMApplicationPropManager& Settings() = 0;
  virtual TTMFacade& Kernel() = 0;
  // The undo and redo history of the open database (none before the kernel exists).
  virtual TChangeHistory* History() const = 0;
  virtual QString HelpFileName() const = 0;
  virtual QString TipsFileName() const = 0;

  // The main window once it exists, and the parent of dialogs.
  virtual QWidget* MainWindow() const = 0;
  virtual QWidget* DialogOwner() const = 0;

  // A database is open: the kernel holds the file.
  virtual bool IsDatabaseOpen() const = 0;
  virtual QString DatabaseFile() const = 0;
  // Where file dialogs for databases start.
  virtual QString DatabaseFolder() const = 0;

  // Database file commands.
  virtual void NewDatabase() = 0;
  virtual void OpenDatabase() = 0;
  virtual void SaveDatabase() = 0;
  virtual void SaveAs() = 0;
  virtual void SaveCopyAs() = 0;

  // Saves the settings, showing a failure to the user.
  virtual void SaveSettings() = 0;
};
