// The task editor's dialog on an in-memory kernel: validation, the control
// reactions, the recurrence wizard called from it, and what OK writes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <deque>
#include <functional>

#include "DateTimeBoxes.h"
#include "ITMRecurrenceRuleList.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TDurationEdit.h"
#include "TFrmRecurrenceWizard.h"
#include "TFrmTask.h"
#include "TMultiCheckCombo.h"
#include "TNoteEditor.h"
#include "TPopupEdit.h"
#include "TTMAssignmentManager.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMResource.h"
#include "TTMResourceManager.h"
#include "TTMTask.h"
#include "TTMTaskEditController.h"
#include "TTMTaskManager.h"
#include "TTableCheckData.h"
#include "TTaskDataObject.h"
#include "TempDir.h"
#include "UserActions.h"
#include "ViewDialogs.h"

namespace {
using TAnswer = std::function<int(QDialog&)>;
using UserActions::Choose;
using UserActions::Click;
using UserActions::TypeAndLeave;
using UserActions::TypeOver;

// Brings a page of the editor to the front with a click on its tab.
void ShowPage(TFrmTask& form, QWidget* page) {
  // The index is looked up from the page itself, so callers don't depend on the order of the tabs.
  // tabRect answers in the tab bar's own coordinates, which is why the click goes to the bar and
  // not to the form.
  QTabBar* bar = form.Pages()->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(form.Pages()->indexOf(page)).center());
}

// Shows a dialog as its exec would, active so that its shortcuts work.
void ShowActive(QDialog& dialog) {
  // The exec hook of the fixture runs a script in place of the modal loop, so nothing else shows
  // the dialog. A script that needs focus or shortcuts has to call this before its first key or
  // click; the pending events are processed so that the dialog is up by then.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  QApplication::processEvents();
}

// Runs the real editor form against a real kernel and replaces just its surroundings: the clock,
// the message prompts, the saving and the modal exec of dialogs. Form() loads a task into FData
// and opens the editor on it, the test drives the controls, OK leaves the result in FData, and
// ApplyTaskData carries it to a task. That last step is the test's own job unless it goes through
// EditTask or CreateTask, which run the whole path and take their dialog's script from FAnswers.
class TaskEditorForm : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = FKernel.CategoryManager().GetRootCategory();
    // Works whether or not a new kernel brings a category of its own: the first child is reused or
    // created, so Category(0) is "Work" in both cases and "Home" is added behind it.
    if (root->GetChildCount() == 0) root->AddChild();
    root->GetChild(0)->SetName("Work");
    root->AddChild()->SetName("Home");
    for (const char* name : {"Ann", "Bob", "Cid"}) {
      ITMResource* r = FKernel.ResourceManager().AddResource();
      r->SetName(name);
      // Cid is left without an address on purpose: the e-mail drop-down test needs a resource that
      // can be checked but adds nothing to the text.
      r->SetEMail(std::string(name) == "Cid" ? "" : std::string(name) + "@example.org");
    }
    // Saving is reduced to a counter, so tests can check how often the controller saves and no
    // database is written.
    FController.SaveDatabase = [this] { ++FSaves; };
    // Each dialog takes the next script from the front of the queue. One that opens with the queue
    // empty is counted and rejected at once, so an unexpected dialog shows up in FShown instead of
    // blocking the run. The script is taken off the queue before it runs, so a dialog opened from
    // inside it gets the following script and not the same one again.
    ViewDialogs::SetExec([this](QDialog& dialog) {
      ++FShown;
      if (FAnswers.empty()) return int(QDialog::Rejected);
      TAnswer answer = std::move(FAnswers.front());
      FAnswers.pop_front();
      return answer(dialog);
    });
  }
  // The hook captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { ViewDialogs::SetExec(nullptr); }

  ITMCategory* Category(int i) { return FKernel.CategoryManager().GetRootCategory()->GetChild(i); }
  ITMResource* Resource(int i) { return FKernel.ResourceManager().GetItem(i); }
  // Name and category are both set because OK refuses a task that lacks either; a test can then
  // break one thing and know that the rest is valid.
  TTMTask* NewTask(const std::string& name) {
    TTMTask* task = FKernel.TaskManager().AddTask();
    task->SetName(name);
    task->SetCategory(Category(0));
    return task;
  }
  // A dialog over a data object loaded from the task (or a new one).
  std::unique_ptr<TFrmTask> Form(TTMTask* task = nullptr) {
    // Every call replaces FData, so after a second Form() the checks on FData speak of the newest
    // form.
    FData = std::make_unique<TTaskDataObject>();
    if (task) FController.LoadTaskData(task, *FData);
    else FController.LoadResourceRows(nullptr, *FData);
    return std::make_unique<TFrmTask>(nullptr, task ? TFrmTask::ModeEdit : TFrmTask::ModeNew, *FData, FController);
  }

  // Declared first, so the time is fixed before the kernel and the controller are constructed and
  // stays fixed until they are destroyed. Expected dates in the tests are counted from this
  // moment.
  TPinnedClock FClock{EncodeDateTime(2026, 3, 2, 9, 30)};  // a Monday
  TScriptedPrompt FPrompt;
  TTMFacade FKernel;
  // Holds on to FKernel, so it has to stay declared after it: members are built in this order and
  // destroyed in reverse.
  TTMTaskEditController FController{FKernel};
  std::unique_ptr<TTaskDataObject> FData;
  std::deque<TAnswer> FAnswers;
  int FShown = 0;
  int FSaves = 0;
};

