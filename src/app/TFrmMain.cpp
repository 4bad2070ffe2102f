#include "TFrmMain.h"

#include <QMenuBar>
#include <QMessageBox>

#include "Version.h"

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Plenvar");
  resize(900, 600);
  QMenu* file = menuBar()->addMenu(tr("&File"));
  QAction* exitAction = file->addAction(tr("E&xit"));
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  QAction* about = help->addAction(tr("&About"));
  connect(about, &QAction::triggered, this, &TFrmMain::ShowAbout);
}

void TFrmMain::ShowAbout() {
  QMessageBox::about(this, tr("About"),
                     QString("Plenvar\nVersion %1").arg(QString::fromStdString(Version::Full())));
}
