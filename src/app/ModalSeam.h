#pragma once
// Every modal dialog and file dialog of the shell goes through here, so tests
// can answer them without a person.
#include <QDialog>
#include <QString>
#include <functional>

namespace ModalSeam {
// Runs the dialog modally, or hands it to the installed test responder.
int Exec(QDialog& dialog);
// A responder gets every dialog before it would be shown and returns its result.
using TResponder = std::function<int(QDialog& dialog)>;
void SetResponder(TResponder responder);

// File dialogs; a test installs answers instead.
using TFileAnswer = std::function<QString(const QString& title)>;
QString OpenFileName(QWidget* owner, const QString& title, const QString& filter);
QString SaveFileName(QWidget* owner, const QString& title, const QString& filter, const QString& defaultSuffix);
void SetFileAnswer(TFileAnswer answer);
}  // namespace ModalSeam
