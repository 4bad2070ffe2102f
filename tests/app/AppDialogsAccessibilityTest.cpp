// What a screen reader and a keyboard user find in the shell's dialogs and in
// each page of the Options dialog as it is shown: every control named, every
// label that names a control with an access key, no access key used twice.
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "AppFixture.h"
#include "CommandSet.h"
#include "TAbout.h"
#include "TFiltersBar.h"
#include "TFrmInputNewDatabaseParam.h"
#include "TFrmMain.h"
#include "TFrmOptions.h"
#include "TFrmPasswordCheck.h"
#include "TFrmSetPassword.h"
#include "TFrmSyncConflicts.h"
#include "TFrmTips.h"
#include "TSyncController.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "../views/AccessibilityCheck.h"
#include "../views/UserActions.h"

namespace {
class AppDialogsAccessibility : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    MakeDatabase(Home("tasks.plnx"), "Work");
    Start({Home("tasks.plnx")});
    // On screen, without the tips its first show would bring.
    FDm->Settings().SetShowTipsAtStartup(false);
    FWindow->show();
  }

  // The faults of a window as it is on screen.
  static QString FaultsShown(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return AccessibilityCheck::Faults(&window).join('\n');
  }
};

TEST_F(AppDialogsAccessibility, EveryDialogNamesItsControlsAndKeepsItsAccessKeysApart) {
  struct TCase {
    const char* Dialog;
    std::function<std::unique_ptr<QWidget>(Tdm&)> Make;
  };
  const TCase cases[] = {
      {"new database", [](Tdm&) { return std::make_unique<TFrmInputNewDatabaseParam>(); }},
      {"new password", [](Tdm&) { return std::make_unique<TFrmSetPassword>(); }},
      {"password check", [](Tdm&) { return std::make_unique<TFrmPasswordCheck>([](const QString&) { return true; }); }},
      {"tips", [](Tdm&) { return std::make_unique<TFrmTips>(QStringList{"one", "two"}, true); }},
      {"about", [](Tdm&) { return std::make_unique<TAbout>("support@example.org", "https://example.org"); }},
      {"sync conflicts", [](Tdm& dm) { return std::make_unique<TFrmSyncConflicts>(dynamic_cast<TFrmMain&>(*dm.MainWindow()).Sync(), nullptr); }},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<QWidget> dialog = c.Make(*FDm);
    EXPECT_EQ(FaultsShown(*dialog), "") << c.Dialog;
  }
}

TEST_F(AppDialogsAccessibility, EachOptionsPageAsShownNamesItsControlsAndKeepsItsAccessKeysApart) {
  QStringList pages;
  Answer([&pages](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmOptions&>(d);
    FaultsShown(dialog);
    QTabBar* bar = dialog.Pages()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
      EXPECT_EQ(dialog.Pages()->currentIndex(), i);
      pages << bar->tabText(i);
      EXPECT_EQ(AccessibilityCheck::Faults(&dialog).join('\n'), "") << bar->tabText(i).toStdString();
    }
    return static_cast<int>(QDialog::Rejected);
  });
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionOptions));
  EXPECT_EQ(pages, (QStringList{"General", "Appearance", "Tasks List", "SMTP", "FTP", "E-Mail", "Hot Keys", "Sync"}));
}

TEST_F(AppDialogsAccessibility, FiltersBarNamesItsLists) {
  auto* bar = FWindow->findChild<TFiltersBar*>();
  ASSERT_TRUE(bar);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  EXPECT_EQ(AccessibilityCheck::Faults(bar).join('\n'), "");
}
}  // namespace
