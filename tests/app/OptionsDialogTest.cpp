// The Options dialog driven as a user does: typing into its fields, clicking
// its boxes and buttons, then Ok or Cancel; what reaches the settings, the
// database file and a real SMTP server on 127.0.0.1.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DistServers.h"
#include "FileCredentialStore.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TFrmOptions.h"
#include "TFrmPasswordCheck.h"
#include "TFrmSetPassword.h"
#include "TTMApplicationPropManager.h"
#include "TTMDistribution.h"
#include "TTMFacade.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
using TSettingsMap = std::map<std::string, std::string>;
using TKind = TScriptedPrompt::TKind;

// Every setting the dialog edits, as text.
TSettingsMap Snapshot(const TTMApplicationPropManager& s) {
  // Every value becomes text, so settings of different types fit one map and two snapshots compare
  // with a plain ==. A setting without an entry below goes unnoticed by those comparisons.
  auto b = [](bool v) { return std::string(v ? "Y" : "N"); };
  auto n = [](int v) { return std::to_string(v); };
  return {{"AutoRun", b(s.GetAutoRun())},
          {"MinimizeOnStartUp", b(s.GetMinimizeOnStartUp())},
          {"AutoSaveMin", n(s.GetAutoSaveMin())},
          {"MinimizeByEsc", b(s.GetMinimizeByEsc())},
          {"LookAndFeel", n(s.GetLookAndFeel())},
          {"NativeStyle", b(s.GetNativeStyle())},
          {"GridRowHeight", n(s.GetGridRowHeight())},
          {"CrossOutDone", b(s.GetCrossOutDone())},
          {"NoteAsPlainText", b(s.GetNoteAsPlainText())},
          {"SMTPHost", s.GetSMTPHost()},
          {"SMTPType", n(s.GetSMTPType())},
          {"SMTPUser", s.GetSMTPUser()},
          {"SMTPPassword", s.GetSMTPPassword()},
          {"SMTPPort", n(s.GetSMTPPort())},
          {"SenderName", s.GetSenderName()},
          {"SenderEMail", s.GetSenderEMail()},
          {"FTPHost", s.GetFTPHost()},
          {"FTPUser", s.GetFTPUser()},
          {"FTPPassword", s.GetFTPPassword()},
          {"Outdir", s.GetOutdir()},
          {"SendNotify", b(s.GetSendNotify())},
          {"HTTPAdress", s.GetHTTPAdress()},
          {"FTPProxyUsing", b(s.GetFTPProxyUsing())},
          {"FTPProxyHost", s.GetFTPProxyHost()},
          {"FTPProxyPort", n(s.GetFTPProxyPort())},
          {"FTPProxyUser", s.GetFTPProxyUser()},
          {"FTPProxyPassword", s.GetFTPProxyPassword()},
          {"FTPProxyType", n(s.GetFTPProxyType())},
          {"TaskColumnListVisible", s.GetTaskColumnList().GetVisibility()}};
}

// Both maps need the same keys, as at() throws on a missing one. The result comes in the map's
// byte order, in which capitals precede small letters: SMTPUser stands before SenderEMail because
// M sorts before e.
std::vector<std::string> Differences(const TSettingsMap& a, const TSettingsMap& b) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : a)
    if (b.at(key) != value) keys.push_back(key);
  return keys;
}

