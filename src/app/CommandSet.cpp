#include "CommandSet.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "TAbout.h"
#include "TFrmMain.h"
#include "TFrmTips.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "UserPrompt.h"

TCommandSet::TCommandSet(Tdm& dm) : QObject(&dm), FDm(dm) {
  ActionExit = NewAction("ActionExit", "Exit", "Exit", QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(ActionExit, &QAction::triggered, this, [this] {
    if (FDm.MainWindow()) FDm.MainWindow()->close();
    else QApplication::quit();
  });
  ActionAbout = NewAction("ActionAbout", "About");
  connect(ActionAbout, &QAction::triggered, this,
          [this] { ShowAbout(FDm.DialogOwner(), SupportAddress(), HomePage()); });
  ActionHelp = NewAction("ActionHelp", "Help", "Help", QKeySequence(Qt::Key_F1));
  connect(ActionHelp, &QAction::triggered, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(FDm.HelpFileName())); });
  ActionWebPage = NewAction("ActionWebPage", "Home page...");
  connect(ActionWebPage, &QAction::triggered, this, [] { QDesktopServices::openUrl(QUrl(HomePage())); });
  ActionShowTips = NewAction("ActionShowTips", "Tip of The Day");
  connect(ActionShowTips, &QAction::triggered, this, &TCommandSet::ShowTips);

  ActionNewDatabase = NewAction("ActionNewDatabase", "New Database ...");
  connect(ActionNewDatabase, &QAction::triggered, &FDm, &Tdm::NewDatabase);
  ActionOpenDatabase = NewAction("ActionOpenDatabase", "Open Database ...", QString(), QKeySequence("Ctrl+O"));
  connect(ActionOpenDatabase, &QAction::triggered, &FDm, &Tdm::OpenDatabase);
  ActionSaveDatabase = NewAction("ActionSaveDatabase", "Save Database", QString(), QKeySequence("Ctrl+S"));
  connect(ActionSaveDatabase, &QAction::triggered, &FDm, &Tdm::SaveDatabase);
  ActionSaveAs = NewAction("ActionSaveAs", "Save As...");
  connect(ActionSaveAs, &QAction::triggered, &FDm, &Tdm::SaveAs);
  ActionDatabaseSaveCopyAs = NewAction("ActionDatabaseSaveCopyAs", "Save Copy As ...", QString(),
                                       QKeySequence("Ctrl+Shift+S"));
  connect(ActionDatabaseSaveCopyAs, &QAction::triggered, &FDm, &Tdm::SaveCopyAs);
  auto whenSavable = [this](QAction* a) { a->setEnabled(!FDm.DatabaseFile().isEmpty() && FDm.IsDatabaseOpen()); };
  AddUpdate(ActionSaveDatabase, whenSavable);
  AddUpdate(ActionSaveAs, whenSavable);
  AddUpdate(ActionDatabaseSaveCopyAs, whenSavable);

  FIdle.setInterval(200);
  connect(&FIdle, &QTimer::timeout, this, &TCommandSet::UpdateAll);
  FIdle.start();
}

QAction* TCommandSet::NewAction(const QString& name, const QString& caption, const QString& hint,
                                const QKeySequence& shortcut) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setStatusTip(hint.isEmpty() ? caption : hint);
  action->setToolTip(hint.isEmpty() ? caption : hint);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

void TCommandSet::AddUpdate(QAction* action, std::function<void(QAction*)> update) {
  FUpdates.emplace_back(action, std::move(update));
  FUpdates.back().second(action);
}

void TCommandSet::UpdateAll() {
  for (auto& [action, update] : FUpdates) update(action);
}

QString TCommandSet::HomePage() { return "https://plenvar.org"; }
QString TCommandSet::SupportAddress() { return "support@plenvar.org"; }

void TCommandSet::ShowTips() {
  QStringList tips;
  QString error;
  if (!ReadTipsFile(FDm.TipsFileName(), tips, error)) {
    Prompt::Error(("Cannot read " + FDm.TipsFileName() + ": " + error).toStdString());
    return;
  }
  FDm.Settings().SetShowTipsAtStartup(::ShowTips(FDm.DialogOwner(), tips, FDm.Settings().GetShowTipsAtStartup()));
  FDm.SaveSettings();
}
