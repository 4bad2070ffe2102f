// Undo and redo in the main window: each kind of change made with the keys,
// the mouse and the dialogs is undone (Ctrl+Z or the Edit menu) and redone
// (Ctrl+Y, Ctrl+Shift+Z or the menu); after each step the saved file, read
// with plenvar-cli dump, is the file as it was.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "AppFixture.h"
#include "../views/UserActions.h"
#include "DateTimeBoxes.h"
#include "CSVExport.h"
#include "CommandSet.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMTask.h"
#include "Moment.h"
#include "PinnedClock.h"
#include "TCategoryTreeView.h"
#include "TChangeHistory.h"
#include "TFrmCategory.h"
#include "TFrmMain.h"
#include "TFrmResource.h"
#include "TTMAssignmentListController.h"
#include "TTMAssignmentManager.h"
#include "TTMCategoryTreeController.h"
#include "TTMResourceManager.h"
#include "TFrmTask.h"
#include "TNoteEditor.h"
#include "TSaveOnChange.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "TaskListPresentation.h"
#include "Tdm.h"
#include "UserInput.h"

namespace {
using json = nlohmann::json;

class UndoRedo : public AppFixture {
 protected:
  void Open() {
    FPath = Home("undo.plnx");
    WriteDatabase(FPath, {"Home", "Work", "Errands"}, [](TTMFacade& kernel, TTMCategory& root) {
      ITMCategory* garden = root.GetChild(0)->AddChild();
      garden->SetName("Garden");
      const std::vector<std::pair<std::string, int>> tasks = {
          {"Water plants", 0}, {"Report", 1}, {"Call Ann", 1}, {"Shop", 2}, {"Mow", -1}};
      for (const auto& [name, category] : tasks) {
        TTMTask* t = kernel.TaskManager().AddTask();
        t->SetName(name);
        t->SetCategory(category < 0 ? garden : root.GetChild(category));
        if (name == "Report") t->SetNote({"first", "second"});
      }
      for (const char* name : {"Ann", "Bob"}) kernel.ResourceManager().AddResource()->SetName(name);
      kernel.AssignmentManager().Assign(kernel.TaskManager().GetItem(1), kernel.ResourceManager().GetItem(0));
    });
    FPrompt->SetDefaultAnswer(true);
    Start({FPath});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    FWindow->resize(1280, 800);
    FWindow->show();
    FWindow->activateWindow();
    QApplication::setActiveWindow(FWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    // The first save adds the window's column layouts to the file: done
    // here, so that the dumps compared hold them from the start.
    QTest::keyClick(TaskRows(), Qt::Key_S, Qt::ControlModifier);
  }

  TTMTaskManager& Tasks() { return FDm->Kernel().TaskManager(); }
  QWidget* TaskRows() { return FWindow->TaskView()->TreeView(); }
  ITMTask* Task(const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return Tasks().GetItem(i);
    return nullptr;
  }
  // A click on the task's name in the list.
  void ClickTask(const std::string& name) {
    TGridView& view = *FWindow->TaskView();
    const int row = view.RowOfRecord(Tasks().IndexOf(Task(name)));
    ASSERT_GE(row, 0) << name;
    UserInput::ClickCell(view, row, view.ColumnIndex(TaskListPresentation::ColName));
  }
  // A click on the category in the Categories Bar.
  void ClickCategory(const QString& name) {
    TCategoryTreeView* tree = FWindow->CategoryTree();
    const QList<QTreeWidgetItem*> items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    tree->scrollToItem(items.front());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(items.front()).center());
  }
  // Chooses a command as the user does: from the menus, or with its tool bar
  // button where no menu holds it.
  void Trigger(QAction* action) {
    FDm->Commands().UpdateAll();
    if (!FWindow->isVisible()) FWindow->show();
    if (!UserActions::ChooseFromMenuBar(FWindow->menuBar(), action))
      EXPECT_TRUE(UserActions::ClickToolBarButton(FWindow.get(), action)) << action->text().toStdString();
    QApplication::processEvents();
    // The offscreen platform leaves no window active once a dialog opened from
    // a menu closes; a window manager gives the activation back.
    QApplication::setActiveWindow(FWindow.get());
  }
  // Lets the save that follows every change happen.
  void Settle() {
    QTest::qWait(TSaveOnChange::DelayMs + 150);
    FDm->Commands().UpdateAll();
  }
  // The file as it is on disk (a copy: the program holds the database's lock).
  json Dump() {
    const QString copy = Home("dumped.plnx");
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(FPath, copy));
    const std::string command = "PLENVAR_HOME='" + Home("cli").toStdString() + "' " PLENVAR_CLI_PATH " dump '" +
                                copy.toStdString() + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      pclose(pipe);
    }
    json dump = json::parse(out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << out;
    return dump;
  }
  // A dump without the tasks' modification times: a task an undo or redo
  // writes back takes the moment of the undo as its modification time.
  static json WithoutModificationTimes(json dump) {
    for (json& task : dump["tasks"]) task.erase("date_modified");
    return dump;
  }
  // Where two dumps differ, as JSON paths.
  static std::string Differences(const json& got, const json& want) {
    std::string paths;
    for (const json& op : json::diff(want, got)) paths += op["path"].get<std::string>() + " ";
    return paths;
  }
  // A key pressed with the task list focused (in a text field the keys of
  // undo and redo act on the text).
  void ListKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    TaskRows()->setFocus();
    QTest::keyClick(TaskRows(), key, modifiers);
  }
  // The row of a grid whose text in `column` is `text`.
  static int RowWith(TGridView& view, int column, const std::string& text) {
    for (int row = 0; row < view.RowCount(); ++row)
      if (view.Controller().CellText(row, column).toStdString() == text) return row;
    ADD_FAILURE() << "no row " << text;
    return -1;
  }
  void ShowTab(int index) {
    QTabBar* tabs = FWindow->GridTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    ASSERT_EQ(FWindow->GridTabs()->currentIndex(), index);
  }
  void AnswerResourceName(const QString& name) {
    Answer([name](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmResource&>(d);
      dialog.NameEdit()->selectAll();
      QTest::keyClick(dialog.NameEdit(), Qt::Key_Backspace);
      QTest::keyClicks(dialog.NameEdit(), name);
      if (dialog.EMailEdit()->text().isEmpty()) QTest::keyClicks(dialog.EMailEdit(), "team@example.org");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
  }
  QMenu* EditMenu() { return FWindow->menuBar()->findChild<QMenu*>("EditMenu"); }
  // Opens the Edit menu from the menu bar and clicks the entry.
  void ClickEditEntry(const QString& caption) {
    QMenuBar* bar = FWindow->menuBar();
    QMenu* edit = EditMenu();
    ASSERT_TRUE(edit);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(edit->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    EXPECT_TRUE(UserInput::ClickItem(*edit, caption)) << "no entry " << caption.toStdString();
    if (edit->isVisible()) edit->close();
  }
  // Undo (by key or through the menu) gives the file before the change, redo
  // the file after it.
  void RoundTrip(const std::string& caption, const std::function<void()>& change, bool throughMenu) {
    const json before = Dump();
    change();
    Settle();
    const json after = Dump();
    ASSERT_NE(after, before) << caption << ": the change did not reach the file";
    ASSERT_TRUE(FDm->Commands().ActionUndo->isEnabled()) << caption;
    EXPECT_EQ(FDm->Commands().ActionUndo->text().toStdString(), "Undo " + caption);
    if (throughMenu)
      ClickEditEntry(QString::fromStdString("Undo " + caption));
    else
      ListKey(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    const json undone = Dump();
    EXPECT_EQ(WithoutModificationTimes(undone), WithoutModificationTimes(before))
        << caption << " undone differs at " << Differences(undone, before);
    EXPECT_EQ(FDm->Commands().ActionRedo->text().toStdString(), "Redo " + caption);
    if (throughMenu)
      ClickEditEntry(QString::fromStdString("Redo " + caption));
    else
      ListKey(Qt::Key_Y, Qt::ControlModifier);
    Settle();
    const json redone = Dump();
    EXPECT_EQ(WithoutModificationTimes(redone), WithoutModificationTimes(after))
        << caption << " redone differs at " << Differences(redone, after);
    // Back to the state before, for the next change.
    ListKey(Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(WithoutModificationTimes(Dump()), WithoutModificationTimes(before)) << caption;
  }

  QString FPath;
};
}  // namespace

TEST_F(UndoRedo, TaskListChangesComeBackByKeyAndMenu) {
  Open();
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "through the menu" : "by key");
    RoundTrip("Edit Task", [&] {
      ClickTask("Report");
      QTest::keyClick(TaskRows(), Qt::Key_Space);  // the Done box
    }, menu);
    RoundTrip("Delete Task(s)", [&] {
      ClickTask("Shop");
      QTest::keyClick(TaskRows(), Qt::Key_Delete);
    }, menu);
    RoundTrip("Edit Task", [&] {
      ClickTask("Call Ann");
      QTest::keyClick(TaskRows(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);  // priority
    }, menu);
    RoundTrip("Move Task", [&] {
      ClickTask("Report");
      FDm->Commands().UpdateAll();
      ASSERT_TRUE(FDm->Commands().ActionTaskMoveDown->isEnabled());
      QTest::keyClick(TaskRows(), Qt::Key_Down, Qt::ControlModifier);
    }, menu);
  }
  // The tasks that came back are selected again, the first one focused.
  ClickTask("Shop");
  TGridView& view = *FWindow->TaskView();
  UserInput::ClickCell(view, view.RowOfRecord(Tasks().IndexOf(Task("Report"))),
                       view.ColumnIndex(TaskListPresentation::ColName), Qt::LeftButton, Qt::ControlModifier);
  QTest::keyClick(TaskRows(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(Task("Shop"), nullptr);
  ClickTask("Mow");
  QTest::keyClick(TaskRows(), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_NE(FWindow->TaskController().FocusedTask(), nullptr);
  const std::string focused = FWindow->TaskController().FocusedTask()->GetName();
  EXPECT_TRUE(focused == "Shop" || focused == "Report") << focused;
  std::vector<std::string> selected;
  for (int record : view.SelectedRecords()) selected.push_back(Tasks().GetItem(record)->GetName());
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (std::vector<std::string>{"Report", "Shop"}));
}

TEST_F(UndoRedo, EditorPasteNoteAndImportComeBack) {
  Open();
  RoundTrip("Edit Task", [&] {
    ClickTask("Report");
    Answer([](QDialog& dialog) {
      auto& form = static_cast<TFrmTask&>(dialog);
      form.eName->setFocus();
      form.eName->selectAll();
      QTest::keyClicks(form.eName, "Quarterly report");
      QTest::mouseClick(form.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    QTest::keyClick(TaskRows(), Qt::Key_Return);
  }, false);

  RoundTrip("Edit Task", [&] {
    // The due date box of the task list's context menu: the day after the
    // one it shows, picked in its calendar with the keyboard.
    TDateBox* box = FWindow->DueDateBox();
    UserInput::OnNextPopup([&](QMenu&) {
      QTest::mouseClick(box->findChild<QToolButton*>(), Qt::LeftButton);
      auto* days = box->calendarWidget()->findChild<QTableView*>();
      ASSERT_TRUE(days && days->isVisible());
      QTest::keyClick(days, Qt::Key_Right);
      QTest::keyClick(days, Qt::Key_Return);
    });
    ClickTask("Shop");
    TGridView& view = *FWindow->TaskView();
    UserInput::RightClick(view, UserInput::CellPoint(view, view.RowOfRecord(Tasks().IndexOf(Task("Shop"))),
                                                     view.ColumnIndex(TaskListPresentation::ColName)));
    ASSERT_TRUE(Task("Shop")->GetHasDueDate());
  }, true);

  RoundTrip("Paste (3 tasks)", [&] {
    ClickCategory("Work");
    QApplication::clipboard()->setText("one\ntwo\nthree\n");
    ClickTask("Report");
    Trigger(FDm->Commands().ActionPasteFromClipboard);
  }, true);

  RoundTrip("Apply Note", [&] {
    ClickTask("Report");
    QTextEdit* note = FWindow->NoteEditor()->Editor();
    QTest::mouseClick(note->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(note, " third");
    auto* apply = qobject_cast<QToolButton*>(
        FWindow->NoteEditor()->ToolBar()->widgetForAction(FDm->Commands().ActionPostDataToTask));
    ASSERT_TRUE(apply);
    QTest::mouseClick(apply, Qt::LeftButton);
  }, false);

  // A CSV file of the export format: one new task and one update by identifier.
  const auto& names = TCSVExport::ColumnNames();
  std::array<std::string, CSVColumnCount> update = TCSVExport::Values(*Task("Mow"));
  std::array<std::string, CSVColumnCount> added = update;
  std::string csv;
  for (int i = 0; i < CSVColumnCount; ++i) {
    csv += TCSVExport::QuoteField(names[i], i + 1 < CSVColumnCount);
    if (std::string(names[i]) == "name") update[i] = "Mow the lawn", added[i] = "Rake";
    if (std::string(names[i]) == "id") added[i].clear();
  }
  for (const auto* record : {&update, &added}) {
    csv += "\r\n";
    for (int i = 0; i < CSVColumnCount; ++i) csv += TCSVExport::QuoteField((*record)[i], i + 1 < CSVColumnCount);
  }
  QFile file(Home("in.csv"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(csv + "\r\n"));
  file.close();
  RoundTrip("Import from CSV (2 tasks)", [&] {
    AnswerFile(Home("in.csv"));
    Trigger(FDm->Commands().ActionImportCSV);
  }, true);
}

TEST_F(UndoRedo, CategoryChangesComeBack) {
  Open();
  RoundTrip("New Category", [&] {
    Answer([](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmCategory&>(d);
      dialog.NameEdit()->selectAll();
      QTest::keyClicks(dialog.NameEdit(), "Hobby");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    ClickCategory("Home");
    QTest::keyClick(FWindow->CategoryTree(), Qt::Key_G, Qt::ControlModifier);
  }, false);
  RoundTrip("Delete Category", [&] {
    ClickCategory("Home");  // with its sub-category and two tasks
    Trigger(FDm->Commands().ActionDeleteCategory);
  }, true);
  RoundTrip("Sort Categories", [&] {
    ClickCategory("Work");
    Trigger(FDm->Commands().ActionSortCategories);
  }, false);
  RoundTrip("Move Category", [&] {
    ClickCategory("Errands");
    Trigger(FDm->Commands().ActionCategoryIndent);
  }, true);
  RoundTrip("Move Category", [&] {
    ClickCategory("Work");
    Trigger(FDm->Commands().ActionCategoryMoveUp);
  }, false);
}

TEST_F(UndoRedo, CategoryDialogsAndTheChangeCategoryMenuComeBack) {
  Open();
  RoundTrip("Edit Category", [&] {
    ClickCategory("Errands");
    Answer([](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmCategory&>(d);
      dialog.NameEdit()->selectAll();
      QTest::keyClicks(dialog.NameEdit(), "Shopping");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    Trigger(FDm->Commands().ActionEditCategory);
  }, false);
  RoundTrip("New Category", [&] {
    ClickCategory("Work");
    Answer([](QDialog& d) {
      auto& dialog = dynamic_cast<TFrmCategory&>(d);
      dialog.NameEdit()->selectAll();
      QTest::keyClicks(dialog.NameEdit(), "Reports");
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
    Trigger(FDm->Commands().ActionAddSubCategory);
  }, true);
  RoundTrip("Move Category", [&] {
    ClickCategory("Garden");
    Trigger(FDm->Commands().ActionCategoryOutdent);
  }, false);
  RoundTrip("Edit Tasks (2 tasks)", [&] {
    // Two tasks selected, then Tasks > Change Category > Errands.
    ClickTask("Report");
    TGridView& view = *FWindow->TaskView();
    UserInput::ClickCell(view, view.RowOfRecord(Tasks().IndexOf(Task("Call Ann"))),
                         view.ColumnIndex(TaskListPresentation::ColName), Qt::LeftButton, Qt::ControlModifier);
    QMenu* menu = FWindow->findChild<QMenu*>("ChangeCategory");
    ASSERT_TRUE(menu);
    menu->popup(FWindow->mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(UserInput::ClickItem(*menu, "Errands"));
    if (menu->isVisible()) menu->close();
    ASSERT_EQ(Task("Report")->GetCategory()->GetName(), "Errands");
  }, true);
}

TEST_F(UndoRedo, UndoWorksAcrossASaveAndTheAutoSave) {
  Open();
  const json before = Dump();
  ClickTask("Shop");
  QTest::keyClick(TaskRows(), Qt::Key_Delete);
  QTest::keyClick(TaskRows(), Qt::Key_S, Qt::ControlModifier);  // Save Database
  ClickTask("Report");
  QTest::keyClick(TaskRows(), Qt::Key_Space);
  FDm->AutoSaveTimer();
  Settle();
  QTest::keyClick(TaskRows(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(TaskRows(), Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(WithoutModificationTimes(Dump()), WithoutModificationTimes(before));
  EXPECT_FALSE(FDm->Commands().ActionUndo->isEnabled());
  EXPECT_EQ(FDm->Commands().ActionUndo->text(), "Undo");
  // Ctrl+Shift+Z redoes as well.
  QTest::keyClick(TaskRows(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Task("Shop"), nullptr);
}

TEST_F(UndoRedo, InATextFieldTheKeysUndoTheText) {
  Open();
  ClickTask("Shop");
  QTest::keyClick(TaskRows(), Qt::Key_Delete);
  Settle();
  ASSERT_EQ(Task("Shop"), nullptr);
  QLineEdit* box = FWindow->TaskFilterBox();
  ASSERT_TRUE(box);
  QTest::mouseClick(box, Qt::LeftButton);
  QTest::keyClicks(box, "Rep");
  ASSERT_EQ(box->text(), "Rep");
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(Task("Shop"), nullptr);  // the list's change stays
  QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(box->text(), "Rep");
  EXPECT_EQ(Task("Shop"), nullptr);
  EXPECT_TRUE(FDm->History()->CanUndo());
  EXPECT_FALSE(FDm->History()->CanRedo());
}

TEST_F(UndoRedo, TheToolbarButtonsFollowTheHistoryAndAnotherDatabaseClearsIt) {
  Open();
  QToolBar* main = FWindow->findChild<QToolBar*>("tbMain");
  ASSERT_TRUE(main);
  auto* undo = qobject_cast<QToolButton*>(main->widgetForAction(FDm->Commands().ActionUndo));
  auto* redo = qobject_cast<QToolButton*>(main->widgetForAction(FDm->Commands().ActionRedo));
  ASSERT_TRUE(undo && redo);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  ClickTask("Shop");
  QTest::keyClick(TaskRows(), Qt::Key_Delete);
  Settle();
  ASSERT_TRUE(undo->isEnabled());
  QTest::mouseClick(undo, Qt::LeftButton);
  EXPECT_NE(Task("Shop"), nullptr);
  FDm->Commands().UpdateAll();
  EXPECT_TRUE(redo->isEnabled());
  QTest::mouseClick(redo, Qt::LeftButton);
  EXPECT_EQ(Task("Shop"), nullptr);

  // Opening another database forgets the steps.
  MakeDatabase(Home("other.plnx"), "Other");
  FDm->OpenDatabaseFile(Home("other.plnx"));
  FDm->Commands().UpdateAll();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

TEST_F(UndoRedo, ResourcesAssignmentsDropsAndTheCalendarImportComeBack) {
  Open();
  TGridView& resources = *FWindow->ResourceView();
  // The "Resources" tab, its column layout saved once before the changes.
  ShowTab(1);
  QTest::keyClick(resources.TreeView(), Qt::Key_S, Qt::ControlModifier);
  RoundTrip("New Resource", [&] {
    AnswerResourceName("Cid");
    resources.TreeView()->setFocus();
    QTest::keyClick(resources.TreeView(), Qt::Key_Insert);
  }, false);
  RoundTrip("Edit Resource", [&] {
    UserInput::ClickCell(resources, RowWith(resources, 0, "Bob"), 0);
    AnswerResourceName("Robert");
    QTest::keyClick(resources.TreeView(), Qt::Key_Return);
  }, true);
  RoundTrip("Delete Resource", [&] {
    UserInput::ClickCell(resources, RowWith(resources, 0, "Ann"), 0);  // assigned to Report
    QTest::keyClick(resources.TreeView(), Qt::Key_Delete);
  }, false);
  ShowTab(0);
  RoundTrip("Change Assignments", [&] {
    ClickTask("Call Ann");
    TGridView& bar = *FWindow->AssignmentView();
    UserInput::ClickCell(bar, RowWith(bar, 1, "Bob"), 0);  // the check mark
  }, true);
  RoundTrip("Edit Task", [&] {
    // Dragging the selected task onto the "Errands" category.
    ClickTask("Water plants");
    TCategoryTreeView* tree = FWindow->CategoryTree();
    QTreeWidgetItem* errands = tree->findItems("Errands", Qt::MatchExactly | Qt::MatchRecursive, 0).value(0);
    ASSERT_TRUE(errands);
    TTMCategoryTreeController& controller = FWindow->CategoryController();
    QAbstractItemView* source = FWindow->TaskView()->TreeView();
    controller.DragSourceOf = [source](const QDropEvent&) -> QObject* { return source; };
    UserInput::DragSelection(source, tree->viewport(), tree->visualItemRect(errands).center());
    controller.DragSourceOf = nullptr;
    ASSERT_EQ(Task("Water plants")->GetCategory()->GetName(), "Errands");
  }, false);
  QFile ics(Home("in.ics"));
  ASSERT_TRUE(ics.open(QIODevice::WriteOnly));
  ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VTODO\r\nUID:x-1@example.org\r\n"
            "SUMMARY:From calendar\r\nDUE;VALUE=DATE:20270110\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\nEND:VTODO\r\n"
            "END:VCALENDAR\r\n");
  ics.close();
  RoundTrip("Import from iCalendar (1 task)", [&] {
    AnswerFile(Home("in.ics"));
    Trigger(FDm->Commands().ActionImportICS);
  }, true);
}

// Looking at a note changes nothing: the saved file stays byte for byte the
// one before (a note whose rich form is the note itself is stored once), so
// no save writes a change the history has no step for.
TEST_F(UndoRedo, ShowingANoteLeavesTheFileAsItWas) {
  Open();
  auto fileBytes = [&] {
    QTest::keyClick(TaskRows(), Qt::Key_S, Qt::ControlModifier);
    QFile f(FPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  const QByteArray before = fileBytes();
  ClickTask("Report");  // the note panel shows "first", "second"
  ASSERT_TRUE(FWindow->findChild<QTextEdit*>() != nullptr);
  ClickTask("Call Ann");
  QApplication::processEvents();
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(FDm->History()->UndoCount(), 0u);
}

// Random changes through the keys of the task list and the categories bar,
// mixed with random Ctrl+Z and Ctrl+Y; after each step the file saved with
// Ctrl+S is the one the model expects.
TEST_F(UndoRedo, MonkeyOfChangesUndoAndRedoKeepsTheFileAsTheModelSays) {
  // One moment throughout: the modification times an undo writes are then
  // the ones the file had, and whole files can be compared.
  TPinnedClock clock(EncodeDateTime(2027, 1, 4, 9, 0));
  Open();
  // A new seed each run, printed; PLENVAR_TEST_SEED=N runs seed N again.
  const char* fixed = std::getenv("PLENVAR_TEST_SEED");
  const unsigned seed = fixed && *fixed ? unsigned(std::strtoul(fixed, nullptr, 10)) : std::random_device{}();
  std::printf("seed %u (PLENVAR_TEST_SEED=%u repeats this run)\n", seed, seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  auto fileBytes = [&] {
    ListKey(Qt::Key_S, Qt::ControlModifier);
    QFile f(FPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  };
  std::vector<QByteArray> files{fileBytes()};
  size_t at = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  int steps = 0;
  while (std::chrono::steady_clock::now() < end) {
    ++steps;
    const int what = pick(9);
    std::vector<std::string> names;
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (FWindow->TaskController().IsTaskShown(Tasks().GetItem(i))) names.push_back(Tasks().GetItem(i)->GetName());
    if (what >= 2 && what <= 6 && names.empty()) continue;
    const std::string task = names.empty() ? std::string() : names[size_t(pick(int(names.size())))];
    switch (what) {
      case 0: ListKey(Qt::Key_Z, Qt::ControlModifier); break;
      case 1: ListKey(Qt::Key_Y, Qt::ControlModifier); break;
      case 2: ClickTask(task); QTest::keyClick(TaskRows(), Qt::Key_Space); break;
      case 3: ClickTask(task); QTest::keyClick(TaskRows(), Qt::Key_Delete); break;
      case 4: ClickTask(task); QTest::keyClick(TaskRows(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); break;
      case 5: ClickTask(task); QTest::keyClick(TaskRows(), Qt::Key_Down, Qt::ControlModifier); break;
      case 6: ClickTask(task); QTest::keyClick(TaskRows(), Qt::Key_Up, Qt::ControlModifier); break;
      default:
        ClickCategory(pick(2) ? "Work" : "Errands");
        QApplication::clipboard()->setText(QString("p%1\nq\n").arg(steps));
        Trigger(FDm->Commands().ActionPasteFromClipboard);
        break;
    }
    QApplication::processEvents();
    const QByteArray now = fileBytes();
    if (what == 0) {
      if (at > 0) --at;
    } else if (what == 1) {
      if (at + 1 < files.size()) ++at;
    } else if (now != files[at]) {
      files.resize(at + 1);
      files.push_back(now);
      ++at;
      if (files.size() > TChangeHistory::DefaultMaxSteps + 1) {  // the oldest step is dropped
        files.erase(files.begin());
        --at;
      }
    }
    ASSERT_EQ(now, files[at]) << "step " << steps << " (" << what << ")";
    ASSERT_EQ(FDm->History()->UndoCount(), at) << "step " << steps << " (" << what << ")";
  }
  RecordProperty("steps", steps);
}
