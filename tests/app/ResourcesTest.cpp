// The resources of the main window on real widgets over real database files:
// the "Resources" tab with its dialog and questions, the mail link of an
// address, the "Resource Assignment Bar" toggled by clicks, keys and drops,
// the task list's "Resources" column following, and the to-do lists sent to a
// real SMTP server and published on a real FTP server from the GUI commands.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "AppFixture.h"
#include "CommandSet.h"
#include "DatabaseFileStream.h"
#include "DistServers.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "ITMAssignmentManager.h"
#include "TTMAssignmentManager.h"
#include "TaskListPresentation.h"
#include "TFrmMain.h"
#include "TFrmResource.h"
#include "TTMApplicationPropManager.h"
#include "TTMAssignmentListController.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMDistribution.h"
#include "TTMFacade.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMResourceViewController.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"
#include "TTMTaskViewController.h"
#include "Tdm.h"
#include "UserInput.h"

namespace {
using TKind = TScriptedPrompt::TKind;
using TNames = std::vector<std::string>;
namespace fs = std::filesystem;

// One resource as Open stores it. FileName is the name of the published page: Bob's "bobs_list"
// ends up as bobs_list.html, while Ann Lee, who has none, is published as Ann_Lee.html.
struct TResourceRow {
  std::string Name, EMail, JobTitle, FileName, Department;
};
// One task with the resources assigned to it. The aggregate order matters, as the table below
// leaves out Done for open tasks.
struct TTaskRow {
  std::string Name;
  std::vector<int> Resources;  // indices in the resource list
  bool Done = false;
};

// Stored in this order; the lists show them sorted.
const std::vector<TResourceRow> kResources = {{"Cid", "cid@example.org", "", "", "Ops"},
                                              {"Ann Lee", "ann@example.org", "Tester", "", "Sales"},
                                              {"Bob", "bob@example.org", "", "bobs_list", ""}};
// Four assignments in all: report to Ann Lee, visa to Ann Lee and Bob, rent to Ann Lee. The tests
// lean on the gaps: rent is completed and must stay out of a to-do list, lunch has nobody, and Cid
// has no task, so there is nothing to send him.
const std::vector<TTaskRow> kTasks = {{"report", {1}}, {"visa", {1, 2}}, {"rent", {1}, true}, {"lunch", {}}};

// A prompt that lets the interface run while the network waits, as the
// program's own prompt does, and records messages in the fixture's prompt.
class TLivePrompt : public IUserPrompt {
 public:
  // The scope is handed this object during construction, so FRecord has to be bound first. The
  // member order ensures that, and the reverse order at destruction ends the scope while the
  // reference is still there.
  explicit TLivePrompt(TScriptedPrompt& record) : FRecord(record), FScope(*this) {}
  void ShowError(const std::string& t) override { FRecord.ShowError(t); }
  void ShowWarning(const std::string& t) override { FRecord.ShowWarning(t); }
  void ShowInformation(const std::string& t) override { FRecord.ShowInformation(t); }
  // The answer still comes from the scripted prompt, so a test queues it on FPrompt as usual.
  bool Confirm(const std::string& t) override { return FRecord.Confirm(t); }
  // Runs events for up to 50 ms in the middle of a sending. Timers, repaints and key presses are
  // therefore handled inside the running command, which is how a second send can be tried before
  // the first is done.
  void ProcessPendingEvents() override { QApplication::processEvents(QEventLoop::AllEvents, 50); }

 private:
  // Borrowed, not owned: the fixture's prompt has to outlive this object.
  TScriptedPrompt& FRecord;
  TScopedPrompt FScope;
};

// Fixture whose tests act through clicks and keys and then read both the widgets and the kernel.
// Row numbers are looked up by text just before use, because sorting, grouping and deleting move
// the rows.
class Resources : public AppFixture {
 protected:
  // Writes the database with a kernel of its own and then starts the program on that file, so the
  // tests see data that has gone through a save and a load. Settings can be changed only after
  // this, since FDm belongs to the started program.
  void Open() {
    const QString path = Home("tasks.plnx");
    {
      // The inner block ends the writer before Start opens the same path. The kernel is declared
      // after the file and so is destroyed before it.
      auto file = TDatabaseFileStream::Open(path.toStdString(), TDatabaseFileStream::TOpenMode::CreateOrOpen);
      TTMFacade kernel;
      kernel.SetStream(file.get());
      // A new database already has a first category under the root; it is renamed instead of
      // adding another.
      ITMCategory* work = kernel.CategoryManager().GetRootCategory()->GetChild(0);
      work->SetName("Work");
      // Keeps the resources in the order of kResources, so that the indices in kTasks pick the
      // right one: index 1 is Ann Lee. The pointers are good only while this kernel lives.
      std::vector<ITMResource*> made;
      for (const TResourceRow& r : kResources) {
        ITMResource* resource = kernel.ResourceManager().AddResource();
        resource->SetName(r.Name);
        resource->SetEMail(r.EMail);
        resource->SetJobTitle(r.JobTitle);
        resource->SetToDoFileName(r.FileName);
        resource->SetDepartment(r.Department);
        made.push_back(resource);
      }
      for (const TTaskRow& t : kTasks) {
        TTMTask* task = kernel.TaskManager().AddTask();
        task->SetName(t.Name);
        task->SetCategory(work);
        if (t.Done) task->SetCompleted(true);
        // at() throws on an index beyond kResources, so a wrong table row stops the test at once.
        for (int r : t.Resources) kernel.AssignmentManager().Assign(task, made.at(size_t(r)));
      }
      // Saving needs the stream, so it comes before the stream is detached.
      kernel.Save();
      kernel.SetStream(nullptr);
    }
    Start({path});
    ASSERT_TRUE(FDm->IsDatabaseOpen());
    // Set before the window is shown, so that no tips compete with the dialogs and keys of the
    // tests.
    FDm->Settings().SetShowTipsAtStartup(false);
    // A fixed size leaves room for the columns and for the empty space below the rows, which some
    // tests click or drop on.
    FWindow->resize(1280, 800);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    // Keys reach the window's commands only while it is the active window.
    FWindow->activateWindow();
    // activateWindow only asks the window system, which may answer late or not at all; this sets
    // Qt's own active window directly.
    QApplication::setActiveWindow(FWindow.get());
    QApplication::processEvents();
  }

