// The main window for a keyboard user: Tab goes from the filter box straight
// to the task list and on through the panels, Ctrl+L and Down reach the list,
// and every menu item shows an access key that works.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "AppFixture.h"
#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "TCategoryTreeView.h"
#include "TFrmMain.h"
#include "TMenuAccessKeys.h"
#include "Tdm.h"

namespace {
class MainWindowKeys : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeDatabase(Home("tasks.plnx"), "Work");
    Start({Home("tasks.plnx")});
    FWindow->show();
    FWindow->activateWindow();
    QApplication::setActiveWindow(FWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
  }
  QWidget* Focus() { return QApplication::focusWidget(); }
  QWidget* List() { return FWindow->TaskView()->TreeView(); }
};

TEST_F(MainWindowKeys, TabFromTheFilterBoxReachesTheListThenTheCategories) {
  FWindow->TaskFilterBox()->setFocus();
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), List());
  QTest::keyClick(Focus(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), FWindow->CategoryTree());
  QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), List());
  QTest::keyClick(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focus(), FWindow->TaskFilterBox());
  // Down in the filter box, and Ctrl+L from anywhere, go to the list.
  QTest::keyClick(Focus(), Qt::Key_Down);
  EXPECT_EQ(Focus(), List());
  FWindow->CategoryTree()->setFocus();
  QTest::keyClick(Focus(), Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(Focus(), List());
}

TEST_F(MainWindowKeys, EveryMenuItemHasItsOwnAccessKeyWhileTheMenuIsOpen) {
  QMenu* file = nullptr;
  for (QAction* a : FWindow->menuBar()->actions())
    if (a->text() == "&File") file = a->menu();
  ASSERT_NE(file, nullptr);
  const QString openCaption = FDm->Commands().ActionOpenDatabase->text();
  ASSERT_FALSE(openCaption.contains('&'));
  QTest::keyClick(FWindow.get(), Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(file->isVisible());
  auto* given = FWindow->findChild<TMenuAccessKeys*>();
  ASSERT_NE(given, nullptr);
  QSet<QChar> keys;
  QAction* import = nullptr;
  QChar importKey;
  for (QAction* a : file->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QString shown = given->Shown(file, a->text());
    const int at = shown.indexOf('&');
    ASSERT_GE(at, 0) << shown.toStdString();
    const QChar key = shown[at + 1].toUpper();
    EXPECT_FALSE(keys.contains(key)) << shown.toStdString();
    keys.insert(key);
    if (a->text() == "Import") {
      import = a;
      importKey = key;
    }
  }
  ASSERT_NE(import, nullptr);
  // The key opens the item (here the Import submenu).
  QTest::keyClick(file, Qt::Key(importKey.unicode()));
  ASSERT_NE(import->menu(), nullptr);
  EXPECT_TRUE(import->menu()->isVisible());
  QTest::keyClick(import->menu(), Qt::Key_Escape);
  QTest::keyClick(file, Qt::Key_Escape);
  EXPECT_FALSE(file->isVisible());
  // The captions themselves stay as they were.
  EXPECT_EQ(FDm->Commands().ActionOpenDatabase->text(), openCaption);
}
}  // namespace
