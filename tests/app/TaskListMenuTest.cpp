// The task list's context menu: the Tasks menu with the view's export.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "NotesSearchFixture.h"

namespace {
// Adds nothing to the fixture it derives from; it gives these tests a suite name of their own.
class TaskListMenu : public NotesSearchFixture {};

// Separators and entries without text are left out, so a position in the list counts readable
// entries only. The check that two entries are neighbours relies on this.
QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && !a->text().isEmpty()) texts << a->text();
  return texts;
}
}  // namespace

TEST_F(TaskListMenu, TheContextMenuOffersTheExportOfTheView) {
  Open({"Home"}, {{"a", {}}, {"b", {}}});
  ClickTask("a");
  QStringList entries, exports;
  // Registered before the right click, because the menu is open only while that click is being
  // handled.
  UserInput::OnNextPopup([&](QMenu& menu) {
    entries = Texts(menu);
    for (QAction* a : menu.actions())
      if (a->menu() && a->text() == "Export") exports = Texts(*a->menu());
  });
  const int row = View().RowOfRecord(Index("a"), true);
  UserInput::RightClick(View(), UserInput::CellPoint(View(), row, View().ColumnIndex(TaskListPresentation::ColName)));
  // Has to stop the test: a missing entry has index -1, and -1 + 1 = 0 would match "Always Expand"
  // in first place.
  ASSERT_TRUE(entries.contains("Export")) << entries.join(',').toStdString();
  EXPECT_EQ(entries.indexOf("Export") + 1, entries.indexOf("Always Expand")) << entries.join(',').toStdString();
  EXPECT_EQ(exports, (QStringList{"Export View to Excel", "Export View to HTML", "Export View to Text", "Export View to XML"}));
  // The Tasks menu of the menu bar stays as it is.
  for (QAction* a : FWindow->menuBar()->actions())
    if (a->menu() && a->text() == "&Tasks") EXPECT_FALSE(Texts(*a->menu()).contains("Export"));
}

TEST_F(TaskListMenu, ChangeCategoryShowsEachCategoryWithItsImage) {
  Open({"Home", "Work"}, {{"a", {}}});
  ClickTask("a");
  auto* change = FWindow->findChild<QMenu*>("ChangeCategory");
  ASSERT_TRUE(change);
  change->popup(FWindow->mapToGlobal(QPoint(100, 100)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(change));
  QStringList names;
  // Each entry needs an icon, and a failure names the entry that has none.
  for (QAction* a : change->actions()) {
    names << a->text();
    EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
  }
  change->close();
  EXPECT_TRUE(names.contains("Home") && names.contains("Work")) << names.join(',').toStdString();
}
