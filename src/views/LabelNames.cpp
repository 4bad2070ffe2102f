#include "LabelNames.h"

#include <QLabel>
#include <QWidget>

namespace LabelNames {

void Apply(QWidget* window) {
  for (QLabel* label : window->findChildren<QLabel*>()) {
    QWidget* target = label->buddy();
    if (!target) continue;
    while (target->focusProxy()) target = target->focusProxy();
    if (!target->accessibleName().isEmpty() || target->parentWidget() == label->parentWidget()) continue;
    QString text = label->text();
    // The access key marks go; a doubled one is a plain ampersand.
    text.replace(QLatin1String("&&"), QString(QChar(0))).remove(QLatin1Char('&')).replace(QChar(0), QLatin1Char('&'));
    target->setAccessibleName(text);
  }
}

}  // namespace LabelNames
