/*
 * Asks for search settings and remembers them between uses. AskFindParams drives it: the
 * constructor sets defaults, overlays the stored state and then the caller's text; after the
 * dialog closes, the choices go to the caller on OK and back to the file in either case. The state
 * shares the base's placement file in a group of its own, so nothing is remembered without a
 * placement folder.
 */
#include "TFrmFind.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "PrivateSettings.h"
#include "ViewDialogs.h"

TFrmFind::TFrmFind(const TFindTaskParam& param, QWidget* owner) : TFrmBase(owner) {
  setObjectName("FrmFind");
  setWindowTitle(tr("Find"));
  auto* form = new QFormLayout();
  eText = new QComboBox(this);
  eText->setObjectName("eText");
  eText->setEditable(true);
  eText->setInsertPolicy(QComboBox::NoInsert);
  eText->setMinimumWidth(280);
  form->addRow(tr("&Text:"), eText);
  Body()->addLayout(form);
  auto* scope = new QGroupBox(tr("Scope"), this);
  auto* scopeLayout = new QVBoxLayout(scope);
  rgScope = new QButtonGroup(this);
  int id = 0;
  // Button ids count up from 0 in this order and must match TScope: "Use filter settings" gets 3,
  // which is ShownTasks.
  for (const char* caption : {QT_TR_NOOP("&All Tasks"), QT_TR_NOOP("&Done Tasks"), QT_TR_NOOP("&Undone Tasks"),
                              QT_TR_NOOP("Use &filter settings")}) {
    auto* button = new QRadioButton(tr(caption), scope);
    button->setObjectName(QString("rgScope%1").arg(id));
    rgScope->addButton(button, id++);
    scopeLayout->addWidget(button);
  }
  Body()->addWidget(scope);
  chSearchInNote = new QCheckBox(tr("&Search in note"), this);

  chSearchInNote->setObjectName("chSearchInNote");
  Body()->addWidget(chSearchInNote);
  connect(eText, &QComboBox::editTextChanged, this, &TFrmFind::UpdateOk);
  rgScope->button(0)->setChecked(true);
  chSearchInNote->setChecked(true);
  const QString text = QString::fromStdString(param.Text);
  // Stored text is wanted only when the caller brings none; the list, scope and note flag are
  // restored either way.
  RestoreState(text.isEmpty());
  if (!text.isEmpty()) eText->setEditText(text);
  eText->lineEdit()->selectAll();
  eText->setFocus();
  UpdateOk();
}

void TFrmFind::UpdateOk() { OkButton()->setEnabled(!eText->currentText().isEmpty()); }

void TFrmFind::RestoreState(bool withText) {
  const QString file = PlacementFileName();
  if (file.isEmpty() || !QFile::exists(file)) return;
  TPrivateSettings s(file);
  s.beginGroup("State");
  const QStringList recent = s.value("MRU").toStringList();
  // Of at most ten stored texts, empty and repeated ones are left out. Case counts, so "Bug" and
  // "bug" both stay.
  for (const QString& entry : recent.mid(0, MaxRecent))
    if (!entry.isEmpty() && eText->findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
      eText->addItem(entry);
  const int scope = s.value("Scope", 0).toInt();
  // An id with no button, such as 7, gives null and leaves the default.
  if (QAbstractButton* b = rgScope->button(scope)) b->setChecked(true);
  chSearchInNote->setChecked(s.value("Note", true).toBool());
  // Set the text even when it is empty: adding the first entry to an empty combo box makes that
  // entry current.
  eText->setEditText(withText ? s.value("Text").toString() : QString());
  s.endGroup();
}

QStringList TFrmFind::RecentWithCurrent() const {
  QStringList recent;
  for (int i = 0; i < eText->count(); ++i) recent << eText->itemText(i);
  const QString text = eText->currentText();
  if (!text.isEmpty() && !recent.contains(text)) recent.prepend(text);
  while (recent.size() > MaxRecent) recent.removeLast();
  return recent;
}

void TFrmFind::ReadParam(TFindTaskParam& param) const {
  param.Text = eText->currentText().toStdString();
  // checkedId() is -1 with no button checked; max turns that into 0, AllTasks.
  param.Scope = uint8_t(std::max(0, rgScope->checkedId()));
  param.SearchInNote = chSearchInNote->isChecked();
}

void TFrmFind::SaveState(const QStringList& recent) {
  const QString file = PlacementFileName();
  if (file.isEmpty()) return;
  TPrivateSettings s(file);
  s.beginGroup("State");
  s.setValue("Text", eText->currentText());
  s.setValue("MRU", recent);
  s.setValue("Scope", std::max(0, rgScope->checkedId()));
  s.setValue("Note", chSearchInNote->isChecked());
  s.endGroup();
}

bool TFrmFind::AskFindParams(TFindTaskParam& param, QWidget* owner) {
  TFrmFind dialog(param, owner);
  const bool ok = ViewDialogs::Exec(dialog) == QDialog::Accepted && !dialog.eText->currentText().isEmpty();
  // On Cancel the list is written back unchanged and param is left alone.
  QStringList recent;
  for (int i = 0; i < dialog.eText->count(); ++i) recent << dialog.eText->itemText(i);
  if (ok) {
    recent = dialog.RecentWithCurrent();
    dialog.ReadParam(param);
  }
  dialog.SaveState(recent);
  return ok;
}
