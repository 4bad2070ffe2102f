/*
 * Keeps the focused task and shows its note as plain text, one line per note entry.
 */
#include "TTaskNotePanel.h"

#include <QTextBrowser>

#include "ITMTask.h"

void TTaskNotePanel::FocusedTaskChanged(ITMTask* task) {
  FTask = task;
  if (!FView) return;
  if (!task) {
    FView->clear();
    return;
  }
  QString text;
  for (const std::string& line : task->GetNote()) text += QString::fromStdString(line) + "\n";
  FView->setPlainText(text);
}
