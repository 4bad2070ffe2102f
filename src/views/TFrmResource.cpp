/*
 * Edits one resource in two groups of fields and keeps a short list of recently entered
 * departments beside them. PrepareControls empties the fields, LoadControls fills them from FData,
 * Validate judges them and SaveControls writes them back. The department list lives in FHistory:
 * it is read once while the form is built, grows through RememberDepartment and is written out in
 * done. FDepartmentEdited and FJustRemembered keep one entry from being recorded twice when
 * several signals report it.
 */
#include "TFrmResource.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

#include "PrivateSettings.h"
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>

namespace {
// Letters, digits and underscores, letters turned to lower case.
class TFileNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    // One bad character refuses the whole input, so a pasted "to do" is rejected because of its
    // space.
    for (QChar c : input)
      if (!(c.isDigit() || c == '_' || (c.unicode() < 128 && c.isLetter()))) return Invalid;
    // The input is changed in place, so a typed "Ab_1" shows up as "ab_1".
    input = input.toLower();
    // Empty must not be Invalid, or the last character could not be deleted.
    return input.isEmpty() ? Intermediate : Acceptable;
  }
};

// The caption arrives untranslated, marked by QT_TR_NOOP at the call, and is translated here in
// the context of TFrmResource.
QLineEdit* AddField(QFormLayout* form, QWidget* parent, const char* caption, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  form->addRow(TFrmResource::tr(caption), edit);
  return edit;
}
}  // namespace

