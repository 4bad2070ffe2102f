#pragma once
// The About box: icon, version line, support address and home page links.
#include <QDialog>

class QLabel;

class TAbout : public QDialog {
  Q_OBJECT
 public:
  TAbout(const QString& supportAddress, const QString& homePage, QWidget* owner = nullptr);
  QString VersionText() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* FVersion;
};

void ShowAbout(QWidget* owner, const QString& supportAddress, const QString& homePage);
