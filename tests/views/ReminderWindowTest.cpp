// The reminder controller and its window on an in-memory kernel with a pinned
// clock: what the check brings into the window, and what the user's clicks on
// the window do to the tasks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "DateTimeBoxes.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "PinnedClock.h"
#include "ScriptedPrompt.h"
#include "TFrmReminder.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMReminderController.h"
#include "TTMTask.h"
#include "TTMTaskManager.h"

namespace {
// Runs reminder checks at chosen moments and follows each fired task into the window and back.
// CheckAt sets the pinned clock and calls the task manager, which reports due tasks to
// TWindowListener; the listener hands them to the controller and has the window shown when the
// check ends. The tests then click and type in that window and read the outcome from three places:
// the tasks, the controller's pending count and the window's rows. SetUp connects manager,
// controller and listener, and TearDown has to separate them again before the members are
// destroyed.
constexpr double Minute = 1.0 / 1440.0;
// A TDateTime counts days, so fractions of a day are added to it directly: Ten + 0.5 is 22:00 on
// the same day, Ten + 7 the same hour a week later.
constexpr double Second = Minute / 60.0;
const TDateTime Ten = EncodeDateTime(2026, 3, 10, 10, 0);  // a Tuesday

// Stands in for the main window: every fired task joins the window, which
// comes up at the end of the check.
class TWindowListener : public IReminderListener {
 public:
  explicit TWindowListener(TTMReminderController& c) : C(c) {}
  // Shown after the whole check and not per task, so tasks due together are all in the list when
  // the window appears.
  void RemindersChecked() override { C.ShowIfPending(); }
  void Remind(ITMTask* task) override {
    // Counts firings, not rows: a task that fires while still in the window raises this number but
    // leaves the pending count alone.
    ++Reminded;
    C.AddReminder(task);
  }
  TTMReminderController& C;
  int Reminded = 0;
};

class ReminderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    C.SetTaskManager(&M);
    C.SetKernel(&K);
    M.SetReminderListener(&L);
  }
  void TearDown() override {
    // The manager belongs to K, which is destroyed after L and C, so it must let go of the
    // listener while that still exists.
    M.SetReminderListener(nullptr);
    C.SetTaskManager(nullptr);
  }

  // A task reminded at a moment.
  TTMTask* AddAt(const std::string& name, TDateTime moment) {
    TTMTask* t = M.AddTask();
    t->SetName(name);
    t->SetReminder(true);
    t->SetReminderKind(ReminderAtMoment);
    t->SetReminderDate(DateOf(moment));
    t->SetReminderTime(TimeOf(moment));
    // Comes last, because the next reminder is worked out from the kind, date and time set above.
    t->RecalcNextReminder();
    return t;
  }
  // Checks at a moment.
  void CheckAt(TDateTime moment) {
    // The clock moves first, since the check compares the reminders with the current time.
    Clock.Set(moment);
    M.CheckReminders();
  }
  TFrmReminder& W() { return C.Window(); }
  // Window() is not const, so the cast is needed to read the label from a const method.
  QString Info() const { return const_cast<ReminderWindow*>(this)->W().lNumberInfo->text(); }
  // A radio button is hit on its indicator.
  static void ClickRadio(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
  static void TypeInto(QSpinBox* box, const QString& text) {
    box->setFocus();
    // Selects the old number so that the typed digits replace it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
  // The radio button goes first, because the value and unit boxes are disabled until "In" is
  // chosen. The unit must be an index the box has: past its last entry the key moves nothing and
  // the loop would not end.
  void ChooseIn(int value, int unit) {
    ClickRadio(W().erReminderIn);
    TypeInto(W().eRemindLaterValue, QString::number(value));
    QComboBox* kind = W().eRemindLaterKind;
    kind->setFocus();
    while (kind->currentIndex() > unit) QTest::keyClick(kind, Qt::Key_Up);
    while (kind->currentIndex() < unit) QTest::keyClick(kind, Qt::Key_Down);
  }

  // Starts at 09:59, a minute before most reminders; the default time in the window is derived
  // from this start.
  TPinnedClock Clock{Ten - Minute};
  TScriptedPrompt Prompt;
  TTMFacade K;
  // A reference into K, so K must be declared above it.
  TTMTaskManager& M = K.TaskManager();
  TTMReminderController C;
  // Declared after C, whose reference it keeps, and so destroyed before it.
  TWindowListener L{C};
};

TEST_F(ReminderWindow, FiredTasksComeUpOnceEachAndTheButtonsFollowTheFocus) {
  TTMTask* first = AddAt("Call the bank", Ten);
  first->SetNote({"Account 12", "ask for Ms Lee"});
  first->SetHasDueDate(true);
  first->SetDueDate(Ten + 0.5);
  TTMTask* second = AddAt("Water the plants", Ten);

  // Ten seconds early nothing may fire, and the window stays hidden without pending tasks.
  CheckAt(Ten - 10 * Second);
  EXPECT_EQ(C.Count(), 0);
  EXPECT_FALSE(W().isVisible());

  CheckAt(Ten + 10 * Second);
  ASSERT_EQ(C.Count(), 2);
  EXPECT_TRUE(W().isVisible());
  EXPECT_EQ(W().RowName(0), "Call the bank");
  EXPECT_EQ(W().RowName(1), "Water the plants");
  EXPECT_FALSE(first->GetReminder());  // a reminder at a moment is used up
  // The row added last has the focus.
  EXPECT_EQ(Info(), "2 of 2");
  EXPECT_TRUE(W().bPrev->isEnabled());
  EXPECT_FALSE(W().bNext->isEnabled());
  // The focused second task has no due date, so the box is empty; stepping back to the first one
  // fills it.
  EXPECT_EQ(W().eDueDateTime->text(), "");

  QTest::mouseClick(W().bPrev, Qt::LeftButton);
  EXPECT_EQ(Info(), "1 of 2");
  EXPECT_FALSE(W().bPrev->isEnabled());
  EXPECT_TRUE(W().bNext->isEnabled());
  EXPECT_EQ(W().eNote->toPlainText(), "Account 12\nask for Ms Lee");
  EXPECT_EQ(W().eDueDateTime->text(), "03/10/2026 22:00:00");

  // Used up: the next check adds nothing; set anew while still in the
  // window, it fires again but gets no second row.
  CheckAt(Ten + Minute);
  EXPECT_EQ(L.Reminded, 2);
  second->SetReminder(true);
  second->SetNextReminder(Ten + Minute);
  CheckAt(Ten + Minute);
  // Three firings against two rows: the controller recognises a task that is still pending.
  EXPECT_EQ(L.Reminded, 3);
  EXPECT_EQ(C.Count(), 2);
  EXPECT_EQ(W().RowCount(), 2);
}

TEST_F(ReminderWindow, BeforeDueFiresAtTheLeadAndAOneOffTaskIsDoneWithIt) {
  TTMTask* t = M.AddTask();
  t->SetName("Report");
  t->SetHasDueDate(true);
  t->SetDueDate(EncodeDateTime(2026, 3, 10, 15, 0));
  t->SetReminder(true);
  t->SetReminderKind(ReminderBeforeDue);
  t->SetLeadUnit(LeadHours);
  t->SetLeadAmount(2);
  t->RecalcNextReminder();
  // Due at 15:00 with a lead of two hours gives 13:00. One second earlier must not fire, the exact
  // moment must.
  CheckAt(EncodeDateTime(2026, 3, 10, 12, 59, 59));
  EXPECT_EQ(L.Reminded, 0);
  CheckAt(EncodeDateTime(2026, 3, 10, 13, 0));
  EXPECT_EQ(L.Reminded, 1);
  // Without a recurrence there is no further due date to remind of, so the flag goes off and the
  // check at 14:00 stays silent.
  EXPECT_FALSE(t->GetReminder());
  CheckAt(EncodeDateTime(2026, 3, 10, 14, 0));
  EXPECT_EQ(L.Reminded, 1);
}

TEST_F(ReminderWindow, SnoozeInEachUnitMovesTheNextReminder) {
  struct TCase {
    int Value;
    int Unit;  // "Minutes", "Hours", "Days", "Weeks"
    double Offset;
  };
  // The offsets are in days: 2 hours are 2.0 / 24, a week is 7.0.
  const TCase cases[] = {{15, 0, 15 * Minute}, {2, 1, 2.0 / 24}, {3, 2, 3.0}, {1, 3, 7.0}};
  TDateTime now = Ten;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Unit);
    TTMTask* t = AddAt("Stretch", now);
    CheckAt(now);
    ASSERT_EQ(C.Count(), 1);
    // "At" is chosen first: only its editors are enabled.
    EXPECT_TRUE(W().eReminderDate->isEnabled());
    // Checked in every round, so the window must be back on "At" although the round before ended
    // on "In".
    EXPECT_FALSE(W().eRemindLaterValue->isEnabled());
    ChooseIn(c.Value, c.Unit);
    EXPECT_FALSE(W().eReminderTime->isEnabled());
    EXPECT_TRUE(W().eRemindLaterKind->isEnabled());
    QTest::mouseClick(W().bSnooze, Qt::LeftButton);

    EXPECT_TRUE(t->GetReminder());
    EXPECT_NEAR(t->GetNextReminder(), now + c.Offset, Second);
    EXPECT_EQ(C.Count(), 0);
    EXPECT_FALSE(W().isVisible());  // the last row went
    const int before = L.Reminded;
    // A minute short of the new moment the task stays quiet; at the moment itself it fires once.
    CheckAt(now + c.Offset - Minute);
    EXPECT_EQ(L.Reminded, before);
    CheckAt(now + c.Offset);
    EXPECT_EQ(L.Reminded, before + 1);
    ASSERT_EQ(C.Count(), 1);
    // Closing drops the pending row, so the next round starts from an empty list.
    W().reject();
    // Thirty days is more than the longest snooze of seven, which keeps the rounds apart.
    now += 30.0;
  }
}

