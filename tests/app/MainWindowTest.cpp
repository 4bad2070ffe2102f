// The main window's frame: caption, Panels menu, layout files with their
// version rule, Esc to the tray.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QAbstractButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QTabWidget>
#include <QToolBar>

#include "../views/AccessibilityCheck.h"
#include "AppFixture.h"
#include "TFiltersBar.h"
#include "CommandSet.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "UserInput.h"

namespace {
// Drives the real main window through its tabs, its Panels menu, its Esc command and its stored
// layout, and checks what a user would see. SetUp writes a database file before any test starts
// the program, so StartWithDatabase can open it, and open it again after a Stop within the same
// test. The layout test is built on that cycle: the layout is saved at Stop and read at the next
// Start, and the version file is changed in between to decide whether it counts.
class MainWindow : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeDatabase(Home("db.plnx"), "Home");
  }
  void StartWithDatabase() { Start({Home("db.plnx")}); }
  // Emits aboutToShow by hand, so that whatever the window does to the menu before showing it has
  // happened before the items are read. The item is looked up afresh on each call; null means that
  // no caption matches.
  QAction* PanelItem(const QString& caption) {
    emit FWindow->PanelsMenu()->aboutToShow();
    for (QAction* a : FWindow->PanelsMenu()->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
  // Call it between Stop and Start. The QSettings object writes its file when it is destroyed at
  // the end of this function, so the next Start reads the new number.
  void WriteLayoutVersion(int version) {
    QSettings store(QString::fromStdString(FPaths.LayoutVersionFileName().string()), QSettings::IniFormat);
    store.setValue("Version/Value", version);
  }
};
}  // namespace

TEST_F(MainWindow, HasTheTwoTabsAndThePanels) {
  StartWithDatabase();
  QTabWidget* tabs = FWindow->GridTabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Tasks list");
  EXPECT_EQ(tabs->tabText(1), "Resources");
  EXPECT_TRUE(FWindow->IsTaskViewActive());
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(1).center());
  EXPECT_EQ(FWindow->ActiveGridView(), FWindow->ResourceView());
  // The click changes the view, but the commands' states are read only after this explicit
  // refresh. The command for the view already in front is then the disabled one.
  FDm->Commands().UpdateAll();
  EXPECT_FALSE(FDm->Commands().ActionActivateResourceView->isEnabled());
  EXPECT_TRUE(FDm->Commands().ActionActivateTaskView->isEnabled());
  std::vector<QString> captions;
  // The comma operator emits the signal first and then yields the action list, so the loop runs
  // over the menu as it is when opened.
  for (QAction* a : (emit FWindow->PanelsMenu()->aboutToShow(), FWindow->PanelsMenu()->actions())) captions.push_back(a->text());
  EXPECT_EQ(captions, (std::vector<QString>{"Navigation Bar", "Note", "Categories Bar", "Filters Bar", "Search result",
                                            "Resource Assignment Bar"}));
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + Home("db.plnx") + "] ");
}

TEST_F(MainWindow, PanelsMenuFollowsThePanels) {
  StartWithDatabase();
  FWindow->show();
  QDockWidget* filters = FWindow->Panel("Filters Bar");
  ASSERT_TRUE(filters);
  ASSERT_TRUE(PanelItem("Filters Bar")->isChecked());
  // The panel's own close button, then its item in the Panels menu.
  auto* close = filters->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
  ASSERT_TRUE(close);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(PanelItem("Filters Bar")->isChecked());
  QMenu* panels = FWindow->PanelsMenu();
  // popup returns at once, where exec would block until the menu closes and leave no chance to
  // click in it.
  panels->popup(FWindow->mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(panels));
  ASSERT_TRUE(UserInput::ClickItem(*panels, "Filters Bar"));
  EXPECT_TRUE(filters->isVisible());
  EXPECT_TRUE(PanelItem("Filters Bar")->isChecked());
}

