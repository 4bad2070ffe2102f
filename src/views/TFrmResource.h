#pragma once
// The dialog that creates or edits one resource: name, e-mail, address,
// phone, job title and department (with a drop-down of recently used
// departments), and the file name its to-do list is published under.
#include <QStringList>
#include <string>

#include "TFrmBaseEdit.h"

class QComboBox;
class QLineEdit;

// What the dialog reads and writes.
struct TResourceDataObject {
  std::string Name;
  std::string Phone;
  std::string JobTitle;
  std::string EMail;
  std::string Address;
  std::string FileName;
  std::string Department;
};

class TFrmResource : public TFrmBaseEdit {
  Q_OBJECT
 public:
  static constexpr int DepartmentHistorySize = 10;

  TFrmResource(QWidget* owner, int mode, TResourceDataObject& data);

  QLineEdit* NameEdit() const { return FName; }
  QLineEdit* EMailEdit() const { return FEMail; }
  QLineEdit* AddressEdit() const { return FAddress; }
  QLineEdit* PhoneEdit() const { return FPhone; }
  QLineEdit* JobTitleEdit() const { return FJobTitle; }
  QComboBox* DepartmentBox() const { return FDepartment; }
  QLineEdit* FileNameEdit() const { return FFileName; }
  // Most recent first.
  QStringList DepartmentHistory() const { return FHistory; }

 protected:
  void PrepareControls() override;
  void LoadControls() override;
  void SaveControls() override;
  void Validate(bool& ok, QString& message, bool interactive) override;
  QString GetCaption() override;
  void done(int result) override;

 private:
  // The department the user entered goes to the top of the history.
  void RememberDepartment();
  void ShowHistory();
  void ReadHistory();
  void WriteHistory() const;

  TResourceDataObject& FData;
  QLineEdit* FName;
  QLineEdit* FEMail;
  QLineEdit* FAddress;
  QLineEdit* FPhone;
  QLineEdit* FJobTitle;
  QComboBox* FDepartment;
  QLineEdit* FFileName;
  QStringList FHistory;
  bool FDepartmentEdited = false;
  bool FJustRemembered = false;
};