// A file that cannot be opened gives the same empty array as an empty file, so a check that some
// text is absent says nothing about whether the file exists.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a user does inside the dialog.
namespace Do {
// Searches all descendants, including those on pages not in front. The name and type must match a
// widget: a miss is recorded as a failure, but the null pointer still goes back to the caller.
template <typename T>
T* Field(QWidget& dialog, const char* name) {
  T* widget = dialog.findChild<T*>(name);
  EXPECT_TRUE(widget) << name;
  return widget;
}
// Clicks the tab itself. The closing check also catches a caption that no tab has, because then
// nothing was clicked and the old page is still current.
void Page(TFrmOptions& d, const QString& caption) {
  QTabBar* bar = d.Pages()->tabBar();
  for (int i = 0; i < bar->count(); ++i)
    if (bar->tabText(i) == caption) QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
  ASSERT_EQ(d.Pages()->tabText(d.Pages()->currentIndex()), caption);
}
// A check box is clicked on its box, a button in its middle.
void Click(QWidget& d, const char* name) {
  QWidget* widget = Field<QWidget>(d, name);
  QPoint where = widget->rect().center();
  // A check box can be stretched far beyond its label, and its middle may then lie outside the
  // part that takes clicks. The style computes where the indicator is drawn, for which the option
  // must first carry the widget's size and state.
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    where = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
}
// Selects and deletes the old text first, so the new text replaces it. The separate Backspace
// makes an empty text clear the field, where typing nothing over a selection would leave it.
void Type(QWidget& d, const char* name, const QString& text) {
  auto* edit = Field<QLineEdit>(d, name);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}
// The digits overwrite the selected old number. Tab then takes the focus away, which makes the
// spin box finish the edit and settle its value, as when a user leaves the field.
void Number(QWidget& d, const char* name, int value) {
  auto* spin = Field<QSpinBox>(d, name);
  spin->setFocus();
  QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(spin, QString::number(value));
  QTest::keyClick(spin, Qt::Key_Tab);
}
// Picks an entry of a drop-down list with the keyboard.
void Choose(QWidget& d, const char* name, const QString& entry) {
  // Home goes to the first entry and each Down moves one further, so an entry at index 2 takes
  // two. The last check catches a list that ended elsewhere, for instance because the keys skipped
  // a disabled entry.
  auto* list = Field<QComboBox>(d, name);
  const int target = list->findText(entry);
  ASSERT_GE(target, 0) << entry.toStdString();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < target; ++i) QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->currentText(), entry);
}
}  // namespace Do

// The dialogs are modal, so a test cannot act on one after the call that opens it. It hands its
// actions to Answer beforehand, and the opening command then runs them. Answers can nest: while
// acting in the Options dialog, a test registers the answer for the password dialog just before
// the click that brings it up.
class OptionsDialog : public AppFixture {
 protected:
  QString Db() const { return Home("tasks.plnx"); }
  void Open(const std::string& password = "") {
    TFrmBase::SetPlacementFolder(QString::fromStdString(FPaths.DskDir().string()));
    MakeDatabase(Db(), "Work", password);
    Start({Db()});
  }
  TTMApplicationPropManager& Settings() { return FDm->Settings(); }

  // Opens the Options dialog with the command; `user` acts in it, then Ok
  // (or Cancel) is clicked.
  void RunOptions(std::function<void(TFrmOptions&)> user, bool ok = true) {
    // The lambda keeps its own copies of both arguments. The cast to a reference throws if some
    // other dialog appears, so the actions never run on the wrong one. The dialog is shown before
    // the user's part because clicks need laid-out widgets.
    Answer([user, ok](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmOptions&>(d);
      dialog.show();
      if (user) user(dialog);
      QTest::mouseClick(ok ? dialog.OkButton() : dialog.CancelButton(), Qt::LeftButton);
      return dialog.result();
    });
    // Refreshes the enabled states first, since a menu item that is still disabled could not be
    // chosen.
    FDm->Commands().UpdateAll();
    if (!FWindow->isVisible()) {
      // On screen, without the tips its first show would bring.
      const bool tips = Settings().GetShowTipsAtStartup();
      // Switched off only for the moment of showing, then put back to the value read before, so
      // the helper leaves the setting as it found it.
      Settings().SetShowTipsAtStartup(false);
      FWindow->show();
      Settings().SetShowTipsAtStartup(tips);
    }
    ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionOptions));
  }
  // Answers the new-password dialog with the password typed twice, or cancels it.
  void AnswerNewPassword(const QString& password) {
    Answer([password](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmSetPassword&>(d);
      // An empty password stands for Cancel: nothing is typed or clicked and the dialog is
      // rejected.
      if (password.isEmpty()) return static_cast<int>(QDialog::Rejected);
      QTest::keyClicks(dialog.FirstEdit(), password);
      QTest::keyClicks(dialog.SecondEdit(), password);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
  }
  // Types each password in turn into the password prompt until it closes.
  void AnswerPasswordCheck(const QStringList& passwords) {
    Answer([passwords](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmPasswordCheck&>(d);
      // A refused password leaves the result short of Accepted, so the loop clears the field and
      // tries the next. With "first" and "second" against a file protected by "second", the first
      // round is refused and the second one closes the prompt. If all are refused, the result is
      // returned as it stands.
      for (const QString& password : passwords) {
        dialog.PasswordEdit()->clear();
        QTest::keyClicks(dialog.PasswordEdit(), password);
        QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
        if (dialog.result() == QDialog::Accepted) break;
      }
      return dialog.result();
    });
  }
};

// Counts the change notices of each settings group separately, so a group that reports twice shows
// up as 2 and a notice from the wrong group is seen as well.
struct TCounts {
  int General = 0, View = 0, SMTP = 0, FTP = 0;
  void Attach(TTMApplicationPropManager& s) {
    s.SetOnGeneralChange([this](TTMApplicationPropManager&) { ++General; });
    s.SetOnViewChange([this](TTMApplicationPropManager&) { ++View; });
    s.SetOnSMTPChange([this](TTMApplicationPropManager&) { ++SMTP; });
    s.SetOnFTPChange([this](TTMApplicationPropManager&) { ++FTP; });
  }
};
}  // namespace

