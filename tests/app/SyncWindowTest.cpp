// Team sync in the main window against a real Radicale on 127.0.0.1, with
// python3-caldav as the other team member: set up on the Options dialog's
// Sync page, edits both ways, a conflict in the conflicts window, the server
// gone and back, and typing in the note while a sync lands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "CommandSet.h"
#include "MenuPath.h"
#include "NotesSearchFixture.h"
#include "SyncState.h"
#include "TFrmMain.h"
#include "TFrmMainReminders.h"
#include "TFrmOptions.h"
#include "TFrmReminder.h"
#include "TFrmSyncConflicts.h"
#include "TNoteEditor.h"
#include "TSyncController.h"
#include "TTMReminderController.h"
#include "TestPaths.h"

namespace {
class SyncWindow : public NotesSearchFixture {
 protected:
  void SetUp() override {
    NotesSearchFixture::SetUp();
    if (QProcess::execute(TestPaths::Python(), {"-c", "import caldav, radicale"}) != 0)
      GTEST_SKIP() << "radicale or python3-caldav is not installed";
    // A free port below the range the system hands out by itself, so that
    // no other test is given it while this one restarts its server.
    QTcpServer probe;
    for (int tries = 0; tries < 50 && !probe.isListening(); ++tries)
      probe.listen(QHostAddress::LocalHost, quint16(20000 + QRandomGenerator::global()->bounded(10000)));
    ASSERT_TRUE(probe.isListening());
    FPort = probe.serverPort();
    probe.close();
    QDir().mkpath(Home("radicale"));
    WriteConfig("type = none");
    StartServer();
    Peer({"mkcal", "team", "Team"});
  }
  void TearDown() override {
    if (FWindow) FWindow->Sync().Stop();
    Stop();
    KillServer();
    NotesSearchFixture::TearDown();
  }

