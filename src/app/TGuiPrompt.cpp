#include "TGuiPrompt.h"

#include <QApplication>
#include <QMessageBox>

#include "ModalSeam.h"
#include "TTMApplicationPropManager.h"

namespace {
int Show(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
         const std::string& caption = TTMApplicationPropManager::GetApplicationTitle()) {
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons, QApplication::activeWindow());
  return ModalSeam::Exec(box);
}
}  // namespace

void TGuiPrompt::ShowError(const std::string& text) { Show(QMessageBox::Critical, text, QMessageBox::Ok); }
void TGuiPrompt::ShowCaptionedError(const std::string& caption, const std::string& text) {
  Show(QMessageBox::Critical, text, QMessageBox::Ok, caption);
}
void TGuiPrompt::ShowWarning(const std::string& text) { Show(QMessageBox::Warning, text, QMessageBox::Ok); }
void TGuiPrompt::ShowInformation(const std::string& text) { Show(QMessageBox::Information, text, QMessageBox::Ok); }
bool TGuiPrompt::Confirm(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
TPromptAnswer TGuiPrompt::ConfirmOrCancel(const std::string& text) {
  const int answer = Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return TPromptAnswer::Yes;
  if (answer == QMessageBox::No) return TPromptAnswer::No;
  return TPromptAnswer::Cancel;
}
void TGuiPrompt::ProcessPendingEvents() { QApplication::processEvents(QEventLoop::AllEvents, 50); }
