// The main window's layout after a restart: whatever the stored toolbar
// layout holds, the toolbars stay docked and the menu bar stays reachable.
#include <QComboBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QToolBar>

#include "AppFixture.h"
#include "TFrmMain.h"
#include "Tdm.h"

namespace {
QString FromPath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }
}  // namespace

class WindowLayout : public AppFixture {
 protected:
  QString Db() const { return Home("tasks.plnx"); }
};

TEST_F(WindowLayout, ARestoredFloatingToolbarNeverCoversTheMenuBar) {
  MakeDatabase(Db(), "Work");
  Start({Db()});
  FWindow->show();
  // The stored layout has the "Column Layouts" toolbar floating over the
  // window's top left corner, where the menu bar is.
  auto* floating = FWindow->findChild<QToolBar*>("tbColumnLayouts");
  ASSERT_TRUE(floating);
  floating->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  floating->setGeometry(QRect(FWindow->mapToGlobal(QPoint(0, 0)), QSize(400, 30)));
  floating->show();
  Stop();

  Start({Db()});
  FWindow->resize(1366, 800);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  QMenuBar* menus = FWindow->menuBar();
  const QRect menuArea(menus->mapTo(FWindow.get(), QPoint(0, 0)), menus->size());
  for (QToolBar* bar : FWindow->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_FALSE(bar->isWindow()) << bar->objectName().toStdString();
    EXPECT_NE(FWindow->toolBarArea(bar), Qt::NoToolBarArea) << bar->objectName().toStdString();
  }
  QComboBox* chooser = FWindow->LayoutSelector();
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_FALSE(QRect(chooser->mapTo(FWindow.get(), QPoint(0, 0)), chooser->size()).intersects(menuArea));
  // The first entries of the menu bar are the menu bar's, not a toolbar's.
  for (QAction* entry : menus->actions().mid(0, 3)) {
    const QPoint where = menus->actionGeometry(entry).center();
    EXPECT_EQ(FWindow->childAt(menus->mapTo(FWindow.get(), where)), menus) << entry->text().toStdString();
  }
}