TEST_F(TaskEditorForm, ValidationTable) {
  TTempDir dir;
  // Nothing creates this file, so the path is well formed but leads nowhere.
  const std::string missing = (dir.Path() / "missing.wav").string();
  // Break spoils one field of an otherwise valid form. Page and Control are the object names of
  // the tab that OK must bring forward and of the control that must end up with the focus.
  struct TCase {
    const char* Name;
    std::function<void(TFrmTask&)> Break;
    std::string Message;
    const char* Page;
    const char* Control;
  };
  const std::vector<TCase> cases = {
      {"name", [](TFrmTask& f) { TypeOver(f.eName, ""); }, "You must fill 'Name'", "tabGeneral", "eName"},
      {"category", [](TFrmTask& f) { f.SelectCategory(""); }, "You must select 'Category'", "tabGeneral", "eCategory"},
      {"due date",
       [](TFrmTask& f) {
         Click(f.eIsDueDate);
         TypeOver(f.eDueDate, "");
       },
       "You must fill 'Due Date'", "tabGeneral", "eDueDate"},
      {"reminder date",
       [](TFrmTask& f) {
         ShowPage(f, f.tabReminder);
         Click(f.eIsReminder);
         TypeOver(f.eReminderDate, "");
         // Back to the first page, so that the later check of the current page proves that OK
         // itself switched to the reminder page. The other reminder cases that click their way
         // there return for the same reason.
         ShowPage(f, f.tabGeneral);
       },
       "You must fill 'Reminder Date'", "tabReminder", "eReminderDate"},
      {"reminder time",
       [](TFrmTask& f) {
         ShowPage(f, f.tabReminder);
         Click(f.eIsReminder);
         TypeOver(f.eReminderTime, "");
         ShowPage(f, f.tabGeneral);
       },
       "You must fill 'Reminder Time'", "tabReminder", "eReminderTime"},
      {"before",
       [](TFrmTask& f) {
         // The spin box puts its last number back when it loses the focus,
         // and OK takes the focus first: no typing or click reaches this
         // check. The state is set up without moving the focus.
         f.eIsDueDate->click();
         f.eIsReminder->click();
         // Works only after the due date is on: without one "Before" is disabled, and click() on a
         // disabled button does nothing.
         f.rReminderRelative->click();
         f.eRemindRelativeValue->selectAll();
         QTest::keyClick(f.eRemindRelativeValue, Qt::Key_Delete);
       },
       "You must fill 'Before'.", "tabReminder", "eRemindRelativeValue"},
      {"before kind",
       [](TFrmTask& f) {
         Click(f.eIsDueDate);
         ShowPage(f, f.tabReminder);
         Click(f.eIsReminder);
         Click(f.rReminderRelative);
         // No unit chosen, as a task read with an unknown unit has it: the
         // list offers no empty item to pick.
         f.eRemindRelativeKind->setCurrentIndex(-1);
         ShowPage(f, f.tabGeneral);
       },
       "You must fill 'Before Kind'.", "tabReminder", "eRemindRelativeKind"},
      {"sound",
       [&](TFrmTask& f) {
         ShowPage(f, f.tabReminder);
         Click(f.eIsReminder);
         TypeOver(f.eReminderFile, QString::fromStdString(missing));
         ShowPage(f, f.tabGeneral);
       },
       "Sound file ('" + missing + "') wasn't found", "tabReminder", "eReminderFile"},
  };
  // One task serves all cases: a refused OK is never applied to it, so each new form starts from
  // the same valid data.
  TTMTask* task = NewTask("Task");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto form = Form(task);
    form->show();
    QApplication::setActiveWindow(form.get());
    c.Break(*form);
    form->SetModified(true);
    // The prompt collects messages for the whole test, and the comparison below expects exactly
    // one. Without clearing, the second case would also see the message of the first.
    FPrompt.ClearMessages();
    QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form->ClosedByOk());
    EXPECT_EQ(FPrompt.Texts(TScriptedPrompt::TKind::Information), std::vector<std::string>{c.Message});
    EXPECT_EQ(form->Pages()->currentWidget()->objectName(), c.Page);
    // Asks the form and not the application, so there is an answer even if the window is not
    // active. The focus may sit on an unnamed inner widget of a composite control, hence the climb
    // to the nearest parent with a name.
    QWidget* focus = form->focusWidget();
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), c.Control);
  }
  // With "At" chosen the unit is not checked.
  auto form = Form(task);
  form->show();
  ShowPage(*form, form->tabReminder);
  // The task has no due date, so "Before" stays disabled and "At" is the kind in force.
  Click(form->eIsReminder);
  form->eRemindRelativeKind->setCurrentIndex(-1);  // no unit, as above
  form->SetModified(true);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  EXPECT_TRUE(form->ClosedByOk());
}

