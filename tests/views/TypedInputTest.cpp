// What the user types into the date, time and duration boxes is what is kept:
// readable texts are saved as they say, unreadable ones are refused with the
// box marked and the text left alone. Also the check-list drop-down, whose
// opening click must not tick anything.
#include <gtest/gtest.h>

#include <map>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "DateTimeBoxes.h"
#include "DurationText.h"
#include "InputMark.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TDurationEdit.h"
#include "TFrmRecurrenceWizard.h"
#include "TFrmReminder.h"
#include "TTMReminderController.h"
#include "TFrmTask.h"
#include "TMultiCheckCombo.h"
#include "TTMCategory.h"
#include "TTMCategoryManager.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleList.h"
#include "TTMTask.h"
#include "TTMTaskEditController.h"
#include "TTMTaskManager.h"
#include "TTaskDataObject.h"
#include "Translate.h"
#include "ViewDialogs.h"

namespace {
// Replaces the whole text of a box by typing, as a user who selected it would.
void TypeOver(QLineEdit* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  // Typing an empty string sends no keys, so without the Delete the old text would stay, merely
  // selected.
  if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// A shown, active window holding the boxes, so that focus moves as on screen.
class TBoxWindow : public QWidget {
 public:
  TBoxWindow() : Layout(new QVBoxLayout(this)) {}
  template <typename T>
  T* Add() {
    // The window is the parent of the new box and deletes it. T therefore needs a constructor that
    // takes just a parent widget.
    auto* box = new T(this);
    Layout->addWidget(box);
    return box;
  }
  void Show() {
    show();
    activateWindow();
    // ASSERT_TRUE returns from Show alone. If the window does not become active, the failure is
    // recorded but the calling test still runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(this));
  }
  QVBoxLayout* Layout;
};

TEST(TypedDates, DateBoxKeepsEveryDigitTypedAndRefusesWhatIsNoDate) {
  struct TCase {
    const char* Typed;
    bool Readable;
    // Zero is expected both for an empty box and for a refused text, so the value cannot tell the
    // two apart; IsValid and the mark do.
    TDateTime Value;
    const char* Shown;  // after Enter
  } cases[] = {
      {"03/20/2027", true, EncodeDate(2027, 3, 20), "03/20/2027"},
      {"3/20/2027", true, EncodeDate(2027, 3, 20), "03/20/2027"},
      {"12/20/2027", true, EncodeDate(2027, 12, 20), "12/20/2027"},
      {"1/5/27", true, EncodeDate(2027, 1, 5), "01/05/2027"},
      {"13/45/2027", false, 0, "13/45/2027"},
      {"02/30/2027", false, 0, "02/30/2027"},
      {"tomorrow", false, 0, "tomorrow"},
      {"", true, 0, ""},
  };
  TBoxWindow window;
  auto* box = window.Add<TDateBox>();
  window.Show();
  for (const TCase& c : cases) {
    // No case expects this starting date, so a value left over from before the typing would show
    // up as a failure, for the refused texts too.
    box->SetValue(EncodeDate(2026, 1, 1));
    TypeOver(box, c.Typed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), c.Shown) << c.Typed;
    EXPECT_EQ(box->Value(), c.Value) << c.Typed;
    EXPECT_EQ(box->IsValid(), c.Readable) << c.Typed;
    EXPECT_EQ(InputMark::IsSet(box), !c.Readable) << c.Typed;
  }
  // The mark goes as soon as the text reads again.
  TypeOver(box, "13/45/2027");
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_TRUE(InputMark::IsSet(box));
  // No Enter follows here: typing a readable text must be enough to take the mark away.
  TypeOver(box, "1/4/2027");
  EXPECT_FALSE(InputMark::IsSet(box));
  // Up and Down step a day from the date typed.
  QTest::keyClick(box, Qt::Key_Up);
  // The text "1/4/2027" was never confirmed with Enter, so the step has to start from what stands
  // in the box: 4 January and one day give 5 January.
  EXPECT_EQ(box->Value(), EncodeDate(2027, 1, 5));
}

TEST(TypedDates, TimeBoxKeepsWholeMinutesAndRefusesWhatIsNoTime) {
  struct TCase {
    const char* Typed;
    bool Readable;
    // Seconds typed are cut off, not rounded: "7:15:49" must give exactly 07:15, both as value and
    // as text.
    TDateTime Value;
    const char* Shown;
  } cases[] = {
      {"9:05", true, EncodeTime(9, 5), "09:05"},
      {"23:59", true, EncodeTime(23, 59), "23:59"},
      {"7:15:49", true, EncodeTime(7, 15), "07:15"},
      {"2:30 PM", true, EncodeTime(14, 30), "14:30"},
      {"25:99", false, 0, "25:99"},
      {"12:60", false, 0, "12:60"},
      {"noon", false, 0, "noon"},
  };
  TBoxWindow window;
  auto* box = window.Add<TTimeBox>();
  window.Show();
  for (const TCase& c : cases) {
    // The box is not reset between cases. "25:99" comes right after "2:30 PM", so its expected 0
    // also proves that the earlier 14:30 is not kept.
    TypeOver(box, c.Typed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), c.Shown) << c.Typed;
    EXPECT_EQ(box->Value(), c.Value) << c.Typed;
    EXPECT_EQ(InputMark::IsSet(box), !c.Readable) << c.Typed;
  }
}

