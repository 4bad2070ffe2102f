/*
 * Drives the small dialogs on their own, with no main window behind them. Text goes in through
 * UserActions, buttons are clicked with simulated mouse events, and the outcome is read back
 * through the dialog's accessors. Where a refused entry makes a dialog speak, a TScriptedPrompt
 * made before the dialog collects the words for comparison.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QValidator>

#include "AppFixture.h"
#include "TAbout.h"
#include "TFrmInputNewDatabaseParam.h"
#include "TFrmSetPassword.h"
#include "TFrmTips.h"
#include "TVersionInfo.h"
#include "../views/UserActions.h"

TEST(SmallDialogs, NewDatabaseNameAndFolder) {
  TScriptedPrompt prompt;
  TFrmInputNewDatabaseParam dialog;
  dialog.SetProposal("new_database");
  EXPECT_EQ(dialog.NameEdit()->text(), "new_database");
  EXPECT_EQ(dialog.PathEdit()->text(), "");
  // Only letters, digits, "_" and "-" can be typed.
  int pos = 0;
  // validate takes its text by non-const reference, so the samples must be named variables.
  QString spaced = "my list", dotted = "a.b";
  // Invalid is what makes a line edit drop a keystroke; Intermediate would let the character in.
  EXPECT_EQ(dialog.NameEdit()->validator()->validate(spaced, pos), QValidator::Invalid);
  EXPECT_EQ(dialog.NameEdit()->validator()->validate(dotted, pos), QValidator::Invalid);
  UserActions::TypeOver(dialog.NameEdit(), "");
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  UserActions::TypeOver(dialog.NameEdit(), "todo-2");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());
  // The name is good and the path still empty, so OK is enabled and the click itself reports what
  // is missing.
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"You must fill 'Path'"});
  for (const char* folder : {"/srv/lists", "/srv/lists/"}) {
    UserActions::TypeOver(dialog.PathEdit(), folder);
    EXPECT_EQ(dialog.ResultFileName(), "/srv/lists/todo-2.plnx");
  }
}

TEST(SmallDialogs, NewPasswordMustBeTypedTwice) {
  TScriptedPrompt prompt;
  TFrmSetPassword dialog;
  EXPECT_EQ(dialog.windowTitle(), "Create a new password");
  UserActions::TypeOver(dialog.FirstEdit(), "abc");
  UserActions::TypeOver(dialog.SecondEdit(), "abd");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  // Rejected is also the result of a dialog not yet closed, so this shows only that the click did
  // not accept; the message shows that it was handled.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"Invalid Password"});
  UserActions::TypeOver(dialog.SecondEdit(), "abc");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Password(), "abc");
  EXPECT_EQ(dialog.FirstEdit()->maxLength(), 15);
}

TEST(SmallDialogs, TipsBrowseAroundTheList) {
  TFrmTips tips({"one", "two", "three"}, true);
  // Index 2 is the last of three, so Next must wrap to index 0 and Previous from there back to 2.
  tips.SetCurrentIndex(2);  // the tip the dialog opens on
  EXPECT_EQ(tips.TipText(), "   three");
  QTest::mouseClick(tips.NextButton(), Qt::LeftButton);
  EXPECT_EQ(tips.TipText(), "   one");
  QTest::mouseClick(tips.PreviousButton(), Qt::LeftButton);
  EXPECT_EQ(tips.TipText(), "   three");
  EXPECT_TRUE(tips.ShowAtStartup());
  TFrmTips empty({}, false);
  EXPECT_EQ(empty.TipText(), "");
  EXPECT_FALSE(empty.NextButton()->isEnabled());
  EXPECT_FALSE(empty.PreviousButton()->isEnabled());
  EXPECT_FALSE(empty.ShowAtStartup());
}

TEST(SmallDialogs, AboutVersionLine) {
  EXPECT_EQ(TVersionInfo::VersionLine("3.5.1.123", "Beta"), "Version: 3.5.1  (Build: 123) Beta");
  EXPECT_EQ(TVersionInfo::VersionLine("", ""), "Version: ");
  TAbout about("support@example.org", "https://example.org");
  EXPECT_TRUE(about.VersionText().startsWith("Version: 1.0.0  (Build: "));
  EXPECT_EQ(about.findChild<QLabel*>("HomePageLink")->text(), "<a href=\"https://example.org\">example.org</a>");
}