  // These accessors go through FWindow and FDm at each call, so after a Stop and Start they reach
  // the restarted program. A reference kept from before the Stop must not be used again.
  TGridView& ResourceView() { return *FWindow->ResourceView(); }
  TGridView& TaskView() { return *FWindow->TaskView(); }
  TGridView& Bar() { return *FWindow->AssignmentView(); }
  TCommandSet& Commands() { return FDm->Commands(); }
  TTMResourceManager& ResourceManager() { return FDm->Kernel().ResourceManager(); }
  ITMAssignmentManager& Assignments() { return *FDm->Kernel().GetAssignmentManager(); }

  // Clicks the middle of a tab as a user would: 0 is the task list, 1 the resources. The check
  // afterwards catches a click that did not switch.
  void ShowTab(int index) {
    QTabBar* tabs = FWindow->GridTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    ASSERT_EQ(FWindow->GridTabs()->currentIndex(), index);
  }
  // Finds a resource by exact name in the running kernel, or gives null, which the tests use to
  // prove a deletion. With equal names the first one wins.
  ITMResource* Resource(const std::string& name) {
    for (int i = 0; i < ResourceManager().GetCount(); ++i)
      if (ResourceManager().GetItem(i)->GetName() == name) return ResourceManager().GetItem(i);
    return nullptr;
  }
  // The same lookup for tasks; null means there is no such task.
  ITMTask* Task(const std::string& name) {
    TTMTaskManager& tasks = FDm->Kernel().TaskManager();
    for (int i = 0; i < tasks.GetCount(); ++i)
      if (tasks.GetItem(i)->GetName() == name) return tasks.GetItem(i);
    return nullptr;
  }
  // The row of a record whose text in `column` is `text`.
  int RowWith(TGridView& view, int column, const std::string& text) {
    // Compares the displayed text, so the caller has to pass what the cell shows, and the first
    // matching row wins.
    for (int row = 0; row < view.RowCount(); ++row)
      if (view.Controller().CellText(row, column).toStdString() == text) return row;
    // A function that returns a value cannot use the ASSERT macros, so the miss is recorded as a
    // failure and -1 goes back to the caller.
    ADD_FAILURE() << "no row " << text;
    return -1;
  }
  int ResourceRow(const std::string& name) { return RowWith(ResourceView(), 0, name); }
  // Column 1 shows the name with the job title in brackets if there is one: "Ann Lee (Tester)",
  // but plain "Bob".
  int BarRow(const std::string& displayName) { return RowWith(Bar(), 1, displayName); }
  int TaskRow(const std::string& name) {
    // A task in a collapsed group has no row to find, so the groups are opened first. This can
    // shift rows, which makes row numbers taken earlier stale.
    TaskView().ExpandAll();
    return RowWith(TaskView(), TaskView().ColumnIndex(TaskListPresentation::ColName), name);
  }
  // The names as the rows show them, top to bottom.
  TNames Column(TGridView& view, int column) {
    TNames names;
    // Group rows are skipped, so the result holds records alone and can be compared with a plain
    // list of names.
    for (int row = 0; row < view.RowCount(); ++row)
      if (view.RowKind(row) == TGridRowKind::Data) names.push_back(view.Controller().CellText(row, column).toStdString());
    return names;
  }
  // The task list's "Resources" cell of a task.
  std::string ResourcesOf(const std::string& task) {
    // Found by caption, as this column has no constant here; -1 stays if the caption is missing,
    // and the check below reports it.
    int column = -1;
    for (int c = 0; c < TaskView().ColumnCount(); ++c)
      if (TaskView().Column(c)->Caption == "Resources") column = c;
    EXPECT_GE(column, 0);
    return TaskView().Controller().CellText(TaskRow(task), column).toStdString();
  }
  // Check marks of the bar as "name" for each checked row, in row order.
  TNames Checked() {
    TNames names;
    // The bar is sorted by display name, while its records follow the resource manager, so each
    // row is first turned into its record. With the stored order Cid, Ann Lee, Bob, row 0 shows
    // Ann Lee and is record 1.
    for (int row = 0; row < Bar().RowCount(); ++row)
      if (FWindow->AssignmentController()->DataSource().Value(Bar().RecordOfRow(row), 2).toBool())
        names.push_back(Bar().Controller().CellText(row, 1).toStdString());
    return names;
  }
  // The first click replaces the selection and the later ones add to it with Ctrl. The last name
  // becomes the focused task, whose assignments the bar shows, so the order of the names matters.
  // A name given twice would be deselected again.
  void ClickTasks(const TNames& names) {
    for (size_t i = 0; i < names.size(); ++i)
      UserInput::ClickCell(TaskView(), TaskRow(names[i]), TaskView().ColumnIndex(TaskListPresentation::ColName),
                           Qt::LeftButton, i ? Qt::ControlModifier : Qt::NoModifier);
  }
  // The same way of selecting, in the resource list; the Resources tab has to be shown first.
  void SelectResources(const TNames& names) {
    for (size_t i = 0; i < names.size(); ++i)
      UserInput::ClickCell(ResourceView(), ResourceRow(names[i]), 0, Qt::LeftButton,
                           i ? Qt::ControlModifier : Qt::NoModifier);
  }
  // Fills the resource dialog's fields that are given and clicks OK.
  void AnswerResource(std::map<std::string, std::string> fields, QString* caption = nullptr) {
    // Must be set up before the action that opens the dialog, because that action does not return
    // until the dialog is closed. The fields are therefore copied into the handler, while the
    // caption pointer has to stay valid until then.
    Answer([fields, caption](QDialog& d) {
      // The cast to a reference throws if a dialog of another kind turns up.
      auto& dialog = dynamic_cast<TFrmResource&>(d);
      if (caption) *caption = dialog.windowTitle();
      const std::map<std::string, QLineEdit*> edits = {
          {"Name", dialog.NameEdit()},         {"E-Mail", dialog.EMailEdit()},
          {"Phone", dialog.PhoneEdit()},       {"Job Title", dialog.JobTitleEdit()},
          {"Address", dialog.AddressEdit()},   {"Department", dialog.DepartmentBox()->lineEdit()},
          {"File Name", dialog.FileNameEdit()}};
      for (const auto& [field, text] : fields) {
        // at() throws on a label missing from the map, so a misspelt field cannot pass unnoticed.
        QLineEdit* edit = edits.at(field);
        // Typing would add to the text an edit dialog starts with, so the old text is selected and
        // removed first. An empty value thus clears the field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromStdString(text));
      }
      // The click sets the dialog's result, which is read only afterwards and handed back as the
      // answer.
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
      return dialog.result();
    });
  }
  void UseFtp(int port, const std::string& outdir, bool notify) {
    TTMApplicationPropManager& s = FDm->Settings();
    s.SetFTPHost("127.0.0.1:" + std::to_string(port));
    s.SetFTPUser("web");
    s.SetFTPPassword("pw");
    s.SetOutdir(outdir);
    s.SetSendNotify(notify);
  }
  void UseSmtp(int port) {
    TTMApplicationPropManager& s = FDm->Settings();
    s.SetSMTPHost("127.0.0.1");
    s.SetSMTPPort(port);
    s.SetSMTPType(0);
    s.SetSenderName("Plan Desk");
    s.SetSenderEMail("desk@example.org");
  }
};

TEST_F(Resources, TabListsEveryFieldSortsByHeaderAndCountsNames) {
  Open();
  ShowTab(1);
  TGridView& view = ResourceView();
  QStringList captions;
  for (int c = 0; c < view.ColumnCount(); ++c) captions << view.Column(c)->Caption;
  EXPECT_EQ(captions, (QStringList{"Name", "E-Mail", "Address", "Phone", "Job Title", "File Name", "Department"}));
  EXPECT_EQ(Column(view, 0), (TNames{"Cid", "Ann Lee", "Bob"}));  // the manager's order
  // This row number holds only until the header clicks below reorder the list.
  const int bob = ResourceRow("Bob");
  EXPECT_EQ(view.Controller().CellText(bob, 1), "bob@example.org");
  EXPECT_EQ(view.Controller().CellText(bob, 5), "bobs_list");
  EXPECT_EQ(view.Controller().CellText(ResourceRow("Ann Lee"), 4), "Tester");
  EXPECT_EQ(view.Controller().CellText(ResourceRow("Cid"), 6), "Ops");

  // The first click on a header sorts upwards and the second downwards; a click on another header
  // starts upwards again. Bob has no department, and the empty text comes before "Ops".
  UserInput::ClickHeader(view, 0);
  EXPECT_EQ(Column(view, 0), (TNames{"Ann Lee", "Bob", "Cid"}));
  UserInput::ClickHeader(view, 0);
  EXPECT_EQ(Column(view, 0), (TNames{"Cid", "Bob", "Ann Lee"}));
  UserInput::ClickHeader(view, 6);
  EXPECT_EQ(Column(view, 6), (TNames{"", "Ops", "Sales"}));
}

TEST_F(Resources, CreateEditAndDeleteThroughTheDialogAndItsQuestions) {
  Open();
  ShowTab(1);
  TGridView& view = ResourceView();
  // A double click on the empty part of the grid creates a resource.
  QString caption;
  // Set up before the double click, which returns only when the dialog has been answered.
  AnswerResource({{"Name", "Dee Dee"}, {"E-Mail", "dee@example.org"}, {"Department", "Ops"}}, &caption);
  UserInput::DoubleClick(view, UserInput::EmptyPoint(view));
  EXPECT_EQ(caption, "Create Resource");
  ITMResource* dee = Resource("Dee Dee");
  ASSERT_NE(dee, nullptr);
  EXPECT_EQ(ResourceManager().GetItem(ResourceManager().GetCount() - 1), dee);  // at the end
  EXPECT_EQ(dee->GetDepartment(), "Ops");
  // The new resource takes the focus, and the Enter key below relies on that.
  EXPECT_EQ(FWindow->ResourceController()->GetFocusedResource(), dee);
  // Dee Dee stands without brackets here, since no job title was given; the same check after the
  // edit expects "Dee Dee (Lead)".
  EXPECT_EQ(Column(Bar(), 1), (TNames{"Ann Lee (Tester)", "Bob", "Cid", "Dee Dee"}));

  // Enter edits the focused resource; the dialog starts from its fields.
  AnswerResource({{"Phone", "555"}, {"Job Title", "Lead"}}, &caption);
  QTest::keyClick(view.TreeView(), Qt::Key_Return);
  EXPECT_EQ(caption, "Edit Resource");
  EXPECT_EQ(dee->GetPhone(), "555");
  // The e-mail was not typed this time, so its survival shows that the dialog was filled from the
  // resource.
  EXPECT_EQ(dee->GetEMail(), "dee@example.org");
  EXPECT_EQ(view.Controller().CellText(ResourceRow("Dee Dee"), 4), "Lead");
  EXPECT_EQ(Column(Bar(), 1), (TNames{"Ann Lee (Tester)", "Bob", "Cid", "Dee Dee (Lead)"}));

  // Cancel changes nothing; so does No to the question.
  UserInput::DoubleClick(view, UserInput::CellPoint(view, ResourceRow("Bob"), 0));
  // No answer was prepared for this dialog, so it is cancelled. The double click has still moved
  // the focus to Bob, which is why the Delete key below asks about him.
  EXPECT_EQ(Resource("Bob")->GetEMail(), "bob@example.org");
  FPrompt->Answer(false);
  QTest::keyClick(view.TreeView(), Qt::Key_Delete);
  EXPECT_EQ(FPrompt->Texts(TKind::Confirmation), TNames{"Are you sure you want to delete this resource?\n'Bob'"});
  EXPECT_NE(Resource("Bob"), nullptr);

  // Yes deletes Ann Lee with her assignments; the task list follows at once.
  EXPECT_EQ(ResourcesOf("visa"), "Ann Lee, Bob");
  UserInput::ClickCell(view, ResourceRow("Ann Lee"), 0);
  FPrompt->Answer(true);
  QTest::keyClick(view.TreeView(), Qt::Key_Delete);
  EXPECT_EQ(Resource("Ann Lee"), nullptr);
  // Of the four assignments three were Ann Lee's (report, visa and rent), and they went with her.
  EXPECT_EQ(Assignments().GetCount(), 1);  // visa - Bob
  ShowTab(0);
  EXPECT_EQ(ResourcesOf("visa"), "Bob");
  EXPECT_EQ(ResourcesOf("report"), "");

  // A click on empty space leaves no resource focused; the file keeps it all.
  ShowTab(1);
  UserInput::ClickCell(view, ResourceRow("Cid"), 0);
  UserInput::Click(view, UserInput::EmptyPoint(view));
  EXPECT_EQ(FWindow->ResourceController()->GetFocusedResource(), nullptr);
  // The reload frees the old window and records, so dee and view are not touched after this;
  // Resource looks everything up anew. Three resources remain: Cid, Bob and Dee Dee.
  Stop();
  Start({Home("tasks.plnx")});
  EXPECT_EQ(FDm->Kernel().ResourceManager().GetCount(), 3);
  ASSERT_NE(Resource("Dee Dee"), nullptr);
  EXPECT_EQ(Resource("Dee Dee")->GetJobTitle(), "Lead");
}

TEST_F(Resources, InsertAndF4ReachTheCommandsOfTheActiveTab) {
  Open();
  // Counts resource dialogs alone. The pointer cast gives null for another kind of dialog and then
  // adds 0, and Rejected makes sure that nothing is created.
  int created = 0;
  Answer([&](QDialog& d) {
    created += dynamic_cast<TFrmResource*>(&d) != nullptr;
    return int(QDialog::Rejected);
  });
  ShowTab(1);
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_Insert);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(DialogsShown(), 1);
  // On the task tab the same key creates a task, not a resource.
  ShowTab(0);
  Answer([&](QDialog& d) {
    created += dynamic_cast<TFrmResource*>(&d) != nullptr;
    return int(QDialog::Rejected);
  });
  QTest::keyClick(TaskView().TreeView(), Qt::Key_Insert);
  // Two dialogs came up but only one was a resource dialog, so the second Insert went to the task
  // tab's command.
  EXPECT_EQ(DialogsShown(), 2);
  EXPECT_EQ(created, 1);
}

