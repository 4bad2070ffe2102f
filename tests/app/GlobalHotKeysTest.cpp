// System-wide hot keys on a real X server of the test's own (Xvfb): a key is
// grabbed, a key another client holds is reported as held, keys that cannot
// be hot keys are refused, and a key pressed (xdotool) runs its action. The
// Options page lists the keys, their state, and takes a new key typed into it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <string>

#include "AppFixture.h"
#include "CommandSet.h"
#include "THotKeyBindings.h"
#include "TFrmMain.h"
#include "TFrmOptions.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TResult = TGlobalHotKeys::TResult;

// Xvfb on a display it chooses; nothing when it cannot start.
class TPrivateDisplay {
 public:
  TPrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    FPid = fork();
    if (FPid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n > 0) FName = ":" + std::string(number, static_cast<size_t>(n - 1));
  }
  ~TPrivateDisplay() {
    if (FPid > 0) {
      kill(FPid, SIGTERM);
      waitpid(FPid, nullptr, 0);
    }
  }
  const std::string& Name() const { return FName; }

 private:
  pid_t FPid = -1;
  std::string FName;
};

class GlobalHotKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Display.Name().empty()) GTEST_SKIP() << "Xvfb cannot start";
    First = xcb_connect(Display.Name().c_str(), nullptr);
    Second = xcb_connect(Display.Name().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(First));
    ASSERT_FALSE(xcb_connection_has_error(Second));
  }
  void TearDown() override {
    if (First) xcb_disconnect(First);
    if (Second) xcb_disconnect(Second);
  }
  // Hands the connection's pending events to the hot keys, for a while.
  static void Pump(xcb_connection_t* c, TGlobalHotKeys& keys, const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        keys.nativeEventFilter("xcb_generic_event_t", event, nullptr);
        std::free(event);
      }
      usleep(10000);
    }
  }
  TPrivateDisplay Display;
  xcb_connection_t* First = nullptr;
  xcb_connection_t* Second = nullptr;
};

TEST_F(GlobalHotKeys, GrabsFreeKeysLeavesHeldOnesAndRefusesWhatCannotBeAHotKey) {
  TGlobalHotKeys mine(First), other(Second);
  ASSERT_TRUE(mine.Available());
  int pressed = 0;
  ASSERT_EQ(other.Register(QKeySequence("Ctrl+Alt+S"), [] {}), TResult::Registered);
  EXPECT_EQ(mine.Register(QKeySequence("Ctrl+Alt+S"), [] {}), TResult::Taken);
  EXPECT_EQ(mine.Register(QKeySequence("Ctrl+Alt+A"), [&] { ++pressed; }), TResult::Registered);
  EXPECT_EQ(mine.Register(QKeySequence("Ctrl+Shift+F7"), [] {}), TResult::Registered);
  struct TCase {
    const char* Keys;
  };
  for (const TCase& c : {TCase{"A"}, TCase{"Shift+B"}, TCase{"Ctrl+Alt+Left"}, TCase{""}, TCase{"Ctrl+A, Ctrl+B"}})
    EXPECT_EQ(mine.Register(QKeySequence(c.Keys), [] {}), TResult::Invalid) << c.Keys;
  EXPECT_EQ(mine.RegisteredCount(), 2);

  // The key pressed on the display runs the action; the same letter with
  // other modifiers does not.
  const std::string xdotool = "DISPLAY=" + Display.Name() + " xdotool key ";
  ASSERT_EQ(std::system((xdotool + "ctrl+alt+shift+a ctrl+alt+a").c_str()), 0);
  Pump(First, mine, [&] { return pressed > 0; });
  EXPECT_EQ(pressed, 1);

  // Let go, the key is free for the other client.
  mine.UnregisterAll();
  EXPECT_EQ(other.Register(QKeySequence("Ctrl+Alt+A"), [] {}), TResult::Registered);
}

TEST(HotKeyBindings, WithoutAnXServerTheyAreReportedNotAvailable) {
  TTMApplicationPropManager settings;
  THotKeyBindings bindings({[] {}, [] {}, [] {}}, std::make_unique<TGlobalHotKeys>(nullptr));
  bindings.Apply(settings);
  for (int i = 0; i < THotKeyBindings::Count; ++i)
    EXPECT_EQ(bindings.StatusText(THotKeyBindings::TBinding(i)), "Not available on this desktop");
  settings.SetGlobalHotKeys(false);
  bindings.Apply(settings);
  EXPECT_EQ(bindings.StatusText(THotKeyBindings::NewTask), "Off");
}

// The Options page: the keys with their state, a new key typed in, and the
// switch that turns them all off.
class HotKeyOptions : public AppFixture {};

TEST_F(HotKeyOptions, TheKeysAreListedChangedByTypingAndTurnedOff) {
  Start();
  Answer([](QDialog& d) {
    d.show();
    auto* pages = d.findChild<QTabWidget*>("Pages");
    for (int i = 0; i < pages->count(); ++i)
      if (pages->tabText(i) == "Hot Keys")
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(i).center());
    EXPECT_EQ(pages->tabText(pages->currentIndex()), "Hot Keys");
    auto* edit = d.findChild<QKeySequenceEdit*>("HotKeyNewTask");
    EXPECT_EQ(edit->keySequence(), QKeySequence("Ctrl+Alt+A"));
    EXPECT_EQ(d.findChild<QLabel*>("HotKeyNewTaskState")->text(), "Not available on this desktop");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier);  // the last one typed counts
    auto* box = d.findChild<QCheckBox*>("GlobalHotKeys");
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    EXPECT_FALSE(edit->isEnabled());
    QTest::mouseClick(dynamic_cast<TFrmOptions&>(d).OkButton(), Qt::LeftButton);
    return d.result();
  });
  FDm->Settings().SetShowTipsAtStartup(false);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(UserActions::RunCommand(FWindow.get(), FDm->Commands().ActionOptions));
  EXPECT_FALSE(FDm->Settings().GetGlobalHotKeys());
  EXPECT_EQ(QKeySequence(QString::fromStdString(FDm->Settings().GetHotKeyNewTask())), QKeySequence("Ctrl+Meta+J"));
  EXPECT_EQ(FDm->Settings().GetHotKeyMinimize(), "Ctrl+Alt+H");
  EXPECT_FALSE(FWindow->HotKeys().Enabled());
}
}  // namespace
