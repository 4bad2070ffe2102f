// Reminders through the whole program on a pinned clock: the database's
// tasks fire at the check after a load and at the timer's checks; the sound is
// queued and never holds anything up, the e-mail notice reaches a real SMTP
// server, the reminder window lists the task, a desktop notification goes to
// a notification service on a private bus and its actions come back; the
// caption and the tray tell about pending reminders while the window is hidden.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <functional>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "DistServers.h"
#include "ITMCategory.h"
#include "PinnedClock.h"
#include "PrivateBus.h"
#include "TDesktopNotifier.h"
#include "TFrmMain.h"
#include "TFrmMainReminders.h"
#include "TFrmReminder.h"
#include "TReminderSound.h"
#include "TTMApplicationPropManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMReminderController.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "Tdm.h"

namespace {
constexpr double Minute = 1.0 / 1440.0;
constexpr double Second = Minute / 60.0;
const TDateTime Ten = EncodeDateTime(2026, 3, 10, 10, 0);

// A task reminded at a moment, with what it brings along.
struct TReminded {
  std::string Name;
  TDateTime At;
  std::string Sound = {};
  std::string EMail = {};
  std::vector<std::string> Note = {};
  TDateTime Due = 0;
};

// A mono 8 kHz PCM file of silence.
void WriteWav(const QString& path, double seconds) {
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
  QByteArray data;
  auto u32 = [&](uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
  data.append("RIFF");
  u32(36 + bytes);
  data.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  data.append("data");
  u32(bytes);
  data.append(QByteArray(static_cast<int>(bytes), '\0'));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

class Reminders : public AppFixture {
 protected:
  void Open(const std::vector<TReminded>& tasks) {
    const QString path = Home("tasks.plnx");
    {
      auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
      TTMFacade kernel;
      kernel.SetStream(file.get());
      ITMCategory* work = kernel.CategoryManager().GetRootCategory()->GetChild(0);
      for (const TReminded& r : tasks) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(r.Name);
        task->SetCategory(work);
        task->SetNote(r.Note);
        if (r.Due > 0) {
          task->SetHasDueDate(true);
          task->SetDueDate(r.Due);
        }
        task->SetReminder(true);
        task->SetReminderKind(ReminderAtMoment);
        task->SetReminderDate(DateOf(r.At));
        task->SetReminderTime(TimeOf(r.At));
        task->SetReminderSound(r.Sound);
        task->SetReminderEMail(r.EMail);
        task->RecalcNextReminder();
      }
      kernel.Save();
      kernel.SetStream(nullptr);
    }
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
  }
  TFrmMainReminders& R() { return FWindow->Reminders(); }
  TTMReminderController& C() { return R().Controller(); }
  TTMTask* Task(int index) { return FDm->Kernel().TaskManager().GetItem(index); }
  // The refresh timer's tick at a moment.
  void TickAt(TDateTime moment) {
    Clock.Set(moment);
    FDm->TimerTimer();
  }
  static bool WaitFor(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

  TPinnedClock Clock{Ten - 10 * Second};
};

TEST_F(Reminders, AReminderThatCameDueWhileClosedFiresAtTheLoad) {
  Open({{"Renew the passport", Ten - 1.0 / 24}, {"Later", Ten + 1}});
  ASSERT_EQ(C().Count(), 1);
  EXPECT_EQ(C().Window().RowName(0), "Renew the passport");
  EXPECT_TRUE(C().Window().isVisible());
  EXPECT_FALSE(Task(0)->GetReminder());
  EXPECT_TRUE(Task(1)->GetReminder());

  // The main window has not been shown: the caption (and the tray, where
  // there is one) say so.
  QSystemTrayIcon* tray = FWindow->TrayIcon();
  EXPECT_TRUE(FWindow->windowTitle().startsWith("(1 reminder) Plenvar")) << FWindow->windowTitle().toStdString();
  if (tray) {
    EXPECT_TRUE(tray->toolTip().contains("1 reminder pending"));
  }
  FWindow->show();
  QApplication::processEvents();
  EXPECT_TRUE(FWindow->windowTitle().startsWith("Plenvar"));
  if (tray) {
    EXPECT_FALSE(tray->toolTip().contains("pending"));
  }
  FWindow->MinimizeToTray();
  QApplication::processEvents();
  EXPECT_TRUE(FWindow->windowTitle().startsWith("(1 reminder) "));
  // Dealt with: the mark goes.
  QTest::mouseClick(C().Window().cxButton3, Qt::LeftButton);
  EXPECT_TRUE(FWindow->windowTitle().startsWith("Plenvar"));
  if (tray) {
    EXPECT_EQ(tray->toolTip(), "Plenvar");
  }
}

TEST_F(Reminders, TheNoticeAndTheWindowComeAtTheMinuteEvenWithoutTheSound) {
  TSmtpTestServer smtp;
  Open({{"Review", Ten, Home("missing/ring.wav").toStdString(), "ann@example.org", {"Bring the slides"}}});
  TTMApplicationPropManager& s = FDm->Settings();
  s.SetSMTPHost("127.0.0.1");
  s.SetSMTPPort(smtp.Port());
  s.SetSMTPType(0);
  s.SetSenderEMail("desk@example.org");
  ASSERT_EQ(C().Count(), 0);

  TickAt(Ten - 10 * Second);
  EXPECT_EQ(C().Count(), 0);
  EXPECT_TRUE(smtp.Messages().empty());

  TickAt(Ten + 10 * Second);
  ASSERT_EQ(C().Count(), 1);
  EXPECT_TRUE(C().Window().isVisible());
  EXPECT_FALSE(R().Sound().IsPlaying());
  EXPECT_EQ(R().Sound().Queued(), 0);
  const auto messages = smtp.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["headers"]["Subject"], "Task 'Review' coming soon");
  EXPECT_EQ(messages[0]["rcpt_tos"], nlohmann::json::array({"ann@example.org"}));
  EXPECT_NE(messages[0]["parts"][0]["content"].get<std::string>().find("Bring the slides"), std::string::npos);

  // Fired once: the next ticks send nothing more.
  TickAt(Ten + Minute);
  TickAt(Ten + 2 * Minute);
  EXPECT_EQ(smtp.Messages().size(), 1u);
  EXPECT_EQ(C().Count(), 1);
}

TEST_F(Reminders, TheSoundPlaysOnWithoutHoldingUpTheWindow) {
  const QString wav = Home("ring.wav");
  WriteWav(wav, 0.3);
  Open({{"Stand up", Ten, wav.toStdString()}, {"Stretch", Ten, wav.toStdString()}});
  TickAt(Ten);
  // Both tasks are in the window while their sounds wait their turn.
  EXPECT_EQ(C().Count(), 2);
  EXPECT_EQ(R().Sound().Queued() + (R().Sound().IsPlaying() ? 1 : 0), 2);
  // Played to the end, or given up where there is no audio output.
  EXPECT_TRUE(WaitFor([&] { return R().Sound().Finished() + R().Sound().Failed() == 2; }, 40000));
  EXPECT_FALSE(R().Sound().IsPlaying());
}

// The sounds go to the desktop's command-line player one after the other: a
// stand-in for paplay on the PATH records what it is given and when.
TEST_F(Reminders, TheSoundsPlayInTurnThroughTheDesktopsPlayer) {
  const QString bin = Home("bin"), log = Home("player.log");
  ASSERT_TRUE(QDir().mkpath(bin));
  QFile script(bin + "/paplay");
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("#!/bin/sh\n[ \"$1\" = -- ] && shift\necho \"start $1\" >> '" + log + "'\nsleep 0.3\n"
                "echo \"end $1\" >> '" + log + "'\ncase \"$1\" in *bad*) exit 1;; esac\n").toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", bin.toUtf8() + ":" + path);
  const QString one = Home("-one.wav"), two = Home("two.wav"), bad = Home("bad.wav");
  for (const QString& wav : {one, two, bad}) WriteWav(wav, 0.1);
  Open({{"Stand up", Ten, one.toStdString()}, {"Stretch", Ten, two.toStdString()}, {"Broken", Ten, bad.toStdString()}});
  TickAt(Ten);
  EXPECT_EQ(C().Count(), 3);
  EXPECT_TRUE(WaitFor([&] { return R().Sound().Finished() + R().Sound().Failed() == 3; }, 20000));
  qputenv("PATH", path);
  EXPECT_EQ(R().Sound().Finished(), 2);
  EXPECT_EQ(R().Sound().Failed(), 1);  // the player's failure is a sound not played
  QFile played(log);
  ASSERT_TRUE(played.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(played.readAll()).split('\n', Qt::SkipEmptyParts),
            QStringList({"start " + one, "end " + one, "start " + two, "end " + two, "start " + bad, "end " + bad}));
}

class RemindersOnABus : public Reminders {
 protected:
  void SetUp() override {
    Reminders::SetUp();
    Bus = std::make_unique<TPrivateBus>();
    if (!Bus->Started()) GTEST_SKIP() << "dbus-daemon did not start";
  }
  void TearDown() override {
    Server.reset();
    Reminders::TearDown();
    Bus.reset();
  }
  void Serve() {
    Server = std::make_unique<TNotificationServer>();
    ASSERT_TRUE(Server->Register(Bus->Connect()));
  }
  std::unique_ptr<TPrivateBus> Bus;
  std::unique_ptr<TNotificationServer> Server;
};

TEST_F(RemindersOnABus, EachReminderIsNotifiedAndItsActionsComeBack) {
  Serve();
  Open({{"Call Bob", Ten, "", "", {}, Ten + 1.0 / 24}, {"Water plants", Ten}});
  FDm->Settings().SetReminderAlert(TTMApplicationPropManager::AlertBoth);
  R().Notifier().SetBus(Bus->Connect());
  TickAt(Ten);
  ASSERT_TRUE(WaitFor([&] { return Server->Notes.size() == 2; }));
  const TNotificationServer::TNote call = Server->Notes[0];
  EXPECT_EQ(call.Application, "Plenvar");
  // The icon the package installs, the menu entry it belongs to, and no
  // category of another kind of message.
  EXPECT_EQ(call.Icon, "plenvar");
  EXPECT_EQ(call.Hints.value("desktop-entry").toString(), "org.plenvar.Plenvar");
  EXPECT_FALSE(call.Hints.contains("category"));
  EXPECT_EQ(call.Summary, "Call Bob");
  EXPECT_EQ(call.Body, "Due 03/10/2026 11:00:00");
  EXPECT_EQ(call.Actions, QStringList({"snooze", "Snooze", "done", "Done"}));
  EXPECT_EQ(Server->Notes[1].Body, "");

  // "Done" completes the task; its notification is withdrawn.
  Server->Invoke(call.Id, "done");
  ASSERT_TRUE(WaitFor([&] { return C().Count() == 1; }));
  EXPECT_TRUE(Task(0)->GetCompleted());
  EXPECT_TRUE(WaitFor([&] { return Server->Closed == std::vector<uint>{call.Id}; }));

  // "Snooze" brings it back five minutes later.
  Server->Invoke(Server->Notes[1].Id, "snooze");
  ASSERT_TRUE(WaitFor([&] { return C().Count() == 0; }));
  EXPECT_NEAR(Task(1)->GetNextReminder(), Ten + 5 * Minute, Second);
  EXPECT_FALSE(C().Window().isVisible());
  TickAt(Ten + 5 * Minute);
  EXPECT_EQ(C().Count(), 1);
  ASSERT_TRUE(WaitFor([&] { return Server->Notes.size() == 3; }));
}

TEST_F(RemindersOnABus, WithoutActionsOrWithoutAServiceTheWindowStillComes) {
  Open({{"Quiet", Ten}, {"Silent", Ten + Minute}});
  FDm->Settings().SetReminderAlert(TTMApplicationPropManager::AlertBoth);
  TDesktopNotifier& notifier = R().Notifier();
  notifier.SetBus(Bus->Connect());
  // No service on the bus: nothing is shown and nothing fails.
  TickAt(Ten);
  EXPECT_EQ(C().Count(), 1);
  QTest::qWait(200);
  EXPECT_EQ(notifier.Accepted(), 0);
  EXPECT_FALSE(notifier.Capabilities().has_value());

  // A service that offers no actions gets none.
  Serve();
  Server->Caps = {"body"};
  TickAt(Ten + Minute);
  EXPECT_EQ(C().Count(), 2);
  ASSERT_TRUE(WaitFor([&] { return Server->Notes.size() == 1; }));
  EXPECT_EQ(Server->Notes[0].Summary, "Silent");
  EXPECT_TRUE(Server->Notes[0].Actions.isEmpty());
}
// The reminder window, a desktop notification or both, as the Options say;
// the window alone is what a fresh start shows.
TEST_F(RemindersOnABus, TheOptionChoosesTheWindowTheNotificationOrBoth) {
  struct TCase {
    int Alert;
    bool Window, Notification;
  };
  Serve();
  Open({{"First", Ten}, {"Second", Ten + Minute}, {"Third", Ten + 2 * Minute}});
  EXPECT_EQ(FDm->Settings().GetReminderAlert(), TTMApplicationPropManager::AlertWindow);
  R().Notifier().SetBus(Bus->Connect());
  const TCase cases[] = {{TTMApplicationPropManager::AlertWindow, true, false},
                         {TTMApplicationPropManager::AlertNotification, false, true},
                         {TTMApplicationPropManager::AlertBoth, true, true}};
  TDateTime at = Ten;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Alert);
    FDm->Settings().SetReminderAlert(c.Alert);
    C().Window().hide();
    const size_t before = Server->Notes.size();
    TickAt(at);
    at += Minute;
    if (c.Notification) {
      EXPECT_TRUE(WaitFor([&] { return Server->Notes.size() == before + 1; }));
    } else {
      QTest::qWait(300);
      EXPECT_EQ(Server->Notes.size(), before);
    }
    EXPECT_EQ(C().Window().isVisible(), c.Window);
  }
}

// A notification that cannot be shown brings the window up after all.
TEST_F(RemindersOnABus, NotificationsOnlyWithoutAServiceStillShowTheWindow) {
  Open({{"Nobody listens", Ten}});
  FDm->Settings().SetReminderAlert(TTMApplicationPropManager::AlertNotification);
  R().Notifier().SetBus(Bus->Connect());
  TickAt(Ten);
  EXPECT_TRUE(WaitFor([&] { return C().Window().isVisible(); }));
}
}  // namespace

TEST_F(Reminders, ShowingTheMainWindowBringsAnOpenReminderWindowToTheFront) {
  Open({{"Call the bank", Ten}});
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  TickAt(Ten + Second);
  TFrmReminder& reminder = C().Window();
  ASSERT_TRUE(reminder.isVisible());
  // The user goes back to the main window, sends it to the tray and restores it.
  FWindow->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == FWindow.get(); }));
  FWindow->MinimizeToTray();
  FWindow->RestoreFromTray();
  EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &reminder; }, 3000));
}
