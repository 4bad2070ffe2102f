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

// File dialogs; a test installs answers instead. `start` is the folder the
// open dialog starts in, or the file the save dialog proposes (its folder
// and name); empty: the toolkit's choice.
using TFileAnswer = std::function<QString(const QString& title)>;
QString OpenFileName(QWidget* owner, const QString& title, const QString& filter, const QString& start = QString());
QString SaveFileName(QWidget* owner, const QString& title, const QString& filter, const QString& defaultSuffix,
                     const QString& start = QString());
void SetFileAnswer(TFileAnswer answer);
// The `start` of the file dialog asked last, answered or not.
QString LastFileStart();
}  // namespace ModalSeam
