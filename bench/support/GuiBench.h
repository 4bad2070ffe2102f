#pragma once
// Shared by the benchmarks that open the main window: a private home in a
// temporary folder (settings, keyring file, XDG folders), the offscreen
// platform unless another is chosen, every dialog rejected, and the window
// opened over a database file as the program does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QSize>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AppPaths.h"
#include "ModalSeam.h"
#include "TFrmMain.h"
#include "TTMApplicationPropManager.h"
#include "DatabaseFileStream.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "Tdm.h"

namespace GuiBench {

// A database of `count` tasks named "Task number i", spread over the root and
// 19 categories; `fill` sets the rest of each task.
inline void WriteLargeDatabase(const QString& path, int count, const std::function<void(TTMTask&, int)>& fill) {
  auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  auto* root = kernel.CategoryManager().GetRootCategory();
  for (int i = 1; i < 20; ++i) root->AddChild()->SetName("Category " + std::to_string(i));
  for (int i = 0; i < count; ++i) {
    TTMTask* task = kernel.TaskManager().AddTask();
    task->SetName("Task number " + std::to_string(i));
    task->SetCategory(root->GetChild(i % 20));
    fill(*task, i);
  }
  kernel.Save();
  kernel.SetStream(nullptr);
}

struct TWindow {
  std::unique_ptr<Tdm> Dm;
  std::unique_ptr<TFrmMain> Window;
  void Open(const QTemporaryDir& home, const QString& database, QSize size) {
    Dm = std::make_unique<Tdm>(TAppPaths::Detect(std::filesystem::path(home.path().toStdString()) / "bin" / "plenvar"));
    Dm->DataModuleCreate();
    Dm->Settings().SetShowTipsAtStartup(false);
    Dm->InitializeApplication({database});
    Window = std::make_unique<TFrmMain>(*Dm);
    Window->resize(size);
    Window->show();
  }
  void Close() {
    Window.reset();
    Dm.reset();
  }
};

// Runs the registered benchmarks with `home` as the user's home, after
// `prepare` (which writes the database) has run.
inline int Main(int argc, char** argv, QTemporaryDir& home, const std::function<void()>& prepare) {
  const std::string path = home.path().toStdString();
  setenv("HOME", path.c_str(), 1);
  setenv("PLENVAR_HOME", (path + "/app").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (path + "/data").c_str(), 1);
  setenv("PLENVAR_NO_KEYRING", "1", 1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ModalSeam::SetResponder([](QDialog&) { return int(QDialog::Rejected); });
  prepare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace GuiBench