  void WriteConfig(const QString& auth) {
    QFile config(Home("radicale/config"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QString("[server]\nhosts = 127.0.0.1:%1\n[auth]\n%3\n[storage]\nfilesystem_folder = %2\n"
                         "[logging]\nlevel = warning\n[web]\ntype = none\n")
                     .arg(FPort)
                     .arg(Home("radicale/store"), auth)
                     .toUtf8());
  }
  // The server asks alice for `password` from now on.
  void RequirePassword(const QString& password) {
    QFile users(Home("radicale/users"));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write(("alice:" + password + "\n").toUtf8());
    users.close();
    WriteConfig("type = htpasswd\nhtpasswd_filename = " + Home("radicale/users") + "\nhtpasswd_encryption = plain");
    KillServer();
    StartServer();
  }
  QString Server() const { return QString("http://127.0.0.1:%1/").arg(FPort); }
  QString Team() const { return Server() + "alice/team/"; }
  void StartServer() {
    FServer = std::make_unique<QProcess>();
    FServer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FServer->start(TestPaths::Python(), {"-m", "radicale", "--config", Home("radicale/config")});
    ASSERT_TRUE(FServer->waitForStarted());
    // Ready when this server, not another test's, listens on the port.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return FServer->state() != QProcess::Running || ListensOn(FServer->processId(), FPort); }, 10000));
    ASSERT_EQ(FServer->state(), QProcess::Running) << "the server could not listen on port " << FPort;
  }
  // Whether process `pid` holds the listening socket of 127.0.0.1:`port`.
  static bool ListensOn(qint64 pid, quint16 port) {
    QFile table("/proc/net/tcp");
    if (!table.open(QIODevice::ReadOnly)) return false;
    const QString local = QString("0100007F:%1").arg(port, 4, 16, QChar('0')).toUpper();
    QString inode;
    for (const QByteArray& line : table.readAll().split('\n')) {
      const QStringList f = QString::fromLatin1(line).simplified().split(' ');
      if (f.size() > 9 && f[1] == local && f[3] == "0A") inode = f[9];
    }
    if (inode.isEmpty()) return false;
    const QString socket = "socket:[" + inode + "]";
    const QDir fds(QString("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
      if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(socket) ||
          QFileInfo(fds.filePath(fd)).symLinkTarget() == socket)
        return true;
    return false;
  }
  void KillServer() {
    if (!FServer) return;
    FServer->kill();
    FServer->waitForFinished();
    FServer.reset();
  }
  // The other client; its output.
  QString Peer(const QStringList& args) {
    QProcess p;
    p.start(TestPaths::Python(),
            QStringList{QString::fromStdString((TestPaths::SourceDir() / "tests/app/sync/sync_peer.py").string()), Server(),
                        "alice"} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  QStringList ServerTodos() {
    QStringList lines = Peer({"list", "team"}).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
  }
  // The list linked the way plenvar-cli links it, then opened in the window.
  void OpenLinked(const std::vector<TNoteTask>& tasks) {
    Make(Home("tasks.plnx"), {"Work"}, tasks);
    QProcess cli;
    cli.start(PLENVAR_CLI_PATH, {"sync", Home("tasks.plnx"), "--url", Team(), "--user", "alice"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    Start({Home("tasks.plnx")});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    WaitSynced();
  }

  TSyncController& Sync() { return FWindow->Sync(); }
  QString Status() { return FWindow->findChild<QLabel*>("SyncStatus")->text(); }
  void WaitSynced() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Sync().IsRunning() && Status().startsWith("Synced"); }, 30000)) << Status().toStdString();
  }
  // F9, as the user presses it on the task list.
  void PressSyncNow(bool wait = true) {
    QSignalSpy finished(&Sync(), &TSyncController::SyncFinished);
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    QTest::keyClick(View().TreeView(), Qt::Key_F9);
    ASSERT_TRUE(Sync().IsRunning());
    if (wait) ASSERT_TRUE(finished.wait(30000));
  }
  void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Sync().IsRunning(); }, 30000)); }

  QTextEdit* Editor() { return FWindow->NoteEditor()->Editor(); }
  void TypeInNote(const QString& text) {
    QTest::mouseClick(Editor()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::keyClick(Editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Editor(), text);
  }
  void ApplyNote() {
    auto* button = qobject_cast<QToolButton*>(
        FWindow->NoteEditor()->ToolBar()->widgetForAction(FDm->Commands().ActionPostDataToTask));
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  std::vector<QMessageBox*> Notices() {
    std::vector<QMessageBox*> shown;
    for (QMessageBox* box : FWindow->findChildren<QMessageBox*>("SyncNotice"))
      if (box->isVisible()) shown.push_back(box);
    return shown;
  }
  // A command chosen with the mouse from the menu bar, the window shown.
  void ChooseFromMenus(const QStringList& path) {
    if (!FWindow->isVisible()) {
      FWindow->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    }
    FDm->Commands().UpdateAll();
    ASSERT_TRUE(MenuPath::Choose(*FWindow, path)) << path.join(" > ").toStdString();
  }

  quint16 FPort = 0;
  std::unique_ptr<QProcess> FServer;
};

QPushButton* Button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
void TypeInto(QWidget& w, const char* name, const QString& text) {
  auto* edit = w.findChild<QLineEdit*>(name);
  ASSERT_TRUE(edit) << name;
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, text);
}