TEST_F(TaskEditorForm, StatusAndPercentReactions) {
  struct TCase {
    int Status;
    int PercentBefore;
    int PercentAfter;
    bool BoxEnabled;
  };
  // Status 1 keeps the percent within 1..99: 100 drops to 99, 0 rises to 1 and 40 stays. Status 0
  // resets to 0, 4 and 5 force 100, 3 turns a full 100 into 0 but keeps 40, and 2 leaves 40 alone.
  // The percent box stays usable for 0 and 1 only.
  const TCase cases[] = {{0, 40, 0, true},   {1, 100, 99, true}, {1, 0, 1, true},   {1, 40, 40, true},
                         {2, 40, 40, false}, {3, 100, 0, false}, {3, 40, 40, false}, {4, 40, 100, false},
                         {5, 0, 100, false}};
  TTMTask* task = NewTask("Task");
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.Status << " from " << c.PercentBefore << "%");
    auto form = Form(task);
    {
      // The starting state, without reactions.
      QSignalBlocker status(form->eStatus), percent(form->eComplete);
      // The starting status must differ from the one chosen below, or there would be no change to
      // react to. It is 2, except when 2 is the target; then it is 3.
      form->eStatus->setCurrentIndex(c.Status == 2 ? 3 : 2);
      form->eComplete->setValue(c.PercentBefore);
    }
    form->show();
    Choose(form->eStatus, c.Status);
    ASSERT_EQ(form->eStatus->currentIndex(), c.Status);
    EXPECT_EQ(form->eComplete->value(), c.PercentAfter);
    EXPECT_EQ(form->eComplete->isEnabled(), c.BoxEnabled);
  }
  // Typing a percent moves the status: 1..99 "Open", 100 "Ok" (box disabled).
  task->SetStatus(0);
  task->SetPercentComplete(0);
  auto form = Form(task);
  form->show();
  QApplication::setActiveWindow(form.get());
  form->eComplete->setFocus();
  form->eComplete->selectAll();
  QTest::keyClicks(form->eComplete, "30");
  EXPECT_EQ(form->eStatus->currentIndex(), 1);
  // The status has to follow each keystroke, with no Enter and no loss of focus. Typing "100"
  // passes through 1 and 10, which still mean "Open"; the last digit makes it "Ok".
  form->eComplete->selectAll();
  QTest::keyClicks(form->eComplete, "100");
  EXPECT_EQ(form->eStatus->currentIndex(), 5);
  EXPECT_FALSE(form->eComplete->isEnabled());
  // "Cancelled" stores Completed although the percent is below 100 (a state
  // read from a file: choosing "Cancelled" sets 100).
  {
    // Both boxes are silenced because each reacts to the other: index 4 would set 100 percent, and
    // the value 20 would then move the status back to "Open".
    QSignalBlocker status(form->eStatus), percent(form->eComplete);
    form->eStatus->setCurrentIndex(4);
    form->eComplete->setValue(20);
  }
  form->SetModified(true);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->ClosedByOk());
  EXPECT_TRUE(FData->Completed);
}

