/*
 * Has the user type a new password twice and accepts the dialog only when both entries agree,
 * after which AskNewPassword copies the text out to its caller.
 */
#include "TFrmSetPassword.h"

#include <QFormLayout>
#include <QLineEdit>

#include "ModalSeam.h"
#include "PasswordField.h"
#include "UserPrompt.h"

TFrmSetPassword::TFrmSetPassword(QWidget* owner) : TFrmBase(owner) {
  setWindowTitle("Create a new password");
  auto* form = new QFormLayout();
  FFirst = NewPasswordField(this, "Password");
  FSecond = NewPasswordField(this, "Confirmation");
  form->addRow("Type a new password:", FFirst);
  form->addRow("Type the new password again to confirm:", FSecond);
  Body()->addLayout(form);
}

QString TFrmSetPassword::Password() const { return FFirst->text(); }

void TFrmSetPassword::OkClicked() {
  // Two empty fields match each other, so emptiness is tested separately to refuse a blank
  // password.
  if (!FFirst->text().isEmpty() && FFirst->text() == FSecond->text()) {
    accept();
    return;
  }
  FFirst->setFocus();
  Prompt::Information("Invalid Password");
}

bool AskNewPassword(QWidget* owner, QString& password) {
  TFrmSetPassword dialog(owner);
  // Returning early keeps the caller's password as it was.
  if (ModalSeam::Exec(dialog) != QDialog::Accepted) return false;
  password = dialog.Password();
  return true;
}
