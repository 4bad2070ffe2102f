// Takes the metainfo's screenshot: the real main window, 1200 x 720, over the
// demo to-do list, in a private home so that no settings of the user are read
// or written. Usage: plenvar_screenshot <plenvar_demo_db> <out.png>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "AppPaths.h"
#include "FormatSettings.h"
#include "ModalSeam.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: plenvar_screenshot <plenvar_demo_db> <out.png>\n");
    return 2;
  }
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "PLENVAR_HOME"}) qputenv(name, home.path().toUtf8());
  qputenv("PLENVAR_NO_KEYRING", "1");
  qputenv("LC_ALL", "C");
  QApplication app(argc, argv);
  Format::InitFromLocale();
  const QString database = home.filePath("Team tasks.plnx");
  if (QProcess::execute(QString::fromLocal8Bit(argv[1]), {database}) != 0) return 1;
  ModalSeam::SetResponder([](QDialog&) { return int(QDialog::Rejected); });  // no tip of the day, no question
  auto dm = std::make_unique<Tdm>(TAppPaths::Detect(std::filesystem::path(home.path().toStdString()) / "bin" / "plenvar"));
  dm->DataModuleCreate();
  dm->Settings().SetShowTipsAtStartup(false);
  dm->InitializeApplication({database});
  auto window = std::make_unique<TFrmMain>(*dm);
  window->resize(1200, 720);
  window->show();
  int result = 1;
  QTimer::singleShot(500, [&] {
    result = window->grab().save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
    window->close();
    QApplication::quit();
  });
  app.exec();
  window.reset();
  dm.reset();
  return result;
}
