// The task list of the main window: the controller's refresh and focus rules,
// moves, deletes, the Done click, the filter panel and the grid filter kept in
// the database file, on real widgets over real database files.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QTableView>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <cmath>
#include <map>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>

#include "DateTimeBoxes.h"
#include "AppFixture.h"
#include "CommandSet.h"
#include "TTMApplicationPropManager.h"
#include "DatabaseFileStream.h"
#include "GridPanels.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMFilter.h"
#include "Moment.h"
#include "PinnedClock.h"
#include "Stream.h"
#include "TFiltersBar.h"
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
#include "../views/UserActions.h"

namespace {
using TKind = TScriptedPrompt::TKind;
using namespace TaskListPresentation;

// An aggregate, so a test writes only the leading fields: {"late", 0, due} leaves Done false and
// Status at -1.
struct TTaskRow {
  std::string Name;
  int Category = 0;  // child of the root
  TDateTime Due = 0;  // 0: none
  bool Done = false;
  int Status = -1;  // -1: as created
};

// The tests count in two ways. A record is a task's index in the task manager, and a row is a line
// of the grid, where group rows count too and sorting and filters have their effect. Index gives
// the first and RowOf the second, and neither may be used for the other.
class TaskList : public AppFixture {
 protected:
  // A database with the categories (children of the root) and tasks, opened.
  void Open(const std::vector<std::string>& categories, const std::vector<TTaskRow>& tasks) {
    const QString path = Home("tasks.plnx");
    WriteDatabase(path, categories, [&](TTMFacade& kernel, TTMCategory& root) {
      for (const TTaskRow& wanted : tasks) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(wanted.Name);
        // Counts from 0 in the order of the names given, so with {"Home", "Work"} a 1 means
        // "Work".
        task->SetCategory(root.GetChild(wanted.Category));
        if (wanted.Due > 0) {
          // The flag and the date are two properties. A task without a wanted date keeps both as
          // they were created.
          task->SetHasDueDate(true);
          task->SetDueDate(wanted.Due);
        }
        if (wanted.Done) task->SetCompleted(true);
        // Zero is a real status, so only a negative number means that none was asked for.
        if (wanted.Status >= 0) task->SetStatus(TTaskStatus(wanted.Status));
      }
    });
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
  }
  TGridView& View() { return *FWindow->TaskView(); }
  TTMTaskViewController& Ctl() { return FWindow->TaskController(); }
  TTMTaskManager& Tasks() { return FDm->Kernel().TaskManager(); }
  int Col(const QString& name) { return View().ColumnIndex(name); }
  // Names of the tasks the grid shows, in row order.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    // Record numbers lead straight to the tasks. Filtered tasks are not among them, so the result
    // checks the filter and the order together.
    for (int record : View().Controller().SortedRecords()) names.push_back(Tasks().GetItem(record)->GetName());
    return names;
  }
  void Focus(const std::string& name) {
    Ctl().SetFocusedTaskIndex(Tasks().IndexOfIdentifier(Tasks().GetItem(Index(name))->GetIdentifier()));
  }
  // The name is looked up anew on each call because moves and deletes shift the indexes. The first
  // match wins, and an unknown name gives -1.
  int Index(const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return i;
    return -1;
  }
  // The placeholder lets a test compare plain text even when no task has the focus.
  std::string FocusedName() { return Ctl().FocusedTask() ? Ctl().FocusedTask()->GetName() : "<none>"; }
  // The main window on screen at 1280x800, so the rows area has room below the rows.
  void ShowWindow() {
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  }
  // Chooses a command from the main window's menus, as the user does.
  bool Choose(QAction* command) {
    // The menus are clicked on screen, so a hidden window is shown first. One already shown keeps
    // the size its test gave it.
    if (!FWindow->isVisible()) ShowWindow();
    return UserActions::ChooseFromMenuBar(FWindow->menuBar(), command);
  }
  int RowOf(const std::string& name) { return View().RowOfRecord(Index(name)); }
  // What a program started after a crash right now would read: a copy of
  // the file (the original is locked) loaded into a kernel of its own.
  std::unique_ptr<TTMFacade> OnDisk() {
    // QFile::copy does not replace an existing file, so the last copy has to go first.
    QFile::remove(Home("ondisk.plnx"));
    EXPECT_TRUE(QFile::copy(Home("tasks.plnx"), Home("ondisk.plnx")));
    // Kept in the fixture because the kernel gets only a plain pointer and is returned to the
    // test. A second call replaces this stream, so only the latest kernel may be used.
    FDiskFile = TDatabaseFileStream::Open(Home("ondisk.plnx").toStdString(), TDatabaseFileStream::TOpenMode::ReadWrite);
    auto kernel = std::make_unique<TTMFacade>();
    kernel->SetStream(FDiskFile.get());
    EXPECT_TRUE(kernel->Load(false));
    return kernel;
  }
  std::unique_ptr<TDatabaseFileStream> FDiskFile;
  std::string FileBytes() {
    QFile f(Home("tasks.plnx"));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
  }
};
}  // namespace

