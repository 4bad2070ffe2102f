#pragma once
// Chooses a command the way a user does: a click on the menu bar entry, then
// a click on each item of the path in the menus that open.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace MenuPath {
inline QString Plain(QString text) { return text.remove('&'); }

// True when every caption of the path was found and clicked.
inline bool Choose(QMainWindow& window, const QStringList& path) {
  QMenuBar* bar = window.menuBar();
  QAction* top = nullptr;
  for (QAction* a : bar->actions())
    if (Plain(a->text()) == path.value(0)) top = a;
  if (!top) return false;
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
  QMenu* menu = top->menu();
  for (int i = 1; i < path.size(); ++i) {
    if (!menu || !menu->isVisible()) return false;
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (Plain(a->text()) == path[i]) item = a;
    if (!item || !item->isEnabled()) {
      menu->close();
      return false;
    }
    QMenu* next = item->menu();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    if (next) QTest::qWaitFor([next] { return next->isVisible(); }, 1000);
    menu = next;
  }
  return true;
}
}  // namespace MenuPath
