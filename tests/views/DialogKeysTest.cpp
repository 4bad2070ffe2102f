// Keys of the task editor as a keyboard user meets them: the focus starts in
// the name, Ctrl+Tab and Ctrl+Shift+Tab switch pages from any page, grids too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TFrmTask.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMTaskEditController.h"
#include "TTaskDataObject.h"

namespace {
TEST(TaskEditorKeys, FocusStartsInTheNameAndCtrlTabWalksEveryPage) {
  TPinnedClock clock(EncodeDateTime(2026, 3, 2, 9, 30));
  TScriptedPrompt prompt;
  TTMFacade kernel;
  for (const char* name : {"Ann", "Bob"}) kernel.ResourceManager().AddResource()->SetName(name);
  TTMTaskEditController controller(kernel);
  TTaskDataObject data;
  controller.LoadResourceRows(nullptr, data);
  TFrmTask form(nullptr, TFrmTask::ModeNew, data, controller);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "eName");
  auto* pages = form.findChild<QTabWidget*>("PageControl");
  ASSERT_NE(pages, nullptr);
  // Forward over every page and round to the first, from inside each page.
  std::vector<QString> seen;
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->currentWidget()->objectName() == "tabResources") {
      auto* grid = form.findChild<QTableView*>("GridAssign");
      grid->setFocus();
      ASSERT_TRUE(grid->hasFocus());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    seen.push_back(pages->currentWidget()->objectName());
  }
  EXPECT_EQ(seen, (std::vector<QString>{"tabReminder", "tabResources", "tabFileURL", "tabNote", "tabInfo",
                                        "tabGeneral"}));
  // Back from the resource grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(pages->currentWidget()->objectName(), "tabResources");
  form.findChild<QTableView*>("GridAssign")->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(pages->currentWidget()->objectName(), "tabReminder");
}
}  // namespace
