/*
 * Runs dialogs and file prompts through replaceable process-wide hooks, falling back to Qt's own
 * modal calls when none is installed.
 */
#include "ViewDialogs.h"

#include <QFileDialog>

namespace {
ViewDialogs::TExec gExec;
ViewDialogs::TOpenFile gOpenFile;
}  // namespace

namespace ViewDialogs {
int Exec(QDialog& dialog) { return gExec ? gExec(dialog) : dialog.exec(); }

QString OpenFileName(QWidget* owner, const QString& title, const QString& filter, const QString& folder) {
  if (gOpenFile) return gOpenFile(owner, title, filter, folder);
  // Qt takes the folder before the filter.
  return QFileDialog::getOpenFileName(owner, title, folder, filter);
}

void SetExec(TExec exec) { gExec = std::move(exec); }
void SetOpenFile(TOpenFile open) { gOpenFile = std::move(open); }
}  // namespace ViewDialogs
