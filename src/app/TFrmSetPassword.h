/*
 * Declares a dialog whose Password is the first field's text, known to match the second only after
 * acceptance.
 */
#pragma once
// The new-password dialog: the password typed twice.
#include "TFrmBase.h"

class QLineEdit;

class TFrmSetPassword : public TFrmBase {
  Q_OBJECT
 public:
  explicit TFrmSetPassword(QWidget* owner = nullptr);
  QString Password() const;
  QLineEdit* FirstEdit() const { return FFirst; }
  QLineEdit* SecondEdit() const { return FSecond; }

 protected:
  void OkClicked() override;

 private:
  QLineEdit* FFirst;
  QLineEdit* FSecond;
};

// True only when accepted, with a non-empty password.
bool AskNewPassword(QWidget* owner, QString& password);