TEST_F(Resources, CommandsFollowTheActiveTab) {
  Open();
  ShowTab(1);
  SelectResources({"Bob"});
  // The enabled states are refreshed by hand instead of waiting for the idle pass.
  Commands().UpdateAll();
  for (QAction* a : {Commands().ActionNewResource, Commands().ActionEditResource, Commands().ActionDeleteResource,
                     Commands().ActionSendToDoList, Commands().ActionPutToDoListToFTP})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_FALSE(Commands().ActionRANewResource->isEnabled());
  ShowTab(0);
  // Gives the bar a focused resource, which its edit, delete and send commands act on.
  UserInput::ClickCell(Bar(), BarRow("Cid"), 1);
  Commands().UpdateAll();
  for (QAction* a : {Commands().ActionNewResource, Commands().ActionEditResource, Commands().ActionDeleteResource,
                     Commands().ActionSendToDoList, Commands().ActionPutToDoListToFTP})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  for (QAction* a : {Commands().ActionRANewResource, Commands().ActionRAEditResource,
                     Commands().ActionRADeleteResource, Commands().ActionRASendToDoListByEMail,
                     Commands().ActionRAPutToDoListToFTP})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  // The bar's context menu lists its five commands, a separator before sending.
  QStringList items;
  // The handler has to be in place before the right click, because the open menu holds up the test
  // until it closes.
  UserInput::OnNextPopup([&](QMenu& menu) {
    for (QAction* a : menu.actions()) items << (a->isSeparator() ? "-" : a->text());
  });
  UserInput::RightClick(Bar(), UserInput::CellPoint(Bar(), BarRow("Cid"), 1));
  EXPECT_EQ(items, (QStringList{"New Resource", "Edit Resource", "Delete Resource", "-", "Send To Do List",
                                "Put To Do List To FTP"}));
}