TEST_F(TaskEditorForm, DueDateAndReminderEnabling) {
  auto form = Form(NewTask("Task"));
  form->show();
  // Nothing due: no kind to choose, "Before" needs a due date.
  EXPECT_FALSE(form->erOnce->isEnabled());
  EXPECT_FALSE(form->eDueDate->isEnabled());
  ShowPage(*form, form->tabReminder);
  Click(form->eIsReminder);
  EXPECT_FALSE(form->rReminderRelative->isEnabled());
  EXPECT_TRUE(form->rReminderOnce->isEnabled());
  EXPECT_TRUE(form->eReminderDate->isEnabled());
  EXPECT_TRUE(form->eReminderEMail->isEnabled());
  ShowPage(*form, form->tabGeneral);
  Click(form->eIsDueDate);
  EXPECT_TRUE(form->erOnce->isChecked());
  EXPECT_TRUE(form->eDueDate->isEnabled());
  EXPECT_FALSE(form->eNextDueDate->isEnabled());
  EXPECT_EQ(form->eNextDueDate->text(), "-");
  EXPECT_TRUE(form->rReminderRelative->isEnabled());
  ShowPage(*form, form->tabReminder);
  Click(form->rReminderRelative);
  EXPECT_TRUE(form->eRemindRelativeValue->isEnabled());
  EXPECT_FALSE(form->eReminderDate->isEnabled());
  // Switching the reminder on with "At" prefills it from the due date.
  Click(form->rReminderOnce);
  // Switches the reminder off again, since the prefill happens on the change from off to on. The
  // dates are typed while it is off, and the next click on this box brings them over.
  Click(form->eIsReminder);
  ShowPage(*form, form->tabGeneral);
  // Dates are typed month first: 05/07/2026 is 7 May, as the check below expects.
  TypeAndLeave(form->eDueDate, "05/07/2026");
  TypeAndLeave(form->eDueTime, "14:45");
  ShowPage(*form, form->tabReminder);
  Click(form->eIsReminder);
  EXPECT_EQ(form->eReminderDate->Value(), EncodeDate(2026, 5, 7));
  EXPECT_EQ(form->eReminderTime->text(), "14:45");
  // Recurrence chosen (a rule already confirmed): "At" is off, "Before" forced.
  FData->LastRecurrenceKind = 1;
  ShowPage(*form, form->tabGeneral);
  Click(form->erReccurence);
  EXPECT_EQ(FShown, 0);  // no wizard the second time
  EXPECT_FALSE(form->rReminderOnce->isEnabled());
  EXPECT_TRUE(form->rReminderRelative->isChecked());
  // The two date fields swap: a single due date is typed by the user, while for a recurring task
  // the next date is shown in the other field.
  EXPECT_TRUE(form->eNextDueDate->isEnabled());
  EXPECT_FALSE(form->eDueDate->isEnabled());
  // Reminder off: its fields follow.
  ShowPage(*form, form->tabReminder);
  Click(form->eIsReminder);
  EXPECT_FALSE(form->eReminderEMail->isEnabled());
  EXPECT_FALSE(form->eRemindRelativeValue->isEnabled());
}

