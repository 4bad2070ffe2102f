// Starting the program again while it runs brings its window back, whether
// it was minimised or hidden to the tray.
#include <QDir>
#include <QTest>

#include "AppFixture.h"
#include "TFrmMain.h"
#include "TSingleInstance.h"
#include "Tdm.h"

class StartedAgain : public AppFixture {};

TEST_F(StartedAgain, TheRunningWindowComesBackHiddenOrMinimised) {
  MakeDatabase(Home("tasks.plnx"), "Work");
  Start({Home("tasks.plnx")});
  const QString key = Home("bin/plenvar");
  TSingleInstance running(key);
  ASSERT_FALSE(running.CheckPreviousInstance());
  QObject::connect(&running, &TSingleInstance::ActivationRequested, FWindow.get(), &TFrmMain::RestoreFromTray);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  for (const char* how : {"minimised", "hidden"}) {
    if (std::string(how) == "minimised") FWindow->showMinimized();
    else FWindow->hide();
    QApplication::processEvents();
    TSingleInstance again(key);
    EXPECT_TRUE(again.CheckPreviousInstance()) << how;
    EXPECT_TRUE(QTest::qWaitFor([this] { return FWindow->isVisible() && !FWindow->isMinimized(); }, 3000)) << how;
  }
}