// Each case is one visit to the dialog, ended with Ok. Settings carry over from case to case, so
// the snapshot to compare with is taken anew each time and only the current page's changes appear
// in the difference.
TEST_F(OptionsDialog, EachPageAppliesExactlyItsSettingsAndNotifiesEachGroupOnce) {
  Open();
  enum TGroup { None, General, View, SMTP, FTP };
  struct TCase {
    const char* Page;
    std::function<void(TFrmOptions&)> Act;
    std::vector<std::string> Changed;  // in the order of Snapshot's keys
    TGroup Group;
  };
  const TCase cases[] = {
      {"General", [](TFrmOptions& d) { Do::Click(d, "AutoRun"); Do::Click(d, "MinimizeOnStartUp"); },
       {"AutoRun", "MinimizeOnStartUp"}, General},
      {"General", [](TFrmOptions& d) { Do::Number(d, "AutoSaveMin", 17); Do::Click(d, "MinimizeByEsc"); },
       {"AutoSaveMin", "MinimizeByEsc"}, General},
      {"Appearance", [](TFrmOptions& d) { Do::Choose(d, "LookAndFeel", "Office2003"); Do::Click(d, "NativeStyle"); },
       {"LookAndFeel", "NativeStyle"}, General},
      {"Tasks List",
       [](TFrmOptions& d) {
         Do::Number(d, "GridRowHeight", 31);
         Do::Click(d, "CrossOutDone");
         Do::Click(d, "NoteAsPlainText");
       },
       {"CrossOutDone", "GridRowHeight", "NoteAsPlainText"}, View},
      {"SMTP",
       [](TFrmOptions& d) {
         Do::Type(d, "SMTPHost", "mail.example.org");
         // Login is already the stored type, so SMTPType is not among the expected keys. The
         // choice still comes before the user and the password, whose fields are disabled under
         // None.
         Do::Choose(d, "SMTPType", "Login");
         Do::Type(d, "SMTPUser", "desk");
         Do::Type(d, "SMTPPassword", "s3cret");
         Do::Number(d, "SMTPPort", 2525);
         Do::Type(d, "SenderName", "Front Desk");
         Do::Type(d, "SenderEMail", "desk@example.org");
       },
       {"SMTPHost", "SMTPPassword", "SMTPPort", "SMTPUser", "SenderEMail", "SenderName"}, SMTP},
      {"FTP",
       [](TFrmOptions& d) {
         Do::Type(d, "FTPHost", "ftp.example.org");
         Do::Type(d, "FTPPassword", "ftpw");
         Do::Type(d, "Outdir", "lists");
         Do::Type(d, "HTTPAdress", "http://example.org/lists");  // Send Notification is on
         Do::Click(d, "FTPProxyUsing");
         Do::Type(d, "FTPProxyHost", "proxy");
         Do::Choose(d, "FTPProxyType", "Open");
       },
       {"FTPHost", "FTPPassword", "FTPProxyHost", "FTPProxyType", "FTPProxyUsing", "HTTPAdress", "Outdir"}, FTP},
      {"E-Mail", [](TFrmOptions& d) { Do::Click(d, "Column0"); Do::Click(d, "Column3"); },
       {"TaskColumnListVisible"}, None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Page);
    TCounts counts;
    counts.Attach(Settings());
    const TSettingsMap before = Snapshot(Settings());
    RunOptions([&](TFrmOptions& d) {
      Do::Page(d, c.Page);
      c.Act(d);
    });
    // The table is constant, so a copy is sorted into the key order in which Differences returns
    // its result. The order within a table row therefore does not matter.
    std::vector<std::string> changed = c.Changed;
    std::sort(changed.begin(), changed.end());
    EXPECT_EQ(Differences(before, Snapshot(Settings())), changed);
    // The comparison yields a bool that counts as 1 or 0: the page's own group must have reported
    // exactly once, the others not at all. The first case changes two settings and still expects a
    // single General notice.
    EXPECT_EQ(counts.General, c.Group == General);
    EXPECT_EQ(counts.View, c.Group == View);
    EXPECT_EQ(counts.SMTP, c.Group == SMTP);
    EXPECT_EQ(counts.FTP, c.Group == FTP);
  }
  EXPECT_EQ(Settings().GetFTPProxyType(), 3) << "\"Open\" is proxy kind 3";
  // One character per column, counted from 0. The zeros at positions 0 and 3 are the two boxes
  // just clicked; positions 1, 2 and 4 stay on.
  EXPECT_EQ(Settings().GetTaskColumnList().GetVisibility().substr(0, 5), "01101");
  // The settings file was saved at once; it holds no password, the private
  // credential file does.
  const QByteArray settingsFile = FileBytes(QString::fromStdString(Settings().GetSettingsFileName()));
  EXPECT_TRUE(settingsFile.contains("Host=mail.example.org"));
  EXPECT_TRUE(settingsFile.contains("LookAndFeel=3"));
  EXPECT_FALSE(settingsFile.contains("s3cret"));
  EXPECT_FALSE(settingsFile.contains("ftpw"));
  std::string stored;
  // Opens the credential file through a store of its own, so the password is read from where it
  // was saved and not from the running settings.
  TFileCredentialStore credentials(FDm->Paths().CredentialFileName());
  ASSERT_EQ(credentials.Lookup(TTMApplicationPropManager::SectionSMTP, "Password", stored), TCredentialStatus::Found);
  EXPECT_EQ(stored, "s3cret");
}

