/*
 * Asks for one line of text and reports success only for an accepted, non-empty entry, so
 * InputText leaves the caller's string as it was on Cancel.
 */
#include "TFrmInputText.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ViewDialogs.h"

TFrmInputText::TFrmInputText(const QString& text, const QString& caption, const QString& label, QWidget* owner)
    : TFrmBase(owner) {
  setObjectName("FrmInputText");
  setWindowTitle(caption);
  auto* form = new QFormLayout();
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FEdit = new QLineEdit(text, this);
  FEdit->setObjectName("Text");
  FEdit->setMinimumWidth(240);
  form->addRow(label, FEdit);
  Body()->addLayout(form);
  auto enable = [this] { OkButton()->setEnabled(!FEdit->text().isEmpty()); };
  connect(FEdit, &QLineEdit::textChanged, this, enable);
  // Run once by hand, because the initial text was set before textChanged was connected, and an
  // empty one must disable OK from the start.
  enable();
  FEdit->selectAll();
}

QString TFrmInputText::Text() const { return FEdit->text(); }

bool InputText(QWidget* owner, QString& text, const QString& caption, const QString& label) {
  TFrmInputText dialog(text, caption, label, owner);
  if (ViewDialogs::Exec(dialog) != QDialog::Accepted || dialog.Text().isEmpty()) return false;
  text = dialog.Text();
  return true;
}
