#pragma once
// The main window: hosts the views, offers the commands and keeps the caption
// in step with the open database.
#include <QMainWindow>

#include "TMListeners.h"

class QLabel;
class QMenu;
class Tdm;

class TFrmMain : public QMainWindow, public IKernelEventListener {
  Q_OBJECT
 public:
  explicit TFrmMain(Tdm& dm, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // Title alone, or title, " [", the database file, "] " when one is open.
  void RefreshCaption();
  void ShowStatus(const QString& text);
  QString StatusText() const;
  QMenu* RecentFilesMenu() const { return FRecentFiles; }

  // IKernelEventListener
  void OnBeforeSave(TStream*) override {}
  void OnAfterSave(TStream*) override {}
  void OnAfterLoad(TStream* stream, bool isCurrentVersion) override;
  void OnBeginUpdate() override {}
  void OnEndUpdate() override {}

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void RebuildRecentFiles();
  void Shutdown();

  Tdm& FDm;
  QMenu* FRecentFiles = nullptr;
  QLabel* FStatus = nullptr;
  bool FFirstShow = true;
  bool FShutDown = false;
};