TEST_F(OptionsDialog, ChangesTakeEffectAtOnce) {
  Open();
  RunOptions([](TFrmOptions& d) {
    // No page is chosen first, because the dialog opens on General as long as no other page has
    // been remembered.
    Do::Number(d, "AutoSaveMin", 9);
    Do::Page(d, "Tasks List");
    Do::Number(d, "GridRowHeight", 33);
  });
  // The setting is in minutes and the timer in milliseconds: 9 minutes make 540000.
  EXPECT_EQ(FDm->AutoSaveTimerObject().interval(), 9 * 60000);
  EXPECT_TRUE(FDm->AutoSaveTimerObject().isActive());
  EXPECT_EQ(FWindow->TaskView()->RowHeight(), 33);

  // Without the native style the look follows "Look and Feel"; back to native
  // restores the palette the program started with.
  const QPalette native = QApplication::palette();
  RunOptions([](TFrmOptions& d) {
    Do::Page(d, "Appearance");
    Do::Click(d, "NativeStyle");
    Do::Choose(d, "LookAndFeel", "Office2003");
  });
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xE3, 0xEF, 0xFF));
  RunOptions([](TFrmOptions& d) {
    Do::Page(d, "Appearance");
    Do::Click(d, "NativeStyle");
  });
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), native.color(QPalette::Window));
}