TEST_F(TaskList, ClicksAnywhereInTheRowsAreaKeepTheProgramRunning) {
  Open({"Home"}, {{"a"}, {"b"}});
  ShowWindow();
  using namespace UserInput;
  // Taken once and used again below, since none of the clicks that follow moves the rows.
  const QPoint onA = CellPoint(View(), RowOf("a"), Col(ColName));
  ClickCell(View(), RowOf("b"), Col(ColName));
  EXPECT_EQ(FocusedName(), "b");
  // A press and release outside any cell leaves nothing focused or selected.
  Click(View(), EmptyPoint(View()));
  EXPECT_EQ(FocusedName(), "<none>");
  EXPECT_EQ(View().SelectedRowCount(), 0);
  // The same two places with the other buttons: first on a cell, then on the empty area.
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    Click(View(), onA, button);
    Click(View(), EmptyPoint(View()), button);
  }
  DoubleClick(View(), EmptyPoint(View()));
  DoubleClick(View(), onA);
  ClickCell(View(), 0, Col(ColName));  // the group row
  QString menuTitle;
  OnNextPopup([&](QMenu& menu) { menuTitle = menu.title(); });
  RightClick(View(), onA);
  EXPECT_EQ(menuTitle, "&Tasks");  // the task list's context menu
  EXPECT_TRUE(FWindow->isVisible());
}

TEST_F(TaskList, ThreeTasksAddedInOneBracketReReadOnceAndFocusTheLast) {
  Open({"Home"}, {{"existing"}});
  // Opening the database may already have refreshed the list, so the test counts from here and not
  // from zero.
  const int before = Ctl().RefreshCount();
  {
    // Holds the updates back until it is destroyed at the end of the block, so the refresh count
    // means something only after the closing brace.
    TUpdateBracket bracket(FDm->Kernel());
    for (const char* name : {"one", "two", "three"}) {
      TTMTask* task = Tasks().AddTask();
      task->SetName(name);
      Tasks().NotifyTaskAdded(task);
    }
  }
  EXPECT_EQ(Ctl().RefreshCount(), before + 1);
  EXPECT_EQ(FocusedName(), "three");
  // "existing" is record 0, so the three new tasks are 1, 2 and 3, and only the last is selected.
  EXPECT_EQ(View().SelectedRecords(), std::vector<int>{3});
}

TEST_F(TaskList, DeletesFocusTheNewLastRowAndAskOnceForSeveralTasks) {
  Open({"Home"}, {{"a"}, {"b"}, {"c"}, {"d"}});
  // Without group rows the list consists of the tasks alone, so the row below or above is a task
  // as well.
  View().ClearGrouping();
  Focus("d");
  FPrompt->SetDefaultAnswer(true);
  Ctl().DeleteSelectedTasks();
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), std::vector<std::string>{"Are you sure you want to delete this task?\n'd'"});
  EXPECT_EQ(FocusedName(), "c");
  // Record 3 is gone and 2 is the last one left, so the focus moves up instead of running past the
  // end.
  EXPECT_EQ(View().SelectedRecords(), std::vector<int>{2});

  FPrompt->ClearMessages();
  // Adds to the selection: "c" is still selected from the delete above, and with "a" that makes
  // two. The question therefore changes from naming the task to asking about all of them.
  View().SelectRow(View().RowOfRecord(0));
  ASSERT_EQ(View().SelectedRowCount(), 2);
  Ctl().DeleteSelectedTasks();
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), std::vector<std::string>{"Do you want to delete all selected tasks?"});
  EXPECT_EQ(Shown(), std::vector<std::string>{"b"});

  // Through the command and the Del key of the task list.
  FPrompt->ClearMessages();
  // The key deletes the focused task, so the focus is set first.
  Focus("b");
  QTest::keyClick(View().TreeView(), Qt::Key_Delete);
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation).size(), 1u);
  EXPECT_EQ(Tasks().GetCount(), 0);
}

TEST_F(TaskList, MovesAreRefusedWhileSortedAndAcrossGroups) {
  Open({"Home", "Work"}, {{"h1", 0}, {"h2", 0}, {"w1", 1}, {"w2", 1}});
  TCommandSet& c = FDm->Commands();
  Focus("h1");
  EXPECT_FALSE(Ctl().CanMoveUp());  // the row above is the group row
  EXPECT_TRUE(Ctl().CanMoveDown());
  Focus("h2");
  EXPECT_FALSE(Ctl().CanMoveDown());  // the row below starts the next group
  Focus("w1");
  EXPECT_FALSE(Ctl().CanMoveUp());
  // The commands do not follow the focus by themselves here; UpdateAll works out their enabled
  // states from the controller.
  c.UpdateAll();
  EXPECT_TRUE(c.ActionTaskMoveDown->isEnabled());
  ShowWindow();
  QTest::keyClick(View().TreeView(), Qt::Key_Down, Qt::ControlModifier);  // Task Move Down
  // Only "w1" and "w2" have changed places. The focus stays with the moved task, not with its old
  // row.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"h1", "h2", "w2", "w1"}));
  EXPECT_EQ(FocusedName(), "w1");

  // While a column sets the order, a move by hand would have no visible place to go, so both
  // directions are refused.
  View().SetSortOrder(Col(ColName), TGridSortOrder::Descending);
  Focus("w1");
  EXPECT_FALSE(Ctl().CanMoveUp());
  EXPECT_FALSE(Ctl().CanMoveDown());
  c.UpdateAll();
  EXPECT_FALSE(c.ActionTaskMoveUp->isEnabled());
  ASSERT_TRUE(Choose(c.ActionTaskListClearSorting));
  Focus("w1");
  // With sorting off the order made by hand is back: "w1" stands below "w2" in the same group, so
  // there is room above it.
  EXPECT_TRUE(Ctl().CanMoveUp());
}