TEST_F(SyncWindow, SetUpOnTheSyncPageThenEditsGoBothWaysWithoutRestart) {
  Peer({"mkcal", "home", "Home"});
  Peer({"add", "team", "Peer task"});
  Open({"Work"}, {{"Mine", {}}});
  EXPECT_EQ(Status(), "");  // not linked: nothing to say

  QString found, tested, unreachable;
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmOptions&>(d);
    dialog.show();
    auto* pages = d.findChild<QTabWidget*>("Pages");
    const int sync = [&] {
      for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Sync") return i;
      return -1;
    }();
    EXPECT_GE(sync, 0);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(sync).center());
    QWidget& page = *pages->currentWidget();
    auto* status = page.findChild<QLabel*>("SyncTestStatus");
    // A port nobody listens on first: the words say the server is not there.
    TypeInto(page, "SyncUrl", QString("http://127.0.0.1:%1/").arg(FPort == 1 ? 2 : 1));
    QTest::mouseClick(Button(page, "SyncTest"), Qt::LeftButton);
    unreachable = status->text();
    TypeInto(page, "SyncUrl", Server());
    TypeInto(page, "SyncUser", "alice");
    TypeInto(page, "SyncPassword", "x");
    QTest::mouseClick(Button(page, "SyncFind"), Qt::LeftButton);
    found = status->text();
    auto* collections = page.findChild<QComboBox*>("SyncCollection");
    EXPECT_EQ(collections->count(), 2);
    collections->setFocus();
    QTest::keyClick(collections, Qt::Key_Home);
    for (int i = 0; i < 2 && !collections->currentText().startsWith("Team"); ++i)
      QTest::keyClick(collections, Qt::Key_Down);
    EXPECT_TRUE(collections->currentText().startsWith("Team")) << collections->currentText().toStdString();
    QTest::mouseClick(Button(page, "SyncTest"), Qt::LeftButton);
    tested = status->text();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  ChooseFromMenus({"Tools", "Options..."});
  EXPECT_TRUE(unreachable.contains("cannot be reached")) << unreachable.toStdString();
  EXPECT_EQ(found, "2 to-do collections found: pick one.");
  EXPECT_EQ(tested, "The server answers, the log-in works and the collection " + Team() + " takes to-dos.");
  ASSERT_TRUE(Sync().IsLinked());

  // Linked: the first sync goes at once, both ways.
  WaitSynced();
  EXPECT_EQ(Status(), "Synced just now");
  ASSERT_TRUE(Task("Peer task"));
  EXPECT_EQ(ServerTodos(), (QStringList{"Mine\t", "Peer task\t"}));

  // The other member's edit comes with the next timed sync (its interval cut
  // short for the test), and the task stays bold until the user selects it.
  ClickTask("Mine");
  Peer({"set", "team", "Peer task", "SUMMARY", "Peer task, renamed"});
  FWindow->findChild<QTimer*>("SyncInterval")->start(200);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Task("Peer task, renamed") != nullptr && !Sync().IsRunning(); }, 30000));
  FWindow->findChild<QTimer*>("SyncInterval")->stop();
  auto bold = [&](const std::string& name) {
    TGridCellStyle style;
    View().CellStyle(Index(name), View().ColumnIndex(TaskListPresentation::ColName), style);
    return style.Bold;
  };
  EXPECT_TRUE(bold("Peer task, renamed"));
  EXPECT_FALSE(bold("Mine"));
  EXPECT_EQ(FocusedName(), "Mine");
  ClickTask("Peer task, renamed");
  EXPECT_FALSE(bold("Peer task, renamed"));

  // The user's edit reaches the server by the sync after the save.
  WaitIdle();
  ClickTask("Mine");
  TypeInNote("written here");
  ApplyNote();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ServerTodos().contains("Mine\twritten here"); }, 30000)) << ServerTodos().join("|").toStdString();
}

