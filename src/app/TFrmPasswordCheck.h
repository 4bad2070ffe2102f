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
  QLineEdit* PasswordEdit() const { return FPassword; }

 protected:
  void OkClicked() override;

 private:
  TChecker FChecker;
  QLineEdit* FPassword;
};

// True when a matching password was confirmed.
bool AskDatabasePassword(QWidget* owner, TFrmPasswordCheck::TChecker checker);
