#include "TGuiPrompt.h"

#include <QApplication>
#include <QMessageBox>

#include "ModalSeam.h"
#include "TTMApplicationPropManager.h"

namespace {
int Show(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
  QMessageBox box(icon, QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle()), QString::fromStdString(text), buttons,
                  QApplication::activeWindow());
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return ModalSeam::Exec(box);
}
}  // namespace

void TGuiPrompt::ShowError(const std::string& text) { Show(QMessageBox::Critical, text, QMessageBox::Ok); }
void TGuiPrompt::ShowWarning(const std::string& text) { Show(QMessageBox::Warning, text, QMessageBox::Ok); }
void TGuiPrompt::ShowInformation(const std::string& text) { Show(QMessageBox::Information, text, QMessageBox::Ok); }
bool TGuiPrompt::Confirm(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
bool TGuiPrompt::ConfirmDefaultNo(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
TPromptAnswer TGuiPrompt::ConfirmOrCancel(const std::string& text) {
  const int answer = Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return TPromptAnswer::Yes;
  if (answer == QMessageBox::No) return TPromptAnswer::No;
  return TPromptAnswer::Cancel;
}
void TGuiPrompt::ProcessPendingEvents() { QApplication::processEvents(QEventLoop::AllEvents, 50); }
