#pragma once
// The tip of the day: one line of the tips file at a time.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TFrmTips : public QDialog {
  Q_OBJECT
 public:
  TFrmTips(const QStringList& tips, bool showAtStartup, QWidget* owner = nullptr);
  int CurrentIndex() const { return FIndex; }
  void SetCurrentIndex(int index);
  bool ShowAtStartup() const;
  QString TipText() const;

  QPushButton* PreviousButton() const { return FPrevious; }
  QPushButton* NextButton() const { return FNext; }

 private:
  void ShowTip();
  QStringList FTips;
  int FIndex = 0;
  QLabel* FText;
  QCheckBox* FShowAtStartup;
  QPushButton* FPrevious;
  QPushButton* FNext;
};

// Reads the tips file (one tip per line). False when it cannot be read.
bool ReadTipsFile(const QString& fileName, QStringList& tips, QString& error);
// Shows the dialog modally and returns the state of "Show tips at startup".
bool ShowTips(QWidget* owner, const QStringList& tips, bool showAtStartup);
