#include "LookAndFeel.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace LookAndFeel {

void Apply(bool nativeStyle, int lookAndFeel) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  // The style the platform chose at start is the native one.
  static const QString native = QApplication::style()->name();
  static const QPalette nativePalette = QApplication::palette();
  const QString wanted = nativeStyle ? native : QStringLiteral("fusion");
  if (QApplication::style()->name().compare(wanted, Qt::CaseInsensitive) != 0)
    if (QStyle* style = QStyleFactory::create(wanted)) QApplication::setStyle(style);
  // The native look leaves the platform's palette alone unless this replaced it.
  static bool replaced = false;
  if (nativeStyle) {
    if (replaced) QApplication::setPalette(nativePalette);
    replaced = false;
    return;
  }
  replaced = true;
  QPalette palette = QApplication::style()->standardPalette();
  switch (lookAndFeel) {
    case 0:  // flat: plain light surfaces
      palette.setColor(QPalette::Button, palette.color(QPalette::Window).lighter(104));
      break;
    case 2:  // ultra flat: buttons melt into the window
      palette.setColor(QPalette::Button, palette.color(QPalette::Window));
      break;
    case 3:  // Office 2003: blue surfaces
      palette.setColor(QPalette::Window, QColor(0xE3, 0xEF, 0xFF));
      palette.setColor(QPalette::Button, QColor(0xC4, 0xDA, 0xFA));
      palette.setColor(QPalette::Highlight, QColor(0x31, 0x6A, 0xC5));
      break;
    default:  // standard
      break;
  }
  QApplication::setPalette(palette);
}

}  // namespace LookAndFeel
