/*
 * Drives the New, Open, Save As, Save Copy As and autosave commands of FDm in an application
 * started on current.plnx, whose one category is "Current". Answers to dialogs are queued before
 * the command that opens them, as the command runs its dialog before it returns. The outcome is
 * read from the recorded prompt texts, the name of the open file, the window title and the raw
 * bytes on disk. Rename puts a new name into memory, and finding that name in a file's bytes tells
 * which file a command wrote.
 */
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "AppFixture.h"
#include "TFrmInputNewDatabaseParam.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TempDir.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;

// Reads the disk and not the kernel, so a name found here was really written.
std::string FileBytes(const QString& path) { return ReadFileBytes(path.toStdString()); }
}  // namespace

class DatabaseCommands : public AppFixture {
 protected:
  // The base is set up first because the helpers used next belong to it. If the final assertion
  // fails, the test body does not run.
  void SetUp() override {
    AppFixture::SetUp();
    MakeDatabase(Home("current.plnx"), "Current");
    Start({Home("current.plnx")});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
  }
  // Changes the first category under the root in memory only; the file keeps the old name until
  // something saves. Needs an open database with at least one category.
  void Rename(const std::string& name) {
    FDm->Kernel().CategoryManager().GetRootCategory()->GetChild(0)->SetName(name);
  }
};

TEST_F(DatabaseCommands, NewRefusesAnExistingFileAndCreatesOtherwise) {
  MakeDatabase(Home("taken.plnx"), "Taken");
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmInputNewDatabaseParam&>(d);
    EXPECT_EQ(dialog.PathEdit()->text(), Home());  // the current database's folder
    // The name is typed without an extension: "taken" collides with taken.plnx, as "fresh" below
    // becomes fresh.plnx.
    UserActions::TypeOver(dialog.NameEdit(), "taken");
    return static_cast<int>(QDialog::Accepted);
  });
  FDm->NewDatabase();
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"File already exists."});
  EXPECT_EQ(FDm->DatabaseFile(), Home("current.plnx"));

  // Left unsaved on purpose, so that the search at the end shows whether New saved the old
  // database before leaving it.
  Rename("Changed before New");
  Answer([&](QDialog& d) {
    UserActions::TypeOver(dynamic_cast<TFrmInputNewDatabaseParam&>(d).NameEdit(), "fresh");
    return static_cast<int>(QDialog::Accepted);
  });
  FDm->NewDatabase();
  EXPECT_EQ(FDm->DatabaseFile(), Home("fresh.plnx"));
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"My Tasks"});
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + Home("fresh.plnx") + "] ");
  // The previous database was saved on the way.
  EXPECT_NE(FileBytes(Home("current.plnx")).find("Changed before New"), std::string::npos);
}

TEST_F(DatabaseCommands, NewMakesAMissingFolderAndSavesAtOnce) {
  // The inner lambda copies the path because it runs later, inside NewDatabase, when the argument
  // may be gone. The name field is left alone, so the file gets the dialog's own name,
  // new_database.
  auto answerPath = [this](const QString& path) {
    Answer([path](QDialog& d) {
      UserActions::TypeOver(dynamic_cast<TFrmInputNewDatabaseParam&>(d).PathEdit(), path);
      return static_cast<int>(QDialog::Accepted);
    });
  };
  // No folder can be made under /proc, not even by root, so this fails whoever runs the test.
  answerPath("/proc/plenvar-none");
  FDm->NewDatabase();
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"The folder /proc/plenvar-none cannot be created."});
  EXPECT_TRUE(FDm->IsDatabaseOpen());  // the current database stays
  EXPECT_EQ(FDm->DatabaseFile(), Home("current.plnx"));
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Current"});

  // Both "new" and "sub" are missing, so more than one level has to be created.
  answerPath(Home("new/sub"));
  FDm->NewDatabase();
  const QString file = Home("new/sub/new_database.plnx");
  EXPECT_EQ(FDm->DatabaseFile(), file);
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  // Written at once: a crash right now still finds "My Tasks" in the file.
  EXPECT_NE(FileBytes(file).find("My Tasks"), std::string::npos);
}