TEST_F(MainWindow, LayoutIsRestoredOnlyFromTheCurrentLayoutVersion) {
  StartWithDatabase();
  EXPECT_FALSE(FWindow->LayoutRestored());  // first start: built-in layout
  // A hidden panel and a hidden toolbar both differ from the built-in layout, so a restored layout
  // can be told from a fresh one.
  FWindow->Panel("Filters Bar")->hide();
  FWindow->findChild<QToolBar*>("tbViews")->hide();
  Stop();
  {
    QSettings store(QString::fromStdString(FPaths.LayoutVersionFileName().string()), QSettings::IniFormat);
    EXPECT_EQ(store.value("Version/Value").toInt(), 25);
  }
  StartWithDatabase();
  EXPECT_TRUE(FWindow->LayoutRestored());
  EXPECT_TRUE(FWindow->Panel("Filters Bar")->isHidden());
  EXPECT_TRUE(FWindow->findChild<QToolBar*>("tbViews")->isHidden());
  Stop();
  // One below the current 25: the saved layout with its hidden panel still exists but must be
  // ignored, so the panel shows again.
  WriteLayoutVersion(24);
  StartWithDatabase();
  EXPECT_FALSE(FWindow->LayoutRestored());
  EXPECT_FALSE(FWindow->Panel("Filters Bar")->isHidden());
  FWindow->Panel("Filters Bar")->hide();
  Stop();
  StartWithDatabase();  // the version was rewritten: the layout saved at exit comes back
  EXPECT_TRUE(FWindow->LayoutRestored());
  EXPECT_TRUE(FWindow->Panel("Filters Bar")->isHidden());
}

TEST_F(MainWindow, EscHidesToTheTrayOnlyWithMinimizeByEsc) {
  StartWithDatabase();
  FWindow->show();
  FWindow->activateWindow();
  QApplication::setActiveWindow(FWindow.get());
  QApplication::processEvents();
  // The Esc shortcut fires only in an active window, so a platform that never activates one cannot
  // run the rest.
  if (QApplication::activeWindow() != FWindow.get()) GTEST_SKIP() << "no active window on this platform";
  TCommandSet& c = FDm->Commands();
  FDm->Settings().SetMinimizeByEsc(false);
  c.UpdateAll();
  EXPECT_FALSE(c.ActionMinimizeToTray->isVisible());
  EXPECT_FALSE(c.ActionMinimizeToTray->isEnabled());
  QTest::keyClick(FWindow->focusWidget(), Qt::Key_Escape);  // a disabled command does nothing
  EXPECT_TRUE(FWindow->isVisible());
  EXPECT_FALSE(FWindow->isMinimized());
  FDm->Settings().SetMinimizeByEsc(true);
  c.UpdateAll();
  EXPECT_TRUE(c.ActionMinimizeToTray->isVisible());
  ASSERT_TRUE(c.ActionMinimizeToTray->isEnabled());
  EXPECT_EQ(c.ActionMinimizeToTray->shortcut(), QKeySequence(Qt::Key_Escape));
  QTest::keyClick(FWindow->focusWidget(), Qt::Key_Escape);
  // Hidden to the tray, or minimised to the task bar where no tray exists.
  EXPECT_TRUE(!FWindow->isVisible() || FWindow->isMinimized());
  FWindow->RestoreFromTray();
  EXPECT_TRUE(FWindow->isVisible());
}

// Screen readers and keyboard users: every control of the window has a name,
// and no access key is used twice. The filters bar's controls are left out:
// that panel names its own.
TEST_F(MainWindow, EveryControlHasANameAndNoAccessKeyIsUsedTwice) {
  MakeDatabase(Home("tasks.plnx"), "Home");
  Start({Home("tasks.plnx")});
  ASSERT_TRUE(FDm->IsDatabaseOpen());
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  for (const QString& fault : AccessibilityCheck::Faults(FWindow.get())) {
    // A fault is tied to the filters bar by the quoted object name in its text. Widgets without a
    // name are passed over, since their empty quotes could match a fault about another control.
    bool inFiltersBar = false;
    for (QWidget* w : FWindow->FiltersBar()->findChildren<QWidget*>())
      if (fault.contains(QStringLiteral("\"%1\"").arg(w->objectName())) && !w->objectName().isEmpty()) inFiltersBar = true;
    if (!inFiltersBar) ADD_FAILURE() << fault.toStdString();
  }
}
