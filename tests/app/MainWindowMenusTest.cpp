// The main window's menu bar as the user meets it.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "AppFixture.h"
#include "CommandSet.h"
#include "TFrmMain.h"
#include "Tdm.h"

namespace {
class MainWindowMenus : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeDatabase(Home("db.plnx"), "Home");
  }
};
}  // namespace

TEST_F(MainWindowMenus, TheMenusComeInTheirOrder) {
  Start({Home("db.plnx")});
  QStringList titles;
  for (QAction* a : FWindow->menuBar()->actions())
    if (a->menu() && a->isVisible()) titles << a->text().remove('&');
  // Menus of other commands may sit between these, but not change their order.
  QStringList expected = {"File", "View", "Tasks", "Categories", "Resources", "Tools", "Help"};
  QStringList found;
  for (const QString& t : titles)
    if (expected.contains(t)) found << t;
  EXPECT_EQ(found, expected) << titles.join(',').toStdString();
}

namespace {
// The enabled state of the View menu's entries of that caption.
bool ViewEntryEnabled(TFrmMain& window, const QString& caption) {
  auto* view = window.findChild<QMenu*>("ViewMenu");
  EXPECT_TRUE(view);
  for (QAction* a : view->actions())
    if (a->text() == caption) return a->isEnabled();
  ADD_FAILURE() << "no entry " << caption.toStdString();
  return false;
}
}  // namespace

TEST_F(MainWindowMenus, EachColumnsMenuIsForItsOwnGridWhileItIsActive) {
  Start();  // the new-database dialog is cancelled: nothing is open
  FDm->Commands().UpdateAll();
  EXPECT_FALSE(ViewEntryEnabled(*FWindow, "Tasks List Columns"));
  EXPECT_FALSE(ViewEntryEnabled(*FWindow, "Resource Columns"));
  Stop();

  Start({Home("db.plnx")});
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  FDm->Commands().UpdateAll();
  EXPECT_TRUE(ViewEntryEnabled(*FWindow, "Tasks List Columns"));
  EXPECT_FALSE(ViewEntryEnabled(*FWindow, "Resource Columns"));
  QTabBar* tabs = FWindow->GridTabs()->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  ASSERT_FALSE(FWindow->IsTaskViewActive());
  EXPECT_FALSE(ViewEntryEnabled(*FWindow, "Tasks List Columns"));
  EXPECT_TRUE(ViewEntryEnabled(*FWindow, "Resource Columns"));
}

TEST_F(MainWindowMenus, AtTheFirstStartTheSearchResultsAreATabBesideTheNote) {
  Start({Home("db.plnx")});
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  QDockWidget* search = FWindow->Panel("Search result");
  QDockWidget* note = FWindow->Panel("Note");
  ASSERT_TRUE(search && note);
  EXPECT_FALSE(search->isHidden());
  EXPECT_EQ(FWindow->dockWidgetArea(search), Qt::BottomDockWidgetArea);
  EXPECT_TRUE(FWindow->tabifiedDockWidgets(note).contains(search));
  EXPECT_TRUE(note->isVisible());  // the note is the tab in front
}
