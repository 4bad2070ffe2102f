/*
 * Shows a modal password prompt that closes with success once the caller's checker accepts the
 * typed text, and otherwise stays open for another try.
 */
#include "TFrmPasswordCheck.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "ModalSeam.h"
#include "PasswordField.h"
#include "UserPrompt.h"

TFrmPasswordCheck::TFrmPasswordCheck(TChecker checker, QWidget* owner)
    : TFrmBase(owner), FChecker(std::move(checker)), FRefusedText(tr("Invalid Password")) {
  setWindowTitle(tr("Enter password"));
  // CustomizeWindowHint with only the title hint leaves out the window's close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* form = new QFormLayout();
  FPassword = NewPasswordField(this, "Password");
  form->addRow(tr("&Password:"), FPassword);
  Body()->addLayout(form);
  resize(320, sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TFrmPasswordCheck::OkClicked() {
  // An empty checker counts as a refusal, as calling an empty std::function would throw.
  if (FChecker && FChecker(FPassword->text())) {
    accept();
    return;
  }
  FPassword->setFocus();
  Prompt::Information(FRefusedText.toStdString());
}

bool AskDatabasePassword(QWidget* owner, TFrmPasswordCheck::TChecker checker, const QString& refusedText) {
  TFrmPasswordCheck dialog(std::move(checker), owner);
  // An empty text keeps the default set in the constructor.
  if (!refusedText.isEmpty()) dialog.SetRefusedText(refusedText);
  return ModalSeam::Exec(dialog) == QDialog::Accepted;
}
