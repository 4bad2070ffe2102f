/*
 * Asks for a new password twice in a modal dialog and hands it to the caller once both entries
 * agree.
 */
#include "TFrmSetPassword.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ModalSeam.h"
#include "PasswordField.h"
#include "UserPrompt.h"

TFrmSetPassword::TFrmSetPassword(QWidget* owner) : TFrmBase(owner) {
  setWindowTitle(tr("Create a new password"));
  auto* form = new QFormLayout();
  FFirst = NewPasswordField(this, "Password");
  FSecond = NewPasswordField(this, "Confirmation");
  form->addRow(tr("Type a &new password:"), FFirst);
  form->addRow(tr("Type the new password &again to confirm:"), FSecond);
  Body()->addLayout(form);
}

QString TFrmSetPassword::Password() const { return FFirst->text(); }

void TFrmSetPassword::OkClicked() {
  // Both entries must match exactly, including case, and an empty password is refused; the dialog
  // then stays open with the typed text kept.
  if (!FFirst->text().isEmpty() && FFirst->text() == FSecond->text()) {
    accept();
    return;
  }
  FFirst->setFocus();
  Prompt::Information(tr("Invalid Password").toStdString());
}

bool AskNewPassword(QWidget* owner, QString& password) {
  TFrmSetPassword dialog(owner);
  // On cancel the caller's string is left unchanged.
  if (ModalSeam::Exec(dialog) != QDialog::Accepted) return false;
  password = dialog.Password();
  return true;
}
