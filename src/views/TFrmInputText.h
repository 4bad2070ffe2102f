#pragma once
// A small dialog that asks for one line of text: a caption, a right-aligned
// label and the field; "Ok" is enabled only while the field is not empty.
#include "TFrmBase.h"

class QLabel;
class QLineEdit;

class TFrmInputText : public TFrmBase {
  Q_OBJECT
 public:
  TFrmInputText(const QString& text, const QString& caption, const QString& label, QWidget* owner = nullptr);
  QLineEdit* Edit() const { return FEdit; }
  QString Text() const;

 private:
  QLineEdit* FEdit;
};

// Shows the dialog with `text` pre-filled; on "Ok" the typed text replaces
// `text` and the result is true.
bool InputText(QWidget* owner, QString& text, const QString& caption, const QString& label);