// A fixture with one task in an edit dialog that is shown and active. Typing goes into FForm, and
// after OK the tests read the result from FData. A fatal failure in SetUp keeps the test body from
// running.
class TypedTaskEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = FKernel.CategoryManager().GetRootCategory();
    if (root->GetChildCount() == 0) root->AddChild();
    root->GetChild(0)->SetName("Work");
    FTask = FKernel.TaskManager().AddTask();
    FTask->SetName("Task");
    FTask->SetCategory(root->GetChild(0));
    // The save hook is replaced by a function that does nothing, so the dialog can be accepted
    // without a database behind it.
    FController.SaveDatabase = [] {};
    // FData has to be filled before the form is built, because the form is created from it.
    FController.LoadTaskData(FTask, FData);
    FForm = std::make_unique<TFrmTask>(nullptr, TFrmTask::ModeEdit, FData, FController);
    FForm->show();
    FForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
  }

  // The pinned time is 49 seconds past the minute, so seconds that slip into a value from the
  // clock do not go unnoticed.
  TPinnedClock FClock{EncodeDateTime(2026, 3, 2, 9, 30, 49)};
  TScriptedPrompt FPrompt;
  TTMFacade FKernel;
  TTMTaskEditController FController{FKernel};
  TTMTask* FTask = nullptr;
  TTaskDataObject FData;
  // Declared last and so destroyed first, while the data, controller and kernel it was built with
  // still exist.
  std::unique_ptr<TFrmTask> FForm;
};

TEST_F(TypedTaskEditor, TypedDueDateAndTimeAreSavedAsTyped) {
  // The click goes 4 pixels from the left edge at half height, onto the check box's indicator; the
  // middle of a stretched check box may not react to the mouse.
  QTest::mouseClick(FForm->eIsDueDate, Qt::LeftButton, Qt::NoModifier, QPoint(4, FForm->eIsDueDate->height() / 2));
  ASSERT_TRUE(FForm->eIsDueDate->isChecked());
  TypeOver(FForm->eDueDate, "03/20/2027");
  TypeOver(FForm->eDueTime, "14:30");
  QTest::mouseClick(FForm->OkButton(), Qt::LeftButton);
  ASSERT_TRUE(FForm->ClosedByOk());
  EXPECT_EQ(FData.RecurrenceKind, 5);
  // Two boxes end up in one moment: the date from eDueDate and 14:30 from eDueTime form the start
  // of the once rule.
  EXPECT_EQ(FData.OnceRule()->GetStartDate(), EncodeDateTime(2027, 3, 20, 14, 30));
}

