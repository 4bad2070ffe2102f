/*
 * Runs the whole program inside the test through AppFixture and checks which database ends up
 * open, what the user was told and what is left on disk. A test first lays out files and queues
 * its dialog answers with Answer, then calls Start, because the dialogs come up during that call.
 * Stop followed by another Start plays a second run on the same home folder, which is how
 * remembered settings are tested. Values seen inside a dialog are copied out and compared after
 * Start returns.
 */
#include <sys/stat.h>

#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "DatabaseFileStream.h"
#include "TFrmInputNewDatabaseParam.h"
#include "TFrmMain.h"
#include "TFrmPasswordCheck.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;

// Gives the permission bits, with setuid, setgid and sticky included. A failed stat gives 07777,
// which equals neither 0700 nor 0600, so a missing path fails the comparison instead of slipping
// through.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}
}  // namespace

// Settings, placements and layouts are the user's own: under a umask that
// allows everything, their folders are still made 0700 and the files 0600.
TEST_F(AppFixture, UnderAWideUmaskSettingsFoldersAndFilesStayPrivate) {
  const QString db = Home("Documents/todo.plnx");
  MakeDatabase(db, "Work");
  // With umask 0 the system takes no bits away, so the modes seen later are those the program
  // asked for. It stays in force through Stop to cover files written at exit, and is put back
  // because the umask belongs to the whole process.
  const mode_t old = ::umask(0);
  Start({db});
  Stop();
  ::umask(old);
  const std::vector<std::filesystem::path> folders{FPaths.DskDir(), FPaths.DataDir(), FPaths.DskDir().parent_path()};
  for (const auto& folder : folders) EXPECT_EQ(ModeOf(folder), 0700u) << folder;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FPaths.DskDir())) {
    EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
    ++files;
  }
  // Without a minimum count the loop above would pass on an empty folder.
  EXPECT_GE(files, 3);  // the settings, the window's placement and its layouts
}

TEST_F(AppFixture, FirstStartCreatesANewDatabaseHoldingMyTasks) {
  QString proposedName, proposedPath;
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmInputNewDatabaseParam&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Create a new datatbase");
    proposedName = dialog.NameEdit()->text();
    proposedPath = dialog.PathEdit()->text();
    // Only the name is replaced, so the file lands in the proposed Documents folder.
    UserActions::TypeOver(dialog.NameEdit(), "todo");
    return static_cast<int>(QDialog::Accepted);
  });
  Start();
  EXPECT_EQ(proposedName, "new_database");
  EXPECT_EQ(proposedPath, Home("Documents"));
  const QString file = Home("Documents/todo.plnx");
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"My Tasks"});
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar [" + file + "] ");
  Stop();
  // The choice is remembered: the next start opens it without asking.
  const int shown = DialogsShown();
  Start();
  // No answer was queued for this start; an unchanged count shows that no dialog came up.
  EXPECT_EQ(DialogsShown(), shown);
  EXPECT_EQ(FDm->DatabaseFile(), file);
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"My Tasks"});
}

TEST_F(AppFixture, FirstStartCreatesAMissingDocumentsFolderOrSaysWhyNot) {
  ASSERT_TRUE(QDir(Home("Documents")).removeRecursively());
  // A folder that cannot be made: the reason, then the dialog again.
  Answer([&](QDialog& d) {
    // /proc accepts no new folders, not even from root, so this fails whoever runs the test.
    UserActions::TypeOver(dynamic_cast<TFrmInputNewDatabaseParam&>(d).PathEdit(), "/proc/plenvar-none");
    return static_cast<int>(QDialog::Accepted);
  });
  QString second;
  Answer([&](QDialog& d) {
    // Read before it is typed over, to show that the dialog comes back with the refused path.
    // Neither answer touches the name, hence new_database.plnx below.
    second = dynamic_cast<TFrmInputNewDatabaseParam&>(d).PathEdit()->text();
    UserActions::TypeOver(dynamic_cast<TFrmInputNewDatabaseParam&>(d).PathEdit(), Home("Documents"));
    return static_cast<int>(QDialog::Accepted);
  });
  Start();
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"The folder /proc/plenvar-none cannot be created."});
  EXPECT_EQ(second, "/proc/plenvar-none");
  const QString file = Home("Documents/new_database.plnx");
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  EXPECT_EQ(FDm->DatabaseFile(), file);
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"My Tasks"});
  EXPECT_EQ(FDm->Settings().GetFileHistory(), std::vector<std::string>{file.toStdString()});
  Stop();
  // A remembered database that is gone is named, and a new one offered.
  ASSERT_TRUE(QFile::remove(file));
  // Leaves just the messages of the next start for the exact comparison below.
  FPrompt->ClearMessages();
  Start();
  EXPECT_EQ(FPrompt->Texts(TKind::Error), std::vector<std::string>{"The database file " + file.toStdString() + " cannot be found."});
  EXPECT_FALSE(FDm->IsDatabaseOpen());  // the dialog was cancelled
}