TEST_F(ReminderWindow, SnoozeAtRefusesAMomentInThePast) {
  TTMTask* t = AddAt("Stretch", Ten);
  AddAt("Walk", Ten);
  CheckAt(Ten);
  ASSERT_EQ(C.Count(), 2);
  QTest::mouseClick(W().bPrev, Qt::LeftButton);  // "Stretch"
  // "At" holds five minutes after the window was made.
  EXPECT_EQ(W().eReminderDate->Value(), DateOf(Ten));
  // The window was made while the clock stood at 09:59, and five minutes more is 10:04, that is
  // Ten plus 4 minutes.
  EXPECT_NEAR(W().eReminderTime->Value(), TimeOf(Ten + 4 * Minute), Second);

  W().eReminderTime->setFocus();
  W().eReminderTime->selectAll();
  QTest::keyClicks(W().eReminderTime, "9:30");
  QTest::mouseClick(W().bSnooze, Qt::LeftButton);
  // 9:30 is before the current 10:00, so the snooze is refused: both rows stay and the used-up
  // reminder is not switched on again.
  EXPECT_EQ(C.Count(), 2);
  EXPECT_FALSE(t->GetReminder());

  W().eReminderTime->selectAll();
  QTest::keyClicks(W().eReminderTime, "11:45");
  QTest::mouseClick(W().bSnooze, Qt::LeftButton);
  EXPECT_TRUE(t->GetReminder());
  EXPECT_NEAR(t->GetNextReminder(), EncodeDateTime(2026, 3, 10, 11, 45), Second);
  ASSERT_EQ(C.Count(), 1);
  EXPECT_EQ(W().RowName(0), "Walk");
  EXPECT_EQ(Info(), "1 of 1");  // the remaining row took the focus
  EXPECT_TRUE(W().isVisible());
}

