/*
 * Asks for the folder and name of a new database and joins them into one file path.
 * AskNewDatabaseFile fills in a proposal, runs the dialog and reads the result. An empty name
 * disables OK, while an empty folder is reported only when OK is pressed.
 */
#include "TFrmInputNewDatabaseParam.h"

#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "ModalSeam.h"
#include "UserPrompt.h"

TFrmInputNewDatabaseParam::TFrmInputNewDatabaseParam(QWidget* owner) : TFrmBase(owner) {
  setWindowTitle(tr("Create a new datatbase"));
  auto* form = new QFormLayout();
  FPath = new QLineEdit(this);
  FPath->setObjectName("Path");
  auto* fsModel = new QFileSystemModel(this);
  // Completion offers folders only, without "." and "..", and matches case as typed.
  fsModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  fsModel->setRootPath("/");
  auto* completer = new QCompleter(fsModel, this);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  FPath->setCompleter(completer);
  auto* browse = new QToolButton(this);
  browse->setText("...");
  browse->setToolTip(tr("Choose a folder"));
  browse->setAccessibleName(tr("Choose a folder"));
  connect(browse, &QToolButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Path:"), FPath->text());
    // A cancelled folder dialog returns an empty string, and the typed path is kept.
    if (!dir.isEmpty()) FPath->setText(dir);
  });
  auto* pathRow = new QHBoxLayout();
  pathRow->addWidget(FPath, 1);
  pathRow->addWidget(browse);
  auto* pathLabel = new QLabel(tr("&Path:"), this);
  pathLabel->setBuddy(FPath);
  form->addRow(pathLabel, pathRow);
  FName = new QLineEdit(this);
  FName->setObjectName("DatabaseName");
  // The pattern also accepts an empty text, so UpdateOk has to check for that separately.
  FName->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_-]*"), FName));
  form->addRow(tr("Database &name:"), FName);
  Body()->addLayout(form);
  connect(FName, &QLineEdit::textChanged, this, &TFrmInputNewDatabaseParam::UpdateOk);
  connect(FPath, &QLineEdit::textChanged, this, &TFrmInputNewDatabaseParam::UpdateOk);
  resize(480, sizeHint().height());
  // The signals have not fired yet, so this first call disables OK for the empty name.
  UpdateOk();
}

// "/data/plan" gives the name "plan" and the folder "/data". For a bare "plan" QFileInfo would
// report the folder ".", so the folder field is left alone.
void TFrmInputNewDatabaseParam::SetProposal(const QString& path) {
  const QFileInfo info(path);
  FName->setText(info.fileName());
  if (path.contains('/')) FPath->setText(info.path());
}

// "/data" and "/data/" both give "/data/plan.plnx" for the name "plan"; the slash is added only
// when missing.
QString TFrmInputNewDatabaseParam::ResultFileName() const {
  QString folder = FPath->text();
  if (!folder.endsWith('/')) folder += '/';
  return folder + FName->text() + ".plnx";
}

void TFrmInputNewDatabaseParam::UpdateOk() { OkButton()->setEnabled(!FName->text().isEmpty()); }

// Returning without accept() keeps the dialog open, with the focus already in the folder field
// when the message closes.
void TFrmInputNewDatabaseParam::OkClicked() {
  if (FName->text().isEmpty()) return;
  if (FPath->text().isEmpty()) {
    FPath->setFocus();
    Prompt::Information(tr("You must fill 'Path'").toStdString());
    return;
  }
  accept();
}

// The path is both proposal and result: it is overwritten only on acceptance, so after a false
// return it still holds the caller's value.
bool AskNewDatabaseFile(QWidget* owner, QString& path) {
  TFrmInputNewDatabaseParam dialog(owner);
  dialog.SetProposal(path);
  if (ModalSeam::Exec(dialog) != QDialog::Accepted) return false;
  path = dialog.ResultFileName();
  return true;
}