TEST_F(DatabaseCommands, OpenMissingCorruptAndGoodFiles) {
  FDm->OpenDatabaseFile(Home("missing.plnx"));
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"Invalid file name."});
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Current"});

  // Drops the first error, so the count of one below covers only the corrupt file.
  FPrompt->ClearMessages();
  QFile corrupt(Home("corrupt.plnx"));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  // The length is given because the data holds zero bytes; without it the array would end after
  // the first byte.
  corrupt.write(QByteArray("\x12\x00\x00\x00\x02\x00\x05\x00", 8));
  corrupt.close();
  // An unsaved edit that has to outlive the failed open; loading the starting file again would
  // bring back "Current".
  Rename("Edited");
  FDm->OpenDatabaseFile(Home("corrupt.plnx"));
  const auto errors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(errors[0].rfind("Error while reading file.\n", 0), 0u) << errors[0];  // and the reader's reason
  EXPECT_GT(errors[0].size(), std::string("Error while reading file.\n").size()) << errors[0];
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  EXPECT_EQ(FDm->DatabaseFile(), Home("current.plnx"));
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Edited"});

  MakeDatabase(Home("other.plnx"), "Other");
  FDm->OpenDatabaseFile(Home("other.plnx"));
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Other"});
  EXPECT_EQ(FDm->DatabaseFile(), Home("other.plnx"));
  EXPECT_EQ(FDm->Settings().GetFileHistory().front(), Home("other.plnx").toStdString());
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + Home("other.plnx") + "] ");
  // The recent-files menu lists the history.
  emit FWindow->RecentFilesMenu()->aboutToShow();
  ASSERT_GE(FWindow->RecentFilesMenu()->actions().size(), 2);
  EXPECT_EQ(FWindow->RecentFilesMenu()->actions().at(0)->text(), Home("other.plnx"));
}

TEST_F(DatabaseCommands, SaveAsAndSaveCopyAs) {
  // Save As onto the file that is already open is refused.
  AnswerFile(Home("current.plnx"));
  FDm->SaveAs();
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"Database file has been locked"});

  Rename("Copied");
  AnswerFile(Home("copy.plnx"));
  // Writes the names now in memory to copy.plnx but does not switch to it: file name, history and
  // title stay with current.plnx.
  FDm->SaveCopyAs();
  EXPECT_NE(FileBytes(Home("copy.plnx")).find("Copied"), std::string::npos);
  EXPECT_EQ(FDm->DatabaseFile(), Home("current.plnx"));
  EXPECT_EQ(FDm->Settings().GetFileHistory().front(), Home("current.plnx").toStdString());
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + Home("current.plnx") + "] ");
  // The current file is still the one written.
  Rename("Still current");
  FDm->SaveDatabase();
  EXPECT_NE(FileBytes(Home("current.plnx")).find("Still current"), std::string::npos);
  EXPECT_EQ(FileBytes(Home("copy.plnx")).find("Still current"), std::string::npos);

  // Unlike the copy, Save As makes the new file the current one, so the next save goes to
  // moved.plnx.
  AnswerFile(Home("moved.plnx"));
  FDm->SaveAs();
  EXPECT_EQ(FDm->DatabaseFile(), Home("moved.plnx"));
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + Home("moved.plnx") + "] ");
  Rename("After Save As");
  FDm->SaveDatabase();
  EXPECT_NE(FileBytes(Home("moved.plnx")).find("After Save As"), std::string::npos);
}

TEST_F(DatabaseCommands, AutoSaveOnlyWhileTheMainWindowIsActive) {
  EXPECT_TRUE(FDm->AutoSaveTimerObject().isActive());  // two minutes by default
  EXPECT_EQ(FDm->AutoSaveTimerObject().interval(), 2 * 60000);
  Rename("Autosaved");
  // Calls the timer's handler directly, without waiting the 120000 ms.
  FDm->AutoSaveTimer();  // the window is not shown, so not active
  EXPECT_EQ(FileBytes(Home("current.plnx")).find("Autosaved"), std::string::npos);
  FWindow->show();
  FWindow->activateWindow();
  QApplication::setActiveWindow(FWindow.get());
  QApplication::processEvents();
  // Where no window can become active, only the refusal above is checked and the rest is skipped.
  if (QApplication::activeWindow() != FWindow.get()) GTEST_SKIP() << "no active window on this platform";
  FDm->AutoSaveTimer();
  EXPECT_NE(FileBytes(Home("current.plnx")).find("Autosaved"), std::string::npos);
  // Zero minutes turns autosave off and stops the running timer at once.
  FDm->Settings().SetAutoSaveMin(0);
  EXPECT_FALSE(FDm->AutoSaveTimerObject().isActive());
}
