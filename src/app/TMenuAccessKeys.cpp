/*
 * Gives a menu's items access keys while the menu is on screen. A Show event reaching the filter
 * makes Assign compute the keys and store them in FGiven under that menu, leaving the actions'
 * texts untouched. The menu's own style then reads the stored captions through Shown when it
 * paints, and KeyPressed looks typed characters up in the same entry. Both depend on Assign having
 * run for that menu; without an entry, captions are drawn as they are and keys pass through.
 */
#include "TMenuAccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace {
bool Usable(QChar c) { return c.isLetterOrNumber(); }

// The key a caption names with "&", or a null character.
QChar NamedKey(const QString& caption) {
  // A doubled "&" is a literal ampersand, so both characters are skipped: "Cut && &Paste" yields
  // P. A trailing "&" names nothing.
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return QChar();
}

// Items that name files by their path (recent files) get no key.
bool TakesKey(const QAction* action) {
  if (action->isSeparator() || !action->isVisible() || qobject_cast<const QWidgetAction*>(action)) return false;
  const QString text = action->text();
  return !text.isEmpty() && !text.contains('&') && !text.startsWith('/');
}

// Draws a menu's items with the keys the menu was given.
class TMenuStyle : public QProxyStyle {
 public:
  TMenuStyle(const QString& base, const TMenuAccessKeys& keys) : QProxyStyle(base), FKeys(keys) {}
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (element == CE_MenuItem && item && menu) {
      QStyleOptionMenuItem shown(*item);
      const int tab = shown.text.indexOf('\t');
      const QString caption = tab < 0 ? shown.text : shown.text.left(tab);
      // Only the part before the tab is looked up, since the stored captions carry no shortcut;
      // the shortcut text is then put back.
      shown.text = FKeys.Shown(menu, caption) + (tab < 0 ? QString() : shown.text.mid(tab));
      QProxyStyle::drawControl(element, &shown, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

 private:
  const TMenuAccessKeys& FKeys;
};
}  // namespace

TMenuAccessKeys::TMenuAccessKeys(QObject* parent) : QObject(parent) {}

QString TMenuAccessKeys::WithAccessKey(const QString& caption, QSet<QChar>& used) {
  // First letters of words, then any other letter or digit.
  QList<int> candidates;
  for (int i = 0; i < caption.size(); ++i)
    if (Usable(caption[i]) && (i == 0 || !Usable(caption[i - 1]))) candidates << i;
  for (int i = 0; i < caption.size(); ++i)
    if (Usable(caption[i]) && !candidates.contains(i)) candidates << i;
  // With S already used, "Save as" tries S, then the a of "as", and becomes "Save &as".
  for (int i : candidates) {
    const QChar key = caption[i].toUpper();
    if (used.contains(key)) continue;
    used.insert(key);
    return caption.left(i) + '&' + caption.mid(i);
  }
  return caption;
}

QString TMenuAccessKeys::Shown(const QMenu* menu, const QString& caption) const {
  const auto found = FGiven.find(menu);
  if (found == FGiven.end()) return caption;
  return found->Shown.value(caption, caption);
}

bool TMenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::KeyPress) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      if (type == QEvent::Show) Assign(menu);
      else if (KeyPressed(menu, static_cast<QKeyEvent*>(event))) return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TMenuAccessKeys::Assign(QMenu* menu) {
  // The menu draws through a style of its own that follows the application's.
  auto* style = dynamic_cast<TMenuStyle*>(menu->style());
  // Made again when the application's style has changed since the last showing. The menu is made
  // the parent because setStyle takes no ownership.
  if (!style || style->baseStyle()->name() != QApplication::style()->name()) {
    auto* made = new TMenuStyle(QApplication::style()->name(), *this);
    made->setParent(menu);
    menu->setStyle(made);
    if (style) style->deleteLater();
  }
  // Tested before the entry is created below, so each menu is connected once and its entry goes
  // with it.
  if (!FGiven.contains(menu))
    connect(menu, &QObject::destroyed, this, [this, menu] { FGiven.remove(menu); });
  TGiven& given = FGiven[menu];
  given = TGiven();
  QSet<QChar> used;
  // Keys named by visible items are reserved first, so a given key can't clash with one further
  // down the menu.
  for (const QAction* a : menu->actions()) {
    const QChar key = NamedKey(a->text());
    if (!key.isNull() && a->isVisible()) used.insert(key);
  }
  for (QAction* a : menu->actions()) {
    if (!TakesKey(a)) continue;
    const QString caption = a->text();
    const QString keyed = WithAccessKey(caption, used);
    if (keyed == caption) continue;
    given.Shown.insert(caption, keyed);
    given.Keys.insert(NamedKey(keyed), a);
  }
}

bool TMenuAccessKeys::KeyPressed(QMenu* menu, QKeyEvent* key) {
  // Shift and the keypad don't matter, as keys are compared in upper case; Ctrl and other
  // combinations are left to the menu.
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier) return false;
  if (key->text().size() != 1) return false;
  const auto found = FGiven.find(menu);
  if (found == FGiven.end()) return false;
  QAction* action = found->Keys.value(key->text().at(0).toUpper());
  if (!action || !action->isEnabled() || !menu->actions().contains(action)) return false;
  // As Return on the item: runs it, or opens its submenu.
  menu->setActiveAction(action);
  // This event carries no text, so if it comes back through the filter, KeyPressed declines it and
  // it reaches the menu.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(menu, &enter);
  return true;
}
