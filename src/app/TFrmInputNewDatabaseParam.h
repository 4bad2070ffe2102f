#pragma once
// The new-database dialog: a folder and a name made of letters, digits, "_" and "-".
#include "TFrmBase.h"

class QLineEdit;

class TFrmInputNewDatabaseParam : public TFrmBase {
  Q_OBJECT
 public:
  explicit TFrmInputNewDatabaseParam(QWidget* owner = nullptr);
  // Shows the proposal's folder and name parts.
  void SetProposal(const QString& path);
  // Folder, a separator unless the folder ends with one, the name and ".plnx".
  QString ResultFileName() const;

  QLineEdit* PathEdit() const { return FPath; }
  QLineEdit* NameEdit() const { return FName; }

 protected:
  void OkClicked() override;

 private:
  void UpdateOk();
  QLineEdit* FPath;
  QLineEdit* FName;
};

// Shows the dialog proposing `path`; on confirmation replaces it by the chosen file.
bool AskNewDatabaseFile(QWidget* owner, QString& path);