// The link holds "Name <address>" fully percent-encoded: blank is %20, < is %3C, @ is %40 and > is
// %3E. In the second case a bare ? or & in the name would be read as the start of mail header
// fields.
TEST_F(Resources, MailClickOpensOnePercentEncodedLink) {
  const struct {
    const char* Name;
    const char* EMail;
    const char* Link;
  } cases[] = {{"Ann Lee", "ann@example.org", "mailto:Ann%20Lee%20%3Cann%40example.org%3E"},
               {"Q&A?", "q@example.org", "mailto:Q%26A%3F%20%3Cq%40example.org%3E"}};
  // MailLink needs just a resource, so the encoding is checked on a kernel without a file or
  // window.
  TTMFacade kernel;
  for (const auto& c : cases) {
    ITMResource* r = kernel.ResourceManager().AddResource();
    r->SetName(c.Name);
    r->SetEMail(c.EMail);
    EXPECT_EQ(TTMResourceViewController::MailLink(*r), c.Link);
  }
  Open();
  ShowTab(1);
  std::vector<QString> opened;
  // Takes the place of the real opener, so links are collected and no mail program starts.
  FWindow->ResourceController()->OpenLink = [&](const QString& link) { opened.push_back(link); };
  UserInput::ClickCell(ResourceView(), ResourceRow("Bob"), 0);  // the name column opens nothing
  UserInput::ClickCell(ResourceView(), ResourceRow("Ann Lee"), 1);
  EXPECT_EQ(opened, std::vector<QString>{"mailto:Ann%20Lee%20%3Cann%40example.org%3E"});
}

