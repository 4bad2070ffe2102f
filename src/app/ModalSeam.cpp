/*
 * Shows modal and file dialogs, or passes the question to a function set beforehand. Those
 * functions live in file-wide state, so one set here answers every later call until it is
 * replaced; setting an empty one brings the real dialogs back.
 */
#include "ModalSeam.h"

#include <QFileDialog>

namespace {
ModalSeam::TResponder gResponder;
ModalSeam::TFileAnswer gFileAnswer;
}  // namespace

namespace ModalSeam {
int Exec(QDialog& dialog) {
  if (gResponder) return gResponder(dialog);
  return dialog.exec();
}
void SetResponder(TResponder responder) { gResponder = std::move(responder); }
void SetFileAnswer(TFileAnswer answer) { gFileAnswer = std::move(answer); }

QString OpenFileName(QWidget* owner, const QString& title, const QString& filter) {
  if (gFileAnswer) return gFileAnswer(title);
  return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

QString SaveFileName(QWidget* owner, const QString& title, const QString& filter, const QString& defaultSuffix) {
  // The answer is returned as it stands: neither the default suffix nor the overwrite question
  // applies to it.
  if (gFileAnswer) return gFileAnswer(title);
  QFileDialog dialog(owner, title, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}
}  // namespace ModalSeam
