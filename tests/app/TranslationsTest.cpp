// The start-up's catalogues: for a German user Qt's standard buttons and the
// core's texts come in German from the catalogues built beside the programs;
// for an English user, or one of a language without a catalogue, nothing is
// translated.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

#include "TTranslations.h"
#include "Translate.h"

namespace {
class StartupTranslations : public ::testing::Test {
 protected:
  void TearDown() override {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    Translation::Install(nullptr);
    QLocale::setDefault(QLocale::c());
  }
  static std::string CoreText() { return PlTr("TTMFacade", "Wrong password, or the file is damaged."); }
  static QString QtYes() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }
};

TEST_F(StartupTranslations, AGermanUserGetsQtsAndTheCoresTextsInGerman) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Translations::Install(*QCoreApplication::instance());
  EXPECT_EQ(QtYes(), "&Ja");
  EXPECT_EQ(CoreText(), "Falsches Passwort, oder die Datei ist beschädigt.");
  // Texts with values are filled after the translation.
  EXPECT_EQ(PlTrArgs(PlTr("TChangeHistory", "Undo %1"), {PlTr("TChangeHistory", "New Task")}),
            "Rückgängig: Neue Aufgabe");
}

// English users, and users of a language Plenvar has no catalogue for, whose
// buttons stay English too rather than mixing two languages.
TEST_F(StartupTranslations, AnEnglishUserOrOneWithoutACatalogueGetsTheSourceTexts) {
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                QLocale(QLocale::French, QLocale::France)}) {
    QLocale::setDefault(locale);
    Translations::Install(*QCoreApplication::instance());
    EXPECT_EQ(QtYes(), "&Yes");
    EXPECT_EQ(CoreText(), "Wrong password, or the file is damaged.");
    TearDown();
  }
}

TEST_F(StartupTranslations, TheCataloguesAreFoundBesideAnInstalledProgramAndInTheBuildTree) {
  EXPECT_EQ(Translations::CatalogueFolders("/usr/bin").value(0), "/usr/share/plenvar/translations");
  // The tests run from the build tree, two levels below its share folder.
  bool found = false;
  for (const QString& folder : Translations::CatalogueFolders(QCoreApplication::applicationDirPath()))
    found = found || QDir(folder).exists("plenvar_core_de.qm");
  EXPECT_TRUE(found);
}
}  // namespace
