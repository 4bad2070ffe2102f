#include "TFrmBase.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

#include "PrivateSettings.h"
#include <QVBoxLayout>

namespace {
QString gPlacementFolder;
}

TFrmBase::TFrmBase(QWidget* owner) : QDialog(owner) {
  auto* layout = new QVBoxLayout(this);
  FBody = new QVBoxLayout();
  layout->addLayout(FBody, 1);
  FButtons = new QDialogButtonBox(this);
  QPushButton* ok = FButtons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("Ok");
  ok->setDefault(true);
  QPushButton* cancel = FButtons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("Cancel");
  layout->addWidget(FButtons);
  connect(FButtons, &QDialogButtonBox::accepted, this, [this] { OkClicked(); });
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TFrmBase::~TFrmBase() = default;

void TFrmBase::SetPlacementFolder(const QString& folder) { gPlacementFolder = folder; }
QString TFrmBase::PlacementFolder() { return gPlacementFolder; }

QString TFrmBase::PlacementFileName() const {
  if (gPlacementFolder.isEmpty()) return {};
  return QDir(gPlacementFolder).filePath(QString::fromLatin1(metaObject()->className()) + ".dsk");
}

QPushButton* TFrmBase::OkButton() const { return findChild<QPushButton*>("Ok"); }
QPushButton* TFrmBase::CancelButton() const { return findChild<QPushButton*>("Cancel"); }

void TFrmBase::OkClicked() { accept(); }

void TFrmBase::showEvent(QShowEvent* event) {
  if (!FPlacementRestored) {
    FPlacementRestored = true;
    RestorePlacement();
  }
  QDialog::showEvent(event);
}

void TFrmBase::done(int result) {
  SavePlacement();
  QDialog::done(result);
}

void TFrmBase::RestorePlacement() {
  const QString file = PlacementFileName();
  if (file.isEmpty() || !QFile::exists(file)) return;
  TPrivateSettings s(file);
  s.beginGroup("Default");
  const QRect r(s.value("Left", x()).toInt(), s.value("Top", y()).toInt(), s.value("Width", width()).toInt(),
                s.value("Height", height()).toInt());
  s.endGroup();
  if (r.width() < 50 || r.height() < 30) return;
  // Never place a dialog where no screen shows it.
  const QScreen* screen = QGuiApplication::screenAt(r.center());
  if (!screen) {
    resize(r.size());
    return;
  }
  setGeometry(r);
}

void TFrmBase::SavePlacement() {
  const QString file = PlacementFileName();
  if (file.isEmpty() || !isVisible()) return;
  TPrivateSettings s(file);
  s.beginGroup("Default");
  const QRect r = geometry();
  s.setValue("Left", r.x());
  s.setValue("Top", r.y());
  s.setValue("Width", r.width());
  s.setValue("Height", r.height());
  s.endGroup();
  s.sync();
}