TEST_F(ReminderWindow, CheckCompletesOneOccurrenceAndTheReminderComesBackForTheNext) {
  TTMTask* t = M.AddTask();
  t->SetName("Team meeting");
  t->SetHasDueDate(true);
  auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(t->GetRecurrenceRules()->FindByKind(RecurrenceWeekly));
  // The rule uses the weekday of Ten itself, so the start date is already an occurrence and
  // becomes the first due date.
  weekly->SetDaysOfWeek(WithMember(0, IsoDayOfWeek(Ten)));
  weekly->SetStartDate(Ten);
  t->SetRecurrenceKind(RecurrenceWeekly);
  t->SetReminder(true);
  t->SetReminderKind(ReminderBeforeDue);
  t->SetLeadUnit(LeadHours);
  t->SetLeadAmount(1);
  t->RecalcNextReminder();
  ASSERT_NEAR(t->GetDueDate(), Ten, Second);

  CheckAt(Ten - 1.0 / 24);
  ASSERT_EQ(C.Count(), 1);
  EXPECT_TRUE(t->GetReminder());
  // The flag stays on for a recurring task, and 0 means that no moment is set until the occurrence
  // is completed.
  EXPECT_EQ(t->GetNextReminder(), 0);

  QTest::mouseClick(W().bCheckTask, Qt::LeftButton);
  EXPECT_EQ(C.Count(), 0);
  EXPECT_FALSE(W().isVisible());
  // The finished occurrence is kept as a task of its own, while t moves on to 17 March at 10:00
  // with its reminder at 09:00.
  EXPECT_EQ(M.GetCount(), 2);  // the completed occurrence
  EXPECT_FALSE(t->GetCompleted());
  EXPECT_NEAR(t->GetDueDate(), Ten + 7, Second);
  EXPECT_TRUE(t->GetReminder());
  EXPECT_NEAR(t->GetNextReminder(), Ten + 7 - 1.0 / 24, Second);

  CheckAt(Ten + 7 - 1.0 / 24);
  EXPECT_EQ(C.Count(), 1);
  EXPECT_EQ(L.Reminded, 2);
}