TEST_F(TaskEditorForm, FirstRecurrenceOpensTheWizardAndCancelFallsBackToOnce) {
  auto form = Form(NewTask("Task"));
  form->show();
  Click(form->eIsDueDate);
  FAnswers.push_back([](QDialog& dialog) {
    EXPECT_TRUE(dynamic_cast<TFrmRecurrenceWizard*>(&dialog));
    QTest::mouseClick(static_cast<TFrmRecurrenceWizard&>(dialog).WizardCancelButton(), Qt::LeftButton);
    // The hook stands in for exec, so it must return what exec would: the result that the button
    // click has just set on the dialog.
    return dialog.result();
  });
  Click(form->erReccurence);
  EXPECT_EQ(FShown, 1);
  EXPECT_TRUE(form->erOnce->isChecked());
  EXPECT_EQ(FData->RecurrenceKind, 5);
  // The remembered kind must stay at "once" as well. Otherwise the next click on recurrence would
  // take the cancelled rule as confirmed and not open the wizard.
  EXPECT_EQ(FData->LastRecurrenceKind, 5);

  // Confirmed: weekly on Monday, Wednesday and Friday every 2 weeks, 10 times.
  std::string summary;
  FAnswers.push_back([&](QDialog& dialog) {
    auto& w = static_cast<TFrmRecurrenceWizard&>(dialog);
    ShowActive(w);
    Click(w.findChild<QRadioButton*>("eWeekly"));
    Click(w.NextButton());  // start date
    Click(w.NextButton());  // weekly page
    EXPECT_EQ(w.ActivePage(), TFrmRecurrenceWizard::pWeekly);
    TypeOver(w.findChild<QSpinBox*>("eWeeks"), "2");
    auto* days = w.findChild<TMultiCheckCombo*>("eWeekDays");
    // One character per day, starting with Monday: the ones at places 1, 3 and 5 are Monday,
    // Wednesday and Friday.
    days->SetStates("1010100");  // the drop-down's own clicks are tested with it
    Click(w.NextButton());  // end
    Click(w.findChild<QRadioButton*>("eEndAfter"));
    TypeOver(w.findChild<QSpinBox*>("eEndAfterCount"), "10");
    Click(w.NextButton());  // summary
    EXPECT_EQ(w.NextButton()->text().remove('&'), "Finish");
    // Copied out while the wizard is still open, because the test has no access to it once this
    // script returns.
    summary = w.SummaryText().toStdString();
    QTest::mouseClick(w.NextButton(), Qt::LeftButton);
    return dialog.result();
  });
  Click(form->erReccurence);
  EXPECT_EQ(FShown, 2);
  EXPECT_TRUE(form->erReccurence->isChecked());
  EXPECT_EQ(FData->RecurrenceKind, 2);
  EXPECT_EQ(FData->LastRecurrenceKind, 2);
  EXPECT_NE(summary.find("every 2 week"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Monday"), std::string::npos) << summary;
  EXPECT_FALSE(form->eNextDueDate->text().isEmpty());
  EXPECT_EQ(form->eNextDueDate->toolTip().toStdString().find("Weekly") != std::string::npos, true);
  // Choosing it again does not reopen the wizard.
  Click(form->erOnce);
  Click(form->erReccurence);
  EXPECT_EQ(FShown, 2);
  // Going through "Once" does not forget the confirmed rule: kind 2 is back without a new dialog.
  EXPECT_EQ(FData->RecurrenceKind, 2);
  // The rule reaches the task on OK.
  TypeOver(form->eName, "Standup");
  form->SetModified(true);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->ClosedByOk());
  // A second task receives the data, so the rule found on it can have come from FData alone and
  // not from the task the form was opened with.
  TTMTask* task = NewTask("placeholder");
  FController.ApplyTaskData(task, *FData);
  auto* rule = dynamic_cast<TTMRecurrenceRuleWeekly*>(task->GetRecurrenceRules()->FindByKind(2));
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(task->GetRecurrenceKind(), 2);
  EXPECT_EQ(rule->GetEveryWeeks(), 2);
  EXPECT_EQ(rule->GetRepeatCount(), 10);
  // End kind 1 is "end after a number of times", the choice made in the wizard, with the count of
  // 10 checked above.
  EXPECT_EQ(rule->GetEndKind(), 1);
}

TEST_F(TaskEditorForm, ChangingOnlyTheDueDateKeepsThePendingReminder) {
  TTMTask* task = NewTask("Task");
  task->SetHasDueDate(true);
  task->SetDueDate(EncodeDateTime(2026, 3, 10, 12, 0));
  task->SetReminder(true);
  task->SetReminderKind(1);
  task->SetLeadAmount(2);
  task->SetLeadUnit(1);  // hours
  task->RecalcNextReminder();
  const TDateTime pending = task->GetNextReminder();
  // Due at 12:00 with a lead of 2 hours gives 10:00. Computed times are compared by the minute, so
  // that rounding in the day fraction does not matter.
  ASSERT_EQ(MinuteOf(pending), MinuteOf(EncodeDateTime(2026, 3, 10, 10, 0)));
  auto form = Form(task);
  EXPECT_TRUE(form->rReminderRelative->isChecked());
  form->eDueDate->setFocus();
  form->eDueDate->selectAll();
  QTest::keyClicks(form->eDueDate, "03/20/2026");
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->ClosedByOk());
  FController.ApplyTaskData(task, *FData);
  EXPECT_EQ(MinuteOf(task->GetDueDate()), MinuteOf(EncodeDateTime(2026, 3, 20, 12, 0)));
  // Compared exactly, as the value must be left untouched. Recomputing it from the new due date
  // would have given 20 March, 10:00.
  EXPECT_EQ(task->GetNextReminder(), pending);
  // A changed lead recomputes it from the new due date.
  form = Form(task);
  form->show();
  ShowPage(*form, form->tabReminder);
  // The lead goes from 2 hours to 1, so the reminder moves to 20 March, 12:00 less one hour, which
  // is 11:00.
  TypeOver(form->eRemindRelativeValue, "1");
  form->SetModified(true);
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  FController.ApplyTaskData(task, *FData);
  EXPECT_EQ(MinuteOf(task->GetNextReminder()), MinuteOf(EncodeDateTime(2026, 3, 20, 11, 0)));
}

