/*
 * Puts one gate in front of the modal and file dialogs: when a test has installed a responder or
 * an answer, that decides the result and nothing is shown; otherwise Qt runs the dialog. The hooks
 * and the last start folder are shared by the whole process, so an installed hook stays until it
 * is replaced.
 */
#include "ModalSeam.h"

#include <QFileDialog>

namespace {
ModalSeam::TResponder gResponder;
ModalSeam::TFileAnswer gFileAnswer;
QString gLastStart;
}  // namespace

namespace ModalSeam {
int Exec(QDialog& dialog) {
  if (gResponder) return gResponder(dialog);
  return dialog.exec();
}
void SetResponder(TResponder responder) { gResponder = std::move(responder); }
void SetFileAnswer(TFileAnswer answer) { gFileAnswer = std::move(answer); }

QString LastFileStart() { return gLastStart; }

QString OpenFileName(QWidget* owner, const QString& title, const QString& filter, const QString& start) {
  gLastStart = start;
  if (gFileAnswer) return gFileAnswer(title);
  return QFileDialog::getOpenFileName(owner, title, start, filter);
}

QString SaveFileName(QWidget* owner, const QString& title, const QString& filter, const QString& defaultSuffix,
                     const QString& start) {
  gLastStart = start;
  // The answer is taken as it is: no default suffix is added and no overwrite question is asked.
  if (gFileAnswer) return gFileAnswer(title);
  QFileDialog dialog(owner, title, start, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(defaultSuffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}
}  // namespace ModalSeam
