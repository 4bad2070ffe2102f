/*
 * Builds a masked line edit that lowers each user edit in place.
 */
#include "PasswordField.h"

QLineEdit* NewPasswordField(QWidget* parent, const QString& objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(15);
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    const QString lower = text.toLower();
    if (lower != text) {
      // setText puts the cursor at the end but emits no textEdited, so this handler does not
      // recurse.
      const int pos = edit->cursorPosition();
      edit->setText(lower);
      edit->setCursorPosition(pos);
    }
  });
  return edit;
}
