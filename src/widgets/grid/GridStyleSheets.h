#pragma once
// Named colour schemes for grid views. "System" means no scheme: the
// application's palette.
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

struct TGridStyleSheet {
  QString Name;
  QColor Content;        // row background
  QColor ContentOdd;     // every other row
  QColor Text;
  QColor Header;         // header, footer and group-by box buttons
  QColor HeaderText;
  QColor Group;          // group rows
  QColor GroupText;
  QColor Footer;         // footers and group footers
  QColor Preview;        // preview text
  QColor Selection;
  QColor SelectionText;
  QColor GroupByBox;     // the group-by box background
  QColor GridLine;
};

namespace GridStyleSheets {
inline const QString SystemName = QStringLiteral("System");
// The name as the user reads it, in the user's language; settings keep the name.
QString Caption(const QString& name);
// "System" first, then the built-in schemes.
QStringList Names();
// The scheme of that name; none for "System" and unknown names.
std::optional<TGridStyleSheet> Find(const QString& name);
}  // namespace GridStyleSheets
