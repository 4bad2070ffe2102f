// The "Find" dialog: Ok only with a text, what it hands back, and the state
// it keeps between searches (recent texts, scope, note box).
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "TFrmBase.h"
#include "TFrmFind.h"
#include "TempDir.h"
#include "ViewDialogs.h"

namespace {
class FindDialog : public ::testing::Test {
 protected:
  void SetUp() override { TFrmBase::SetPlacementFolder(QString::fromStdString(FDir.Path().string())); }
  void TearDown() override {
    ViewDialogs::SetExec(nullptr);
    TFrmBase::SetPlacementFolder(QString());
  }
  // Runs the dialog as the user would: `act` types and clicks, then Ok or
  // Cancel is clicked.
  bool Ask(TFindTaskParam& param, std::function<void(TFrmFind&)> act, bool ok = true) {
    ViewDialogs::SetExec([act, ok](QDialog& dialog) {
      auto& find = static_cast<TFrmFind&>(dialog);
      find.show();
      act(find);
      QTest::mouseClick(ok ? find.OkButton() : find.CancelButton(), Qt::LeftButton);
      return dialog.result();
    });
    return TFrmFind::AskFindParams(param, nullptr);
  }
  static void Type(TFrmFind& find, const QString& text) {
    find.eText->lineEdit()->selectAll();
    QTest::keyClick(find.eText->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(find.eText->lineEdit(), text);
  }
  TTempDir FDir;
};
}  // namespace

TEST_F(FindDialog, OkNeedsATextAndHandsBackTextScopeAndNoteBox) {
  TFindTaskParam param;
  param.Text = "focused task";
  const bool ok = Ask(param, [](TFrmFind& find) {
    EXPECT_EQ(find.eText->currentText(), "focused task");
    EXPECT_TRUE(find.chSearchInNote->isChecked());  // default
    Type(find, "");
    EXPECT_FALSE(find.OkButton()->isEnabled());
    Type(find, "milk");
    EXPECT_TRUE(find.OkButton()->isEnabled());
    QTest::mouseClick(find.rgScope->button(2), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseClick(find.chSearchInNote, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(param.Text, "milk");
  EXPECT_EQ(param.Scope, TFindTaskParam::UndoneTasks);
  EXPECT_FALSE(param.SearchInNote);

  // Scope and note box come back next time; an empty text brings the last one.
  TFindTaskParam next;
  TFindTaskParam cancelled = next;
  Ask(next, [](TFrmFind& find) {
    EXPECT_EQ(find.eText->currentText(), "milk");
    EXPECT_EQ(find.rgScope->checkedId(), 2);
    EXPECT_FALSE(find.chSearchInNote->isChecked());
  }, false);
  EXPECT_EQ(next.Text, cancelled.Text);  // Cancel hands nothing back
}

TEST_F(FindDialog, RecentTextsHoldTenAtMostAndNoneTwice) {
  for (int i = 1; i <= 12; ++i) {
    TFindTaskParam param;
    param.Text = "text " + std::to_string(i);
    ASSERT_TRUE(Ask(param, [](TFrmFind&) {}));
  }
  TFindTaskParam again;
  again.Text = "text 11";  // already in the list: it stays where it is
  ASSERT_TRUE(Ask(again, [](TFrmFind&) {}));
  TFindTaskParam last;
  Ask(last, [](TFrmFind& find) {
    QStringList items;
    for (int i = 0; i < find.eText->count(); ++i) items << find.eText->itemText(i);
    EXPECT_EQ(items, (QStringList{"text 12", "text 11", "text 10", "text 9", "text 8", "text 7", "text 6", "text 5",
                                  "text 4", "text 3"}));
  }, false);
}
