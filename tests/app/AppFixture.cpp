/*
 * Points the process environment at a fresh temporary directory, then builds and tears down the
 * application inside it. SetUp prepares folders, paths and dialog hooks but starts nothing; a test
 * queues its answers, may write database files, and calls Start itself. The hooks take from the
 * front of the two answer queues, so answers must be queued in the order the dialogs appear.
 */
#include "AppFixture.h"

#include <QDir>
#include <cstdlib>

#include "ModalSeam.h"
#include "TFrmBase.h"
#include "TFrmMain.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "DatabaseFileStream.h"
#include "Tdm.h"

void AppFixture::SetUp() {
  FDir = std::make_unique<TTempDir>();
  const std::string home = FDir->Path().string();
  setenv("HOME", home.c_str(), 1);
  setenv("PLENVAR_HOME", (home + "/app").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (home + "/Documents").c_str(), 1);
  setenv("PLENVAR_NO_KEYRING", "1", 1);
  // No session bus: nothing reaches the user's desktop.
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + home + "/run/no-bus").c_str(), 1);
  QDir().mkpath(Home("run"));
  QDir().mkpath(Home("Documents"));
  FPrompt = std::make_unique<TScriptedPrompt>();
  FPaths = TAppPaths::Detect(FDir->Path() / "bin" / "plenvar");
  ModalSeam::SetResponder([this](QDialog& dialog) {
    ++FDialogsShown;
    if (FAnswers.empty()) return static_cast<int>(QDialog::Rejected);
    // Taken off the queue before it runs, so an answer that opens a nested dialog gets the next
    // entry, not itself again.
    auto answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    return answer(dialog);
  });
  ModalSeam::SetFileAnswer([this](const QString&) {
    if (FFileAnswers.empty()) return QString();
    QString answer = FFileAnswers.front();
    FFileAnswers.pop_front();
    return answer;
  });
}

void AppFixture::TearDown() {
  Stop();
  // Both hooks capture this fixture, so they must be gone before it is destroyed.
  ModalSeam::SetResponder(nullptr);
  ModalSeam::SetFileAnswer(nullptr);
  TFrmBase::SetPlacementFolder(QString());
  FPrompt.reset();
  FDir.reset();
}

QString AppFixture::Home(const QString& relative) const {
  const QString base = QString::fromStdString(FDir->Path().string());
  return relative.isEmpty() ? base : base + "/" + relative;
}

void AppFixture::Start(const QStringList& arguments) {
  FDm = std::make_unique<Tdm>(FPaths);
  FDm->DataModuleCreate();
  FDm->InitializeApplication(arguments);
  FWindow = std::make_unique<TFrmMain>(*FDm);
}

void AppFixture::Stop() {
  // The window was built on a reference to *FDm and so goes first. Resetting an empty pointer does
  // nothing, so TearDown can call this after a test already has.
  FWindow.reset();
  FDm.reset();
}

void AppFixture::MakeDatabase(const QString& path, const std::string& category, const std::string& password) {
  auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  auto* root = kernel.CategoryManager().GetRootCategory();
  root->GetChild(0)->SetName(category);
  if (!password.empty()) {
    kernel.SetPasswordProtected(true);
    kernel.SetPassword(password);
  }
  kernel.Save();
  kernel.SetStream(nullptr);
}

void AppFixture::WriteDatabase(const QString& path, const std::vector<std::string>& categories,
                               const std::function<void(TTMFacade&, TTMCategory& root)>& addTasks) {
  auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
  TTMFacade kernel;
  kernel.SetStream(file.get());
  auto* root = kernel.CategoryManager().GetRootCategory();
  // Renames the child a new kernel already has; {"A", "B", "C"} makes it A, and the loop adds B
  // and C. An empty list throws here.
  root->GetChild(0)->SetName(categories.at(0));
  for (size_t i = 1; i < categories.size(); ++i) root->AddChild()->SetName(categories[i]);
  addTasks(kernel, *root);
  kernel.Save();
  kernel.SetStream(nullptr);
}

// Reads the running kernel, so Start must come first; only direct children of the root are listed,
// in child order.
std::vector<std::string> AppFixture::CategoryNames() {
  std::vector<std::string> names;
  auto* root = FDm->Kernel().CategoryManager().GetRootCategory();
  for (int i = 0; i < root->GetChildCount(); ++i) names.push_back(root->GetChild(i)->GetName());
  return names;
}
