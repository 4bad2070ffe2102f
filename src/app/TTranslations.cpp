#include "TTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "Translate.h"

namespace {

// Plenvar's catalogues, one per area: plenvar_<area>_<language>.qm.
const char* const kAreas[] = {"core", "views", "app"};

std::string TranslateCoreText(const char* context, const char* source) {
  if (!QCoreApplication::instance()) return source;
  return QCoreApplication::translate(context, source).toStdString();
}

// Loads one catalogue for the first UI language that has it; English, the
// source language, is taken as found (no catalogue needed), so an English
// user with German as a second language still sees English.
void Load(QCoreApplication& app, const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>(&app);
  for (const QString& language : QLocale().uiLanguages()) {
    if (language == "C" || language.startsWith("en")) return;
    if (translator->load(QLocale(language), name, "_", folder)) {
      QCoreApplication::installTranslator(translator.release());
      return;
    }
  }
}

}  // namespace

QStringList Translations::CatalogueFolders(const QString& executableDir) {
  const QDir dir(executableDir);
  return {QDir::cleanPath(dir.filePath("../share/plenvar/translations")),
          QDir::cleanPath(dir.filePath("../../share/plenvar/translations"))};
}

void Translations::InstallCoreTranslator() { Translation::Install(&TranslateCoreText); }

void Translations::Install(QCoreApplication& app) {
  Load(app, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  for (const QString& folder : CatalogueFolders(QCoreApplication::applicationDirPath())) {
    if (!QDir(folder).exists()) continue;
    for (const char* area : kAreas) Load(app, QString("plenvar_%1").arg(area), folder);
    break;
  }
  InstallCoreTranslator();
}
