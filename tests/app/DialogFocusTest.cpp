// Dialogs opened from the main window take the keyboard at once: what is
// typed goes into their first field and Enter runs Ok. The questions before
// something is destroyed answer No to Enter.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "CommandSet.h"
#include "TCategoryTreeView.h"
#include "TFrmMain.h"
#include "TGuiPrompt.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;

// Shows the dialog as exec would and waits until it has the keyboard.
bool ShowActive(QWidget& d) {
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);
  QApplication::processEvents();
  return QApplication::activeWindow() == &d;
}

class DialogFocus : public AppFixture {
 protected:
  void OpenWindow(const std::string& password = "") {
    MakeDatabase(Home("tasks.plnx"), "Work", password);
    if (!password.empty()) AnswerTyped(password);
    Start({Home("tasks.plnx")});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    FWindow->show();
    FWindow->activateWindow();
    QApplication::setActiveWindow(FWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
  }
  // Answers the next dialog by typing into whatever has the focus and Enter.
  void AnswerTyped(const std::string& typed, QString* focusName = nullptr) {
    Answer([=](QDialog& d) {
      if (!ShowActive(d)) return int(QDialog::Rejected);
      QWidget* focus = QApplication::focusWidget();
      if (focusName) *focusName = focus ? focus->objectName() : QString();
      if (!focus || !d.isAncestorOf(focus)) return int(QDialog::Rejected);
      QTest::keyClicks(focus, QString::fromStdString(typed));
      QTest::keyClick(focus, Qt::Key_Return);
      if (d.isVisible()) d.reject();
      return d.result();
    });
  }
};

TEST_F(DialogFocus, CreateCategoryTakesTheNameTypedAndEnter) {
  OpenWindow();
  QString focus;
  AnswerTyped("Errands", &focus);
  QTest::keyClick(FWindow.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(focus, "EditName");
  EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Work", "Errands"}));
  // A name of spaces alone is refused, as an empty one is.
  ASSERT_TRUE(ShowActive(*FWindow));
  AnswerTyped("   ");
  QTest::keyClick(FWindow.get(), Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(FPrompt->Texts(TKind::Information), std::vector<std::string>{"You must fill 'Name'"});
  EXPECT_EQ(CategoryNames(), (std::vector<std::string>{"Work", "Errands"}));
}

TEST_F(DialogFocus, PasswordPromptOfOpenTakesThePasswordTypedAndEnter) {
  OpenWindow();
  MakeDatabase(Home("secret.plnx"), "Private", "zebra2027");
  QString focus;
  AnswerFile(Home("secret.plnx"));
  AnswerTyped("zebra2027", &focus);
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionOpenDatabase));
  EXPECT_EQ(focus, "Password");
  EXPECT_TRUE(FPrompt->Texts(TKind::Information).empty());
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Private"});
}

TEST_F(DialogFocus, EnterOnTheDeleteCategoryQuestionKeepsTheCategory) {
  OpenWindow();
  TGuiPrompt gui;
  TScopedPrompt shown(gui);
  QString defaultButton;
  Answer([&](QDialog& d) {
    auto& box = dynamic_cast<QMessageBox&>(d);
    if (box.defaultButton()) defaultButton = box.defaultButton()->text().remove('&');
    if (!ShowActive(d)) return int(QMessageBox::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return d.result();
  });
  TCategoryTreeView& tree = *FWindow->CategoryTree();
  QTreeWidgetItem* work = tree.topLevelItem(0);
  ASSERT_NE(work, nullptr);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(work).center());
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionDeleteCategory));
  EXPECT_EQ(DialogsShown(), 1);
  EXPECT_EQ(defaultButton, "No");
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Work"});
}
}  // namespace
