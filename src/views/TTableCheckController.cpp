/*
 * Shows a check list in an item view and handles the clicks and keys that toggle or confirm its
 * entries. The data source serves as the view's model and reports edits back through OnChanged.
 * Two event filters are needed because mouse events arrive at the viewport and key presses at the
 * view itself. Confirm acts only while the popup is dropped down, so without one the checks still
 * work but OnSelect is not raised.
 */
#include "TTableCheckController.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "TPopupEdit.h"
#include "TTableCheckDataSource.h"

TTableCheckController::TTableCheckController(QObject* parent)
    : QObject(parent), FSource(std::make_unique<TTableCheckDataSource>()) {
  FSource->OnChanged = [this] {
    if (OnChanged) OnChanged(*this);
  };
}

TTableCheckController::~TTableCheckController() {
  if (FView) {
    FView->viewport()->removeEventFilter(this);
    FView->removeEventFilter(this);
    // The view may outlive this object, so it must drop the model before FSource is freed.
    FView->setModel(nullptr);
  }
}

void TTableCheckController::SetData(TTableCheckData* data) {
  FData = data;
  FSource->SetData(data);
}

void TTableCheckController::SetGridView(QAbstractItemView* view) {
  if (FView) {
    FView->viewport()->removeEventFilter(this);
    FView->removeEventFilter(this);
  }
  FView = view;
  if (!view) return;
  view->setModel(FSource.get());
  view->viewport()->installEventFilter(this);
  view->installEventFilter(this);
}

void TTableCheckController::Confirm() {
  if (!FPopupEdit || !FPopupEdit->IsDroppedDown()) return;
  // The drop-down is closed first, so OnSelect runs with the field already closed.
  FPopupEdit->CloseUp();
  if (OnSelect) OnSelect(*this);
}

bool TTableCheckController::eventFilter(QObject* watched, QEvent* event) {
  if (FView && watched == FView->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = FView->indexAt(mouse->position().toPoint());
      // A click anywhere in the check column posts at once.
      if (index.isValid() && index.column() == 0 && mouse->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonPress) {
          // The press is not passed on, so the view would not move its current cell by itself.
          FView->setCurrentIndex(index);
          FSource->setData(index, FSource->Value(index.row(), 0).toBool() ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
        }
        // A double click confirms there too: its first click has toggled.
        if (type == QEvent::MouseButtonDblClick) Confirm();
        // Press, release and double click are all swallowed here, which keeps the view from
        // toggling the same check again.
        return true;
      }
    }
    if (type == QEvent::MouseButtonDblClick) Confirm();
  }
  if (FView && watched == FView && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Confirm();
    } else if (key == Qt::Key_Escape && FPopupEdit && FPopupEdit->IsDroppedDown()) {
      FPopupEdit->CloseUp();
    }
  }
  return QObject::eventFilter(watched, event);
}
