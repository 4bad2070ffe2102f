/*
 * Stores the mark as a property on the widget itself, so it needs no table of marked boxes.
 */
#include "InputMark.h"

#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace InputMark {
void Set(QWidget* box, bool invalid) {
  if (IsSet(box) == invalid) return;
  box->setProperty("inputInvalid", invalid);
  if (invalid) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(255, 214, 214));
    palette.setColor(QPalette::Text, QColor(120, 0, 0));
    box->setPalette(palette);
  } else {
    // A default palette holds no colours of its own, so the box inherits them again.
    box->setPalette(QPalette());
  }
}

bool IsSet(const QWidget* box) { return box->property("inputInvalid").toBool(); }
}  // namespace InputMark