TEST_F(SyncWindow, ConflictIsListedAndTheOtherValueCanBeTaken) {
  Peer({"add", "team", "Shared"});
  OpenLinked({});
  ASSERT_TRUE(Task("Shared"));
  Peer({"set", "team", "Shared", "DESCRIPTION", "peer words, grey"});
  QTest::qWait(1100);  // the edit here is the newer one
  ClickTask("Shared");
  TypeInNote("my words");
  ApplyNote();
  PressSyncNow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Sync().Conflicts().empty() && !Sync().IsRunning(); }, 30000));
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(Notices()[0]->text().contains("1 field was changed here and elsewhere"));
  EXPECT_FALSE(Notices()[0]->isModal());

  ChooseFromMenus({"Tools", "Sync Conflicts..."});
  TFrmSyncConflicts* window = Sync().ConflictsWindow();
  ASSERT_TRUE(window && window->isVisible());
  QTableWidget* table = window->Table();
  ASSERT_EQ(table->rowCount(), 1);
  QStringList row;
  for (int c = 0; c < table->columnCount(); ++c) row << table->item(0, c)->text();
  EXPECT_EQ(row.mid(0, 4), (QStringList{"Shared", "DESCRIPTION", "'my words'", "'peer words, grey'"}));
  EXPECT_TRUE(row[4].contains("-//Team//Peer//EN")) << row[4].toStdString();

  // The list stays after another sync, until cleared or taken.
  PressSyncNow();
  WaitIdle();
  EXPECT_EQ(table->rowCount(), 1);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(0, 0)).center());
  QTest::mouseClick(window->findChild<QPushButton*>("TakeOther"), Qt::LeftButton);
  EXPECT_EQ(table->rowCount(), 0);
  EXPECT_EQ(Task("Shared")->GetNote(), std::vector<std::string>{"peer words, grey"});
  EXPECT_EQ(Editor()->toPlainText(), "peer words, grey");
  PressSyncNow();
  WaitIdle();
  EXPECT_EQ(ServerTodos(), (QStringList{"Shared\tpeer words, grey"}));
}

TEST_F(SyncWindow, ServerGoneSaysOfflineOnceAndTheEditGoesWhenItIsBack) {
  OpenLinked({{"Report", {}}});
  KillServer();
  PressSyncNow();
  WaitIdle();
  EXPECT_EQ(Status(), "Offline — changes will be sent later");
  ASSERT_EQ(Notices().size(), 1u);
  QTest::mouseClick(Notices()[0]->button(QMessageBox::Ok), Qt::LeftButton);
  ClickTask("Report");
  TypeInNote("made offline");
  ApplyNote();
  PressSyncNow();
  WaitIdle();
  EXPECT_EQ(Status(), "Offline — changes will be sent later");
  EXPECT_TRUE(Notices().empty());  // one notice, then the status line only

  StartServer();
  PressSyncNow();
  WaitSynced();
  EXPECT_EQ(ServerTodos(), (QStringList{"Report\tmade offline"}));
}

// Create... makes the collection in the user's calendar home, wherever on the
// server the typed address points.
TEST_F(SyncWindow, CreateMakesTheCollectionInTheUsersCalendarHome) {
  Open({"Work"}, {{"Mine", {}}});
  QString said, listed;
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmOptions&>(d);
    dialog.show();
    auto* pages = d.findChild<QTabWidget*>("Pages");
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == "Sync")
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(i).center());
    QWidget& page = *pages->currentWidget();
    TypeInto(page, "SyncUrl", Server());
    TypeInto(page, "SyncUser", "alice");
    TypeInto(page, "SyncPassword", "x");
    // The name asked for is typed into its box and confirmed with Enter.
    QTimer::singleShot(0, [] {
      QTest::qWaitFor([] { return qobject_cast<QInputDialog*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
      if (auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
        QLineEdit* name = ask->findChild<QLineEdit*>();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Errands");
        QTest::keyClick(name, Qt::Key_Return);
      }
    });
    QTest::mouseClick(Button(page, "SyncCreate"), Qt::LeftButton);
    said = page.findChild<QLabel*>("SyncTestStatus")->text();
    listed = page.findChild<QComboBox*>("SyncCollection")->currentText();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    return dialog.result();
  });
  ChooseFromMenus({"Tools", "Options..."});
  EXPECT_EQ(said, "The collection Errands was made at " + Server() + "alice/errands/.") << said.toStdString();
  EXPECT_TRUE(listed.startsWith("Errands")) << listed.toStdString();
  EXPECT_EQ(Peer({"list", "errands"}), "");  // the other member's client finds it, empty
}