TEST_F(ReminderWindow, CheckingAnOverdueOccurrenceKeepsTheNextOneThatIsDueAlready) {
  // A daily task whose reminder fired days late: completing the occurrence
  // brings the next one, whose reminder is due at once and stays in the window.
  TTMTask* t = M.AddTask();
  t->SetName("Log hours");
  t->SetHasDueDate(true);
  // The first occurrence is 7 March at 10:00 with its reminder at 09:50, three days before the
  // check below.
  t->GetRecurrenceRules()->FindByKind(RecurrenceDaily)->SetStartDate(Ten - 3);
  t->SetRecurrenceKind(RecurrenceDaily);
  t->SetReminder(true);
  t->SetReminderKind(ReminderBeforeDue);
  t->SetLeadUnit(LeadMinutes);
  t->SetLeadAmount(10);
  t->RecalcNextReminder();
  CheckAt(Ten);
  ASSERT_EQ(C.Count(), 1);
  QTest::mouseClick(W().bCheckTask, Qt::LeftButton);
  // No CheckAt comes between, so the click itself must lead to the second firing. The completed
  // row has to go before that, or the task would count as still pending and be lost with it.
  EXPECT_EQ(L.Reminded, 2);
  ASSERT_EQ(C.Count(), 1);
  EXPECT_EQ(C.Pending()[0], t);
  EXPECT_EQ(W().RowCount(), 1);
  EXPECT_EQ(W().RowName(0), "Log hours");
  EXPECT_TRUE(W().isVisible());
}