TEST_F(OptionsDialog, HowRemindersAreShownIsChosenAndKept) {
  Open();
  EXPECT_EQ(Settings().GetReminderAlert(), TTMApplicationPropManager::AlertWindow);
  RunOptions([](TFrmOptions& d) { Do::Choose(d, "ReminderAlert", "Desktop notification"); });
  EXPECT_EQ(Settings().GetReminderAlert(), TTMApplicationPropManager::AlertNotification);
  // The restart shows that the choice was written to disk and is not merely held in memory.
  Stop();
  Start({Db()});
  EXPECT_EQ(Settings().GetReminderAlert(), TTMApplicationPropManager::AlertNotification);
  RunOptions([](TFrmOptions& d) {
    EXPECT_EQ(Do::Field<QComboBox>(d, "ReminderAlert")->currentText(), "Desktop notification");
    Do::Choose(d, "ReminderAlert", "Window and notification");
  });
  EXPECT_EQ(Settings().GetReminderAlert(), TTMApplicationPropManager::AlertBoth);
}

TEST_F(OptionsDialog, CancelAppliesNothing) {
  Open();
  const TSettingsMap before = Snapshot(Settings());
  // The database file's bytes are kept as well, because a cancelled dialog must not even rewrite
  // the file.
  const QByteArray file = FileBytes(Db());
  TCounts counts;
  counts.Attach(Settings());
  RunOptions(
      [this](TFrmOptions& d) {
        Do::Click(d, "AutoRun");
        // Registered before the click below, which opens the password dialog and returns only
        // after it has closed.
        AnswerNewPassword("secret");  // asked when the protection box is clicked
        Do::Click(d, "PasswordProtection");
        // The dialog holds the new password by now, but the kernel receives it only with Ok. The
        // checks after Cancel therefore find the database unprotected.
        EXPECT_TRUE(d.HasNewPassword());
        Do::Page(d, "Tasks List");
        Do::Number(d, "GridRowHeight", 5);
        Do::Page(d, "SMTP");
        Do::Type(d, "SMTPHost", "elsewhere");
        Do::Page(d, "FTP");
        Do::Click(d, "FTPProxyUsing");
        Do::Page(d, "E-Mail");
        Do::Click(d, "Column1");
      },
      false);
  EXPECT_EQ(Snapshot(Settings()), before);
  // No counter can go below zero, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(counts.General + counts.View + counts.SMTP + counts.FTP, 0);
  EXPECT_FALSE(FDm->Kernel().GetPasswordProtected());
  EXPECT_FALSE(FDm->Kernel().HasPassword());
  EXPECT_EQ(FileBytes(Db()), file);
}

TEST_F(OptionsDialog, DatabasePasswordIsSetChangedAndRemoved) {
  Open();
  // Cancelling the new password leaves the box unchecked and nothing set.
  RunOptions([this](TFrmOptions& d) {
    AnswerNewPassword("");
    Do::Click(d, "PasswordProtection");
    EXPECT_FALSE(Do::Field<QCheckBox>(d, "PasswordProtection")->isChecked());
    // Changing a password makes sense only while one is set, so this button follows the check box.
    EXPECT_FALSE(Do::Field<QPushButton>(d, "ChangePassword")->isEnabled());
  });
  EXPECT_FALSE(FDm->Kernel().GetPasswordProtected());

  // Set: the file is encrypted at once and the next start asks for it.
  RunOptions([this](TFrmOptions& d) {
    AnswerNewPassword("first");
    Do::Click(d, "PasswordProtection");
  });
  EXPECT_TRUE(FDm->Kernel().SavesEncrypted());
  // The category name is readable text in an unprotected file, which makes its absence a sign of
  // encryption. The restart below then proves that the data is still there.
  EXPECT_FALSE(FileBytes(Db()).contains("Work"));
  Stop();
  // Taken before the start, so that the difference counts that start's dialogs alone: exactly one,
  // the password prompt.
  const int shown = DialogsShown();
  AnswerPasswordCheck({"first"});
  Start({Db()});
  EXPECT_EQ(DialogsShown(), shown + 1);
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Work"});

  // Change: the old password no longer opens the file, the new one does.
  RunOptions([this](TFrmOptions& d) {
    EXPECT_TRUE(Do::Field<QCheckBox>(d, "PasswordProtection")->isChecked());
    AnswerNewPassword("second");
    Do::Click(d, "ChangePassword");
  });
  Stop();
  // The old password is refused: the prompt says so and stays open for the new one.
  AnswerPasswordCheck({"first", "second"});
  Start({Db()});
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Work"});
  // One refused password gives one message; the accepted one gives none.
  EXPECT_EQ(FPrompt->Texts(TKind::Information).size(), 1u);

  // Remove: the file is plain again and a fresh start asks nothing.
  RunOptions([](TFrmOptions& d) { Do::Click(d, "PasswordProtection"); });
  EXPECT_TRUE(FileBytes(Db()).contains("Work"));
  Stop();
  const int before = DialogsShown();
  Start({Db()});
  EXPECT_EQ(DialogsShown(), before);
  EXPECT_EQ(CategoryNames(), std::vector<std::string>{"Work"});
  EXPECT_FALSE(FDm->Kernel().GetPasswordProtected());
}

