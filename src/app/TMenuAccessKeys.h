#pragma once
// Access keys for menu items whose caption names none: while a menu is shown,
// each such item gets a free letter of its caption underlined (the first
// letter of a word where one is free); when the menu hides the captions are
// as they were. Captions with their own "&" keep it. Installed once on the
// application, it serves every menu, context menus included.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QAction;
class QMenu;

class TMenuAccessKeys : public QObject {
 public:
  explicit TMenuAccessKeys(QObject* parent = nullptr);
  // The caption with an access key among the letters not in `used` (which
  // gets it), or unchanged when every letter is taken.
  static QString WithAccessKey(const QString& caption, QSet<QChar>& used);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Assign(QMenu* menu);
  void Restore(QMenu* menu);

  // Per shown menu: the items given a key and the caption each had.
  QHash<QMenu*, QHash<QAction*, QString>> FGiven;
  QSet<QMenu*> FWatched;
};
