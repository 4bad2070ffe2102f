/*
 * Shows one tip at a time in a dialog that starts on a random tip and steps round the list in both
 * directions. FIndex holds the position, and ShowTip puts that tip into the label. ReadTipsFile
 * supplies the list, while ShowTips runs the dialog modally and reads the check box before the
 * dialog is destroyed.
 */
#include "TFrmTips.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextStream>
#include <QVBoxLayout>

#include "ModalSeam.h"

TFrmTips::TFrmTips(const QStringList& tips, bool showAtStartup, QWidget* owner) : QDialog(owner), FTips(tips) {
  setWindowTitle(tr("The Tip of the Day"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(tr("Did you know..."), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  heading->setFont(f);
  layout->addWidget(heading);
  FText = new QLabel(this);
  FText->setObjectName("TipText");
  FText->setWordWrap(true);
  FText->setMinimumSize(360, 120);
  FText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FText->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(FText, 1);
  auto* row = new QHBoxLayout();
  FShowAtStartup = new QCheckBox(tr("&Show tips at startup"), this);
  FShowAtStartup->setChecked(showAtStartup);
  row->addWidget(FShowAtStartup);
  row->addStretch(1);
  FPrevious = new QPushButton(tr("&Previouse"), this);
  FNext = new QPushButton(tr("&Next Tip"), this);
  auto* close = new QPushButton(tr("&Close"), this);
  close->setDefault(true);
  row->addWidget(FPrevious);
  row->addWidget(FNext);
  row->addWidget(close);
  layout->addLayout(row);
  // Wraps at the end: with 5 tips, index 4 leads to 5 % 5 = 0.
  connect(FNext, &QPushButton::clicked, this, [this] { SetCurrentIndex((FIndex + 1) % FTips.size()); });
  // The size is added before subtracting 1 so the index cannot go negative: from 0 with 5 tips, (0
  // + 5 - 1) % 5 = 4.
  connect(FPrevious, &QPushButton::clicked, this,
          [this] { SetCurrentIndex((FIndex + FTips.size() - 1) % FTips.size()); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // With fewer than two tips there is nowhere to step. This also keeps an empty list from reaching
  // the modulo by zero above.
  FPrevious->setEnabled(FTips.size() > 1);
  FNext->setEnabled(FTips.size() > 1);
  if (!FTips.isEmpty()) FIndex = static_cast<int>(QRandomGenerator::global()->bounded(FTips.size()));
  ShowTip();
}

void TFrmTips::SetCurrentIndex(int index) {
  // An index out of range leaves the shown tip as it is.
  if (index < 0 || index >= FTips.size()) return;
  FIndex = index;
  ShowTip();
}

bool TFrmTips::ShowAtStartup() const { return FShowAtStartup->isChecked(); }
QString TFrmTips::TipText() const { return FText->text(); }

void TFrmTips::ShowTip() { FText->setText(FTips.isEmpty() ? QString() : "   " + FTips.at(FIndex)); }

bool ReadTipsFile(const QString& fileName, QStringList& tips, QString& error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error = file.errorString();
    return false;
  }
  // The caller's list is emptied only once the file is open, so a failed open leaves it unchanged.
  tips.clear();
  QTextStream in(&file);
  while (!in.atEnd()) tips << in.readLine();
  return true;
}

bool ShowTips(QWidget* owner, const QStringList& tips, bool showAtStartup) {
  TFrmTips dialog(tips, showAtStartup, owner);
  ModalSeam::Exec(dialog);
  return dialog.ShowAtStartup();
}
