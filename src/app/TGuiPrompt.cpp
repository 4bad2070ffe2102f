/*
 * Turns the core's messages and questions into modal message boxes. The public methods choose
 * icon, buttons and default, and the local Show builds the box, shortens long texts and returns
 * the button pressed. The callers then reduce that button to a bool or a TPromptAnswer.
 */
#include "TGuiPrompt.h"

#include <QApplication>
#include <QMessageBox>

#include "ModalSeam.h"
#include "TTMApplicationPropManager.h"

namespace {
// A message of more lines than this shows its first lines and the whole
// text under "Show Details...", where it scrolls.
constexpr qsizetype ShownLines = 15;

int Show(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
         const std::string& caption = TTMApplicationPropManager::GetApplicationTitle()) {
  const QString whole = QString::fromStdString(text);
  const QStringList lines = whole.split(QLatin1Char('\n'));
  // A text of 20 lines shows the first 15 and "... and 5 more lines"; one of exactly 15 is shown
  // whole.
  const bool longText = lines.size() > ShownLines;
  const QString shown = longText ? lines.mid(0, ShownLines).join(QLatin1Char('\n')) +
                                       QCoreApplication::translate("TGuiPrompt", "\n... and %1 more lines (Show Details...)").arg(lines.size() - ShownLines)
                                 : whole;
  // The active window becomes the parent, so the box opens over what the user is working in,
  // another dialog included.
  QMessageBox box(icon, QString::fromStdString(caption), shown, buttons, QApplication::activeWindow());
  if (longText) box.setDetailedText(whole);
  // NoButton leaves the choice of default to Qt.
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return ModalSeam::Exec(box);
}
}  // namespace

void TGuiPrompt::ShowError(const std::string& text) { Show(QMessageBox::Critical, text, QMessageBox::Ok); }
void TGuiPrompt::ShowCaptionedError(const std::string& caption, const std::string& text) {
  Show(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::NoButton, caption);
}
void TGuiPrompt::ShowWarning(const std::string& text) { Show(QMessageBox::Warning, text, QMessageBox::Ok); }
void TGuiPrompt::ShowInformation(const std::string& text) { Show(QMessageBox::Information, text, QMessageBox::Ok); }
bool TGuiPrompt::Confirm(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
// As Confirm, but Enter answers No, so a yes has to be chosen on purpose.
bool TGuiPrompt::ConfirmDefaultNo(const std::string& text) {
  return Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
TPromptAnswer TGuiPrompt::ConfirmOrCancel(const std::string& text) {
  const int answer = Show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return TPromptAnswer::Yes;
  if (answer == QMessageBox::No) return TPromptAnswer::No;
  // An answer other than Yes or No counts as Cancel, so nothing goes ahead without a clear choice.
  return TPromptAnswer::Cancel;
}
// The time limit of 50 ms keeps a steady stream of events from holding up the caller.
void TGuiPrompt::ProcessPendingEvents() { QApplication::processEvents(QEventLoop::AllEvents, 50); }
