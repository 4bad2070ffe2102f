#include "TFrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "CommandSet.h"
#include "TFrmBase.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "Tdm.h"

TFrmMain::TFrmMain(Tdm& dm, QWidget* parent) : QMainWindow(parent), FDm(dm) {
  setObjectName("FrmMain");
  resize(1000, 680);
  FDm.SetMainWindow(this);
  BuildMenus();
  FStatus = new QLabel(this);
  FStatus->setObjectName("StatusText");
  FStatus->setAlignment(Qt::AlignCenter);
  FStatus->setMinimumWidth(200);
  statusBar()->addWidget(FStatus, 0);
  FDm.Kernel().AddListener(this);
  connect(&FDm, &Tdm::DatabaseChanged, this, &TFrmMain::RefreshCaption);
  FDm.LoadDatabase(true);
  RefreshCaption();
}

TFrmMain::~TFrmMain() {
  Shutdown();
  FDm.SetMainWindow(nullptr);
}

void TFrmMain::BuildMenus() {
  TCommandSet& c = FDm.Commands();
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction(c.ActionNewDatabase);
  file->addAction(c.ActionOpenDatabase);
  FRecentFiles = file->addMenu("Recent Files");
  FRecentFiles->setObjectName("RecentFiles");
  connect(FRecentFiles, &QMenu::aboutToShow, this, &TFrmMain::RebuildRecentFiles);
  file->addAction(c.ActionSaveDatabase);
  file->addAction(c.ActionSaveAs);
  file->addAction(c.ActionDatabaseSaveCopyAs);
  file->addSeparator();
  file->addAction(c.ActionExit);
  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(c.ActionHelp);
  help->addAction(c.ActionShowTips);
  help->addAction(c.ActionAbout);
  help->addAction(c.ActionWebPage);
  for (QAction* a : c.findChildren<QAction*>()) addAction(a);  // shortcuts work without menus open
}

void TFrmMain::RebuildRecentFiles() {
  FRecentFiles->clear();
  for (const std::string& path : FDm.Settings().GetFileHistory()) {
    const QString name = QString::fromStdString(path);
    QAction* a = FRecentFiles->addAction(name);
    connect(a, &QAction::triggered, this, [this, name] { FDm.OpenDatabaseFile(name); });
  }
  FRecentFiles->setEnabled(!FRecentFiles->isEmpty());
}

void TFrmMain::RefreshCaption() {
  const QString title = QApplication::applicationName();
  if (FDm.IsDatabaseOpen())
    setWindowTitle(title + " [" + FDm.DatabaseFile() + "] ");
  else
    setWindowTitle(title);
}

void TFrmMain::ShowStatus(const QString& text) { FStatus->setText(text); }
QString TFrmMain::StatusText() const { return FStatus->text(); }

void TFrmMain::OnAfterLoad(TStream*, bool) { RefreshCaption(); }

void TFrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RefreshCaption();
  if (FFirstShow) {
    FFirstShow = false;
    if (FDm.Settings().GetShowTipsAtStartup()) QMetaObject::invokeMethod(FDm.Commands().ActionShowTips, "trigger", Qt::QueuedConnection);
  }
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  Shutdown();
  QMainWindow::closeEvent(event);
}

void TFrmMain::Shutdown() {
  if (FShutDown) return;
  FShutDown = true;
  FDm.RefreshTimer().stop();
  FDm.SaveDatabase();
  FDm.Kernel().RemoveListener(this);
  FDm.SaveSettings();
}