TEST_F(Resources, BarTogglesTheFocusedResourceForTheSelectedTasks) {
  Open();
  EXPECT_EQ(Column(Bar(), 1), (TNames{"Ann Lee (Tester)", "Bob", "Cid"}));  // sorted by what it shows
  ClickTasks({"report"});
  EXPECT_EQ(Checked(), TNames{"Ann Lee (Tester)"});
  ClickTasks({"report", "visa"});  // visa is focused and decides the direction
  EXPECT_EQ(Checked(), (TNames{"Ann Lee (Tester)", "Bob"}));

  // A click on Cid's check mark assigns Cid to both selected tasks.
  UserInput::ClickCell(Bar(), BarRow("Cid"), 0);
  // The focused visa did not have Cid, so the click means assign, and report gets him as well.
  EXPECT_EQ(Checked(), (TNames{"Ann Lee (Tester)", "Bob", "Cid"}));
  EXPECT_EQ(ResourcesOf("report"), "Ann Lee, Cid");
  EXPECT_EQ(ResourcesOf("visa"), "Ann Lee, Bob, Cid");
  // Space now takes it from both.
  QTest::keyClick(Bar().TreeView(), Qt::Key_Space);
  // Space acts on the bar's focused row, still Cid from the click. Visa has him now, so the
  // direction turns to unassign.
  EXPECT_EQ(ResourcesOf("report"), "Ann Lee");
  EXPECT_EQ(ResourcesOf("visa"), "Ann Lee, Bob");
  // Bob is on visa (focused) only: Enter unassigns him, report never had him.
  UserInput::ClickCell(Bar(), BarRow("Bob"), 1);  // a click on the name toggles nothing
  EXPECT_EQ(ResourcesOf("visa"), "Ann Lee, Bob");
  QTest::keyClick(Bar().TreeView(), Qt::Key_Return);
  EXPECT_EQ(ResourcesOf("visa"), "Ann Lee");
  EXPECT_EQ(ResourcesOf("report"), "Ann Lee");
  // Enter toggles as Space does. Taking Bob from report, which never had him, changes nothing
  // there.
  EXPECT_EQ(Checked(), TNames{"Ann Lee (Tester)"});

  // Another tab: no task is shown, no mark is set.
  ShowTab(1);
  EXPECT_TRUE(Checked().empty());
  ShowTab(0);
  EXPECT_EQ(Checked(), TNames{"Ann Lee (Tester)"});
  // Deleting the shown task leaves the bar with nothing to show.
  ClickTasks({"visa"});
  // Answers the deletion question with Yes.
  FPrompt->SetDefaultAnswer(true);
  QTest::keyClick(TaskView().TreeView(), Qt::Key_Delete);
  EXPECT_EQ(Task("visa"), nullptr);
  // The focus may land on any remaining task. Report and rent have one resource each and lunch
  // none, so one mark is the most there can be.
  EXPECT_LE(Checked().size(), 1u);
}

