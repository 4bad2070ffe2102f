#pragma once
// A database of categories and tasks (with notes) opened in the main window
// shown offscreen, and the user's ways to reach a task in the list.
#include <QFile>
#include <QTest>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "DatabaseFileStream.h"
#include "GridView.h"
#include "TFrmMain.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "TaskListPresentation.h"
#include "Tdm.h"
#include "UserInput.h"

struct TNoteTask {
  std::string Name;
  std::vector<std::string> Note;
  int Category = 0;  // child of the root
  bool Done = false;
};

class NotesSearchFixture : public AppFixture {
 protected:
  // Writes the database file; Open also starts the program on it.
  void Make(const QString& path, const std::vector<std::string>& categories, const std::vector<TNoteTask>& tasks) {
    WriteDatabase(path, categories, [&](TTMFacade& kernel, TTMCategory& root) {
      for (const TNoteTask& wanted : tasks) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(wanted.Name);
        task->SetCategory(root.GetChild(wanted.Category));
        task->SetNote(wanted.Note);
        task->SetRichNote(wanted.Note);
        if (wanted.Done) task->SetCompleted(true);
      }
    });
  }
  void Open(const std::vector<std::string>& categories, const std::vector<TNoteTask>& tasks) {
    Make(Home("tasks.plnx"), categories, tasks);
    Start({Home("tasks.plnx")});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  }
  TGridView& View() { return *FWindow->TaskView(); }
  TTMTaskManager& Tasks() { return FDm->Kernel().TaskManager(); }
  TTMTask* Task(const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return Tasks().GetItem(i);
    return nullptr;
  }
  int Index(const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return i;
    return -1;
  }
  // A click on the task's name in the list.
  void ClickTask(const std::string& name) {
    const int row = View().RowOfRecord(Index(name), true);
    ASSERT_GE(row, 0) << name;
    UserInput::ClickCell(View(), row, View().ColumnIndex(TaskListPresentation::ColName));
  }
  std::string FocusedName() {
    ITMTask* t = FWindow->TaskController().FocusedTask();
    return t ? t->GetName() : "<none>";
  }
  // Names of the tasks the list shows, in row order.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int record : View().Controller().SortedRecords()) names.push_back(Tasks().GetItem(record)->GetName());
    return names;
  }
};
