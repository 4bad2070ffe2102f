#include <QApplication>

#include "FormatSettings.h"
#include "TFrmMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Format::InitFromLocale();
  TFrmMain window;
  window.show();
  return app.exec();
}
