/*
 * Keeps the built-in colour schemes in one constant table, built on first use, and finds them by
 * name. The list of names and the lookup both read that table, so a scheme added there appears in
 * both. The untranslated name is the key; translation happens just for display, in the same
 * context the names are marked with.
 */
#include "GridStyleSheets.h"

#include <vector>

#include <QCoreApplication>

namespace {
const std::vector<TGridStyleSheet>& BuiltIn() {
  // The colours follow the field order of TGridStyleSheet, so a field inserted there needs a value
  // at the same place in each entry. QT_TRANSLATE_NOOP marks a name for translation but leaves the
  // text as it is.
  static const std::vector<TGridStyleSheet> sheets = {
      {QT_TRANSLATE_NOOP("GridStyleSheets", "Slate"), QColor("#f4f6f8"), QColor("#e9edf1"), QColor("#1f2933"), QColor("#52606d"),
       QColor("#ffffff"), QColor("#cbd2d9"), QColor("#1f2933"), QColor("#dde3e8"),
       QColor("#3e4c59"), QColor("#3e6c9f"), QColor("#ffffff"), QColor("#9aa5b1"), QColor("#cbd2d9")},
      {QT_TRANSLATE_NOOP("GridStyleSheets", "Meadow"), QColor("#f6fbf3"), QColor("#e8f4e0"), QColor("#213b1c"), QColor("#5d8a4e"),
       QColor("#ffffff"), QColor("#c7e2b8"), QColor("#213b1c"), QColor("#dcedd2"),
       QColor("#3f6b34"), QColor("#4f8a3c"), QColor("#ffffff"), QColor("#a9cf98"), QColor("#c7e2b8")},
      {QT_TRANSLATE_NOOP("GridStyleSheets", "Sand"), QColor("#fffbf2"), QColor("#f8f0dc"), QColor("#3d2f12"), QColor("#b08d4a"),
       QColor("#ffffff"), QColor("#ecdcb4"), QColor("#3d2f12"), QColor("#f3e7c9"),
       QColor("#7a5c1e"), QColor("#b07a2a"), QColor("#ffffff"), QColor("#dcc797"), QColor("#ecdcb4")},
      {QT_TRANSLATE_NOOP("GridStyleSheets", "Lilac"), QColor("#faf7fd"), QColor("#f0e9f8"), QColor("#2e1f3d"), QColor("#7d5ba6"),
       QColor("#ffffff"), QColor("#dccdee"), QColor("#2e1f3d"), QColor("#e9def5"),
       QColor("#5b3f80"), QColor("#6d4a9a"), QColor("#ffffff"), QColor("#c4addf"), QColor("#dccdee")},
      {QT_TRANSLATE_NOOP("GridStyleSheets", "High Contrast"), QColor("#000000"), QColor("#101010"), QColor("#ffffff"), QColor("#303030"),
       QColor("#ffff00"), QColor("#202060"), QColor("#ffffff"), QColor("#202020"),
       QColor("#00ffff"), QColor("#ffff00"), QColor("#000000"), QColor("#404040"), QColor("#606060")},
  };
  return sheets;
}
}  // namespace

namespace GridStyleSheets {
QString Caption(const QString& name) {
  // "System" is marked here; the built-in names where they are listed.
  static const char* const system = QT_TRANSLATE_NOOP("GridStyleSheets", "System");
  (void)system;
  // Qt returns the source text when it has no translation, so an unknown name comes back
  // unchanged.
  return QCoreApplication::translate("GridStyleSheets", name.toUtf8().constData());
}

QStringList Names() {
  QStringList names{SystemName};
  for (const auto& s : BuiltIn()) names << s.Name;
  return names;
}

std::optional<TGridStyleSheet> Find(const QString& name) {
  // The match is exact, including case, and the caller gets a copy.
  for (const auto& s : BuiltIn())
    if (s.Name == name) return s;
  return std::nullopt;
}
}  // namespace GridStyleSheets
