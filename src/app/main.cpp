// Program entry: one copy per executable path, then the application core,
// the main window and the event loop.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <iostream>
#include <memory>

#include "AppPaths.h"
#include "CommandLineInfo.h"
#include "FormatSettings.h"
#include "OutOfMemory.h"
#include "TFrmBase.h"
#include "TFrmMain.h"
#include "TGuiPrompt.h"
#include "TSingleInstance.h"
#include "TTranslations.h"
#include "TerminationSignals.h"
#include "TTMApplicationPropManager.h"
#include "Tdm.h"
#include "UserPrompt.h"

static int RunPlenvar(int argc, char** argv) {
  QApplication app(argc, argv);
  Translations::Install(app);
  QApplication::setApplicationName("Plenvar");
  QApplication::setDesktopFileName("org.plenvar.Plenvar");  // the menu entry, for docks and Wayland
  QApplication::setWindowIcon(QIcon(":/plenvar/plenvar.svg"));
  const TAppPaths paths = TAppPaths::Detect();

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  const bool newTask = CommandLineInfo::AsksForNewTask(arguments);
  arguments.removeAll(QStringLiteral("--new-task"));
  TSingleInstance instance(QString::fromStdString(paths.Executable().string()));
  if (instance.CheckPreviousInstance(newTask)) return 0;

  Format::InitFromLocale();
  TGuiPrompt prompt;
  Prompt::Install(&prompt);
  TFrmBase::SetPlacementFolder(QString::fromStdString(paths.DskDir().string()));

  int result = 0;
  {
    Tdm dm(paths);
    dm.DataModuleCreate();
    dm.InitializeApplication(arguments);
    auto window = std::make_unique<TFrmMain>(dm);
    // A copy started again brings this one back, hidden or minimised.
    QObject::connect(&instance, &TSingleInstance::ActivationRequested, window.get(), &TFrmMain::RestoreFromTray);
    // A session ending or a kill from the shell closes the window the normal
    // way, which saves the database and the settings.
    TTerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TTerminationSignals::TerminationRequested, window.get(), [w = window.get()] {
      w->close();
      QApplication::quit();
    });
    QObject::connect(&instance, &TSingleInstance::NewTaskRequested, window.get(),
                     [w = window.get()] { w->HotKeyNewTask(); });
    if (!dm.Settings().GetMinimizeOnStartUp()) window->show();
    if (newTask) QTimer::singleShot(0, window.get(), [w = window.get()] { w->HotKeyNewTask(); });
    result = app.exec();
    window.reset();
  }
  Prompt::Install(nullptr);
  return result;
}

int main(int argc, char** argv) {
  if (const auto status = CommandLineInfo::Handle(argc, argv, std::cout)) return *status;
  return RunCatchingOutOfMemory("plenvar", [&] { return RunPlenvar(argc, argv); });
}
