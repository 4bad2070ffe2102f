#pragma once
// The dialog that creates or edits one category: its name (at most 100
// characters) and its image.
#include <string>

#include "TFrmBaseEdit.h"

class QComboBox;
class QLineEdit;

// What the dialog reads and writes.
struct TCategoryDataObject {
  std::string Name;
  int ImageIndex = -1;
};

class TFrmCategory : public TFrmBaseEdit {
  Q_OBJECT
 public:
  TFrmCategory(QWidget* owner, int mode, TCategoryDataObject& data);

  QLineEdit* NameEdit() const { return FName; }
  QComboBox* ImageBox() const { return FImage; }

 protected:
  void PrepareControls() override;
  void LoadControls() override;
  void SaveControls() override;
  void Validate(bool& ok, QString& message, bool interactive) override;
  QString GetCaption() override;

 private:
  TCategoryDataObject& FData;
  QLineEdit* FName;
  QComboBox* FImage;
};