TEST_F(TypedTaskEditor, UnreadableDatesAndTimesKeepTheDialogOpenWithTheTextKept) {
  struct TCase {
    const char* Box;
    const char* Typed;
    const char* Message;
  } cases[] = {
      {"eDueDate", "13/45/2027", "'13/45/2027' is not a valid date"},
      {"eDueTime", "25:99", "'25:99' is not a valid time"},
      {"eEstimatedTime", "2h lots", "You must enter a valid number."},
  };
  QTest::mouseClick(FForm->eIsDueDate, Qt::LeftButton, Qt::NoModifier, QPoint(4, FForm->eIsDueDate->height() / 2));
  for (const TCase& c : cases) {
    auto* box = FForm->findChild<QWidget*>(c.Box);
    ASSERT_NE(box, nullptr) << c.Box;
    // The date and time boxes are line edits themselves, while the duration box holds one inside.
    // Keys and text go through the line edit, but the mark and the focus are checked on the outer
    // box.
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) edit = box->findChild<QLineEdit*>();
    const QString before = edit->text();
    TypeOver(edit, c.Typed);
    // Cleared after the typing and just before the click, so the count of one below covers what
    // the click sets off and no message of an earlier case is taken for this one.
    FPrompt.ClearMessages();
    QTest::mouseClick(FForm->OkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(FForm->ClosedByOk()) << c.Box;
    ASSERT_FALSE(FPrompt.Texts().empty()) << c.Box;
    EXPECT_EQ(FPrompt.Texts().front(), c.Message) << c.Box;
    EXPECT_EQ(FPrompt.Texts().size(), 1u) << c.Box;  // said once
    EXPECT_EQ(edit->text(), c.Typed) << c.Box;
    EXPECT_TRUE(InputMark::IsSet(box)) << c.Box;
    EXPECT_EQ(QApplication::focusWidget(), box) << c.Box;
    // The readable text goes back in, so the next case has a single wrong box and its first
    // message is about that box. The closing OK after the loop depends on this as well.
    TypeOver(edit, before);
  }
  // The same dialog is accepted once its texts read again, so three refusals have left nothing
  // behind that blocks it.
  QTest::mouseClick(FForm->OkButton(), Qt::LeftButton);
  EXPECT_TRUE(FForm->ClosedByOk());
}

TEST_F(TypedTaskEditor, DurationBoxCompletesNothingAndReadsCompoundForms) {
  struct TCase {
    const char* Typed;
    long long Minutes;
    // The unit shown need not be the one typed: "1d 4h" is 1440 + 240 = 1680 minutes and becomes
    // "28 hours", while "2.5d" is 3600 minutes and stays in days.
    const char* Shown;  // once the box is left
  } cases[] = {
      {"3", 3, "3 minutes"},      {"1", 1, "1 minute"},        {"4", 4, "4 minutes"},
      {"2h 30m", 150, "2.5 hours"}, {"1d 4h", 1680, "28 hours"}, {"90 min", 90, "1.5 hours"},
      {"2.5d", 3600, "2.5 days"}, {"1 week", 10080, "1 week"},
  };
  TDurationEdit* box = FForm->eEstimatedTime;
  for (const TCase& c : cases) {
    TypeOver(box->lineEdit(), c.Typed);
    // Compared before the box is left: a completing drop-down list would already have turned "1"
    // into a longer entry here.
    EXPECT_EQ(box->currentText(), c.Typed);
    // An editable combo box is the focus proxy of its line edit, so the focus widget is the combo
    // box even though the text was typed into the line edit. Tab goes to whichever widget holds
    // the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), box) << c.Typed;
    EXPECT_EQ(box->GetMinutes(), c.Minutes) << c.Typed;
    EXPECT_EQ(box->currentText(), c.Shown) << c.Typed;
  }
  EXPECT_TRUE(FPrompt.Texts().empty());
  // Unreadable: refused once, marked, the text kept and the focus back.
  TypeOver(box->lineEdit(), "2 hours and a bit");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  // The whole list is compared, so a second message, for instance one caused by the focus coming
  // back, would fail the test.
  EXPECT_EQ(FPrompt.Texts(), std::vector<std::string>{"You must enter a valid number."});
  EXPECT_EQ(box->currentText(), "2 hours and a bit");
  EXPECT_TRUE(InputMark::IsSet(box));
  EXPECT_EQ(QApplication::focusWidget(), box);
}