TEST_F(AppFixture, CancellingTheFirstStartDialogRunsWithoutDatabase) {
  Start();
  EXPECT_FALSE(FDm->IsDatabaseOpen());
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar");
  EXPECT_TRUE(FPrompt->Messages().empty());
}

TEST_F(AppFixture, AnOldSingleFileDatabaseIsMigrated) {
  QDir().mkpath(Home("app/Data"));
  MakeDatabase(Home("app/Data/tm_date.dat"), "Old things");
  // A file already occupies the name the migration uses. If it were kept, the category could not
  // come out as "Old things".
  QFile stale(Home("app/Data/oldversion.plnx"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("stale");
  stale.close();
  Start();
  EXPECT_EQ(FDm->DatabaseFile(), Home("app/Data/oldversion.plnx"));
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Old things"});
}

TEST_F(AppFixture, ACommandLineFileWinsOverTheRememberedOne) {
  MakeDatabase(Home("a.plnx"), "A");
  MakeDatabase(Home("b.plnx"), "B");
  Start({Home("a.plnx")});
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"A"});
  Stop();
  Start({Home("b.plnx")});
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"B"});
  Stop();
  // A missing file on the command line falls back to the remembered database, which is b from the
  // run before, not a.
  Start({Home("missing.plnx")});
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"B"});
  const auto& history = FDm->Settings().GetFileHistory();
  ASSERT_GE(history.size(), 2u);
  // The newest file stands first: b was opened after a, and the missing name did not take its
  // place.
  EXPECT_EQ(history[0], Home("b.plnx").toStdString());
}

TEST_F(AppFixture, ADatabaseHeldByAnotherProcessIsNotOpened) {
  MakeDatabase(Home("held.plnx"), "Held");
  // The stream must stay open until the checks are done, since it is what makes the file count as
  // in use.
  auto holder = TDatabaseFileStream::Open(Home("held.plnx").toStdString(), TDatabaseFileStream::TOpenMode::ReadWrite);
  Start({Home("held.plnx")});
  EXPECT_FALSE(FDm->IsDatabaseOpen());
  const auto errors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Error while reading file.\nThe database \"" + Home("held.plnx").toStdString() +
                           "\" is open in another program.");
  EXPECT_EQ(FWindow->windowTitle(), "Plenvar");
}

TEST_F(AppFixture, APlantedFifoAsLockFileIsRefusedWithoutWaiting) {
  MakeDatabase(Home("db.plnx"), "Db");
  const std::string lock = TDatabaseFileStream::LockPathOf(Home("db.plnx").toStdString()).string();
  // Nobody is at the other end of this FIFO, so an ordinary open for reading or writing would wait
  // for a partner. Its path comes from LockPathOf, which puts it where the stream class expects
  // its lock file.
  ASSERT_EQ(mkfifo(lock.c_str(), 0666), 0);
  Start({Home("db.plnx")});  // a blocking open would hang here
  EXPECT_FALSE(FDm->IsDatabaseOpen());
  const auto errors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("The lock file \"" + lock + "\" cannot be used: it is not a regular file."),
            std::string::npos)
      << errors[0];
}

TEST_F(AppFixture, AProtectedDatabaseAsksForItsPassword) {
  MakeDatabase(Home("secret.plnx"), "Private", "letmein");
  bool limitHeld = false;
  Answer([&](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmPasswordCheck&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Enter password");
    QLineEdit* edit = dialog.PasswordEdit();
    limitHeld = edit->maxLength() == 15;
    UserActions::TypeOver(edit, "wrong");
    // The refused click leaves the dialog usable, so the same answer can try again. The
    // information text compared after Start shows that the wrong password was really tried.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Typed in capitals: the password was set in lower case, so it matches.
    UserActions::TypeOver(edit, "");
    for (QChar c : QString("LetMeIn")) {
      // Key presses carrying the capital letter as text pass through the edit's own key handling,
      // which setting the text in one go would skip.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  Start({Home("secret.plnx")});
  EXPECT_TRUE(limitHeld);
  EXPECT_EQ(FPrompt->Texts(TKind::Information), std::vector<std::string>{"Wrong password, or the file is damaged."});
  EXPECT_TRUE(FDm->IsDatabaseOpen());
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Private"});
  Stop();
  // Saved at exit, still encrypted, the main window's own bytes included.
  const std::string saved = ReadFileBytes(Home("secret.plnx").toStdString());
  // at throws on a file shorter than five bytes, so a truncated save fails here instead of being
  // read past its end. The cast matters where char is signed: 0x82 would then compare as -126.
  EXPECT_EQ(static_cast<uint8_t>(saved.at(4)), 0x82);
  EXPECT_EQ(saved.find("Private"), std::string::npos);
  // Cancel: the program runs without a database, the file stays remembered.
  Start();
  EXPECT_FALSE(FDm->IsDatabaseOpen());
  // This flag tells a cancelled password from a start that simply had no database to open.
  EXPECT_TRUE(FDm->Kernel().GetAccessDenied());
  EXPECT_EQ(FDm->DatabaseFile(), Home("secret.plnx"));
}