TEST_F(OptionsDialog, ReopensOnTheLastPageShowingWhatWasStored) {
  Open();
  RunOptions([](TFrmOptions& d) {
    Do::Page(d, "SMTP");
    // Login comes first because the user and password fields take typing only while they are
    // enabled. Going back to None afterwards sets up the disabled fields whose values must
    // survive.
    Do::Choose(d, "SMTPType", "Login");
    Do::Type(d, "SMTPUser", "desk");
    Do::Type(d, "SMTPPassword", "pw");
    Do::Choose(d, "SMTPType", "None");
    // Disabled, but the values stay and are stored.
    EXPECT_FALSE(Do::Field<QLineEdit>(d, "SMTPUser")->isEnabled());
    EXPECT_FALSE(Do::Field<QLineEdit>(d, "SMTPPassword")->isEnabled());
    Do::Page(d, "FTP");
    Do::Click(d, "FTPProxyUsing");
    Do::Choose(d, "FTPProxyType", "Open");
  });
  EXPECT_EQ(Settings().GetSMTPType(), 0);
  EXPECT_EQ(Settings().GetSMTPUser(), "desk");
  EXPECT_EQ(Settings().GetSMTPPassword(), "pw");
  // The chosen list entry has to arrive as the matching proxy kind in the options used for the
  // transfer, not just in the stored settings.
  EXPECT_EQ(FDm->Commands().Distribution().FtpOptions().Proxy.Kind, TFtpProxyKind::Open);
  RunOptions([](TFrmOptions& d) {
    // FTP was the page in front when Ok was clicked, so it must be the one shown now, without any
    // tab being clicked.
    EXPECT_EQ(d.Pages()->tabText(d.Pages()->currentIndex()), "FTP");
    EXPECT_EQ(Do::Field<QComboBox>(d, "FTPProxyType")->currentText(), "Open");
    EXPECT_TRUE(Do::Field<QSpinBox>(d, "FTPProxyPort")->isEnabled());
    EXPECT_EQ(Do::Field<QLineEdit>(d, "SMTPUser")->text(), "desk");
  }, false);
}

TEST_F(OptionsDialog, OkWithoutADatabaseStillStoresTheSettings) {
  Start();  // the new-database dialog is cancelled: nothing is open
  ASSERT_FALSE(FDm->IsDatabaseOpen());
  RunOptions([](TFrmOptions& d) {
    // The password belongs to a database, so without one its box is disabled. The other settings
    // belong to the program and can still be changed and stored.
    EXPECT_FALSE(Do::Field<QCheckBox>(d, "PasswordProtection")->isEnabled());
    Do::Click(d, "MinimizeByEsc");
  });
  EXPECT_TRUE(Settings().GetMinimizeByEsc());
  EXPECT_TRUE(FileBytes(QString::fromStdString(Settings().GetSettingsFileName())).contains("MinimizeByEsc=Y"));
}

