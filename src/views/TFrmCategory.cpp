/*
 * Edits a category's name and image index directly in the caller's object, which is held by
 * reference and must outlive the dialog. The base drives the hooks: defaults first, stored values
 * in edit mode, then a check and the write-back on OK.
 */
#include "TFrmCategory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "CategoryImages.h"

TFrmCategory::TFrmCategory(QWidget* owner, int mode, TCategoryDataObject& data)
    : TFrmBaseEdit(owner, mode), FData(data) {
  setObjectName("FrmCategory");
  auto* form = new QFormLayout();
  FName = new QLineEdit(this);
  FName->setObjectName("EditName");
  FName->setMaxLength(100);
  FImage = new QComboBox(this);
  FImage->setObjectName("ImageComboBox");
  FImage->setIconSize(QSize(CategoryImages::Size, CategoryImages::Size));
  form->addRow(tr("&Name:"), FName);
  form->addRow(tr("&Image:"), FImage);
  Body()->addLayout(form);
  resize(320, sizeHint().height());
  // The controls must exist here, since Bind fills them; changes are watched only afterwards, so
  // the filling is not wired.
  Bind();
  WatchChanges(this);
}

QString TFrmCategory::GetCaption() { return Mode() == ModeNew ? tr("Create Category") : tr("Edit Category"); }

void TFrmCategory::PrepareControls() {
  FName->clear();
  FImage->clear();
  for (int i = 0; i < CategoryImages::Count; ++i) FImage->addItem(QIcon(CategoryImages::Image(i)), QString(), i);
  FImage->setCurrentIndex(0);
}

void TFrmCategory::LoadControls() {
  FName->setText(QString::fromStdString(FData.Name));
  const int at = FImage->findData(FData.ImageIndex);
  // An index without an image, such as the default -1, leaves the first image chosen.
  if (at >= 0) FImage->setCurrentIndex(at);
}

void TFrmCategory::Validate(bool& ok, QString& message, bool) {
  // A name of spaces alone would show as a blank row.
  ok = !FName->text().trimmed().isEmpty();
  if (!ok) {
    message = tr("You must fill 'Name'");

    FName->setFocus();
  }
}

void TFrmCategory::SaveControls() {
  FData.Name = FName->text().toStdString();
  FData.ImageIndex = FImage->currentData().toInt();
}
