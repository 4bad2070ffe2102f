#pragma once
// The interface in the user's language: Plenvar's catalogues and Qt's own
// (standard buttons, file dialogs) for the first of the user's UI languages
// Plenvar has a catalogue for, and the core's texts through the same
// catalogues. English is the source language and needs no catalogue; an
// English language listed first keeps the interface English.
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace Translations {
// Loads the catalogues for QLocale().uiLanguages() into the application and
// installs the core translator. Call once, right after the application object
// is made.
void Install(QCoreApplication& app);
// Routes the core's texts (PlTr) through QCoreApplication::translate, so they
// pass every installed QTranslator. Install() calls it; tests that install a
// translator of their own call it too.
void InstallCoreTranslator();
// The folders searched for Plenvar's catalogues, first match wins: beside an
// installed program (<exe dir>/../share/plenvar/translations) and in the build
// tree (<build>/share/plenvar/translations, two levels above the programs).
QStringList CatalogueFolders(const QString& executableDir);
}  // namespace Translations
