#pragma once
// A private home for the application: settings, Dsk and Data folders, XDG
// folders and documents all live in a temporary folder; dialogs are answered
// by a script and messages recorded.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <memory>

#include "AppPaths.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"

class Tdm;
class TFrmMain;

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class TTMFacade;
class TTMCategory;

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the next modal dialog; dialogs without an answer are rejected.
  void Answer(std::function<int(QDialog&)> answer) { FAnswers.push_back(std::move(answer)); }
  void AnswerFile(const QString& path) { FFileAnswers.push_back(path); }
  int DialogsShown() const { return FDialogsShown; }

  // Builds the application core and the main window as the program entry does.
  void Start(const QStringList& arguments = {});
  void Stop();

  // A database file holding one category with the given name (and a password).
  void MakeDatabase(const QString& path, const std::string& category, const std::string& password = "");
  // A database file whose first category is renamed to categories[0] and the
  // others added under the root; `addTasks` then fills the kernel before the save.
  void WriteDatabase(const QString& path, const std::vector<std::string>& categories,
                     const std::function<void(TTMFacade&, TTMCategory& root)>& addTasks);
  // The names of the top-level categories the kernel holds.
  std::vector<std::string> CategoryNames();
  QString Home(const QString& relative = QString()) const;

  std::unique_ptr<TTempDir> FDir;
  std::unique_ptr<TScriptedPrompt> FPrompt;
  std::unique_ptr<Tdm> FDm;
  std::unique_ptr<TFrmMain> FWindow;
  TAppPaths FPaths;

 private:
  std::deque<std::function<int(QDialog&)>> FAnswers;
  std::deque<QString> FFileAnswers;
  int FDialogsShown = 0;
};
