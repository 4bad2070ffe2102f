// The main window's menu bar as the user meets it.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "AppFixture.h"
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
