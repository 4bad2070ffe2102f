// One letter-case rule for database passwords in the GUI and in plenvar-cli:
// what one program set, the other opens, and files written by earlier
// versions with capitals in their password stay openable.
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <iterator>

#include "AppFixture.h"
#include "../views/UserActions.h"
#include "CommandSet.h"
#include "DatabaseKey.h"
#include "EncryptedDatabase.h"
#include "TFrmBase.h"
#include "TFrmMain.h"
#include "TFrmOptions.h"
#include "TFrmPasswordCheck.h"
#include "TFrmSetPassword.h"
#include "TTMFacade.h"
#include "Tdm.h"

namespace {
std::vector<uint8_t> Bytes(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

class PasswordCase : public AppFixture {
 protected:
  QString Db() const { return Home("tasks.plnx"); }

  // plenvar-cli with a password given in a file; returns the exit status.
  int Cli(const QStringList& arguments, const QString& password = QString(), const QString& newPassword = QString()) {
    QStringList args = arguments;
    auto file = [this, &args](const QString& option, const QString& name, const QString& text) {
      std::ofstream(Home(name).toStdString()) << text.toStdString() << "\n";
      args << option << Home(name);
    };
    if (!password.isNull()) file("--password-file", "pw", password);
    if (!newPassword.isNull()) file("--new-password-file", "newpw", newPassword);
    QProcess cli;
    cli.start(PLENVAR_CLI_PATH, args);
    cli.waitForFinished(60000);
    return cli.exitCode();
  }

  // Starts the program on the database, typing the password into the prompt
  // key by key; true when the database opened.
  bool OpenTyping(const QString& typed) {
    Answer([typed](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmPasswordCheck&>(d);
      dialog.show();
      QTest::keyClicks(dialog.PasswordEdit(), typed);
      QTest::keyClick(dialog.PasswordEdit(), Qt::Key_Return);
      return dialog.result();
    });
    Start({Db()});
    const bool open = FDm->IsDatabaseOpen();
    Stop();
    return open;
  }
};

// A file from an earlier version whose password was set with capitals by
// plenvar-cli: the key was derived from the text exactly as typed.
TEST_F(PasswordCase, AnEarlierFileWithCapitalsOpensWhenTypedAsSet) {
  MakeDatabase(Db(), "Work", "placeholder");
  const std::vector<uint8_t> file = Bytes(Db());
  const EncryptedDatabase::THeader header = EncryptedDatabase::ReadHeader(file);
  std::vector<uint8_t> content;
  ASSERT_TRUE(EncryptedDatabase::Open(file, header, *TDatabaseKey::Derive("placeholder", header.Salt, header.Cost), content));
  WriteBytes(Db(), EncryptedDatabase::Seal(header.Version, *TDatabaseKey::Create("MixedCase9"), content));

  EXPECT_TRUE(OpenTyping("MixedCase9"));
  EXPECT_EQ(Cli({"info", Db()}, "MixedCase9"), 0);
  EXPECT_FALSE(OpenTyping("mixedcase9"));
  EXPECT_EQ(Cli({"info", Db()}, "mixedcase9"), 3);
}

TEST_F(PasswordCase, APasswordSetByTheCliOpensInTheGuiInAnyCase) {
  MakeDatabase(Db(), "Work");
  ASSERT_EQ(Cli({"passwd", Db()}, QString(), "MixedCase9"), 0);
  for (const QString typed : {"MixedCase9", "mixedcase9", "MIXEDCASE9"}) EXPECT_TRUE(OpenTyping(typed)) << typed.toStdString();
  EXPECT_FALSE(OpenTyping("MixedCase"));
  EXPECT_EQ(Cli({"info", Db()}, "mIXEDcASE9"), 0);
}

TEST_F(PasswordCase, APasswordSetInTheGuiOpensInTheCliInAnyCase) {
  TFrmBase::SetPlacementFolder(QString::fromStdString(FPaths.DskDir().string()));
  MakeDatabase(Db(), "Work");
  Start({Db()});
  Answer([this](QDialog& d) {
    auto& options = dynamic_cast<TFrmOptions&>(d);
    options.show();
    Answer([](QDialog& p) {
      auto& dialog = dynamic_cast<TFrmSetPassword&>(p);
      QTest::keyClicks(dialog.FirstEdit(), "Zebra2027");
      QTest::keyClicks(dialog.SecondEdit(), "Zebra2027");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    auto* box = options.findChild<QWidget*>("PasswordProtection");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QTest::mouseClick(options.OkButton(), Qt::LeftButton);
    return options.result();
  });
  FDm->Commands().UpdateAll();
  FWindow->show();
  ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionOptions));
  ASSERT_TRUE(FDm->Kernel().SavesEncrypted());
  Stop();
  for (const QString typed : {"zebra2027", "ZEBRA2027", "Zebra2027"}) EXPECT_EQ(Cli({"info", Db()}, typed), 0) << typed.toStdString();
  EXPECT_EQ(Cli({"info", Db()}, "zebra2028"), 3);
  EXPECT_TRUE(OpenTyping("ZEBRA2027"));
}
