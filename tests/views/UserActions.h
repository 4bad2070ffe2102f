#pragma once
// The small things a user does in a dialog, sent as real key and mouse events:
// a click on a button or on the box of a check box or radio button, a choice
// in a drop-down list by keys, a text typed over the one in a box.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolBar>
#include <QVector>

namespace UserActions {

// A left click on a button. Check boxes and radio buttons are clicked on their
// box: the click area of a stretched one does not reach its middle.
inline void Click(QAbstractButton* button) {
  QPoint at = button->rect().center();
  QStyleOptionButton option;
  option.initFrom(button);
  if (qobject_cast<QCheckBox*>(button))
    at = button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
  else if (qobject_cast<QRadioButton*>(button))
    at = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button).center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

// Selects the whole text of the focused box with Ctrl+A and types `text` over
// it; an empty text deletes it. Works for line edits, spin boxes and editable
// drop-down lists (whose line edit takes the keys).
inline void TypeOver(QWidget* box, const QString& text) {
  QWidget* target = box;
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
  box->setFocus();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) QTest::keyClick(target, Qt::Key_Delete);
  else QTest::keyClicks(target, text);
}

// Types over the text of a box and leaves it with Tab, as a user going on to
// the next field does (date, time and spin boxes take their value then).
inline void TypeAndLeave(QWidget* box, const QString& text) {
  TypeOver(box, text);
  QWidget* target = box;
  if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) target = combo->lineEdit();
  QTest::keyClick(target, Qt::Key_Tab);
}

// Chooses an item of a not editable drop-down list as a user with the keys
// does: Alt+Down opens the list, Home and Down reach the item, Enter takes it.
// The box changes once, straight to the item.
inline void Choose(QComboBox* combo, int index) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* list = combo->view();
  QTest::keyClick(list, Qt::Key_Home);
  for (int i = 0; i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
}

inline void Choose(QComboBox* combo, const QString& item) { Choose(combo, combo->findText(item)); }

// Clicks an item of a menu, opening the menu first where a right click at
// the top left of the screen would (a menu filled when it is shown is filled
// then: open it first to name one of its items). An item of a sub-menu is
// reached through the sub-menu's item, clicked, then Right if it did not open.
inline bool ClickMenuItem(QMenu& menu, QAction* item) {
  if (!menu.isVisible()) menu.popup(QPoint(10, 10));
  if (menu.actions().contains(item)) {
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(item).center());
    return true;
  }
  for (QAction* a : menu.actions()) {
    QMenu* sub = a->menu();
    if (!sub || !sub->actions().contains(item)) continue;
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(a).center());
    if (!sub->isVisible()) QTest::keyClick(&menu, Qt::Key_Right);  // the item is current: Right opens it
    if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 1000)) return false;
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, sub->actionGeometry(item).center());
    return true;
  }
  return false;
}

// The menus from `menu` down to the one holding `item`; empty when none does.
inline QVector<QMenu*> MenuPath(QMenu* menu, QAction* item) {
  if (menu->actions().contains(item)) return {menu};
  for (QAction* a : menu->actions())
    if (QMenu* sub = a->menu(); sub && sub != menu) {
      QVector<QMenu*> path = MenuPath(sub, item);
      if (!path.isEmpty()) return QVector<QMenu*>{menu} + path;
    }
  return {};
}

// Chooses an item of a window's menus with the mouse: a click on the menu
// bar's title, then on the sub-menus' items down to the item itself.
inline bool ChooseFromMenuBar(QMenuBar* bar, QAction* item) {
  for (QAction* title : bar->actions()) {
    QMenu* top = title->menu();
    if (!top) continue;
    const QVector<QMenu*> path = MenuPath(top, item);
    if (path.isEmpty()) continue;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(title).center());
    if (!QTest::qWaitFor([top] { return top->isVisible(); }, 1000)) return false;
    for (int i = 0; i + 1 < path.size(); ++i) {
      QMenu* menu = path[i];
      QMenu* sub = path[i + 1];
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(sub->menuAction()).center());
      if (!sub->isVisible()) QTest::keyClick(menu, Qt::Key_Right);
      if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 1000)) return false;
    }
    QMenu* last = path.back();
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, last->actionGeometry(item).center());
    return true;
  }
  return false;
}

// Clicks the button of a command on one of the window's tool bars; a button
// that did not fit is reached through the bar's extension button.
inline bool ClickToolBarButton(QMainWindow* window, QAction* command) {
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    QWidget* button = bar->widgetForAction(command);
    if (!button || !bar->isVisible()) continue;
    if (!button->isVisible())
      if (auto* more = bar->findChild<QAbstractButton*>("qt_toolbar_ext_button"); more && more->isVisible()) {
        QTest::mouseClick(more, Qt::LeftButton);
        if (!QTest::qWaitFor([button] { return button->isVisible(); }, 1000)) return false;
      }
    if (!button->isVisible()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
  }
  return false;
}

// Runs a command as the user reaches it: from the menus, else from its tool
// bar button.
inline bool RunCommand(QMainWindow* window, QAction* command) {
  return ChooseFromMenuBar(window->menuBar(), command) || ClickToolBarButton(window, command);
}

}  // namespace UserActions
