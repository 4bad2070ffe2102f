// The resource dialog on real widgets: the order of its checks, the FTP file
// name field's filter, and the department history kept in the placement file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScriptedPrompt.h"
#include "TFrmResource.h"
#include "TempDir.h"

namespace {
using TKind = TScriptedPrompt::TKind;

// Ok is clicked three times, and each time one more required field is filled. The first two clicks
// bring one message each and store nothing; the third stores every field.
TEST(ResourceDialog, RefusesOkUntilNameAndEMailAreFilledThenStoresAllFields) {
  TScriptedPrompt prompt;
  TResourceDataObject data;
  TFrmResource dialog(nullptr, TFrmBaseEdit::ModeNew, data);
  EXPECT_EQ(dialog.windowTitle(), "Create Resource");
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  // Typing starts in the name: with the focus on a button, a space would cancel.
  EXPECT_EQ(dialog.focusWidget(), dialog.NameEdit());
  // Any change enables Ok, so a phone number alone is enough to reach the checks. A click on the
  // disabled button would bring no message.
  QTest::keyClicks(dialog.PhoneEdit(), "555");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  QTest::keyClicks(dialog.NameEdit(), "Ann Lee");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  // Each click reports only the first field that is missing, the name before the e-mail.
  EXPECT_EQ(prompt.Texts(TKind::Information),
            (std::vector<std::string>{"You must fill 'Name'", "You must fill 'E-Mail'."}));
  EXPECT_FALSE(dialog.ClosedByOk());
  EXPECT_TRUE(data.Name.empty());  // nothing is stored before the checks pass

  QTest::keyClicks(dialog.EMailEdit(), "ann@example.org");
  QTest::keyClicks(dialog.AddressEdit(), "Main St 1");
  QTest::keyClicks(dialog.JobTitleEdit(), "Tester");
  QTest::keyClicks(dialog.DepartmentBox()->lineEdit(), "Sales");
  QTest::keyClicks(dialog.FileNameEdit(), "ann");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.ClosedByOk());
  EXPECT_EQ(data.Name, "Ann Lee");
  EXPECT_EQ(data.EMail, "ann@example.org");
  EXPECT_EQ(data.Address, "Main St 1");
  EXPECT_EQ(data.Phone, "555");
  EXPECT_EQ(data.JobTitle, "Tester");
  EXPECT_EQ(data.Department, "Sales");
  EXPECT_EQ(data.FileName, "ann");
}

TEST(ResourceDialog, FileNameTakesLettersDigitsAndUnderscoresInLowerCase) {
  // Characters that don't fit are dropped, not replaced, and the rest still goes in: "a-b.c d/e"
  // leaves "abcde". Capitals are turned into small letters.
  const struct {
    const char* Typed;
    const char* Kept;
  } cases[] = {{"Ann_Lee2", "ann_lee2"}, {"a-b.c d/e", "abcde"}, {"A+b=C!", "abc"}, {"<x>", "x"}};
  for (const auto& c : cases) {
    TResourceDataObject data;
    TFrmResource dialog(nullptr, TFrmBaseEdit::ModeNew, data);
    QTest::keyClicks(dialog.FileNameEdit(), QString::fromUtf8(c.Typed));
    EXPECT_EQ(dialog.FileNameEdit()->text().toStdString(), c.Kept) << c.Typed;
  }
}

TEST(ResourceDialog, EditModeLoadsTheFieldsAndKeepsOkOffUntilAChange) {
  // The values are given by position, with the file name and the department at the end, so the
  // order of the members matters here.
  TResourceDataObject data{"Bob", "123", "Lead", "bob@example.org", "Side St", "bob", "Ops"};
  TFrmResource dialog(nullptr, TFrmBaseEdit::ModeEdit, data);
  EXPECT_EQ(dialog.windowTitle(), "Edit Resource");
  EXPECT_EQ(dialog.NameEdit()->text(), "Bob");
  EXPECT_EQ(dialog.DepartmentBox()->currentText(), "Ops");
  EXPECT_EQ(dialog.FileNameEdit()->text(), "bob");
  // Filling the fields from the data must not count as a change by the user.
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  QTest::keyClicks(dialog.PhoneEdit(), "4");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
}

TEST(ResourceDialog, DepartmentHistoryKeepsTheTenMostRecentWithRepeatsAcrossDialogs) {
  TTempDir dir;
  // The folder is set before the first dialog, so both dialogs use the same placement file and the
  // real one of the user stays out of the test.
  TFrmBase::SetPlacementFolder(QString::fromStdString(dir.Path().string()));
  {
    TResourceDataObject data;
    TFrmResource dialog(nullptr, TFrmBaseEdit::ModeNew, data);
    QLineEdit* department = dialog.DepartmentBox()->lineEdit();
    // Twelve entries, the last one a repeat of the first.
    for (int i = 1; i <= 12; ++i) {
      // The field is emptied each time, or "D2" would be typed behind "D1". Return is what takes
      // the text into the history.
      department->clear();
      QTest::keyClicks(department, i == 12 ? "D1" : QString("D%1").arg(i));
      QTest::keyClick(department, Qt::Key_Return);
    }
    // The newest comes first: D1, typed last, then D11 down to D3. D2 and the earlier D1 have
    // dropped out, so D1 appears once.
    EXPECT_EQ(dialog.DepartmentHistory(),
              (QStringList{"D1", "D11", "D10", "D9", "D8", "D7", "D6", "D5", "D4", "D3"}));
    EXPECT_EQ(dialog.DepartmentBox()->count(), 10);
    // The dialog is left without Ok, and the history must survive all the same.
    dialog.reject();
  }
  TResourceDataObject data;
  TFrmResource again(nullptr, TFrmBaseEdit::ModeNew, data);
  EXPECT_EQ(again.DepartmentHistory().size(), 10);
  EXPECT_EQ(again.DepartmentBox()->itemText(0), "D1");
  // The list is filled from the file, but the field itself starts empty in a new resource.
  EXPECT_EQ(again.DepartmentBox()->currentText(), "");
  TFrmBase::SetPlacementFolder(QString());
}
}  // namespace