TEST_F(TaskEditorForm, AssignmentsAreReplacedFromTheCheckedRows) {
  TTMTask* task = NewTask("Task");
  // Assigned before the form is loaded, so that row 0 starts checked and the test covers removing
  // an assignment as well as adding one.
  FKernel.AssignmentManager().Assign(task, Resource(0));
  auto form = Form(task);
  EXPECT_TRUE(FData->Resources.IsChecked(0));
  EXPECT_FALSE(FData->Resources.IsChecked(1));
  form->show();
  form->Pages()->setCurrentWidget(form->tabResources);
  QApplication::processEvents();
  // Clicks on the check boxes of Ann (off) and Cid (on).
  QTableView* grid = form->GridAssign;
  for (int row : {0, 2}) {
    // visualRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the grid, whose origin is shifted by the headers.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  EXPECT_FALSE(FData->Resources.IsChecked(0));
  EXPECT_TRUE(FData->Resources.IsChecked(2));
  // Checking rows must enable OK by itself, so this test does not call SetModified.
  EXPECT_TRUE(form->OkButton()->isEnabled());
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->ClosedByOk());
  FController.ApplyTaskData(task, *FData);
  EXPECT_FALSE(FKernel.AssignmentManager().IsAssigned(task, Resource(0)));
  EXPECT_FALSE(FKernel.AssignmentManager().IsAssigned(task, Resource(1)));
  EXPECT_TRUE(FKernel.AssignmentManager().IsAssigned(task, Resource(2)));
}

