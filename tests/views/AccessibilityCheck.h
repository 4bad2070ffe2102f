#pragma once
// What a screen reader and a keyboard user need of a window: every control
// that takes the focus has a name (its own text, a label that names it as its
// buddy, or an accessible name), every label that names a control carries an
// access key, and no access key is used twice among the visible controls.
// Returns the faults found, one line each; an empty list is a pass.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace AccessibilityCheck {

inline QString Describe(const QWidget* w) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                        w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
}

// The access key of a text with '&' marks ("&Name:" → N), or 0.
inline QChar AccessKey(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return QChar();
}

inline QStringList Faults(QWidget* window) {
  QStringList faults;
  QMap<const QWidget*, const QLabel*> buddies;
  QMap<QChar, QString> keys;
  auto takeKey = [&](const QString& text, const QWidget* owner) {
    const QChar key = AccessKey(text);
    if (key.isNull()) return;
    const QString who = Describe(owner) + QStringLiteral(" (") + QString(text).remove(QLatin1Char('&')) + QLatin1Char(')');
    if (keys.contains(key))
      faults << QStringLiteral("access key %1 of %2 is also %3's").arg(key, who, keys.value(key));
    else
      keys.insert(key, who);
  };
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || !label->buddy()) continue;
    buddies.insert(label->buddy(), label);
    if (AccessKey(label->text()).isNull())
      faults << QStringLiteral("label \"%1\" names %2 but has no access key").arg(label->text(), Describe(label->buddy()));
    takeKey(label->text(), label);
  }
  for (QGroupBox* box : window->findChildren<QGroupBox*>())
    if (box->isVisibleTo(window) && box->isCheckable()) takeKey(box->title(), box);
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->isVisibleTo(window)) takeKey(button->text(), button);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window) || w->focusPolicy() == Qt::NoFocus || !w->isEnabled()) continue;
    if (qobject_cast<QTabBar*>(w) || qobject_cast<QLabel*>(w)) continue;
    // The inner line edit of a spin box, key sequence edit or drop-down list is named by its owner.
    if (w->parentWidget() && w->focusProxy() == nullptr && w->parentWidget()->focusProxy() == w) continue;
    if (w->parentWidget() && w->focusProxy() == w->parentWidget()) continue;
    const auto* button = qobject_cast<QAbstractButton*>(w);
    const bool named = !w->accessibleName().isEmpty() || buddies.contains(w) ||
                       (button && !button->text().remove(QLatin1Char('&')).trimmed().isEmpty());
    if (!named) faults << Describe(w) + QStringLiteral(" has no name");
  }
  return faults;
}

}  // namespace AccessibilityCheck
