#include "TTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <optional>

#include "Translate.h"

namespace {

// Plenvar's catalogues, one per area: plenvar_<area>_<language>.qm.
const char* const kAreas[] = {"core", "views", "app"};

std::string TranslateCoreText(const char* context, const char* source) {
  if (!QCoreApplication::instance()) return source;
  return QCoreApplication::translate(context, source).toStdString();
}

// The first of the user's UI languages Plenvar has a catalogue for; none
// (English, the source language) when an English one comes first or none has
// a catalogue. Qt's own catalogue follows the same choice, so buttons and
// texts never speak two languages.
std::optional<QLocale> ChosenLanguage(const QString& folder) {
  for (const QString& language : QLocale().uiLanguages()) {
    if (language == "C" || language.startsWith("en")) return std::nullopt;
    QTranslator probe;
    if (probe.load(QLocale(language), "plenvar_core", "_", folder)) return QLocale(language);
  }
  return std::nullopt;
}

void Load(QCoreApplication& app, const QLocale& language, const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>(&app);
  if (translator->load(language, name, "_", folder)) QCoreApplication::installTranslator(translator.release());
}

}  // namespace

QStringList Translations::CatalogueFolders(const QString& executableDir) {
  const QDir dir(executableDir);
  return {QDir::cleanPath(dir.filePath("../share/plenvar/translations")),
          QDir::cleanPath(dir.filePath("../../share/plenvar/translations"))};
}

void Translations::InstallCoreTranslator() { Translation::Install(&TranslateCoreText); }

void Translations::Install(QCoreApplication& app) {
  for (const QString& folder : CatalogueFolders(QCoreApplication::applicationDirPath())) {
    if (!QDir(folder).exists()) continue;
    if (const auto language = ChosenLanguage(folder)) {
      Load(app, *language, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
      for (const char* area : kAreas) Load(app, *language, QString("plenvar_%1").arg(area), folder);
    }
    break;
  }
  InstallCoreTranslator();
}
