#pragma once
// What a user does with the mouse and the keyboard, sent as real input events
// to the real widgets: cells of a grid's rows area, its header, empty space,
// context menus, popups.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "GridHeaderView.h"
#include "GridTreeView.h"
#include "GridView.h"

namespace UserInput {

inline QWidget* Rows(TGridView& view) { return view.TreeView()->viewport(); }

// The centre of a cell in the rows area's coordinates.
inline QPoint CellPoint(TGridView& view, int row, int column) {
  const QRect r = view.CellRect(row, column);
  return Rows(view)->mapFrom(&view, r.center());
}

// A point of the rows area below the last row (the view must be tall enough).
inline QPoint EmptyPoint(TGridView& view) {
  QWidget* rows = Rows(view);
  return {rows->width() / 2, rows->height() - 4};
}

inline void Click(TGridView& view, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseClick(Rows(view), button, modifiers, pos);
}

inline void ClickCell(TGridView& view, int row, int column, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  Click(view, CellPoint(view, row, column), button, modifiers);
}

inline void DoubleClick(TGridView& view, const QPoint& pos) {
  // A double click arrives after the press and release of the first click.
  QTest::mouseClick(Rows(view), Qt::LeftButton, Qt::NoModifier, pos);
  QTest::mouseDClick(Rows(view), Qt::LeftButton, Qt::NoModifier, pos);
}

// Runs `handle` on the next popup menu shown within five seconds (a context
// menu runs its own event loop), then closes it unless the handler did.
inline void OnNextPopup(std::function<void(QMenu&)> handle) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, handle, ticks] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
      if (++*ticks > 500) {
        timer->stop();
        timer->deleteLater();
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (handle) handle(*menu);
    if (menu->isVisible()) menu->close();
  });
  timer->start();
}

// A right click as the window system delivers it: press, release, then the
// context menu request at the same place.
inline void RightClick(TGridView& view, const QPoint& pos) {
  QWidget* rows = Rows(view);
  QTest::mouseClick(rows, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent request(QContextMenuEvent::Mouse, pos, rows->mapToGlobal(pos));
  QApplication::sendEvent(rows, &request);
}

// The point of a header section a third in from its left edge.
inline QPoint SectionPoint(TGridView& view, int column) {
  QHeaderView* h = view.Header();
  return {h->sectionViewportPosition(column) + h->sectionSize(column) / 3, h->height() / 2};
}

inline void ClickHeader(TGridView& view, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mouseClick(view.Header()->viewport(), Qt::LeftButton, modifiers, SectionPoint(view, column));
}

// A right click on a header section: its menu.
inline void RightClickHeader(TGridView& view, int column) {
  QWidget* header = view.Header()->viewport();
  const QPoint pos = SectionPoint(view, column);
  QTest::mouseClick(header, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent request(QContextMenuEvent::Mouse, pos, header->mapToGlobal(pos));
  QApplication::sendEvent(header, &request);
}

// Clicks the item of an open menu that has the caption.
inline bool ClickItem(QMenu& menu, const QString& caption) {
  for (QAction* a : menu.actions())
    if (a->text() == caption) {
      QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(a).center());
      return true;
    }
  return false;
}

inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(widget, key, modifiers);
}

// The events a drag of the source view's selection brings to a viewport:
// enter just above `to`, a move over `to` and, when the move was accepted,
// the drop there. Offscreen there is no drag session, so the events name no
// source. True when the move was accepted; `dropAction` gets the drop's action.
inline bool DragSelection(QAbstractItemView* source, QWidget* viewport, const QPoint& to,
                          Qt::DropAction* dropAction = nullptr) {
  std::unique_ptr<QMimeData> mime(source->model()->mimeData(source->selectionModel()->selectedIndexes()));
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(to - QPoint(0, 3), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  QDragMoveEvent move(to, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  if (move.isAccepted()) {
    QDropEvent drop(QPointF(to), actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    if (dropAction) *dropAction = drop.dropAction();
  }
  return move.isAccepted();
}

}  // namespace UserInput
