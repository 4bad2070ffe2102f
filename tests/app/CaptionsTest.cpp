// Captions as the user reads them: "&" in a name is shown, not taken for an
// access key; a very long name gives a bounded tip; no command's caption is
// cut in the navigation bar.
#include <QAbstractButton>
#include <algorithm>
#include <QCheckBox>
#include <QDockWidget>
#include <QHelpEvent>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QToolTip>

#include "../views/UserActions.h"
#include "CommandSet.h"
#include "NotesSearchFixture.h"
#include "TFrmOptions.h"

namespace {
// The text a menu or button shows for a caption: "&&" is one "&", a single
// "&" marks the access key and is not shown.
QString OnScreen(const QString& caption) {
  QString shown;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == '&') continue;
    shown += caption[i];
  }
  return shown;
}
}  // namespace

class Captions : public NotesSearchFixture {};

TEST_F(Captions, AmpersandsInNamesAreShownAsTheyAre) {
  Open({"R&D", "Home"}, {{"a", {}}});
  // View > Tasks List Columns, Tasks > Change Category.
  QMenu* columns = FDm->Commands().ActionTaskListColumns->menu();
  ASSERT_TRUE(columns);
  emit columns->aboutToShow();
  QStringList shown;
  for (QAction* a : columns->actions()) shown << OnScreen(a->text());
  EXPECT_TRUE(shown.contains("Due Date&Time")) << shown.join("|").toStdString();
  ClickTask("a");
  QMenu* change = FWindow->findChild<QMenu*>("ChangeCategory");
  emit change->aboutToShow();
  shown.clear();
  for (QAction* a : change->actions()) shown << OnScreen(a->text());
  EXPECT_TRUE(shown.contains("R&D")) << shown.join("|").toStdString();
  // The column boxes of Tools > Options.
  QStringList boxes;
  Answer([&](QDialog& d) {
    for (QCheckBox* box : d.findChildren<QCheckBox*>())
      if (box->objectName().startsWith("Column")) boxes << OnScreen(box->text());
    return int(QDialog::Rejected);
  });
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionOptions));
  EXPECT_TRUE(boxes.contains("Due Date&Time")) << boxes.join("|").toStdString();
}

TEST_F(Captions, TheTipOfAVeryLongNameStaysOnTheScreen) {
  const std::string name(10000, 'x');
  Open({"Home"}, {{name, {}}});
  const int row = View().RowOfRecord(0, true);
  const QPoint at = UserInput::CellPoint(View(), row, View().ColumnIndex(TaskListPresentation::ColName));
  QWidget* rows = UserInput::Rows(View());
  QHelpEvent hover(QEvent::ToolTip, at, rows->mapToGlobal(at));
  QApplication::sendEvent(rows, &hover);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_LT(QToolTip::text().size(), 1000);
  QWidget* tip = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
  ASSERT_TRUE(tip);
  const QRect screen = FWindow->screen()->availableGeometry();
  EXPECT_LE(tip->width(), screen.width());
  EXPECT_LE(tip->height(), screen.height());
  QToolTip::hideText();
}

TEST_F(Captions, NavigationLinksShowTheirWholeCaption) {
  Open({"Home"}, {{"a", {}}});
  auto* box = static_cast<QToolBox*>(FWindow->Panel("Navigation Bar")->widget());
  // The page buttons, in the order of their pages.
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* b : box->findChildren<QAbstractButton*>("qt_toolbox_toolboxbutton")) buttons << b;
  std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->y() < b->y(); });
  ASSERT_EQ(buttons.size(), box->count());
  for (int page = 0; page < box->count(); ++page) {
    QTest::mouseClick(buttons[page], Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(box->currentIndex(), page);
    for (QToolButton* link : box->widget(page)->findChildren<QToolButton*>())
      if (link->defaultAction() && link->isVisible())
        EXPECT_GE(link->width(), link->sizeHint().width()) << link->text().toStdString();
  }
}