// A drag of the task list's selection onto a point of the bar.
bool DropOn(TGridView& source, TGridView& target, const QPoint& to) {
  // The viewport is the target because Qt item views receive their drag events there, and the
  // point is in its coordinates. The result tells whether the drop was accepted.
  return UserInput::DragSelection(source.TreeView(), target.TreeView()->viewport(), to);
}

TEST_F(Resources, DroppingTasksOnAResourceAssignsItAndEmptySpaceRefuses) {
  Open();
  ClickTasks({"lunch", "report"});
  // A refused drop must leave the assignments alone, which the next line checks.
  EXPECT_FALSE(DropOn(TaskView(), Bar(), UserInput::EmptyPoint(Bar())));
  EXPECT_EQ(ResourcesOf("lunch"), "");
  EXPECT_TRUE(DropOn(TaskView(), Bar(), UserInput::CellPoint(Bar(), BarRow("Bob"), 1)));
  EXPECT_EQ(ResourcesOf("lunch"), "Bob");
  EXPECT_EQ(ResourcesOf("report"), "Ann Lee, Bob");
  EXPECT_EQ(Checked(), (TNames{"Ann Lee (Tester)", "Bob"}));  // report is focused
  // Dropping again keeps the one assignment of each pair.
  const int count = Assignments().GetCount();
  // This drop lands on the check mark column, where a click would have taken Bob away; a drop only
  // assigns, so the count stays the same.
  EXPECT_TRUE(DropOn(TaskView(), Bar(), UserInput::CellPoint(Bar(), BarRow("Bob"), 0)));
  EXPECT_EQ(Assignments().GetCount(), count);
}

TEST_F(Resources, SendsTheSelectedResourcesToDoListsThroughSmtp) {
  TSmtpTestServer smtp;
  // Watches the temporary folder, so that the last check can tell whether the sending left files
  // behind.
  TScopedTmpDir tmp;
  Open();
  UseSmtp(smtp.Port());
  ShowTab(1);
  SelectResources({"Ann Lee", "Bob"});
  // The key press returns only when the sending is over, so the messages can be read straight
  // away.
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_T, Qt::ControlModifier);
  const auto messages = smtp.Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(FPrompt->Texts());
  // The later resource's message goes first.
  EXPECT_EQ(messages[0]["rcpt_tos"], nlohmann::json::array({"bob@example.org"}));
  EXPECT_EQ(messages[1]["rcpt_tos"], nlohmann::json::array({"ann@example.org"}));
  EXPECT_EQ(messages[1]["headers"]["Subject"], "To Do List for 'Ann Lee'");
  const std::string page = messages[1]["parts"][0]["content"];
  EXPECT_NE(page.find("report"), std::string::npos);
  EXPECT_NE(page.find("visa"), std::string::npos);
  EXPECT_EQ(page.find("rent"), std::string::npos);  // completed
  EXPECT_EQ(messages[1]["parts"][1]["content_type"], "text/csv");
  // The streamed text is evaluated only when the check fails, and then there is at least one
  // message, so front() is not called on an empty list.
  EXPECT_TRUE(FPrompt->Messages().empty()) << FPrompt->Texts().front();
  EXPECT_EQ(FWindow->StatusText(), "");
  EXPECT_TRUE(PlenvarFilesIn(tmp.Path()).empty());

  // Cid has no open task: one information, nothing sent.
  SelectResources({"Cid"});
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(FPrompt->Texts(TKind::Information),
            TNames{"No data to send for resource 'Cid',all task have been completed."});
  EXPECT_EQ(smtp.Messages().size(), 2u);
}

