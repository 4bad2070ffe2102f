// Dates typed into the main window's own date boxes: the task menu's due-date
// box and the Filters Bar. What is typed is what is set; an unreadable text
// sets nothing and stays, marked.
#include <QApplication>
#include <QCalendarWidget>
#include <QMenu>
#include <QTest>

#include "AppFixture.h"
#include "DateTimeBoxes.h"
#include "GridView.h"
#include "ITMFilter.h"
#include "InputMark.h"
#include "TFiltersBar.h"
#include "TFrmMain.h"
#include "TTMCategory.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "Tdm.h"
#include "UserInput.h"

namespace {
// Runs each test on a database holding one task, "call the bank", in the category Work. SetUp
// gives it no due date, so a due date found later comes from what the test typed.
class TypedDates : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteDatabase(Home("tasks.plnx"), {"Work"}, [](TTMFacade& kernel, TTMCategory& root) {
      TTMTask* task = kernel.TaskManager().AddTask();
      task->SetName("call the bank");
      task->SetCategory(root.GetChild(0));
    });
    // The database has to be written before this, as the program is started with its path. The
    // window must then be active, or the boxes may not get the keyboard focus that typing relies
    // on.
    Start({Home("tasks.plnx")});
    FWindow->show();
    FWindow->activateWindow();
    QApplication::setActiveWindow(FWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
  }
  ITMTask* Task() { return FDm->Kernel().GetTaskManager()->GetItem(0); }
  // Selecting everything first makes the keys replace the old text instead of adding to it. Return
  // is left to the caller, so nothing is confirmed here.
  static void TypeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(TypedDates, TheTaskMenusDueDateBoxSetsTheDateTyped) {
  TGridView& view = *FWindow->TaskView();
  const int row = view.RowOfRecord(0);
  // The unreadable text goes first, while the task still has no due date; after 03/20/2027 the
  // check for none would fail.
  for (const char* typed : {"13/45/2027", "03/20/2027"}) {
    QString left;
    bool marked = false;
    bool ranAnItem = false;
    // Registered before the right click that opens the menu. The results are copied to locals
    // outside, to be checked once the menu is done with.
    UserInput::OnNextPopup([&](QMenu& menu) {
      // An item highlighted, as the mouse on its way to the box leaves one.
      QTest::keyClick(&menu, Qt::Key_Down);
      // A failed assertion here leaves only the lambda, not the test.
      ASSERT_NE(menu.activeAction(), nullptr);
      QObject::connect(menu.activeAction(), &QAction::triggered, [&] { ranAnItem = true; });
      TDateBox* box = FWindow->DueDateBox();
      TypeOver(box, typed);
      QTest::keyClick(box, Qt::Key_Return);
      left = box->text();
      marked = InputMark::IsSet(box);
      if (menu.isVisible()) menu.close();
    });
    UserInput::ClickCell(view, row, 0);
    UserInput::RightClick(view, UserInput::CellPoint(view, row, 1));
    EXPECT_FALSE(ranAnItem) << typed;
    if (QString(typed).startsWith("13")) {
      EXPECT_EQ(left, typed);
      EXPECT_TRUE(marked);
      EXPECT_FALSE(Task()->GetHasDueDate());
    }
  }
  EXPECT_TRUE(Task()->GetHasDueDate());
  EXPECT_EQ(DateOf(Task()->GetDueDate()), EncodeDate(2027, 3, 20));
}

TEST_F(TypedDates, TheFiltersBarTakesATypedDate) {
  TFiltersBar* bar = FWindow->FiltersBar();
  ITMFilter& filter = *FDm->Kernel().GetFilter();
  TypeOver(bar->DateBox(), "03/20/2027");
  QTest::keyClick(bar->DateBox(), Qt::Key_Return);
  EXPECT_EQ(filter.GetFilterDate(), EncodeDate(2027, 3, 20));
  EXPECT_EQ(bar->Calendar()->selectedDate(), QDate(2027, 3, 20));
  // With 20 March already set, this shows that an unreadable text keeps the earlier date rather
  // than clearing it.
  TypeOver(bar->DateBox(), "13/45/2027");
  QTest::keyClick(bar->DateBox(), Qt::Key_Return);
  EXPECT_EQ(filter.GetFilterDate(), EncodeDate(2027, 3, 20));
  EXPECT_EQ(bar->DateBox()->text(), "13/45/2027");
  EXPECT_TRUE(InputMark::IsSet(bar->DateBox()));
  // A day clicked in the calendar shows in the box.
  QTest::keyClick(bar->Calendar()->findChild<QWidget*>("qt_calendar_calendarview"), Qt::Key_Right);
  // One step right from 20 March, which the calendar kept, gives the 21st and replaces the
  // unreadable text.
  EXPECT_EQ(bar->DateBox()->text(), "03/21/2027");
}
}  // namespace