TEST_F(TaskList, SelectionIsKeptByPositionAfterARefresh) {
  Open({"Home"}, {{"a"}, {"b"}, {"c"}, {"d"}});
  View().ClearGrouping();
  // Starts from an empty selection, so a row selected on opening cannot be counted in.
  View().ClearSelection();
  View().SelectRow(View().RowOfRecord(1));
  View().SelectRow(View().RowOfRecord(2));
  // Selected: b and c. The move reorders the list to d, a, b, c.
  Tasks().Move(0, 3);
  // "d" has gone from 3 to 0, which pushes each of the others down by one.
  ASSERT_EQ(Tasks().GetItem(0)->GetName(), "d");
  EXPECT_EQ(View().SelectedRecords().size(), 2u);
  std::vector<ITMTask*> selected;
  Ctl().GetSelectedTasks(selected);
  ASSERT_EQ(selected.size(), 2u);
  // The selected positions were 1 and 2. After the move they hold "a" and "b", so those are
  // selected now and no longer "b" and "c".
  EXPECT_EQ(selected[0]->GetName(), "a");
  EXPECT_EQ(selected[1]->GetName(), "b");
}

TEST_F(TaskList, PriorityLimitsDisableTheCommands) {
  Open({"Home"}, {{"a"}});
  Focus("a");
  ITMTask* task = Tasks().GetItem(0);
  // More raises than are needed to reach the top, so the last of them already run against the
  // limit.
  for (int i = 0; i < 5; ++i) Ctl().IncreasePriority();
  EXPECT_EQ(task->GetPriority(), PriorityUrgent);
  EXPECT_FALSE(Ctl().CanIncreasePriority());
  // Called directly although the command would be disabled: the method keeps the limit itself and
  // does not rely on its caller.
  Ctl().IncreasePriority();
  EXPECT_EQ(task->GetPriority(), PriorityUrgent);
  EXPECT_TRUE(Ctl().CanDecreasePriority());
  EXPECT_EQ(FocusedName(), "a");
}

TEST_F(TaskList, DoneClickTogglesAndSavesTheFile) {
  Open({"Home"}, {{"write report"}, {"call bank"}});
  ShowWindow();
  // Compared after the click to show that the file was written without a save being called.
  const std::string before = FileBytes();
  const int row = RowOf("call bank");
  UserInput::ClickCell(View(), row, Col(ColDone));
  // "call bank" was added second, so it is record 1.
  EXPECT_TRUE(Tasks().GetItem(1)->GetCompleted());
  EXPECT_EQ(FocusedName(), "call bank");
  EXPECT_TRUE(View().IsRowSelected(View().FocusedRow()));
  EXPECT_NE(FileBytes(), before);  // saved at once
  // Other columns and other buttons leave it alone.
  UserInput::ClickCell(View(), row, Col(ColName));
  // On the Done column only the left button toggles; had this click counted, the task would be
  // open again.
  UserInput::ClickCell(View(), row, Col(ColDone), Qt::MiddleButton);
  EXPECT_TRUE(Tasks().GetItem(1)->GetCompleted());
}

TEST_F(TaskList, CellTextsAndStyles) {
  // The time left depends on the current time, so the clock is fixed at noon before the tasks are
  // made and shown.
  TPinnedClock clock(EncodeDateTime(2026, 3, 5, 12, 0));
  Open({"Home"}, {{"late", 0, EncodeDateTime(2026, 3, 5, 11, 30)},
                  {"later", 0, EncodeDateTime(2026, 3, 6, 0, 0)},
                  {"none"},
                  {"done", 0, EncodeDateTime(2026, 3, 1, 9, 0), true}});
  auto& source = Ctl().TaskDataSource();
  const int timeLeft = Col(ColTimeLeft);
  auto text = [&](int record, int column) {
    return View().Controller().RecordText(record, column, TGridTextContext::Cell);
  };
  // Due at 11:30 and now 12:00: 30 minutes late, shown with a minus sign.
  EXPECT_EQ(text(0, timeLeft), "- 30m");
  // Midnight is 12 hours ahead. A task still in time has a blank in front where the other has its
  // minus.
  EXPECT_EQ(text(1, timeLeft), " 12h 0m");
  EXPECT_EQ(text(2, timeLeft), "");
  // A completed task has no time left to show, even though its date has passed.
  EXPECT_EQ(text(3, timeLeft), "");
  EXPECT_EQ(TimeLeftText(1.5), "1d 12h 0m");
  EXPECT_EQ(TimeLeftText(20.0 / 1440), " 20m");
  TGridCellStyle late, later, done;
  View().CellStyle(0, timeLeft, late);
  View().CellStyle(1, timeLeft, later);
  EXPECT_EQ(late.TextColor, QColor(0xd0, 0x10, 0x10));
  // An invalid colour means that the style asks for none, so the default text colour stays.
  EXPECT_FALSE(later.TextColor.isValid());
  View().CellStyle(3, Col(ColName), done);
  EXPECT_TRUE(done.StrikeOut);
  FDm->Settings().SetCrossOutDone(false);
  // A fresh style, so the strike-out found above cannot be carried over into this result.
  TGridCellStyle plain;
  View().CellStyle(3, Col(ColName), plain);
  EXPECT_FALSE(plain.StrikeOut);
  // Data source edges: no due date, completed, created, write-back.
  EXPECT_FALSE(source.Value(2, 4).isValid());
  EXPECT_FALSE(source.Value(2, 23).isValid());
  EXPECT_FALSE(source.Value(3, 23).isValid());
  EXPECT_FALSE(source.Value(2, 16).isValid());  // still "Created"
  EXPECT_FALSE(source.Value(2, 17).isValid());
  EXPECT_FALSE(source.Modified());
  // The name is refused: the call returns false and the task keeps it, yet the source counts as
  // modified from then on. The completion below is accepted and reaches the task.
  EXPECT_FALSE(source.SetValue(2, 1, QString("renamed")));
  EXPECT_TRUE(source.Modified());
  EXPECT_EQ(Tasks().GetItem(2)->GetName(), "none");
  EXPECT_TRUE(source.SetValue(2, 5, true));
  EXPECT_TRUE(Tasks().GetItem(2)->GetCompleted());
}

