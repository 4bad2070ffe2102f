// The category tree's export, preview and print, and the note's preview and
// print, reached from their menus, the tree's context menu and the note's
// toolbar.
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "CommandSet.h"
#include "MenuPath.h"
#include "ModalSeam.h"
#include "NotesSearchFixture.h"
#include "TCategoryTreeView.h"
#include "TNoteEditor.h"

namespace {
// Closes the next print preview window once it is shown; true when one was.
std::shared_ptr<bool> ClosePreviewWhenShown() {
  auto shown = std::make_shared<bool>(false);
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, shown, ticks] {
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      *shown = true;
      preview->reject();
    }
    if (*shown || ++*ticks > 250) timer->deleteLater();
  });
  timer->start();
  return shown;
}
}  // namespace

class TreeAndNoteOutput : public NotesSearchFixture {};

TEST_F(TreeAndNoteOutput, TheCategoryTreeIsExportedPreviewedFromItsMenus) {
  Open({"Home", "R&D"}, {{"a", {"a note"}}});
  FPrompt->Answer(false);  // do not open the file
  AnswerFile(Home("tree"));
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"Categories", "Export Category", "Export View To HTML"}));
  QFile html(Home("tree.html"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QByteArray page = html.readAll();
  EXPECT_TRUE(page.contains("Home"));
  EXPECT_TRUE(page.contains("R&amp;D"));
  EXPECT_EQ(ModalSeam::LastFileStart(), Home("tasks.html"));

  auto shown = ClosePreviewWhenShown();
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"Categories", "Preview"}));
  EXPECT_TRUE(*shown);

  // The tree's own context menu offers the same.
  QStringList items;
  UserInput::OnNextPopup([&](QMenu& menu) {
    for (QAction* a : menu.actions()) items << a->text();
  });
  QWidget* rows = FWindow->CategoryTree()->viewport();
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(20, 8), rows->mapToGlobal(QPoint(20, 8)));
  QApplication::sendEvent(rows, &right);
  for (const char* item : {"Export Category", "Preview", "Print"})
    EXPECT_TRUE(items.contains(item)) << item << " in " << items.join("|").toStdString();
}

TEST_F(TreeAndNoteOutput, TheNoteIsPreviewedFromTheNoteToolbarOnceATaskIsShown) {
  Open({"Home"}, {{"a", {"a note"}}});
  TCommandSet& c = FDm->Commands();
  c.UpdateAll();
  EXPECT_FALSE(c.ActionPreviewNote->isEnabled());
  EXPECT_FALSE(c.ActionPrintNote->isEnabled());
  ClickTask("a");
  c.UpdateAll();
  ASSERT_TRUE(c.ActionPrintNote->isEnabled());
  auto* button = qobject_cast<QToolButton*>(FWindow->NoteEditor()->ToolBar()->widgetForAction(c.ActionPreviewNote));
  ASSERT_TRUE(button);
  auto shown = ClosePreviewWhenShown();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(*shown);
}
