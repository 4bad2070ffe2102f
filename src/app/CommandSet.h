#pragma once
// The named commands of the application. Menus, toolbars and keys all point
// to these actions; an update pass (run on a short timer while the program is
// idle, and before a command runs) sets their enabled, visible and checked states.
#include <QKeySequence>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QAction;
class Tdm;

class TCommandSet : public QObject {
  Q_OBJECT
 public:
  explicit TCommandSet(Tdm& dm);

  // Application commands.
  QAction* ActionExit;
  QAction* ActionAbout;
  QAction* ActionHelp;
  QAction* ActionWebPage;
  QAction* ActionShowTips;
  // Database commands.
  QAction* ActionNewDatabase;
  QAction* ActionOpenDatabase;
  QAction* ActionSaveDatabase;
  QAction* ActionSaveAs;
  QAction* ActionDatabaseSaveCopyAs;

  // Runs every update handler now.
  void UpdateAll();
  // Adds an update handler for a command (enabled state and the like).
  void AddUpdate(QAction* action, std::function<void(QAction*)> update);
  QAction* NewAction(const QString& name, const QString& caption, const QString& hint = QString(),
                     const QKeySequence& shortcut = QKeySequence());

  // The home page and support address shown in the About box.
  static QString HomePage();
  static QString SupportAddress();

 private:
  void ShowTips();
  Tdm& FDm;
  QTimer FIdle;
  std::vector<std::pair<QAction*, std::function<void(QAction*)>>> FUpdates;
};
