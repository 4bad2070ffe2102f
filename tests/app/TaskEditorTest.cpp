// The task editor from the main window: Insert, Enter and double click, the
// dialog driven by real keys and clicks, and what reaches the database file
// (read back by a fresh load of a copy).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTextEdit>

#include "AppFixture.h"
#include "TCategoryTreeView.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMRecurrenceRuleList.h"
#include "PinnedClock.h"
#include "TFrmMain.h"
#include "TFrmRecurrenceWizard.h"
#include "TFrmTask.h"
#include "TPopupEdit.h"
#include "TTMAssignmentManager.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"
#include "../views/UserActions.h"

namespace {
// A kernel over a copy of a database file, loaded afresh.
struct TLoaded {
  // Declared before the kernel, so it is destroyed after it: members go in reverse order, and the
  // kernel is handed only a plain pointer to this stream.
  std::unique_ptr<TDatabaseFileStream> File;
  TTMFacade Kernel;
  // A linear search in which the first task of that name wins. A missing name gives null, and the
  // pointer is good only while this kernel lives.
  TTMTask* Task(const std::string& name) {
    for (int i = 0; i < Kernel.TaskManager().GetCount(); ++i)
      if (Kernel.TaskManager().GetItem(i)->GetName() == name) return Kernel.TaskManager().GetItem(i);
    return nullptr;
  }
};

// Reads the file raw, without text translation, so that two results can be compared byte for byte.
// A file that cannot be opened gives an empty string.
std::string Bytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// A test calls Open first, then hands Answer a callback, and only then sends the key or click that
// opens the dialog. The dialog runs inside that input call, so a callback registered later would
// come too late; for the same reason the checks may follow straight after the input.
class TaskEditor : public AppFixture {
 protected:
  // Categories "Work" and "Home", resources "Ann" and "Bob", one task "Report"
  // in "Work" assigned to Bob.
  void Open() {
    FPath = Home("tasks.plnx");
    {
      // This scope ends before Start, so the preparing kernel and its stream are gone when the
      // application opens the same path.
      auto file = TDatabaseFileStream::Open(FPath.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
      TTMFacade kernel;
      kernel.SetStream(file.get());
      auto* root = kernel.CategoryManager().GetRootCategory();
      // A fresh kernel already has one category below the root. It is renamed, and only "Home" is
      // really added.
      root->GetChild(0)->SetName("Work");
      root->AddChild()->SetName("Home");
      for (const char* name : {"Ann", "Bob"}) {
        ITMResource* r = kernel.ResourceManager().AddResource();
        r->SetName(name);
        r->SetEMail(std::string(name) + "@example.org");
        r->SetJobTitle("Engineer");
      }
      TTMTask* task = kernel.TaskManager().AddTask();
      task->SetName("Report");
      task->SetCategory(root->GetChild(0));
      // Resources are counted from 0 in the order they were added, so 1 is Bob.
      kernel.AssignmentManager().Assign(task, kernel.ResourceManager().GetItem(1));
      kernel.Save();
      // Detached only after Save, which needs the stream to write to.
      kernel.SetStream(nullptr);
    }
    Start({FPath});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
  }

  // Shows the main window and makes it active; false where the platform has
  // no active window.
  bool Activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation reaches Qt as events, so they are processed before the active window is compared.
    QApplication::processEvents();
    return QApplication::activeWindow() == window;
  }

  // Loads what the file holds at this moment. Changes that exist only in the running program's
  // memory do not show up, which is how the tests tell a saved edit from an unsaved one.
  std::unique_ptr<TLoaded> LoadCopy() {
    const QString copy = Home("copy.plnx");
    // QFile::copy refuses to overwrite, so without this a second call in one test would read the
    // first call's copy again.
    QFile::remove(copy);
    QFile::copy(FPath, copy);
    auto loaded = std::make_unique<TLoaded>();
    loaded->File = TDatabaseFileStream::Open(copy.toStdString(), TDatabaseFileStream::TOpenMode::ReadWrite);
    loaded->Kernel.SetStream(loaded->File.get());
    loaded->Kernel.Load(false);
    return loaded;
  }

