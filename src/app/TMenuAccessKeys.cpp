#include "TMenuAccessKeys.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidgetAction>

namespace {
bool Usable(QChar c) { return c.isLetterOrNumber(); }

// The key a caption names with "&", or a null character.
QChar NamedKey(const QString& caption) {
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

// A caption that names items by their path (recent files) keeps its text.
bool TakesKey(const QAction* action) {
  if (action->isSeparator() || qobject_cast<const QWidgetAction*>(action)) return false;
  const QString text = action->text();
  return !text.isEmpty() && !text.contains('&') && !text.startsWith('/');
}
}  // namespace

TMenuAccessKeys::TMenuAccessKeys(QObject* parent) : QObject(parent) {}

QString TMenuAccessKeys::WithAccessKey(const QString& caption, QSet<QChar>& used) {
  // First letters of words, then any other letter or digit.
  QList<int> candidates;
  for (int i = 0; i < caption.size(); ++i)
    if (Usable(caption[i]) && (i == 0 || !Usable(caption[i - 1]))) candidates << i;
  for (int i = 0; i < caption.size(); ++i)
    if (Usable(caption[i]) && !candidates.contains(i)) candidates << i;
  for (int i : candidates) {
    const QChar key = caption[i].toUpper();
    if (used.contains(key)) continue;
    used.insert(key);
    return caption.left(i) + '&' + caption.mid(i);
  }
  return caption;
}

bool TMenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::Hide) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      if (type == QEvent::Show) Assign(menu);
      else Restore(menu);
    }
  }
  return QObject::eventFilter(watched, event);
}

void TMenuAccessKeys::Assign(QMenu* menu) {
  Restore(menu);
  const QList<QAction*> actions = menu->actions();
  QSet<QChar> used;
  for (const QAction* a : actions) {
    const QChar key = NamedKey(a->text());
    if (!key.isNull() && a->isVisible()) used.insert(key);
  }
  QHash<QAction*, QString>& given = FGiven[menu];
  for (QAction* a : actions) {
    if (!a->isVisible() || !TakesKey(a)) continue;
    const QString caption = a->text();
    const QString keyed = WithAccessKey(caption, used);
    if (keyed == caption) continue;
    given.insert(a, caption);
    a->setText(keyed);
  }
  if (!FWatched.contains(menu)) {
    FWatched.insert(menu);
    connect(menu, &QObject::destroyed, this, [this, menu] {
      FGiven.remove(menu);
      FWatched.remove(menu);
    });
  }
}

void TMenuAccessKeys::Restore(QMenu* menu) {
  const auto found = FGiven.find(menu);
  if (found == FGiven.end()) return;
  const QHash<QAction*, QString> given = found.value();
  FGiven.erase(found);
  for (auto it = given.begin(); it != given.end(); ++it) {
    // An item deleted meanwhile is gone from the menu; one renamed keeps its new name.
    if (!menu->actions().contains(it.key())) continue;
    if (it.key()->text().remove('&') == it.value()) it.key()->setText(it.value());
  }
}
