#pragma once
// Access keys for menu items whose caption names none: when a menu is shown,
// each such item is given a free letter of its caption (the first letter of a
// word where one is free), drawn underlined and taken by the menu's keys like
// an "&" of the caption. The captions themselves stay as they are. Installed
// once on the application, it serves every menu, context menus included.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;

class TMenuAccessKeys : public QObject {
  Q_OBJECT
 public:
  explicit TMenuAccessKeys(QObject* parent = nullptr);
  // The caption with an "&" before a letter not in `used` (which gets it), or
  // unchanged when every letter is taken.
  static QString WithAccessKey(const QString& caption, QSet<QChar>& used);
  // The caption as a shown menu draws it (with its access key); the caption
  // itself when the menu gave it none.
  QString Shown(const QMenu* menu, const QString& caption) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Assign(QMenu* menu);
  bool KeyPressed(QMenu* menu, QKeyEvent* key);

  struct TGiven {
    QHash<QString, QString> Shown;  // caption -> caption with its key
    QHash<QChar, QAction*> Keys;
  };
  QHash<const QMenu*, TGiven> FGiven;
};