TEST_F(OptionsDialog, SmtpTestSendsWithTheTypedValuesAndSavesNothing) {
  // The server accepts only this user and password, which is what separates the first case from
  // the second.
  TSmtpTestServer server({.Auth = "desk:right"});
  Open();
  const TSettingsMap before = Snapshot(Settings());
  struct TCase {
    const char* Name;
    int Port;  // 0: the server's
    const char* Password;
    bool Sent;
  };
  // The first two cases give port 0 because the server's real port is known only at run time; the
  // loop puts it in. The third uses a free port, where no server answers.
  const TCase cases[] = {{"accepted", 0, "right", true},
                         {"refused log-in", 0, "wrong", false},
                         {"unreachable server", FreeLoopbackPort(), "right", false}};
  std::vector<std::string> statuses;
  RunOptions(
      [&](TFrmOptions& d) {
        Do::Page(d, "SMTP");
        Do::Type(d, "SMTPHost", "127.0.0.1");
        Do::Choose(d, "SMTPType", "Login");
        Do::Type(d, "SMTPUser", "desk");
        Do::Type(d, "SenderName", "Front Desk");
        Do::Type(d, "SenderEMail", "desk@example.org");
        for (const TCase& c : cases) {
          SCOPED_TRACE(c.Name);
          Do::Number(d, "SMTPPort", c.Port ? c.Port : server.Port());
          Do::Type(d, "SMTPPassword", c.Password);
          // Read before the click, so the expected growth is 1 for an accepted mail and 0 for a
          // failure, whatever came before.
          const size_t received = server.Messages().size();
          Do::Click(d, "SMTPTest");
          // Read straight after the click, so the attempt must be over, with its outcome written,
          // by the time the click returns.
          const QString status = d.TestStatus()->text();
          statuses.push_back(status.toStdString());
          EXPECT_EQ(status == "OK", c.Sent) << status.toStdString();
          EXPECT_FALSE(status.isEmpty());
          EXPECT_EQ(server.Messages().size(), received + (c.Sent ? 1 : 0));
        }
      },
      false);
  // Failures are told in the status line only.
  EXPECT_TRUE(FPrompt->Messages().empty());
  // The values typed for the test were used for sending but never reached the settings, as the
  // dialog was cancelled.
  EXPECT_EQ(Snapshot(Settings()), before);
  ASSERT_EQ(server.Messages().size(), 1u);
  const auto message = server.Messages()[0];
  EXPECT_EQ(message["mail_from"], "desk@example.org");
  // The test mail goes to the sender's own address, so the dialog needs no field for a recipient.
  EXPECT_EQ(message["rcpt_tos"], nlohmann::json::array({"desk@example.org"}));
  EXPECT_TRUE(message["authenticated"].get<bool>());
  EXPECT_EQ(message["headers"]["Subject"], "Subject");
  EXPECT_EQ(message["headers"]["From"], "Front Desk <desk@example.org>");
  EXPECT_EQ(message["headers"]["To"], "undisclosed-recipients:;");
  EXPECT_NE(message["parts"][0]["content"].get<std::string>().find("Test Message"), std::string::npos);
  // The two failures say different things.
  EXPECT_NE(statuses[1], statuses[2]);
}

TEST_F(OptionsDialog, APasswordGoesUnencryptedOnlyWhenAllowedWithAWarning) {
  Start();
  EXPECT_FALSE(Settings().GetSMTPAllowPlainPassword());
  RunOptions([](TFrmOptions& d) {
    // The page must be in front before the warning is looked at: a widget on a hidden page is
    // never visible, and the first check would then hold whatever the box says.
    Do::Page(d, "SMTP");
    auto* warning = Do::Field<QLabel>(d, "SMTPPlainPasswordWarning");
    EXPECT_FALSE(warning->isVisible());
    Do::Click(d, "SMTPAllowPlainPassword");
    EXPECT_TRUE(warning->isVisible());
    EXPECT_TRUE(warning->text().contains("in the clear"));
  });
  EXPECT_TRUE(Settings().GetSMTPAllowPlainPassword());
  // The setting has to reach the options that the sending code is given, as storing it alone would
  // have no effect on a mail.
  EXPECT_TRUE(FDm->Commands().Distribution().SmtpOptions().AllowPlainPassword);
  EXPECT_TRUE(FileBytes(QString::fromStdString(Settings().GetSettingsFileName())).contains("AllowPlainPassword=Y"));
}
