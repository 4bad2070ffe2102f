#pragma once
// What a screen reader and a keyboard user need of a window: every control
// that takes the focus, and every button, has a name (its own text, a label
// beside it that names it as its buddy, or an accessible name); every label that names a
// control carries an access key, so do the push buttons, check boxes and radio
// buttons; and no access key is used twice among the visible controls.
// Returns the faults found, one line each; an empty list is a pass.
#include <algorithm>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace AccessibilityCheck {

inline QString Describe(const QWidget* w) {
  return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                        w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
}

// The access key of a text with '&' marks ("&Name:" → N), or a null QChar.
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

// A text that names something: a letter or a digit in it ("..." or "+" does not).
inline bool Names(const QString& text) {
  for (QChar c : text)
    if (c.isLetterOrNumber()) return true;
  return false;
}

// The widget the focus goes to when `w` is given it.
inline const QWidget* FocusTarget(const QWidget* w) {
  while (w->focusProxy()) w = w->focusProxy();
  return w;
}

inline QStringList Faults(QWidget* window) {
  QStringList faults;
  QMap<const QWidget*, const QLabel*> buddies;
  QMap<QChar, QString> keys;
  auto visible = [window](const QWidget* w) { return w == window || w->isVisibleTo(window); };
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
    if (!visible(label) || !label->buddy()) continue;
    // A screen reader finds a label among the siblings of the control that
    // takes the focus, nowhere else.
    const QWidget* target = FocusTarget(label->buddy());
    if (target->parentWidget() == label->parentWidget()) buddies.insert(target, label);
    // A label beside a text the keyboard does not reach (a read-only value
    // that takes a click at most) needs no key.
    const bool focusable = FocusTarget(label->buddy())->focusPolicy() & Qt::TabFocus;
    if (focusable && AccessKey(label->text()).isNull())
      faults << QStringLiteral("label \"%1\" names %2 but has no access key").arg(label->text(), Describe(label->buddy()));
    takeKey(label->text(), label);
  }
  for (QGroupBox* box : window->findChildren<QGroupBox*>())
    if (visible(box) && box->isCheckable()) takeKey(box->title(), box);
  QList<const QAbstractButton*> unkeyed;
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!visible(button)) continue;
    takeKey(button->text(), button);
    const bool keyed =
        qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    if (keyed && Names(button->text()) && AccessKey(button->text()).isNull()) unkeyed << button;
  }
  // A button may go without a key only when every letter of its text is
  // taken already: a long row of check boxes outnumbers the letters.
  for (const QAbstractButton* button : unkeyed) {
    const QString text = button->text().toUpper();
    if (std::any_of(text.begin(), text.end(), [&](QChar c) { return c.isLetterOrNumber() && !keys.contains(c); }))
      faults << Describe(button) + QStringLiteral(" (%1) has no access key").arg(button->text());
  }
  auto named = [&](const QWidget* w) {
    if (!w->accessibleName().isEmpty() || buddies.contains(w)) return true;
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    return button && Names(button->text());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!visible(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QLabel*>(w)) continue;
    // A widget that hands its focus on is named by the one that takes it.
    if (w->focusProxy()) continue;
    // Buttons are named even when they take no focus: a screen reader reaches them too.
    if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(w)) continue;
    if (!named(w)) faults << Describe(w) + QStringLiteral(" has no name");
  }
  return faults;
}

}  // namespace AccessibilityCheck