  TTMTaskManager& Tasks() { return FDm->Kernel().TaskManager(); }
  TTMTask* Task(const std::string& name) {
    for (int i = 0; i < Tasks().GetCount(); ++i)
      if (Tasks().GetItem(i)->GetName() == name) return Tasks().GetItem(i);
    return nullptr;
  }
  // The inner tree widget, not the grid view around it, is what the tests give the focus and the
  // keys.
  QWidget* Tree() { return FWindow->TaskView()->TreeView(); }
  // The task must exist, since the result of the lookup is used without a check. The controller
  // takes an index, so the name goes to the task, to its identifier and then to the index.
  void FocusTask(const std::string& name) {
    FWindow->TaskController().SetFocusedTaskIndex(Tasks().IndexOfIdentifier(Task(name)->GetIdentifier()));
  }

  QString FPath;
};

TEST_F(TaskEditor, CreateFromTheKeyboardAlone) {
  Open();
  if (!Activate(FWindow.get())) GTEST_SKIP() << "no active window on this platform";
  Tree()->setFocus();
  QString caption;
  QString afterTwoTabs;
  // Runs during the Insert key below. It captures by reference so that the caption and the focused
  // widget's name can be checked after the dialog has gone.
  Answer([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    caption = form.windowTitle();
    EXPECT_TRUE(Activate(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.eName);
    // Keys go to whichever widget has the focus instead of to a named box, so a change in the tab
    // order makes the test fail.
    QTest::keyClicks(QApplication::focusWidget(), "Buy milk");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.eCategory->LineEdit());
    // Two more Tabs pass one stop after the category and should land on the due date's check box.
    // The name noted here is compared further down.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    afterTwoTabs = QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // "Due date" on
    // Sent while the check box has the focus, so the shortcut has to work from outside the text
    // boxes too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // The keys have already ended the dialog, so its own result is passed on instead of a fixed
    // one.
    return dialog.result();
  });
  QTest::keyClick(Tree(), Qt::Key_Insert);
  EXPECT_EQ(DialogsShown(), 1);
  EXPECT_EQ(caption, "Create Task");
  TTMTask* task = Task("Buy milk");
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(afterTwoTabs, "eIsDueDate");
  EXPECT_EQ(FWindow->TaskController().FocusedTask(), task);
  // No save is called in this test, so a task found in the copy shows that accepting the dialog
  // wrote the file.
  auto loaded = LoadCopy();
  TTMTask* saved = loaded->Task("Buy milk");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->GetCategory()->GetName(), "Work");  // the first category
  EXPECT_TRUE(saved->GetHasDueDate());
  // Nothing from here on was touched in the dialog, so these are the values a new task is saved
  // with.
  EXPECT_EQ(saved->GetPriority(), 2);
  EXPECT_EQ(saved->GetStatus(), 0);
  EXPECT_FALSE(saved->GetReminder());
  EXPECT_EQ(saved->GetRecurrenceKind(), 5);
}

