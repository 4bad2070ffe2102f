#pragma once
// A masked password field that takes at most 15 characters. It keeps the
// letters as typed: the kernel applies the one letter-case rule every program
// follows (src/core/PasswordCase.h), which needs the typed form to open a
// file whose password was set with capitals.
#include <QLineEdit>

QLineEdit* NewPasswordField(QWidget* parent, const QString& objectName);