TEST_F(Resources, CtrlIMailsTheSelectedTasksToEveryResourceAssignedToThem) {
  TSmtpTestServer smtp;
  Open();
  UseSmtp(smtp.Port());
  ClickTasks({"report", "visa"});  // Ann Lee has both, Bob visa only
  FDm->Commands().UpdateAll();  // the idle pass enables the command for the selection
  QTest::keyClick(TaskView().TreeView(), Qt::Key_I, Qt::ControlModifier);
  const auto messages = smtp.Messages();
  ASSERT_EQ(messages.size(), 2u) << ::testing::PrintToString(FPrompt->Texts());
  // A set, because the order of the messages does not matter here. Two messages to two different
  // people also show that Ann Lee gets one mail for both of her tasks.
  std::set<std::string> recipients;
  for (const auto& m : messages) {
    EXPECT_EQ(m["headers"]["Subject"], "Tasks Info");
    recipients.insert(m["rcpt_tos"][0].get<std::string>());
  }
  EXPECT_EQ(recipients, (std::set<std::string>{"ann@example.org", "bob@example.org"}));
  EXPECT_TRUE(FPrompt->Messages().empty()) << FPrompt->Texts().front();
}

TEST_F(Resources, PublishesFromTheContextMenuThroughFtp) {
  TFtpTestServer ftp({"web:pw"});
  TSmtpTestServer smtp;
  TScopedTmpDir tmp;
  Open();
  UseSmtp(smtp.Port());
  UseFtp(ftp.Port(), "", true);
  // The page's name is put straight after this address to form the link in the mail, which is why
  // it ends in a slash.
  FDm->Settings().SetHTTPAdress("http://example.org/todo/");
  ShowTab(1);
  SelectResources({"Ann Lee", "Bob"});
  UserInput::OnNextPopup([](QMenu& menu) { EXPECT_TRUE(UserInput::ClickItem(menu, "Put To Do list to FTP")); });
  // Bob is part of the selection, so the right click keeps both resources selected and two pages
  // are published.
  UserInput::RightClick(ResourceView(), UserInput::CellPoint(ResourceView(), ResourceRow("Bob"), 0));
  EXPECT_TRUE(FPrompt->Messages().empty()) << FPrompt->Texts().front();
  // Ann Lee's page is named after her, with the blank turned into an underscore; Bob's takes his
  // own file name.
  std::ifstream ann(ftp.Home() / "Ann_Lee.html"), bob(ftp.Home() / "bobs_list.html");
  ASSERT_TRUE(ann && bob);
  std::stringstream annPage;
  annPage << ann.rdbuf();
  EXPECT_NE(annPage.str().find("To Do List for 'Ann Lee'"), std::string::npos);
  EXPECT_NE(annPage.str().find("report"), std::string::npos);
  const auto mails = smtp.Messages();
  ASSERT_EQ(mails.size(), 2u);
  // As with the lists themselves, the later resource is mailed first, so Ann Lee's notice is the
  // second one.
  EXPECT_EQ(mails[1]["headers"]["Subject"], "To Do List for 'Ann Lee' has been updated");
  EXPECT_NE(mails[1]["parts"][0]["content"].get<std::string>().find("http://example.org/todo/Ann_Lee.html"),
            std::string::npos);
  EXPECT_TRUE(PlenvarFilesIn(tmp.Path()).empty());
}

TEST_F(Resources, LongSendingShowsProgressStaysResponsiveAndRefusesASecond) {
  // The delay of 0.6 s per message leaves time for the timer below to see each progress text.
  TSmtpTestServer smtp(TSmtpTestServer::TOptions{.Delay = 0.6});
  Open();
  UseSmtp(smtp.Port());
  // Events now run during the sending, while the messages still end up in FPrompt for the checks
  // below.
  TLivePrompt live(*FPrompt);
  ShowTab(1);
  SelectResources({"Ann Lee", "Bob"});

  // While the first sending runs: note the status line, count repaints, and
  // press Ctrl+T once more.
  std::vector<std::string> status;
  int paints = 0;
  bool pressed = false;
  QTimer watch;
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    const std::string line = FWindow->StatusText().toStdString();
    // Only a changed line is stored, so the list reads as the sequence of progress texts.
    if (status.empty() || status.back() != line) status.push_back(line);
    if (!pressed && line.find("1 of 2") != std::string::npos) {
      // Set before the key press, which may run events itself; a later tick then cannot press a
      // second time.
      pressed = true;
      QTest::keyClick(ResourceView().TreeView(), Qt::Key_T, Qt::ControlModifier);
    }
  });
  struct TPaintCounter : QObject {
    int& Count;
    explicit TPaintCounter(int& count) : Count(count) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++Count;
      // False lets the event go on to the label, which still paints as usual.
      return false;
    }
  } counter(paints);
  FWindow->findChild<QLabel*>("StatusText")->installEventFilter(&counter);
  watch.start();
  // The whole sending happens inside this call, and the timer and the counter do their work while
  // it runs.
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_T, Qt::ControlModifier);
  watch.stop();

  EXPECT_TRUE(pressed);
  // Exactly one warning: the second Ctrl+T was turned away, and the first sending was not
  // disturbed.
  EXPECT_EQ(FPrompt->Texts(TKind::Warning), TNames{TTMDistribution::BusyText()});
  EXPECT_EQ(smtp.Messages().size(), 2u);  // the refused send queued nothing
  auto saw = [&](const std::string& part) {
    return std::any_of(status.begin(), status.end(), [&](const std::string& s) { return s.find(part) != s.npos; });
  };
  EXPECT_TRUE(saw("1 of 2: 'Bob' (bob@example.org)")) << ::testing::PrintToString(status);
  EXPECT_TRUE(saw("2 of 2: 'Ann Lee' (ann@example.org)")) << ::testing::PrintToString(status);
  // No events are run between the key press and this check, so the repaints took place during the
  // sending.
  EXPECT_GT(paints, 0);
  EXPECT_EQ(FWindow->StatusText(), "");
}