namespace {
// Stands in for a translator: the first argument is ignored and the source text is the key, with
// singular and plural as separate entries. A text without an entry comes back unchanged, so other
// texts stay in English.
std::string GermanUnits(const char*, const char* source) {
  static const std::map<std::string, std::string> german = {
      {"%1 minute", "%1 Minute"}, {"%1 minutes", "%1 Minuten"}, {"%1 hour", "%1 Stunde"}, {"%1 hours", "%1 Stunden"},
      {"%1 day", "%1 Tag"},       {"%1 days", "%1 Tage"},       {"%1 week", "%1 Woche"},  {"%1 weeks", "%1 Wochen"}};
  const auto found = german.find(source);
  return found == german.end() ? std::string(source) : found->second;
}
}  // namespace

TEST_F(TypedTaskEditor, DurationsReadTheUnitsTheyAreShownWithInTheUsersLanguage) {
  // SetUp has already built the form, so the box must look up its unit names when it reads and
  // shows a duration, not just when it is created.
  Translation::Install(&GermanUnits);
  struct TCase {
    const char* Typed;
    long long Minutes;
    // Units are read without regard to case ("1 woche"), the English ones still work ("2 hours" is
    // shown as "2 Stunden"), and a bare number means minutes.
    const char* Shown;
  } cases[] = {{"2 Stunden", 120, "2 Stunden"}, {"3 Tage", 4320, "3 Tage"}, {"1 woche", 10080, "1 Woche"},
               {"45", 45, "45 Minuten"},        {"2 hours", 120, "2 Stunden"}};
  TDurationEdit* box = FForm->eEstimatedTime;
  for (const TCase& c : cases) {
    TypeOver(box->lineEdit(), c.Typed);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(box->GetMinutes(), c.Minutes) << c.Typed;
    EXPECT_EQ(box->currentText(), c.Shown) << c.Typed;
  }
  // The installed function is not tied to the fixture, so it is taken out before the test ends.
  // The loop uses EXPECT, which does not return early, so this line is reached even when a case
  // fails.
  Translation::Install(nullptr);
  EXPECT_TRUE(FPrompt.Texts().empty());
}

TEST_F(TypedTaskEditor, TabbingThroughTheDurationsLeavesOkDisabled) {
  ASSERT_FALSE(FForm->OkButton()->isEnabled());
  // From the status box over "Complete(%)", the two durations and on.
  FForm->eStatus->setFocus();
  // The receiver is looked up again for each Tab, since the one before has moved the focus.
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_FALSE(FForm->OkButton()->isEnabled());
  // Leaving a duration box may write its text anew; with the value still zero that must not count
  // as an edit and enable OK.
  EXPECT_EQ(FForm->eEstimatedTime->currentText(), "0 minutes");
  // A percent typed is a change.
  FForm->eComplete->setFocus();
  QTest::keyClick(FForm->eComplete, Qt::Key_Up);
  EXPECT_TRUE(FForm->OkButton()->isEnabled());
}