TFrmResource::TFrmResource(QWidget* owner, int mode, TResourceDataObject& data)
    : TFrmBaseEdit(owner, mode), FData(data) {
  setObjectName("FrmResource");
  auto* general = new QGroupBox(tr("General"), this);
  auto* form = new QFormLayout(general);
  FName = AddField(form, general, QT_TR_NOOP("&Name:"), "EditName");
  FEMail = AddField(form, general, QT_TR_NOOP("&E-Mail:"), "EditEMail");
  FAddress = AddField(form, general, QT_TR_NOOP("&Address:"), "EditAddress");
  FPhone = AddField(form, general, QT_TR_NOOP("&Phone:"), "EditPhone");
  FJobTitle = AddField(form, general, QT_TR_NOOP("&Job Title:"), "EditJobTitle");
  FDepartment = new QComboBox(general);
  FDepartment->setObjectName("EditDepartment");
  FDepartment->setEditable(true);
  // Without NoInsert the combo box would add typed text to its list by itself; the list has to
  // come from FHistory alone.
  FDepartment->setInsertPolicy(QComboBox::NoInsert);
  form->addRow(tr("&Department:"), FDepartment);
  Body()->addWidget(general);

  auto* other = new QGroupBox(tr("Other settings"), this);
  auto* otherForm = new QFormLayout(other);
  FFileName = AddField(otherForm, other, QT_TR_NOOP("&FTP File Name:"), "EditFileName");
  FFileName->setValidator(new TFileNameValidator(FFileName));
  connect(FFileName, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
  auto* hint = new QLabel(tr("Using this field to setting name of file with To-Do lists of the resource"), other);
  hint->setWordWrap(true);
  otherForm->addRow(hint);
  Body()->addWidget(other);

  // Must come before PrepareControls runs, which fills the drop-down from FHistory.
  ReadHistory();
  // textEdited reports typing only. Text set by code, as in LoadControls, leaves the flag down and
  // so never enters the history.
  connect(FDepartment->lineEdit(), &QLineEdit::textEdited, this, [this] {
    FDepartmentEdited = true;
    FJustRemembered = false;
  });
  connect(FDepartment->lineEdit(), &QLineEdit::editingFinished, this, &TFrmResource::RememberDepartment);
  // A value picked from the list; Return on a typed value that is listed
  // activates it too, right after it was remembered: that is the same entry.
  connect(FDepartment, &QComboBox::textActivated, this, [this](const QString& text) {
    // With "Sales" typed and listed, editingFinished has already put it on top, and the activation
    // that follows with the same text stops here.
    if (FJustRemembered && text == FHistory.value(0)) return;
    FDepartmentEdited = true;
    RememberDepartment();
  });
  resize(420, sizeHint().height());
  Bind();
  WatchChanges(this);
  // The typing starts in the name, not on a button of the box.
  FName->setFocus();
}

QString TFrmResource::GetCaption() { return Mode() == ModeNew ? tr("Create Resource") : tr("Edit Resource"); }

void TFrmResource::PrepareControls() {
  for (QLineEdit* e : {FName, FEMail, FAddress, FPhone, FJobTitle, FFileName}) e->clear();
  ShowHistory();
  // ShowHistory keeps the text it finds, so the field is emptied after it.
  FDepartment->setEditText(QString());
}

void TFrmResource::LoadControls() {
  auto set = [](QLineEdit* e, const std::string& text) { e->setText(QString::fromStdString(text)); };
  set(FName, FData.Name);
  set(FEMail, FData.EMail);
  set(FAddress, FData.Address);
  set(FPhone, FData.Phone);
  set(FJobTitle, FData.JobTitle);
  set(FFileName, FData.FileName);
  FDepartment->setEditText(QString::fromStdString(FData.Department));
}

void TFrmResource::Validate(bool& ok, QString& message, bool) {
  ok = false;
  // With both fields empty the message is about the name. The other fields may stay empty.
  if (FName->text().isEmpty()) {
    message = tr("You must fill 'Name'");
    FName->setFocus();
  } else if (FEMail->text().isEmpty()) {
    message = tr("You must fill 'E-Mail'.");

    FEMail->setFocus();
  } else {
    ok = true;
  }
}

void TFrmResource::SaveControls() {
  // Catches a department typed just before saving, when the field has not yet reported the end of
  // editing.
  RememberDepartment();
  FData.Name = FName->text().toStdString();
  FData.EMail = FEMail->text().toStdString();
  FData.Address = FAddress->text().toStdString();
  FData.Phone = FPhone->text().toStdString();
  FData.JobTitle = FJobTitle->text().toStdString();
  FData.FileName = FFileName->text().toStdString();
  FData.Department = FDepartment->currentText().toStdString();
}

void TFrmResource::done(int result) {
  // Runs for OK and Cancel alike, so a department entered in a cancelled dialog is still
  // remembered.
  WriteHistory();
  TFrmBaseEdit::done(result);
}

// ---- department history ------------------------------------------------------------

void TFrmResource::RememberDepartment() {
  // editingFinished also comes when the focus merely passes through the field; without an edit
  // there is nothing to record.
  if (!FDepartmentEdited) return;
  FDepartmentEdited = false;
  const QString text = FDepartment->currentText();
  if (text.isEmpty()) return;
  FHistory.prepend(text);
  FJustRemembered = true;
  while (FHistory.size() > DepartmentHistorySize) FHistory.removeLast();
  ShowHistory();
}

void TFrmResource::ShowHistory() {
  // The text being edited stays as it is while the list below it changes.
  const QSignalBlocker block(FDepartment);
  const QString text = FDepartment->currentText();
  FDepartment->clear();
  FDepartment->addItems(FHistory);
  // Adding items to an empty combo box selects the first one and puts it in the edit field.
  // Dropping the selection clears that text, so the user's own text has to be restored last.
  FDepartment->setCurrentIndex(-1);
  FDepartment->setEditText(text);
}

void TFrmResource::ReadHistory() {
  const QString file = PlacementFileName();
  // Without a settings file the history starts empty and lasts only as long as the dialog.
  if (file.isEmpty()) return;
  TPrivateSettings s(file);
  const QString text = s.value("MRU/Department").toString();
  // Splitting an empty string would give a list with one empty entry, hence the test.
  FHistory = text.isEmpty() ? QStringList() : text.split(',');
  while (FHistory.size() > DepartmentHistorySize) FHistory.removeLast();
}

void TFrmResource::WriteHistory() const {
  const QString file = PlacementFileName();
  if (file.isEmpty()) return;
  TPrivateSettings s(file);
  s.setValue("MRU/Department", FHistory.join(','));
}