// A task another member made, with an alarm that is due, reminds here as one
// made here would: it joins the reminder window at the next check. The tray
// says how the sync stands.
TEST_F(SyncWindow, ATaskFromTheTeamRemindsHereAndTheTraySaysTheState) {
  OpenLinked({{"Report", {}}});
  if (QSystemTrayIcon* tray = FWindow->TrayIcon()) EXPECT_TRUE(tray->toolTip().contains("Synced just now")) << tray->toolTip().toStdString();
  Peer({"remind", "team", "Call the printer service"});
  PressSyncNow();
  WaitSynced();
  ASSERT_TRUE(Task("Call the printer service"));
  EXPECT_TRUE(Task("Call the printer service")->GetReminder());
  FDm->TimerTimer();  // the refresh timer's tick, with its reminder check
  TTMReminderController& reminders = FWindow->Reminders().Controller();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reminders.Count() == 1; }, 5000));
  EXPECT_TRUE(reminders.Window().isVisible());
}

TEST_F(SyncWindow, TypingInTheNoteWhileASyncLandsLosesNothing) {
  Peer({"add", "team", "Shared"});
  OpenLinked({});
  Peer({"set", "team", "Shared", "DESCRIPTION", "peer words"});
  Peer({"add", "team", "Other"});
  QTest::qWait(1100);
  ClickTask("Shared");
  TypeInNote("typed ");
  PressSyncNow(false);
  QTest::qWait(1500);
  // The sync waits for the note: nothing arrived, the text is as typed.
  EXPECT_EQ(Status(), "Syncing…");
  EXPECT_EQ(Task("Other"), nullptr);
  QTest::keyClicks(Editor(), "more");
  EXPECT_EQ(Editor()->toPlainText(), "typed more");
  ApplyNote();
  WaitSynced();
  EXPECT_NE(Task("Other"), nullptr);
  EXPECT_EQ(Task("Shared")->GetNote(), std::vector<std::string>{"typed more"});
  EXPECT_EQ(FocusedName(), "Shared");
  EXPECT_EQ(Editor()->toPlainText(), "typed more");
  ASSERT_EQ(Sync().Conflicts().size(), 1u);
  EXPECT_EQ(Sync().Conflicts()[0].Other, "'peer words'");
}
TEST_F(SyncWindow, AMassDeletionIsAskedWithItsCountsAndNoKeepsTheTasks) {
  std::vector<TNoteTask> tasks;
  for (int i = 0; i < 8; ++i) tasks.push_back({(i < 6 ? "Old " : "Keep ") + std::to_string(i), {}});
  OpenLinked(tasks);
  Peer({"delete", "team", "Old "});
  QString asked;
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    Answer([&, yes](QDialog& d) {
      asked = static_cast<QMessageBox&>(d).text();
      return static_cast<int>(yes ? QMessageBox::Yes : QMessageBox::No);
    });
    PressSyncNow();
    if (yes) WaitIdle();
    EXPECT_EQ(asked, "The sync would delete 6 of 8 tasks here and 0 of 2 to-dos on the server.\nDelete them?");
    EXPECT_EQ(Tasks().GetCount(), yes ? 2 : 8);
    if (!yes) EXPECT_EQ(Status(), "Not synced: the deletions were refused");
  }
  EXPECT_EQ(Status(), "Synced just now");
  EXPECT_EQ(ServerTodos(), (QStringList{"Keep 6\t", "Keep 7\t"}));
}
TEST_F(SyncWindow, ARefusedPasswordIsAskedForOnce) {
  OpenLinked({{"Report", {}}});
  RequirePassword("secret");
  auto answer = [&](const QString& typed) {
    Answer([typed](QDialog& d) {
      d.show();
      QTest::keyClicks(d.findChild<QLineEdit*>(), typed);
      d.accept();
      return d.result();
    });
  };
  // Asked once; the password typed works and is kept for later syncs.
  answer("secret");
  PressSyncNow();
  WaitSynced();
  EXPECT_EQ(DialogsShown(), 1);
  PressSyncNow();
  EXPECT_EQ(DialogsShown(), 1);
  EXPECT_TRUE(Status().startsWith("Synced"));

  // A wrong answer is not asked for again by the same sync.
  RequirePassword("changed");
  answer("wrong");
  PressSyncNow();
  WaitIdle();
  EXPECT_EQ(DialogsShown(), 2);
  EXPECT_EQ(Status(), "Sync failed: the server refused the user name or password");
}
}  // namespace