TEST(DurationText, CompoundFormsAndWhatCannotBeRead) {
  struct TCase {
    const char* Text;
    // Bare numbers depend on their place: "1h 30" is 60 + 30 = 90, but "30 2" cannot be read. A
    // leading minus is dropped, so "-1h 30m" is also 90. "1w 1d" is 10080 + 1440 = 11520.
    long long Minutes;  // -1: cannot be read
  } cases[] = {
      {"2h 30m", 150}, {"2h30m", 150},  {"1d 4h", 1680},      {"90 min", 90},   {"90 mins", 90},
      {"1h 30", 90},   {"2 hrs", 120},  {"1 day 2 hours", 1560}, {"1w 1d", 11520}, {"-1h 30m", 90},
      {"2h xyz", -1},  {"30 2", -1},         {"2 x y", -1},    {"h2", -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(ParseDurationText(c.Text).value_or(-1), c.Minutes) << c.Text;
}

TEST(RecurrenceWizardTyping, StartTimeTakesTypedDigitsInWholeMinutes) {
  TPinnedClock clock(EncodeDateTime(2027, 1, 3, 7, 0, 49));
  TScriptedPrompt prompt;
  TTMRecurrenceRuleList rules;
  rules.CreateAllKinds();
  // A rule made now carries the seconds of its creation.
  for (int kind = 0; kind < 6; ++kind) rules.FindByKind(kind)->SetStartDate(EncodeDateTime(2027, 1, 3, 7, 0, 49));
  TFrmRecurrenceWizard wizard;
  wizard.SetRules(rules);
  // The rule comes from the wizard's own list, the same one that is read again after Finish.
  wizard.SetCurrentRule(wizard.Rules().FindByKind(1));
  wizard.show();
  wizard.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
  auto* daily = wizard.findChild<QRadioButton*>("eDaily");
  QTest::mouseClick(daily, Qt::LeftButton, Qt::NoModifier, QPoint(4, daily->height() / 2));
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  ASSERT_EQ(wizard.ActivePage(), TFrmRecurrenceWizard::pStartDate);
  auto* time = wizard.findChild<TTimeBox*>("eStartTime");
  auto* date = wizard.findChild<TDateBox*>("eStartDate");
  // The rule starts at 07:00:49, and the box shows it without the seconds.
  EXPECT_EQ(time->text(), "07:00");
  // Refused on "Next >" with the text kept.
  TypeOver(time, "25:99");
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.ActivePage(), TFrmRecurrenceWizard::pStartDate);
  EXPECT_EQ(prompt.Texts(TScriptedPrompt::TKind::Error), std::vector<std::string>{"'25:99' is not a valid time"});
  EXPECT_EQ(time->text(), "25:99");
  TypeOver(date, "2/14/2027");
  TypeOver(time, "18:45");
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  // Two clicks are needed: the first leaves the start page, the second passes the page between it
  // and the end of the recurrence.
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  ASSERT_EQ(wizard.ActivePage(), TFrmRecurrenceWizard::pEndRecurrence);
  // "End on" with a day that does not exist is refused the same way.
  auto* endOn = wizard.findChild<QRadioButton*>("eEndOn");
  QTest::mouseClick(endOn, Qt::LeftButton, Qt::NoModifier, QPoint(4, endOn->height() / 2));
  auto* endDate = wizard.findChild<TDateBox*>("eEndOnDate");
  TypeOver(endDate, "02/30/2027");
  // The message about "25:99" is still in the list, and the comparison below expects the new one
  // alone.
  prompt.ClearMessages();
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.ActivePage(), TFrmRecurrenceWizard::pEndRecurrence);
  EXPECT_EQ(prompt.Texts(TScriptedPrompt::TKind::Error), std::vector<std::string>{"'02/30/2027' is not a valid date"});
  TypeOver(endDate, "3/1/2027");
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  // The ampersand marks the shortcut letter. It is removed from a copy of the text, so the
  // button's label does not change.
  ASSERT_EQ(wizard.NextButton()->text().remove('&'), "Finish");
  QTest::mouseClick(wizard.NextButton(), Qt::LeftButton);
  ASSERT_TRUE(wizard.Finished());
  // An exact comparison: the 49 seconds the rule had at first must be gone after 18:45 was typed.
  EXPECT_EQ(wizard.Rules().FindByKind(1)->GetStartDate(), EncodeDateTime(2027, 2, 14, 18, 45));
  // The end day counts in full, so 3/1/2027 ends at 23:59. Comparing by minute leaves open which
  // second of that minute is stored.
  EXPECT_EQ(MinuteOf(wizard.Rules().FindByKind(1)->GetEndDate()), MinuteOf(EncodeDateTime(2027, 3, 1, 23, 59)));
}

// The reminder window stands in for the main window's listener.
class TReminderShown : public IReminderListener {
 public:
  // Only a reference is kept, so the controller must outlive the listener; the test below declares
  // it first for that reason.
  explicit TReminderShown(TTMReminderController& c) : C(c) {}
  void RemindersChecked() override { C.ShowIfPending(); }
  void Remind(ITMTask* task) override { C.AddReminder(task); }
  TTMReminderController& C;
};

