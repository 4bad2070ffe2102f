#pragma once
// The password prompt shown while a protected database loads.
#include <functional>

#include "TFrmBase.h"

class QLineEdit;

class TFrmPasswordCheck : public TFrmBase {
  Q_OBJECT
 public:
  using TChecker = std::function<bool(const QString& password)>;
  TFrmPasswordCheck(TChecker checker, QWidget* owner = nullptr);
  // Shown when the checker refuses a password (default "Invalid Password").
  void SetRefusedText(const QString& text) { FRefusedText = text; }
  QLineEdit* PasswordEdit() const { return FPassword; }

 protected:
  void OkClicked() override;

 private:
  TChecker FChecker;
  QLineEdit* FPassword;
  QString FRefusedText;
};

// True when a matching password was confirmed.
bool AskDatabasePassword(QWidget* owner, TFrmPasswordCheck::TChecker checker, const QString& refusedText = {});