TEST_F(TaskList, FilterPanelShowsExactlyTheRightTasks) {
  // "Today" in the condition list is worked out from the clock, so it is pinned to the 5th,
  // between tasks placed right at the day's edges.
  TPinnedClock clock(EncodeDateTime(2026, 3, 5, 12, 0));
  Open({"Home"}, {{"4th late", 0, EncodeDateTime(2026, 3, 4, 23, 59)},
                  {"5th start", 0, EncodeDateTime(2026, 3, 5, 0, 0)},
                  {"5th end", 0, EncodeDateTime(2026, 3, 5, 23, 59, 59)},
                  {"5th done", 0, EncodeDateTime(2026, 3, 5, 10, 0), true},
                  {"6th", 0, EncodeDateTime(2026, 3, 6, 0, 0)},
                  {"no date"}});
  View().ClearGrouping();
  ShowWindow();
  TFiltersBar* bar = FWindow->FiltersBar();
  // Choosers are stepped with the arrow keys, as a user without a mouse does.
  auto choose = [](QComboBox* box, const QString& text) {
    // Home goes to the first entry so that the steps down can reach every other one. The loop is
    // limited by the number of entries, so a text that is not in the list ends in the assertion
    // and not in an endless loop.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < box->count() && box->currentText() != text; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentText(), text);
  };
  choose(bar->DoneChooser(), "Undone");
  // Only "5th done" is missing. A task without a date is not touched by this filter.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"4th late", "5th start", "5th end", "6th", "no date"}));
  choose(bar->ConditionChooser(), "equals");
  // The 5th in the calendar: a click on its day.
  bar->Calendar()->setCurrentPage(2026, 3);
  // QCalendarWidget draws its days in a table view of its own, which can be searched and clicked
  // like any other.
  auto* days = bar->Calendar()->findChild<QTableView*>();
  ASSERT_TRUE(days);
  QPoint fifth;
  // A month's page also shows the first days of the next month, so a second "5" can stand near the
  // bottom. Looking only at rows 0 to 2 finds the one in March.
  for (int r = 0; r < days->model()->rowCount() && fifth.isNull(); ++r)
    for (int c = 0; c < days->model()->columnCount(); ++c)
      if (days->model()->index(r, c).data().toString() == "5" && r < 3) {
        fifth = days->visualRect(days->model()->index(r, c)).center();
        break;
      }
  ASSERT_FALSE(fifth.isNull());
  QTest::mouseClick(days->viewport(), Qt::LeftButton, Qt::NoModifier, fifth);
  ASSERT_EQ(bar->Calendar()->selectedDate(), QDate(2026, 3, 5));
  // The whole day counts, from 00:00:00 to 23:59:59, while 23:59 on the 4th and midnight on the
  // 6th are out. "5th done" stays hidden because the first filter still applies.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5th start", "5th end"}));
  choose(bar->ConditionChooser(), "Today");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5th start", "5th end"}));
  // Ticking a task done in the grid makes it disappear at once.
  UserInput::ClickCell(View(), RowOf("5th end"), Col(ColDone));
  // The completed task no longer passes "Undone", so it leaves without the filter being set again.
  EXPECT_EQ(Shown(), std::vector<std::string>{"5th start"});
  // Reset Filter clears the kernel's filter and the panel follows.
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(FDm->Commands().ActionResetFilter->isEnabled());
  QTest::keyClick(View().TreeView(), Qt::Key_F9, Qt::ControlModifier);
  // All six are back, with the two completed tasks and the undated one among them.
  EXPECT_EQ(Shown().size(), 6u);
  EXPECT_EQ(bar->DoneChooser()->currentText(), "All");
  FDm->Commands().UpdateAll();
  EXPECT_FALSE(FDm->Commands().ActionResetFilter->isEnabled());
}