TEST_F(TaskEditorForm, EMailDropDownAppendsTheCheckedResources) {
  auto form = Form(NewTask("Task"));
  form->show();
  ShowPage(*form, form->tabReminder);
  Click(form->eIsReminder);
  TypeOver(form->eReminderEMail->LineEdit(), "boss@example.org");
  QTest::mouseClick(form->eReminderEMail->DropButton(), Qt::LeftButton);
  ASSERT_TRUE(form->eReminderEMail->IsDroppedDown());
  auto* table = form->eReminderEMail->PopupWidget()->findChild<QTableView*>("GridResourceTableView");
  ASSERT_NE(table, nullptr);
  QApplication::processEvents();
  // The addresses are appended in the order of the clicks and not of the rows: Bob from row 1
  // comes before Ann from row 0, both behind the text already typed.
  for (int row : {1, 2, 0}) {  // clicks on the check boxes; Cid has no e-mail: skipped
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  }
  EXPECT_EQ(form->eReminderEMail->Text(), "boss@example.org;Bob@example.org;Ann@example.org");
  // Enter in the list confirms: the drop-down closes, the text joins the recent list.
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_FALSE(form->eReminderEMail->IsDroppedDown());
  EXPECT_EQ(form->EMailHistory(), QStringList{"boss@example.org;Bob@example.org;Ann@example.org"});
  // The "Resources" page is not changed by the drop-down.
  EXPECT_FALSE(FData->Resources.IsChecked(1));
}

