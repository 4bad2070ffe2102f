/*
 * Gives dialogs their button row and carries their geometry from one showing to the next through a
 * settings file. The first showing restores the stored rectangle and runs LabelNames::Apply; each
 * showing then moves the focus to a field. Closing goes through done(), which stores the rectangle
 * before the window disappears. The folder is one value shared by the whole process and has to be
 * set before the first showing for a rectangle to be restored.
 */
#include "TFrmBase.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "LabelNames.h"
#include "PrivateSettings.h"


namespace {
QString gPlacementFolder;
}

TFrmBase::TFrmBase(QWidget* owner) : QDialog(owner) {
  auto* layout = new QVBoxLayout(this);
  FBody = new QVBoxLayout();
  layout->addLayout(FBody, 1);
  FButtons = new QDialogButtonBox(this);
  QPushButton* ok = FButtons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("Ok");
  ok->setDefault(true);
  QPushButton* cancel = FButtons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);

  cancel->setObjectName("Cancel");
  layout->addWidget(FButtons);
  connect(FButtons, &QDialogButtonBox::accepted, this, [this] { OkClicked(); });
  connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TFrmBase::~TFrmBase() = default;

void TFrmBase::SetPlacementFolder(const QString& folder) { gPlacementFolder = folder; }
QString TFrmBase::PlacementFolder() { return gPlacementFolder; }

// The runtime class name picks the file, so a subclass with Q_OBJECT gets its own. Called from the
// base constructor, it would name the base instead.
QString TFrmBase::PlacementFileName() const {
  if (gPlacementFolder.isEmpty()) return {};
  return QDir(gPlacementFolder).filePath(QString::fromLatin1(metaObject()->className()) + ".dsk");
}

QPushButton* TFrmBase::OkButton() const { return findChild<QPushButton*>("Ok"); }
QPushButton* TFrmBase::CancelButton() const { return findChild<QPushButton*>("Cancel"); }

void TFrmBase::OkClicked() { accept(); }

void TFrmBase::showEvent(QShowEvent* event) {
  // The first showing, not the constructor, restores: by then the subclass has built its controls
  // and the class name is final. The flag keeps a later showing from undoing a move.
  if (!FPlacementRestored) {
    FPlacementRestored = true;
    RestorePlacement();
    LabelNames::Apply(this);
  }
  QDialog::showEvent(event);
  FocusFirstField();
  // A modal dialog opened from a menu or another window still takes the
  // keyboard (a window that comes up by itself, like the reminders, does not).
  QTimer::singleShot(0, this, [this] {
    if (isModal() && isVisible() && !isActiveWindow()) activateWindow();
  });
}

void TFrmBase::FocusFirstField() {
  QWidget* focus = focusWidget();
  if (focus && focus != this && !FButtons->isAncestorOf(focus)) return;
  // The first field in the tab order; the buttons come last.
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    if (FButtons->isAncestorOf(w) || !w->isVisibleTo(this) || !w->isEnabled()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    return;
  }
}

void TFrmBase::done(int result) {
  // Save first: QDialog::done hides the window, and SavePlacement skips one that is not visible.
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
  // A stored 49 by 200 is ignored for its width. Missing keys were already replaced by the current
  // geometry.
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