TEST_F(ReminderWindow, DeleteAsksAndOnlyAYesDeletes) {
  TTMTask* t = AddAt("Old idea", Ten);
  CheckAt(Ten);
  // The answer is scripted before the click, because the question is asked while the click is
  // being handled.
  Prompt.Answer(false);
  QTest::mouseClick(W().bDeleteTask, Qt::LeftButton);
  EXPECT_EQ(Prompt.Texts(TScriptedPrompt::TKind::Confirmation).size(), 1u);
  // After a "no" the task, its row and the window are all as before.
  EXPECT_EQ(M.IndexOf(t), 0);
  EXPECT_EQ(C.Count(), 1);
  EXPECT_TRUE(W().isVisible());

  Prompt.Answer(true);
  QTest::mouseClick(W().bDeleteTask, Qt::LeftButton);
  EXPECT_EQ(M.GetCount(), 0);
  EXPECT_EQ(C.Count(), 0);
  EXPECT_EQ(W().RowCount(), 0);
  EXPECT_FALSE(W().isVisible());
}

TEST_F(ReminderWindow, ClosingDropsEveryPendingTaskForGood) {
  for (const char* name : {"One", "Two", "Three"}) AddAt(name, Ten);
  CheckAt(Ten);
  ASSERT_EQ(W().RowCount(), 3);
  QTest::mouseClick(W().cxButton3, Qt::LeftButton);
  EXPECT_FALSE(W().isVisible());
  EXPECT_EQ(C.Count(), 0);
  EXPECT_EQ(W().RowCount(), 0);
  // A day later the count is still three: closing the window does not set the reminders anew.
  CheckAt(Ten + 1);
  EXPECT_EQ(L.Reminded, 3);
  EXPECT_EQ(C.Count(), 0);

  // Esc closes it too.
  AddAt("Four", Ten + 2);
  CheckAt(Ten + 2);
  ASSERT_TRUE(W().isVisible());
  QTest::keyClick(&W(), Qt::Key_Escape);
  EXPECT_FALSE(W().isVisible());
  EXPECT_EQ(C.Count(), 0);
}

TEST_F(ReminderWindow, ATaskDeletedOrRenamedElsewhereFollowsInTheWindow) {
  TTMTask* a = AddAt("A", Ten);
  AddAt("B", Ten);
  CheckAt(Ten);
  ASSERT_EQ(C.Count(), 2);
  a->SetName("A, renamed");
  // The row takes the new name from this notice, without another check.
  M.NotifyTaskChanged(a);
  EXPECT_EQ(W().RowName(0), "A, renamed");
  M.Delete(M.IndexOf(a), false);
  ASSERT_EQ(C.Count(), 1);
  EXPECT_EQ(W().RowName(0), "B");
  // Emptying the manager removes the last row too, and the window closes with it.
  M.Clear();
  EXPECT_EQ(C.Count(), 0);
  EXPECT_FALSE(W().isVisible());
}
}  // namespace

TEST_F(ReminderWindow, TheTypedAtMomentStaysWhenTheWindowComesBack) {
  AddAt("Stretch", Ten);
  CheckAt(Ten);
  ASSERT_TRUE(W().isVisible());
  W().eReminderTime->setFocus();
  W().eReminderTime->selectAll();
  QTest::keyClicks(W().eReminderTime, "11:45");
  // The main window goes to the notification area and comes back a while
  // later: the window is hidden and shown again with its row still pending.
  W().hide();
  Clock.Set(Ten + 20 * Minute);
  C.ShowIfPending();
  ASSERT_TRUE(W().isVisible());
  // The clock is at 10:20 by now, so a default set afresh would read 10:25; 11:45 shows that the
  // typed time was kept.
  EXPECT_NEAR(W().RemindAtMoment(), EncodeDateTime(2026, 3, 10, 11, 45), Second);
}
