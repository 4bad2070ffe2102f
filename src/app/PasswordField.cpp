/*
 * Builds the password box, named for lookup and owned by its parent.
 */
#include "PasswordField.h"

QLineEdit* NewPasswordField(QWidget* parent, const QString& objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(15);
  return edit;
}
