// Where the file dialogs start: Open in the database's folder (the documents
// folder without one), the exports with a file named after the database, the
// reminder sound in the sounds folder.
#include <QCheckBox>
#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "AppFixture.h"
#include "CommandSet.h"
#include "MenuPath.h"
#include "ModalSeam.h"
#include "TFrmMain.h"
#include "TFrmTask.h"
#include "Tdm.h"

class FileDialogStart : public AppFixture {};

TEST_F(FileDialogStart, OpenExportAndSoundStartWhereTheirFilesAre) {
  QDir().mkpath(Home("lists"));
  MakeDatabase(Home("lists/plans.plnx"), "Work");
  Start({Home("lists/plans.plnx")});
  FWindow->show();
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"File", "Open Database ..."}));
  EXPECT_EQ(ModalSeam::LastFileStart(), Home("lists"));
  for (const auto& [item, file] : {std::pair{"Export to CSV", "plans.csv"}, std::pair{"Export View to HTML", "plans.html"}}) {
    ASSERT_TRUE(MenuPath::Choose(*FWindow, {"File", "Export", item}));
    EXPECT_EQ(ModalSeam::LastFileStart(), Home("lists/") + file) << item;
  }

  // The reminder page's "..." of the task editor.
  QString soundStart;
  Answer([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    form.show();
    auto* pages = form.findChild<QTabWidget*>();
    for (int i = 0; pages && i < pages->count(); ++i)
      if (pages->tabText(i) == "Reminder")
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(i).center());
    auto* reminder = form.findChild<QCheckBox*>("eIsReminder");
    reminder->setFocus();
    QTest::keyClick(reminder, Qt::Key_Space);
    QTest::mouseClick(form.findChild<QToolButton*>("bReminderFileBrowse"), Qt::LeftButton);
    soundStart = ModalSeam::LastFileStart();
    return int(QDialog::Rejected);
  });
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"Tasks", "Create Task"}));
  EXPECT_EQ(soundStart.toStdString(), FPaths.SoundDir().string());
}

TEST_F(FileDialogStart, WithoutADatabaseOpenStartsInTheDocumentsFolder) {
  Start();  // the new-database question is cancelled: nothing is open
  ASSERT_FALSE(FDm->IsDatabaseOpen());
  FWindow->show();
  ASSERT_TRUE(MenuPath::Choose(*FWindow, {"File", "Open Database ..."}));
  EXPECT_EQ(ModalSeam::LastFileStart(), Home("Documents"));
}