TEST(ReminderWindowTyping, RemindAgainAtRefusesWhatIsNoMomentAndSnoozesAtTheTypedOne) {
  const TDateTime ten = EncodeDateTime(2026, 3, 10, 10, 0);
  TPinnedClock clock(ten);
  TScriptedPrompt prompt;
  TTMFacade kernel;
  TTMTaskManager& tasks = kernel.TaskManager();
  TTMReminderController controller;
  TReminderShown listener(controller);
  controller.SetTaskManager(&tasks);
  controller.SetKernel(&kernel);
  tasks.SetReminderListener(&listener);
  TTMTask* task = tasks.AddTask();
  task->SetName("Stretch");
  task->SetReminder(true);
  task->SetReminderKind(ReminderAtMoment);
  task->SetReminderDate(DateOf(ten));
  task->SetReminderTime(TimeOf(ten));
  // The reminder's date and time together equal the pinned clock, so once the next reminder is
  // worked out the task is due at the check that follows.
  task->RecalcNextReminder();
  tasks.CheckReminders();
  TFrmReminder& window = controller.Window();
  ASSERT_EQ(controller.Count(), 1);
  // An unreadable date, then a readable date with an unreadable time.
  for (const auto& [typed, shown] : {std::pair{"03/45/2026", "03/45/2026"}, std::pair{"3/10/2026", "03/10/2026"}}) {
    TypeOver(window.eReminderDate, typed);
    TypeOver(window.eReminderTime, "25:99");
    QTest::mouseClick(window.bSnooze, Qt::LeftButton);
    EXPECT_EQ(controller.Count(), 1) << typed;  // nothing snoozed
    // In the second round the date is readable and is rewritten as "03/10/2026" although the
    // snooze fails on the time; the unreadable date of the first round stays as typed.
    EXPECT_EQ(window.eReminderDate->text(), shown);
    EXPECT_EQ(window.eReminderTime->text(), "25:99");
  }
  EXPECT_TRUE(InputMark::IsSet(window.eReminderTime));
  // Only the time is typed again. The date is still the 3/10/2026 of the second round, which gives
  // 10 March, 11:45.
  TypeOver(window.eReminderTime, "11:45");
  QTest::mouseClick(window.bSnooze, Qt::LeftButton);
  EXPECT_EQ(controller.Count(), 0);
  EXPECT_EQ(task->GetNextReminder(), EncodeDateTime(2026, 3, 10, 11, 45));
  // The kernel is declared before the controller and the listener and so outlives them. Both links
  // are cut here, before those two are destroyed.
  tasks.SetReminderListener(nullptr);
  controller.SetTaskManager(nullptr);
}

TEST(CheckListDropDown, OpeningAndClosingChangeNothing) {
  TBoxWindow window;
  auto* combo = new TMultiCheckCombo({"Monday", "Tuesday", "Wednesday"}, "(none)", &window);
  window.Layout->addWidget(combo);
  // One character per row, "1" for ticked: "100" ticks Monday alone.
  combo->SetStates("100");
  window.Show();
  QAbstractItemView* list = combo->view();
  // The view gives item rectangles in the coordinates of its viewport, which is why the mouse
  // events below are sent to the viewport and not to the list.
  const auto itemCenter = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
  for (int round = 0; round < 2; ++round) {
    const QString before = combo->States();
    // The press opens the list; its release lands on the row under the mouse.
    QTest::mousePress(combo, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // The release lands on Monday, which is ticked, in the first round and on Tuesday, which is
    // not, in the second, so neither a lost nor an added tick would be missed.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, itemCenter(round));
    EXPECT_EQ(combo->States(), before) << round;
    EXPECT_TRUE(list->isVisible());
    // A click of its own in the list ticks; Esc closes without change.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, itemCenter(2));
    // The click flips Wednesday: "100" becomes "101" in the first round. Esc keeps that, so the
    // second round starts from "101" and its click leads back to "100".
    EXPECT_EQ(combo->States(), round == 0 ? "101" : "100") << round;
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
  }
  EXPECT_EQ(combo->States(), "100");
}
}  // namespace
