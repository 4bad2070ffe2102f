#pragma once
// How the dialogs of the views are run: modally by default; the shell routes
// them through its own modal seam so tests answer them without a person.
#include <QDialog>
#include <QString>
#include <functional>

class QWidget;

namespace ViewDialogs {
using TExec = std::function<int(QDialog& dialog)>;
using TOpenFile = std::function<QString(QWidget* owner, const QString& title, const QString& filter,
                                        const QString& folder)>;
// Runs a dialog modally (or through the installed runner) and returns its result.
int Exec(QDialog& dialog);
// An existing file's name from an open dialog; empty when cancelled.
QString OpenFileName(QWidget* owner, const QString& title, const QString& filter, const QString& folder = {});
// Installs the runners; an empty function restores the default.
void SetExec(TExec exec);
void SetOpenFile(TOpenFile open);
}  // namespace ViewDialogs