TEST_F(TaskEditorForm, CompletingARecurringTaskCompletesOneOccurrence) {
  TTMTask* task = NewTask("Weekly review");
  task->SetHasDueDate(true);
  auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(task->GetRecurrenceRules()->FindByKind(2));
  // Half an hour after the pinned time and on the same Monday, so the first occurrence still lies
  // ahead.
  weekly->SetStartDate(EncodeDateTime(2026, 3, 2, 10, 0));
  weekly->SetDaysOfWeek(WithMember(0, 1));  // Mondays
  task->SetRecurrenceKind(2);
  task->SetLastRecurrenceKind(2);
  const TDateTime due = task->GetDueDate();
  auto form = Form(task);
  QTest::mouseClick(form->bCheck, Qt::LeftButton);  // status "Ok"
  QTest::mouseClick(form->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(form->ClosedByOk());
  FController.ApplyTaskData(task, *FData);
  // Applying a completed status to a recurring task adds a second task for the finished
  // occurrence. That one keeps the old due date, while the original goes on as the series.
  ASSERT_EQ(FKernel.TaskManager().GetCount(), 2);
  ITMTask* done = FKernel.TaskManager().GetItem(1);
  EXPECT_TRUE(done->GetCompleted());
  EXPECT_EQ(done->GetDueDate(), due);
  // The series moves on a week and stays open.
  EXPECT_FALSE(task->GetCompleted());
  EXPECT_EQ(task->GetRecurrenceKind(), 2);
  // A TDateTime counts days, so adding 7 is one week, the next Monday at the same time.
  EXPECT_EQ(task->GetDueDate(), due + 7);
  EXPECT_NE(task->GetStatus(), 5);
}

TEST_F(TaskEditorForm, EditAndCreateRoundTripThroughTheController) {
  TTMTask* task = NewTask("Task");
  FAnswers.push_back([&](QDialog& dialog) {
    auto& f = static_cast<TFrmTask&>(dialog);
    ShowActive(f);
    TypeOver(f.eName, "Edited");
    f.SelectCategory(Category(1)->GetIdentifier());
    Choose(f.ePriority, 0);  // Urgent
    TypeAndLeave(f.eEstimatedTime, "3h");
    TypeAndLeave(f.eActualTime, "2.5d");
    ShowPage(f, f.tabFileURL);
    TypeOver(f.eFileURL, "https://example.org/plan");
    ShowPage(f, f.tabNote);
    TypeOver(f.eNote, "");
    QToolBar* bar = f.eNoteEditor->ToolBar();
    // An action is not a widget and can't be clicked; the tool bar is asked for the button that it
    // made for it.
    QWidget* bold = bar->widgetForAction(bar->findChild<QAction*>("Action_Bold"));
    QTest::mouseClick(bold, Qt::LeftButton);
    QTest::keyClicks(f.eNote, "bold");
    // The second click ends the bold run, so the note holds a bold word followed by plain text and
    // the formatting can be checked apart from the text.
    QTest::mouseClick(bold, Qt::LeftButton);
    QTest::keyClicks(f.eNote, " words");
    // The small note on the other page has to follow while typing, before OK is pressed.
    EXPECT_EQ(f.eNoteSmall->toPlainText(), "bold words");
    f.SetModified(true);
    QTest::mouseClick(f.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  FController.EditTask(task);
  // EditTask applies the data and saves by itself, once per accepted dialog; CreateTask below
  // raises the count to 2.
  EXPECT_EQ(FSaves, 1);
  EXPECT_EQ(task->GetName(), "Edited");
  EXPECT_EQ(task->GetCategory(), Category(1));
  // The stored priority is not the index in the list: the first item is stored as 5.
  EXPECT_EQ(task->GetPriority(), 5);
  // Durations are stored in days, so 3 hours are 0.125, and times 1440 minutes per day that is
  // 180. The "2.5d" typed below it is stored as 2.5 directly.
  EXPECT_DOUBLE_EQ(task->GetEstimatedTime() * 1440, 180);
  EXPECT_DOUBLE_EQ(task->GetActualTime(), 2.5);
  EXPECT_EQ(task->GetHyperlink(), "https://example.org/plan");
  EXPECT_EQ(task->GetNote(), (TTaskLines{"bold words"}));
  // The rich note reads back the same.
  auto form = Form(task);
  EXPECT_EQ(form->eNote->toPlainText(), "bold words");
  // Qt versions differ in the weight they write for bold text, so both are accepted.
  EXPECT_TRUE(form->eNote->toHtml().contains("font-weight:700") || form->eNote->toHtml().contains("font-weight:600"));

  // A new task with only a name: defaults, once-rule start from the boxes.
  FAnswers.push_back([&](QDialog& dialog) {
    auto& f = static_cast<TFrmTask&>(dialog);
    // A new task starts in the first category, which is why typing a name is enough to pass the
    // checks of OK.
    EXPECT_EQ(f.eCategory->Text(), "Work");
    ShowActive(f);
    TypeOver(f.eName, "Fresh");
    f.SetModified(true);
    QTest::mouseClick(f.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  FController.CreateTask();
  EXPECT_EQ(FSaves, 2);
  ITMTask* fresh = FKernel.TaskManager().GetItem(FKernel.TaskManager().GetCount() - 1);
  EXPECT_EQ(fresh->GetName(), "Fresh");
  EXPECT_EQ(fresh->GetPriority(), 2);
  EXPECT_EQ(fresh->GetStatus(), 0);
  EXPECT_FALSE(fresh->GetHasDueDate());
  EXPECT_FALSE(fresh->GetReminder());
  // Kind 5 is the "once" rule. Its start is compared by the minute with the pinned clock, as the
  // time boxes show no seconds.
  EXPECT_EQ(MinuteOf(fresh->GetRecurrenceRules()->FindByKind(5)->GetStartDate()), MinuteOf(Clock::Now()));
}

TEST_F(TaskEditorForm, CtrlEnterInTheNoteDoesNotClose) {
  auto form = Form(NewTask("Task"));
  form->show();
  QApplication::setActiveWindow(form.get());
  QApplication::processEvents();
  // Shortcuts need an active window. Without one the first half of the test would pass without
  // proving anything, and the last check would fail.
  if (QApplication::activeWindow() != form.get()) GTEST_SKIP() << "no active window on this platform";
  form->Pages()->setCurrentWidget(form->tabNote);
  form->eNote->setFocus();
  QTest::keyClicks(form->eNote, "line");
  QTest::keyClick(form->eNote, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(form->ClosedByOk());
  EXPECT_TRUE(form->isVisible());
  // The key press must not close the dialog, and it must not add a line break to the note either.
  EXPECT_EQ(form->eNote->toPlainText(), "line");
  form->Pages()->setCurrentWidget(form->tabGeneral);
  form->eName->setFocus();
  // The same keys from another field do accept the dialog. This shows that the shortcut works at
  // all and that the note is the exception.
  QTest::keyClick(form->eName, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(form->ClosedByOk());
}
}  // namespace