TEST_F(Resources, FailuresNameTheResourceAndTheServersAnswer) {
  TSmtpTestServer smtp(TSmtpTestServer::TOptions{.Refuse = {"bob@example.org"}});
  Open();
  UseSmtp(smtp.Port());
  ShowTab(1);
  SelectResources({"Ann Lee", "Bob"});
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_T, Qt::ControlModifier);
  const TNames errors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Bob' (bob@example.org): "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("550"), std::string::npos) << errors[0];
  // Bob's message goes first and is refused, and Ann Lee's still arrives: one failure does not end
  // the sending.
  EXPECT_EQ(smtp.Messages().size(), 1u);

  // An FTP server that refuses the upload folder: its answer alone, since the
  // folder concerns every page.
  FPrompt->ClearMessages();
  TFtpTestServer ftp({"web:pw"});
  UseFtp(ftp.Port(), "missing", false);
  // Both resources are still selected from above, yet one error is expected, not one for each.
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(FPrompt->Texts(TKind::Error), TNames{"550 No such file or directory."});

  // A page the server refuses (a folder holds its name): that page is named.
  FPrompt->ClearMessages();
  TFtpTestServer refusing({"web:pw"});
  // A folder already has the name of Bob's page, so the server cannot store a file under it.
  fs::create_directory(refusing.Home() / "bobs_list.html");
  UseFtp(refusing.Port(), "", false);
  QTest::keyClick(ResourceView().TreeView(), Qt::Key_W, Qt::ControlModifier);
  const TNames ftpErrors = FPrompt->Texts(TKind::Error);
  ASSERT_EQ(ftpErrors.size(), 1u);
  EXPECT_NE(ftpErrors[0].find("'Bob' (bobs_list.html)"), std::string::npos) << ftpErrors[0];
  // The other page is published in spite of the refusal.
  EXPECT_TRUE(fs::exists(refusing.Home() / "Ann_Lee.html"));
}
}  // namespace

// The bar's highlight is the focused row, which Send and Put act on: after
// a drop, a check-mark click and Space it is on the resource just changed.
TEST_F(Resources, BarHighlightFollowsTheFocusedRow) {
  Open();
  // Selected records are positions in the resource manager, not rows of the sorted bar, so they
  // are turned into names there.
  const auto highlighted = [this] {
    TNames names;
    for (int record : Bar().SelectedRecords()) names.push_back(ResourceManager().GetItem(record)->GetName());
    return names;
  };
  // With no focused resource a placeholder text comes back, so a failed comparison stays readable
  // and no null is followed.
  const auto focused = [this] {
    ITMResource* r = FWindow->AssignmentController()->GetFocusedResource();
    return r ? r->GetName() : std::string("<none>");
  };
  ClickTasks({"lunch"});
  UserInput::ClickCell(Bar(), BarRow("Ann Lee (Tester)"), 1);
  EXPECT_EQ(highlighted(), TNames{"Ann Lee"});
  // Goes back to the task list, whose selection is what the drag carries.
  ClickTasks({"lunch"});
  ASSERT_TRUE(DropOn(TaskView(), Bar(), UserInput::CellPoint(Bar(), BarRow("Bob"), 1)));
  // Lets events queued by the drop run before focus and highlight are compared.
  QApplication::processEvents();
  EXPECT_EQ(focused(), "Bob");
  EXPECT_EQ(highlighted(), TNames{"Bob"});
  UserInput::ClickCell(Bar(), BarRow("Cid"), 0);
  QApplication::processEvents();
  EXPECT_EQ(focused(), "Cid");
  EXPECT_EQ(highlighted(), TNames{"Cid"});
  // The bar shows Ann Lee, Bob, Cid, so Up moves from Cid to Bob. Lunch has had Bob since the
  // drop, and Space therefore unassigns him; the highlight must stay on the row even then.
  QTest::keyClick(Bar().TreeView(), Qt::Key_Up);
  QTest::keyClick(Bar().TreeView(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ(highlighted(), TNames{focused()});
}