TEST_F(TaskList, GridFilterConditionsSurviveSaveAndReloadButNotAnOlderFile) {
  Open({"Home"}, {{"alpha"}, {"beta"}});
  // Two filters from different places: a condition set on the grid itself and the kernel's own
  // done filter. Together they leave "beta".
  View().AddFilterCondition(Col(ColName), TGridFilterOperator::Equal, QString("beta"));
  FDm->Kernel().GetFilter()->SetDoneFilter(DoneFilterUndone);
  EXPECT_EQ(Shown(), std::vector<std::string>{"beta"});
  // Closes the program and opens the same file again, so what is found afterwards has come from
  // the file.
  Stop();
  Start({Home("tasks.plnx")});
  EXPECT_TRUE(View().Filter().HasColumn(ColName));
  // The kernel's done filter appears in the grid as a condition on the Done column.
  EXPECT_TRUE(View().Filter().HasColumn(ColDone));
  EXPECT_EQ(Shown(), std::vector<std::string>{"beta"});
  EXPECT_EQ(FWindow->FiltersBar()->DoneChooser()->currentText(), "Undone");

  // The same bytes handed over as an older file's are ignored.
  TMemoryStream stream;
  FWindow->OnAfterSave(&stream);
  // Writing has left the position at the end, so without this the load would find nothing to read
  // and the test would prove nothing.
  stream.Seek(0);
  FWindow->OnAfterLoad(&stream, false);
  EXPECT_FALSE(View().Filter().HasColumn(ColName));
  EXPECT_TRUE(View().Filter().HasColumn(ColDone));  // rebuilt from the kernel's filter
  // Damaged bytes behind the sections clear it too.
  View().AddFilterCondition(Col(ColName), TGridFilterOperator::Equal, QString("beta"));
  // The length is given so that exactly these 8 bytes reach the stream, without the literal's
  // closing zero.
  TMemoryStream junk(std::string("PGF1\xff\xff\xff\x0f", 8));
  // Passed as a current file this time, so it is the content and not the file's age that makes the
  // grid drop its condition.
  FWindow->OnAfterLoad(&junk, true);
  EXPECT_FALSE(View().Filter().HasColumn(ColName));
}

TEST_F(TaskList, EveryCommandIsDisabledWithoutADatabase) {
  Start();  // the first-start dialog is cancelled
  ASSERT_FALSE(FDm->IsDatabaseOpen());
  TCommandSet& c = FDm->Commands();
  c.UpdateAll();
  // A failure prints the command's object name, since the loop alone would not tell which one was
  // enabled.
  for (QAction* a : {c.ActionSaveDatabase, c.ActionSaveAs, c.ActionDatabaseSaveCopyAs, c.ActionDeleteTask,
                     c.ActionTaskMoveUp, c.ActionTaskMoveDown, c.ActionPriorityUp, c.ActionDecreasePriority,
                     c.ActionTaskListClearSorting, c.ActionSetDueDateForTasks, c.ActionSendTaskToResource,
                     c.ActionExpandAll, c.ActionCollapseAll, c.ActionAlwaysExpand, c.ActionResetFilter, c.ActionColumns,
                     c.ActionTaskListColumns, c.ActionResourceColumns, c.ActionExportViewToExcel,
                     c.ActionExportViewToHTML, c.ActionExportViewToText, c.ActionExportViewToXML, c.ActionExportCSV,
                     c.ActionImportCSV, c.ActionPrint, c.ActionPrintPreview})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  // This command is not only disabled but hidden as well.
  EXPECT_FALSE(c.ActionSendTaskToResource->isVisible());
  // Opening a database enables them again.
  MakeDatabase(Home("other.plnx"), "Home");
  // Opens a database in the running program, so the commands have to change state without a
  // restart.
  FDm->OpenDatabaseFile(Home("other.plnx"));
  c.UpdateAll();
  for (QAction* a : {c.ActionTaskListClearSorting, c.ActionColumns, c.ActionExportCSV, c.ActionPrint, c.ActionExpandAll})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  ASSERT_TRUE(Choose(c.ActionAlwaysExpand));
  c.UpdateAll();
  // Groups that are always expanded leave nothing to expand or collapse by hand.
  EXPECT_FALSE(c.ActionExpandAll->isEnabled());
  EXPECT_FALSE(c.ActionCollapseAll->isEnabled());
}

