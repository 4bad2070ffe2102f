/*
 * Runs the life of an edit dialog: fill the controls, watch them for changes, check them and write
 * them back. Bind fills and resets the modified state, the signals wired by WatchChanges then
 * switch the OK button on, and OkClicked validates before it saves and accepts. Subclasses supply
 * the steps through virtual hooks.
 */
#include "TFrmBaseEdit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "UserPrompt.h"

TFrmBaseEdit::TFrmBaseEdit(QWidget* owner, int mode) : TFrmBase(owner), FMode(mode) {}

void TFrmBaseEdit::Bind() {
  if (FBaseCaption.isEmpty()) FBaseCaption = windowTitle();
  // While this is set SetModified returns at once, so filling the controls leaves no mark. It must
  // be cleared before SetModified(false) below, or OK would keep its enabled state.
  FBinding = true;
  PrepareControls();
  if (FMode == ModeEdit) LoadControls();
  FBinding = false;
  setWindowTitle(GetCaption());
  SetModified(false);
}

void TFrmBaseEdit::SetModified(bool value) {
  if (FBinding) return;
  FModified = value;
  if (QPushButton* ok = OkButton()) ok->setEnabled(value);
}

QString TFrmBaseEdit::GetCaption() {
  return (FMode == ModeNew ? tr("%1 [ New ]") : tr("%1 [ Edit ]")).arg(FBaseCaption);
}

void TFrmBaseEdit::Validate(bool& ok, QString& message, bool interactive) {
  ok = true;
  message.clear();
}

void TFrmBaseEdit::OkClicked() {
  bool ok = true;
  QString message;
  Validate(ok, message, true);
  // A refusal leaves the dialog open and nothing saved; ClosedByOk stays false.
  if (!ok) {
    Prompt::Information(message.toStdString());
    return;
  }
  SaveControls();
  FClosedByOk = true;
  accept();
}

void TFrmBaseEdit::WatchChanges(QWidget* root) {
  auto changed = [this] { SetModified(true); };
  // textEdited reports typing but not setText; several signals below, such as currentIndexChanged,
  // also fire when code sets a value.
  for (auto* w : root->findChildren<QLineEdit*>()) connect(w, &QLineEdit::textEdited, this, changed);
  for (auto* w : root->findChildren<QComboBox*>()) {
    connect(w, &QComboBox::currentIndexChanged, this, changed);
    if (w->isEditable()) connect(w, &QComboBox::editTextChanged, this, changed);
  }
  for (auto* w : root->findChildren<QAbstractButton*>()) {
    if (w->isCheckable()) connect(w, &QAbstractButton::toggled, this, changed);
  }
  // A number box changes the object when its value changes by the user's
  // hand (typed, stepped, wheeled: the box has the focus then); leaving it
  // with Tab changes nothing.
  for (auto* w : root->findChildren<QSpinBox*>())
    connect(w, &QSpinBox::valueChanged, this, [this, w] {
      if (w->hasFocus()) SetModified(true);
    });
  for (auto* w : root->findChildren<QDoubleSpinBox*>())
    connect(w, &QDoubleSpinBox::valueChanged, this, [this, w] {
      if (w->hasFocus()) SetModified(true);
    });
  for (auto* w : root->findChildren<QDateTimeEdit*>()) connect(w, &QDateTimeEdit::dateTimeChanged, this, changed);
  for (auto* w : root->findChildren<QTextEdit*>()) connect(w, &QTextEdit::textChanged, this, changed);
  for (auto* w : root->findChildren<QPlainTextEdit*>()) connect(w, &QPlainTextEdit::textChanged, this, changed);
}
