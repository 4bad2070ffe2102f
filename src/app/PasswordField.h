#pragma once
// A masked password field that turns typed letters into lower case and takes
// at most 15 characters.
#include <QLineEdit>

QLineEdit* NewPasswordField(QWidget* parent, const QString& objectName);