TEST_F(TaskList, ExportWritesTheFormatsExtensionAndImportKeepsTheBracketBalanced) {
  Open({"Home"}, {{"alpha"}, {"beta"}});
  // The name chosen ends in .dat on purpose: the export puts its own extension in place of it.
  AnswerFile(Home("out.dat"));
  // Answers the question whether to open the file with No, so no viewer is started.
  FPrompt->Answer(false);
  FDm->Commands().UpdateAll();
  ASSERT_TRUE(Choose(FDm->Commands().ActionExportViewToHTML));
  EXPECT_TRUE(QFile::exists(Home("out.html")));
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation),
            std::vector<std::string>{"Operation is successfully accomplished.\nDo you want to open the file?"});
  AnswerFile(Home("tasks.csv"));
  ASSERT_TRUE(Choose(FDm->Commands().ActionExportCSV));
  // The file is needed again below, where it is imported.
  ASSERT_TRUE(QFile::exists(Home("tasks.csv")));
  // An import from a file that cannot be opened says nothing and leaves no bracket open.
  FPrompt->ClearMessages();
  AnswerFile(Home("missing.csv"));
  ASSERT_TRUE(Choose(FDm->Commands().ActionImportCSV));
  EXPECT_TRUE(FPrompt->Messages().empty());
  // An update left open would hold back the refreshes that follow, so the failed import must close
  // what it opened.
  EXPECT_TRUE(FDm->Kernel().IsNotUpdating());
  AnswerFile(Home("tasks.csv"));
  ASSERT_TRUE(Choose(FDm->Commands().ActionImportCSV));
  // Both lines belong to tasks that already exist, so they are updated and nothing is added twice.
  EXPECT_EQ(FPrompt->Texts(TKind::Information),
            std::vector<std::string>{"Operation is successfully accomplished\n0 tasks added, 2 tasks updated."});
  // The grid has read the list again after the import, so the two counts agree.
  EXPECT_EQ(View().Controller().RecordCount(), Tasks().GetCount());
}