TEST_F(TaskEditor, EnterAndDoubleClickEditAndOkSaves) {
  Open();
  if (!Activate(FWindow.get())) GTEST_SKIP() << "no active window on this platform";
  FocusTask("Report");
  Tree()->setFocus();
  Answer([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    EXPECT_EQ(form.windowTitle(), "Edit Task");
    EXPECT_EQ(form.eName->text(), "Report");
    EXPECT_EQ(form.eCategory->Text(), "Work");
    EXPECT_FALSE(form.OkButton()->isEnabled());  // nothing changed yet
    form.eName->setFocus();
    // Selecting the old name makes the typing replace it; otherwise the new text would be inserted
    // into "Report".
    form.eName->selectAll();
    QTest::keyClicks(form.eName, "Quarterly report");
    EXPECT_TRUE(form.OkButton()->isEnabled());
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  QTest::keyClick(Tree(), Qt::Key_Return);
  EXPECT_EQ(DialogsShown(), 1);
  ASSERT_NE(LoadCopy()->Task("Quarterly report"), nullptr);

  // A double click on the task's row opens the editor on it too.
  Answer([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    EXPECT_EQ(form.eName->text(), "Quarterly report");
    // Rejected, since only the opening on the right task matters here.
    return int(QDialog::Rejected);
  });
  // Records and rows are counted differently because group rows take up rows as well, so the
  // task's index is translated before a cell is looked up.
  const int row = FWindow->TaskView()->RowOfRecord(Tasks().IndexOfIdentifier(Task("Quarterly report")->GetIdentifier()));
  const QRect cell = FWindow->TaskView()->CellRect(row, 1);
  auto* viewport = FWindow->TaskView()->TreeView()->viewport();
  // The cell's rectangle is in the grid view's coordinates, but the event goes to the viewport,
  // which has an origin of its own.
  const QPoint at = viewport->mapFrom(FWindow->TaskView(), cell.center());
  // The double-click event alone: a release on the task list is another
  // issue's business (the main window's event filter).
  QMouseEvent dclick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  // sendEvent delivers at once and returns after the dialog has closed, so the count below already
  // includes it: one from Enter, one from the double click.
  QApplication::sendEvent(viewport, &dclick);
  EXPECT_EQ(DialogsShown(), 2);
}

// "Open" on the Hyperlink page hands web addresses and documents to the
// desktop's opener, asks before a launcher, and refuses a script link. A fake
// xdg-open on the PATH writes down what it was given.
TEST_F(TaskEditor, HyperlinkOpenHandsOnlySafeLinksToTheDesktopAtOnce) {
  const QString bin = Home("bin");
  QDir().mkpath(bin);
  const QString log = Home("opened.log");
  {
    QFile fake(bin + "/xdg-open");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    // Appends one line per argument, so the links of several runs collect in one log in the order
    // they were opened.
    fake.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log + "'\n").toUtf8());
    fake.close();
    // Without the execute permission the search along the PATH would pass over the script.
    fake.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray path = qgetenv("PATH");
  // Put in front, so the fake is found before an installed xdg-open.
  qputenv("PATH", bin.toUtf8() + ":" + path);
  Open();
  if (!Activate(FWindow.get())) GTEST_SKIP() << "no active window on this platform";
  FocusTask("Report");
  Tree()->setFocus();
  const QString launcher = Home("Documents/evil.desktop");
  Answer([&](QDialog& dialog) {
    auto& form = static_cast<TFrmTask&>(dialog);
    QTabBar* tabs = form.Pages()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(form.Pages()->indexOf(form.tabFileURL)).center());
    EXPECT_EQ(form.Pages()->currentWidget(), form.tabFileURL);
    // Empties the box, types the link and presses "Open", so each call tests exactly one link
    // whatever the last one left behind.
    const auto type = [&](const QString& link) {
      form.eFileURL->setFocus();
      form.eFileURL->selectAll();
      QTest::keyClick(form.eFileURL, Qt::Key_Delete);
      QTest::keyClicks(form.eFileURL, link);
      QTest::mouseClick(form.bFileURLOpen, Qt::LeftButton);
    };
    type("javascript:alert(document.cookie)");
    type(launcher);  // asked; the scripted answer is No
    // Queued just before the link it is meant for. Set any earlier, it would have answered the
    // launcher's question.
    FPrompt->Answer(true);
    type("smb://server/share");  // asked; Yes
    type("https://example.org/plan");
    return int(QDialog::Rejected);
  });
  QTest::keyClick(Tree(), Qt::Key_Return);
  qputenv("PATH", path);

  // Reads the log afresh on each call. Until the script has run there is no log, which counts as
  // an empty list.
  const auto opened = [&] {
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
  };
  // The opener is a process of its own and may write after the dialog has closed, so the test
  // polls for up to five seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return opened().size() >= 2; }, 5000));
  QTest::qWait(200);  // nothing else arrives late
  EXPECT_EQ(opened(), (QStringList{"smb://server/share", "https://example.org/plan"}));
  const auto warnings = FPrompt->Texts(TScriptedPrompt::TKind::Warning);
  // Only the script link warns. The launcher and the smb: link each ask a question, and the https:
  // link does neither.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"javascript:alert(document.cookie)\" is a javascript: link"), std::string::npos);
  const auto questions = FPrompt->Texts(TScriptedPrompt::TKind::Confirmation);
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[0].find("\"" + launcher.toStdString() + "\" names a program or a launcher"), std::string::npos);
  EXPECT_NE(questions[1].find("\"smb://server/share\" uses \"smb:\""), std::string::npos);
}