TEST_F(TaskList, ChangeCategoryMovesTheSelectedTasksAndSpaceTogglesCompletion) {
  Open({"Home", "Work"}, {{"a", 0}, {"b", 0}, {"c", 1}});
  QMenu* menu = FWindow->findChild<QMenu*>("ChangeCategory");
  ASSERT_TRUE(menu);
  ShowWindow();
  // Opens the sub-menu as the user does and reads or clicks its items (in
  // the category manager's order, by identifier).
  auto open = [&](std::function<void(QMenu&)> use) {
    menu->popup(FWindow->mapToGlobal(QPoint(200, 200)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    use(*menu);
    // A click on an entry closes the menu by itself, while merely reading it leaves it open.
    if (menu->isVisible()) menu->close();
  };
  open([](QMenu& m) {
    // One entry for each of the two categories.
    ASSERT_EQ(m.actions().size(), 2);
    for (QAction* a : m.actions()) EXPECT_FALSE(a->isEnabled());  // nothing focused
  });
  UserInput::ClickCell(View(), RowOf("a"), Col(ColName));
  // Ctrl adds "b" to the selection; a plain click would have replaced "a".
  UserInput::ClickCell(View(), RowOf("b"), Col(ColName), Qt::LeftButton, Qt::ControlModifier);
  ASSERT_EQ(View().SelectedRecords().size(), 2u);
  open([](QMenu& m) { EXPECT_TRUE(UserInput::ClickItem(m, "Work")); });
  for (const char* name : {"a", "b"}) EXPECT_EQ(Tasks().GetItem(Index(name))->GetCategory()->GetName(), "Work");

  // A plain click drops the earlier selection, so the Space key acts on "c" alone.
  UserInput::ClickCell(View(), RowOf("c"), Col(ColName));
  QTest::keyClick(View().TreeView(), Qt::Key_Space);
  EXPECT_TRUE(Tasks().GetItem(Index("c"))->GetCompleted());
  QTest::keyClick(View().TreeView(), Qt::Key_Space);
  EXPECT_FALSE(Tasks().GetItem(Index("c"))->GetCompleted());
}

TEST_F(TaskList, ColumnsShowWholeCaptionsAndValuesAndScrollInsteadOfSqueezing) {
  Open({"Home"}, {{"pay the electricity bill", 0, EncodeDateTime(2026, 12, 15, 0, 0), false, 3},
                  {"book flights", 0, EncodeDateTime(2026, 12, 28, 23, 58), true, 5}});
  // A fixed size, because whether the columns fit depends on the width of the window.
  FWindow->resize(1366, 768);
  FWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
  QHeaderView* header = View().Header();
  // Measured in the header's own font, since the captions are drawn in it. A caption 60 pixels
  // wide needs a section of at least 60 + 28 + 8 = 96.
  const QFontMetrics fm(header->font());
  // Remembers the width of each column visible at the start, by column index, for the comparison
  // after more columns have been added.
  std::map<int, int> widths;
  for (int c = 0; c < View().ColumnCount(); ++c) {
    if (!View().Column(c)->Visible) continue;
    const QString caption = View().Column(c)->Caption;
    // The caption, its filter button and its sort mark side by side.
    EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(caption) + 2 * 14 + 8) << caption.toStdString();
    widths[c] = header->sectionSize(c);
    // Group rows are skipped, as only data rows have a value in each column. An empty hint means
    // that the value fits into its cell.
    for (int row = 0; row < View().RowCount(); ++row) {
      if (View().RowKind(row) == TGridRowKind::Data) {
        EXPECT_EQ(View().CellHint(row, c), "") << caption.toStdString();  // no value is cut
      }
    }
  }
  // Adding a column through the columns menu squeezes no other column: the
  // rows area scrolls horizontally.
  QMenu* columns = nullptr;
  for (QMenu* m : FWindow->menuBar()->findChildren<QMenu*>())
    if (m->title() == "Tasks List Columns") columns = m;
  ASSERT_TRUE(columns);
  for (const char* caption : {"Date Created", "Date Last Modified", "Reminder Time", "Hyperlink"}) {
    // Opened again for each column, and each entry is clicked at its place on screen, as a user
    // would do it.
    columns->popup(FWindow->mapToGlobal(QPoint(100, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(columns));
    QAction* item = nullptr;
    for (QAction* a : columns->actions())
      if (a->text() == caption) item = a;
    ASSERT_TRUE(item) << caption;
    QTest::mouseClick(columns, Qt::LeftButton, Qt::NoModifier, columns->actionGeometry(item).center());
  }
  int shown = 0;
  for (int c = 0; c < View().ColumnCount(); ++c) shown += View().Column(c)->Visible ? 1 : 0;
  // Exactly the four chosen columns have been added, and none of the others has been hidden.
  EXPECT_EQ(shown, int(widths.size()) + 4);
  for (const auto& [c, width] : widths) EXPECT_GE(header->sectionSize(c), width) << View().Column(c)->Caption.toStdString();
  // A maximum above 0 means that the columns are wider than the view, so the extra width has gone
  // into scrolling.
  EXPECT_GT(View().TreeView()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(TaskList, ASelectedCompletedRowStaysReadable) {
  Open({"Home"}, {{"finished task with a long name", 0, 0, true}});
  ShowWindow();
  // The crossed-out style must be on, since its text colour is what could become unreadable on the
  // selection.
  ASSERT_TRUE(FDm->Settings().GetCrossOutDone());
  const int row = RowOf("finished task with a long name");
  UserInput::ClickCell(View(), row, Col(ColName));
  ASSERT_TRUE(View().IsRowSelected(row));
  QWidget* rows = UserInput::Rows(View());
  // Paints at once, so the picture taken next shows the selected state.
  rows->repaint();
  const QImage image = rows->grab().toImage();
  // A band 12 pixels high around the middle of the cell, 4 pixels in from each side. In a column
  // 200 wide it starts 96 left of the middle and is 192 wide.
  const QRect cell(UserInput::CellPoint(View(), row, Col(ColName)) - QPoint(View().Header()->sectionSize(Col(ColName)) / 2 - 4, 6),
                   QSize(View().Header()->sectionSize(Col(ColName)) - 8, 12));
  // The selection colour, just above the text.
  const QColor back = image.pixelColor(cell.topLeft() + QPoint(0, -4));
  // A coloured background shows that the sample comes from the selection. On white or grey the
  // contrast below would prove nothing.
  ASSERT_GT(back.saturationF(), 0.3);
  // Weights red, green and blue by how bright they look. The weights add up to 1, so the result
  // lies between 0 and 1.
  auto lightness = [](const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); };
  // Takes the strongest difference in the band: most of its pixels are background, and only the
  // letters can stand out.
  double contrast = 0;
  for (int x = cell.left(); x <= cell.right(); ++x)
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      contrast = std::max(contrast, std::fabs(lightness(image.pixelColor(x, y)) - lightness(back)));
  // Grey text on the selection colour differs by about 0.05; the selection's
  // own text colour by far more.
  EXPECT_GT(contrast, 0.4);
}

TEST_F(TaskList, TheDueDateBoxOpensAtTheFocusedTasksDueDateOrTodayAndSetsTheSelectedTasks) {
  TPinnedClock clock(EncodeDateTime(2026, 3, 5, 12, 0));
  Open({"Home"}, {{"dated", 0, EncodeDateTime(2026, 4, 20, 10, 30)}, {"undated"}});
  ShowWindow();
  TDateBox* box = FWindow->DueDateBox();
  // Opens the task list's context menu on a task, then the box's calendar,
  // and picks the day after the one it shows with the keyboard.
  auto pickNextDay = [&](const std::string& name) {
    QDate shown;
    UserInput::OnNextPopup([&](QMenu&) {
      // Read before the calendar is used, because the keys below change the date.
      shown = box->date();
      QTest::mouseClick(box->findChild<QToolButton*>(), Qt::LeftButton);
      auto* days = box->calendarWidget()->findChild<QTableView*>();
      ASSERT_TRUE(days && days->isVisible());
      // Right goes one day on and Return takes it, so the new date is always the day after the one
      // shown.
      QTest::keyClick(days, Qt::Key_Right);
      QTest::keyClick(days, Qt::Key_Return);
    });
    // The left click focuses and selects the task first, as the box takes its date from the
    // focused task and sets the selected ones.
    UserInput::ClickCell(View(), RowOf(name), Col(ColName));
    UserInput::RightClick(View(), UserInput::CellPoint(View(), RowOf(name), Col(ColName)));
    return shown;
  };
  EXPECT_EQ(pickNextDay("dated"), QDate(2026, 4, 20));
  ITMTask* dated = Tasks().GetItem(Index("dated"));
  EXPECT_EQ(dated->GetDueDate(), EncodeDateTime(2026, 4, 21, 10, 30));  // the time of day stays
  EXPECT_EQ(pickNextDay("undated"), QDate(2026, 3, 5));  // today
  ITMTask* undated = Tasks().GetItem(Index("undated"));
  EXPECT_TRUE(undated->GetHasDueDate());
  // Only the day is compared, since the task had no time of day that could have been kept.
  EXPECT_EQ(DateOf(undated->GetDueDate()), EncodeDate(2026, 3, 6));
}

TEST_F(TaskList, AFilterKeptInTheFileIsAnnouncedUntilItIsReset) {
  Open({"Home"}, {{"alpha"}, {"beta", 0, 0, true}});
  ShowWindow();
  EXPECT_EQ(FWindow->FilterStatusText(), "");
  // "All", "Done", "Undone": two steps down.
  QComboBox* done = FWindow->FiltersBar()->DoneChooser();
  QTest::keyClick(done, Qt::Key_Down);
  QTest::keyClick(done, Qt::Key_Down);
  ASSERT_EQ(done->currentText(), "Undone");
  EXPECT_EQ(Shown(), std::vector<std::string>{"alpha"});
  // The filter was set on the panel and never saved by the test, so after the restart it can only
  // have come from the file.
  Stop();
  Start({Home("tasks.plnx")});
  ShowWindow();
  EXPECT_EQ(Shown(), std::vector<std::string>{"alpha"});
  QTest::qWait(300);  // the idle update
  const QString status = FWindow->FilterStatusText();
  EXPECT_TRUE(status.startsWith("Filter on: ")) << status.toStdString();
  EXPECT_TRUE(status.contains("Reset Filter (Ctrl+F9)")) << status.toStdString();
  EXPECT_TRUE(View().FilterBar()->isVisible());
  // Shortcuts work in the active window only, so the window is activated before the keys are sent.
  FWindow->activateWindow();
  QTest::keyClick(View().TreeView(), Qt::Key_F9, Qt::ControlModifier);
  // The status text is brought up to date a little later than the list, so the test waits before
  // reading it.
  QTest::qWait(300);
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_EQ(FWindow->FilterStatusText(), "");
}

TEST_F(TaskList, SortingAndGroupingSurviveARestart) {
  Open({"Home"}, {{"b"}, {"a"}, {"c"}});
  ShowWindow();
  UserInput::ClickHeader(View(), Col(ColName));
  ASSERT_EQ(View().Column(Col(ColName))->SortOrder, TGridSortOrder::Ascending);
  bool grouped = false;
  // The header's menu is handled while it is open. The flag carries the outcome out, so a missing
  // entry is reported below.
  UserInput::OnNextPopup([&](QMenu& menu) { grouped = UserInput::ClickItem(menu, "Group By This Field"); });
  UserInput::RightClickHeader(View(), Col(ColPriority));
  ASSERT_TRUE(grouped);
  ASSERT_EQ(View().GroupLevelCount(), 2);  // by category, then by priority
  // The whole layout in one value, compared after the restart. The checks after that repeat single
  // parts of it, so a failure is easier to read.
  const TGridLayoutState before = View().CaptureState();
  Stop();
  Start({Home("tasks.plnx")});
  EXPECT_EQ(View().CaptureState(), before);
  EXPECT_EQ(View().Column(Col(ColName))->SortOrder, TGridSortOrder::Ascending);
  EXPECT_EQ(View().GroupLevelCount(), 2);
  // The three tasks share a category and a priority, so they form one group and the sorting by
  // name decides their order.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TaskList, EditsAreOnDiskRightAfterTheyAreMade) {
  Open({"Home"}, {{"a"}, {"b"}, {"c"}});
  ShowWindow();
  View().ClearGrouping();
  UserInput::ClickCell(View(), RowOf("a"), Col(ColName));
  QTest::keyClick(View().TreeView(), Qt::Key_Space);  // completes "a"
  UserInput::ClickCell(View(), RowOf("b"), Col(ColName));
  FDm->Commands().UpdateAll();
  auto* tasks = FWindow->findChild<QToolBar*>("tbTasks");
  // Finds the button the toolbar made for this command, so the edit goes through a real click on
  // it.
  auto* raise = qobject_cast<QToolButton*>(tasks->widgetForAction(FDm->Commands().ActionPriorityUp));
  ASSERT_TRUE(raise && raise->isEnabled());
  QTest::mouseClick(raise, Qt::LeftButton);
  UserInput::ClickCell(View(), RowOf("c"), Col(ColName));
  FPrompt->SetDefaultAnswer(true);
  QTest::keyClick(View().TreeView(), Qt::Key_Delete);
  ASSERT_EQ(Tasks().GetCount(), 2);
  // Leaves time for a save that follows an edit with a short delay. The test itself never asks for
  // one.
  QTest::qWait(600);
  // The program is still running, so nothing found here can be due to a save on closing.
  auto disk = OnDisk();
  ITMTaskManager* saved = disk->GetTaskManager();
  ASSERT_EQ(saved->GetCount(), 2);
  // With "c" deleted, "a" is record 0 and "b" is record 1. Each carries its own edit: one was
  // completed, the other raised by one step.
  EXPECT_TRUE(saved->GetItem(0)->GetCompleted());
  EXPECT_EQ(saved->GetItem(1)->GetPriority(), PriorityNormal + 1);
}