TEST_F(TaskEditor, CancelAndEscLeaveTheFileByteIdentical) {
  Open();
  // Whatever the program writes on a save is in the file before the bytes are noted, so a later
  // difference would have to come from the dialogs.
  FDm->SaveDatabase();
  const std::string before = Bytes(FPath);
  FocusTask("Report");
  // The first round closes with the Cancel button, the second with Esc.
  for (bool byEsc : {false, true}) {
    Answer([&](QDialog& dialog) {
      auto& form = static_cast<TFrmTask&>(dialog);
      UserActions::TypeOver(form.eName, "Changed");
      UserActions::Choose(form.eStatus, 5);
      UserActions::Click(form.eIsReminder);
      // Marks the form as modified, so both ways of closing are tried with changes pending.
      form.SetModified(true);
      if (byEsc) QTest::keyClick(&form, Qt::Key_Escape);
      else QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
      return dialog.result();
    });
    // Brings the commands' enabled states up to date, since a disabled menu entry could not be
    // chosen.
    FDm->Commands().UpdateAll();
    if (!FWindow->isVisible()) FWindow->show();
    ASSERT_TRUE(UserActions::ChooseFromMenuBar(FWindow->menuBar(), FDm->Commands().ActionEditTask));
  }
  EXPECT_EQ(DialogsShown(), 2);
  // The task in memory is checked as well as the file, because a changed task that was not yet
  // saved would leave the bytes equal.
  EXPECT_EQ(Task("Report")->GetStatus(), 0);
  EXPECT_EQ(Bytes(FPath), before);
}
TEST_F(TaskEditor, HotKeyAndTrayOpenCreateTask) {
  Open();
  FWindow->MinimizeToTray();
  QStringList captions;
  // One callback for both ways in. It notes the title and rejects, so the captions also count the
  // dialogs.
  auto answer = [&](QDialog& dialog) {
    captions << dialog.windowTitle();
    return int(QDialog::Rejected);
  };
  Answer(answer);
  FWindow->HotKeyNewTask();  // what Ctrl+Alt+A runs
  QApplication::processEvents();
  EXPECT_TRUE(FWindow->isVisible() && !FWindow->isMinimized());
  EXPECT_TRUE(FWindow->IsTaskViewActive());
  EXPECT_EQ(captions, QStringList{"Create Task"});
  EXPECT_EQ(Tasks().GetCount(), 1);  // rejected: nothing added
  QAction* tray = FWindow->findChild<QAction*>("TrayNewTask");
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->text(), "New Task");
  Answer(answer);
  QMenu* trayMenu = nullptr;
  // An action lists every object it was added to, and the menu among them is the one to click.
  for (QObject* o : tray->associatedObjects())
    if (auto* m = qobject_cast<QMenu*>(o)) trayMenu = m;
  ASSERT_NE(trayMenu, nullptr);
  ASSERT_TRUE(UserActions::ClickMenuItem(*trayMenu, tray));  // the tray icon's menu
  QApplication::processEvents();
  EXPECT_EQ(captions.size(), 2);
}

TEST_F(TaskEditor, CtrlVPastesNewTasksIntoTheCategory) {
  Open();
  if (!Activate(FWindow.get())) GTEST_SKIP() << "no active window on this platform";
  QApplication::clipboard()->setText("Call the bank\nWater the plants");  // copied elsewhere
  QApplication::processEvents();
  // No category focused in the category tree: the message, nothing added.
  TCategoryTreeView* categories = FWindow->CategoryTree();
  // Clears the category tree's current item, so the paste has no target.
  categories->setCurrentItem(nullptr);
  Tree()->setFocus();
  QTest::keyClick(Tree(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(FPrompt->Texts(TScriptedPrompt::TKind::Information),
            std::vector<std::string>{"In the beginning you necessary to choose category for insertion."});
  EXPECT_EQ(Tasks().GetCount(), 1);
  // A click on "Work" in the category tree chooses where the lines go.
  const auto found = categories->findItems("Work", Qt::MatchExactly | Qt::MatchRecursive);
  // Exactly one match, so the first item found is certainly the one meant.
  ASSERT_EQ(found.size(), 1);
  // An item scrolled out of view has its rectangle outside the viewport, where a click would miss
  // it.
  categories->scrollToItem(found.front());
  QTest::mouseClick(categories->viewport(), Qt::LeftButton, Qt::NoModifier,
                    categories->visualItemRect(found.front()).center());
  // The click was made in the category tree, so the task list needs the focus back before the next
  // paste.
  Tree()->setFocus();
  QTest::keyClick(Tree(), Qt::Key_V, Qt::ControlModifier);
  // Each line of the clipboard text has become a task of its own.
  ASSERT_NE(Task("Call the bank"), nullptr);
  ASSERT_NE(Task("Water the plants"), nullptr);
  EXPECT_EQ(Task("Water the plants")->GetCategory()->GetName(), "Work");
}
}  // namespace
