// The recurrence wizard: the page sequence of every kind with its summary,
// the states strings, the checks on "Finish", and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "DateTimeBoxes.h"
#include "PinnedClock.h"
#include "RecurrenceStates.h"
#include "ScriptedPrompt.h"
#include "TFrmRecurrenceWizard.h"
#include "TMultiCheckCombo.h"
#include "TTMFacade.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleList.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMTaskEditController.h"
#include "UserActions.h"
#include "ViewDialogs.h"

namespace {
using P = TFrmRecurrenceWizard::TPage;

// Walks the recurrence wizard page by page with simulated mouse and key input and compares what it
// shows and stores with the rules it was given. SetUp fills FRules with a rule for each kind,
// Wizard() opens a wizard on copies of them, and the tests press Next up to the summary, where the
// same button finishes. Results are read from the wizard's own list, while FRules keeps the
// starting state. The Cancel test goes through the edit controller instead and scripts the dialog
// with ViewDialogs::SetExec, which it resets at its end.
class RecurrenceWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    FRules.CreateAllKinds();
    // The start lies one day after the pinned clock. FinishChecks relies on this date: 03/01/2026
    // is an end before the start, 03/02/2026 an end on the start day.
    for (int kind = 0; kind < 6; ++kind) FRules.FindByKind(kind)->SetStartDate(EncodeDateTime(2026, 3, 2, 8, 0));
  }
  // A wizard on copies of FRules, starting on the rule of `kind`.
  std::unique_ptr<TFrmRecurrenceWizard> Wizard(int kind) {
    auto w = std::make_unique<TFrmRecurrenceWizard>();
    w->SetRules(FRules);
    // The rule comes from the wizard's own list, so SetRules must have filled that list first.
    w->SetCurrentRule(w->Rules().FindByKind(kind));
    w->Prepare();
    w->show();  // focus moves between the boxes as on screen
    // Widgets take the keyboard focus only in the active window, and the typing helpers need it.
    QApplication::setActiveWindow(w.get());
    return w;
  }
  template <typename T>
  T* Child(TFrmRecurrenceWizard& w, const char* name) {
    T* child = w.findChild<T*>(name);
    // A fatal ASSERT cannot be used in a function that returns a value, so a wrong name is logged
    // here and null goes back to the caller.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Declared before the rules, so the time is already pinned when they are built.
  TPinnedClock FClock{EncodeDateTime(2026, 3, 1, 12, 0)};
  TScriptedPrompt FPrompt;
  TTMRecurrenceRuleList FRules;
};

TEST_F(RecurrenceWizard, EveryKindPassesItsPagesToTheSummary) {
  struct TCase {
    const char* Radio;
    P Page;
    // A piece of the summary, searched for in the whole text; the monthly piece leaves out the
    // beginning of its sentence.
    const char* Description;
  };
  const TCase cases[] = {{"eHourly", P::pHourly, "Hourly, every 1 h and 0 min."},
                         {"eDaily", P::pDaily, "Daily, every 1 day."},
                         {"eWeekly", P::pWeekly, "Weekly, every 1 week."},
                         {"eMonthly", P::pMonthly, "month(s) at 1."},
                         {"eAnnually", P::pAnnually, "Annually, every 1 year(s)"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Radio);
    // Every case opens on kind 0, so in the later four it is the click on the radio button that
    // must bring up the other page.
    auto w = Wizard(0);
    EXPECT_EQ(w->ActivePage(), P::pTimeInterval);
    EXPECT_FALSE(w->PreviousButton()->isEnabled());
    UserActions::Click(Child<QRadioButton>(*w, c.Radio));
    std::vector<int> pages;
    for (int i = 0; i < 4; ++i) {
      // Qt marks the shortcut letter of a button with '&'; without it the comparison holds
      // whichever letter is marked.
      EXPECT_EQ(w->NextButton()->text().remove('&'), "Next >");
      Press(w->NextButton());
      pages.push_back(w->ActivePage());
    }
    EXPECT_EQ(pages, (std::vector<int>{P::pStartDate, c.Page, P::pEndRecurrence, P::pSummary}));
    EXPECT_EQ(w->NextButton()->text().remove('&'), "Finish");
    EXPECT_TRUE(w->PreviousButton()->isEnabled());
    EXPECT_NE(w->SummaryText().toStdString().find(c.Description), std::string::npos) << w->SummaryText().toStdString();
    EXPECT_NE(w->SummaryText().toStdString().find("\n  Start at "), std::string::npos);
    Press(w->PreviousButton());
    EXPECT_EQ(w->ActivePage(), P::pEndRecurrence);
    EXPECT_EQ(w->NextButton()->text().remove('&'), "Next >");
    // The first press returns to the summary, the second one is "Finish".
    Press(w->NextButton());
    Press(w->NextButton());
    EXPECT_TRUE(w->Finished());
    // The kind pages follow pHourly in the order of the kind numbers: weekly is two pages after it
    // and has kind 2. Reordering TPage breaks this sum.
    EXPECT_EQ(w->CurrentRule()->GetKind(), c.Page - P::pHourly);
  }
}

TEST_F(RecurrenceWizard, StartsOnTheKindGivenAndLoadsItsRule) {
  auto* weekly = dynamic_cast<TTMRecurrenceRuleWeekly*>(FRules.FindByKind(2));
  weekly->SetWeekMode(WeekMode::WeeksOfMonth);
  // Members 1 and 5 of the set become the first and fifth character of the states string, "10001",
  // and read "1st,Last" in the box.
  weekly->SetWeeksOfMonth(WithMember(WithMember(0, 1), 5));
  weekly->SetMonths(AllMonths);
  weekly->SetDaysOfWeek(0);  // empty: all seven days
  weekly->SetEndKind(2);
  weekly->SetEndDate(EncodeDateTime(2026, 6, 30, 23, 59));
  auto w = Wizard(2);
  EXPECT_TRUE(Child<QRadioButton>(*w, "eWeekly")->isChecked());
  EXPECT_TRUE(Child<QRadioButton>(*w, "eWeeklyWeekOfMonth")->isChecked());
  EXPECT_EQ(Child<TMultiCheckCombo>(*w, "eWeeksOfMonth")->States(), "10001");
  EXPECT_EQ(Child<TMultiCheckCombo>(*w, "eWeeksOfMonth")->DisplayText(), "1st,Last");
  EXPECT_EQ(Child<TMultiCheckCombo>(*w, "eWeekMonths")->States(), "111111111111");
  EXPECT_EQ(Child<TMultiCheckCombo>(*w, "eWeekDays")->States(), "1111111");
  // Weeks of the month and "every n weeks" exclude each other, so the counter is off while the
  // month list is on.
  EXPECT_FALSE(Child<QSpinBox>(*w, "eWeeks")->isEnabled());
  EXPECT_TRUE(Child<TMultiCheckCombo>(*w, "eWeekMonths")->isEnabled());
  EXPECT_TRUE(Child<QRadioButton>(*w, "eEndOn")->isChecked());
  EXPECT_TRUE(Child<TDateBox>(*w, "eEndOnDate")->isEnabled());
  EXPECT_FALSE(Child<QSpinBox>(*w, "eEndAfterCount")->isEnabled());
  // Another kind on page 0 shows that kind's start and end.
  FRules.FindByKind(1);
  // Changed after Prepare has run for the weekly rule, so the boxes can show 5 January 2027 only
  // if choosing the kind loads its rule.
  w->Rules().FindByKind(1)->SetStartDate(EncodeDateTime(2027, 1, 5, 7, 15));
  UserActions::Click(Child<QRadioButton>(*w, "eDaily"));
  Press(w->NextButton());
  EXPECT_EQ(Child<TDateBox>(*w, "eStartDate")->Value(), EncodeDate(2027, 1, 5));
  EXPECT_EQ(Child<TTimeBox>(*w, "eStartTime")->Value(), EncodeTime(7, 15));
  // The end page is not open yet, but findChild reaches it. The daily rule has no end date, so the
  // weekly rule's "End on" must not linger.
  EXPECT_TRUE(Child<QRadioButton>(*w, "eEndNotEnd")->isChecked());
}

// An empty set and a full one mean the same here: 0 is written as all ones, and a string of zeros
// is read back as AllDays. Otherwise position n stands for member n, so "1010100" gives 1, 3 and
// 5.
TEST_F(RecurrenceWizard, StatesStringsAndSets) {
  EXPECT_EQ(RecurrenceStates::FromSet(0, 5), "11111");
  EXPECT_EQ(RecurrenceStates::FromSet(WithMember(WithMember(0, 3), 12), 12), "001000000001");
  EXPECT_EQ(RecurrenceStates::ToSet("0000000", 7), AllDays);
  EXPECT_EQ(RecurrenceStates::ToSet("1010100", 7), WithMember(WithMember(WithMember(0, 1), 3), 5));
  // "Week of the Month" with nothing checked stores all weeks and months.
  auto w = Wizard(2);
  UserActions::Click(Child<QRadioButton>(*w, "eWeeklyWeekOfMonth"));
  for (int i = 0; i < 4; ++i) Press(w->NextButton());
  Press(w->NextButton());
  ASSERT_TRUE(w->Finished());
  auto* rule = dynamic_cast<TTMRecurrenceRuleWeekly*>(w->Rules().FindByKind(2));
  EXPECT_EQ(rule->GetWeekMode(), WeekMode::WeeksOfMonth);
  EXPECT_EQ(rule->GetWeeksOfMonth(), AllWeeksOfMonth);
  EXPECT_EQ(rule->GetMonths(), AllMonths);
}

// Each block opens its own wizard, and finishing one changes its copies and not FRules. The
// messages in FPrompt do carry over, hence the clearing between blocks.
TEST_F(RecurrenceWizard, FinishChecks) {
  // Hourly with 0 h and 0 min is refused on its page; 0 h and 30 min passes.
  {
    auto w = Wizard(0);
    for (int i = 0; i < 2; ++i) Press(w->NextButton());
    UserActions::TypeOver(Child<QSpinBox>(*w, "eHours"), "0");
    UserActions::TypeOver(Child<QSpinBox>(*w, "eMinutes"), "0");
    // The presses go to the end page, to the summary and to "Finish". Only the last is refused,
    // which is why a single message is expected, and the wizard returns to the page at fault.
    for (int i = 0; i < 3; ++i) Press(w->NextButton());
    EXPECT_FALSE(w->Finished());
    EXPECT_EQ(w->ActivePage(), P::pHourly);
    EXPECT_EQ(FPrompt.Texts(TScriptedPrompt::TKind::Error),
              std::vector<std::string>{"Invalid value. You want to input values 'Hours' or 'Minutes' more than '0'."});
    // The hours are still 0 from before; the minutes alone satisfy the check.
    UserActions::TypeOver(Child<QSpinBox>(*w, "eMinutes"), "30");
    for (int i = 0; i < 3; ++i) Press(w->NextButton());
    EXPECT_TRUE(w->Finished());
    EXPECT_EQ(dynamic_cast<TTMRecurrenceRuleHourly*>(w->Rules().FindByKind(0))->GetMinutes(), 30);
  }
  // "End on" the start day is accepted and ends at 23:59; an earlier day is refused.
  {
    FPrompt.ClearMessages();
    auto w = Wizard(1);
    for (int i = 0; i < 3; ++i) Press(w->NextButton());
    UserActions::Click(Child<QRadioButton>(*w, "eEndOn"));
    UserActions::TypeAndLeave(Child<TDateBox>(*w, "eEndOnDate"), "03/01/2026");
    Press(w->NextButton());
    Press(w->NextButton());
    EXPECT_FALSE(w->Finished());
    EXPECT_EQ(w->ActivePage(), P::pEndRecurrence);
    EXPECT_EQ(FPrompt.Texts(TScriptedPrompt::TKind::Error),
              std::vector<std::string>{"You want to select 'Start Date' less than 'End On Date'."});
    UserActions::TypeAndLeave(Child<TDateBox>(*w, "eEndOnDate"), "03/02/2026");
    Press(w->NextButton());
    Press(w->NextButton());
    ASSERT_TRUE(w->Finished());
    // The box holds a day without a time. With the end moved to 23:59, the occurrence at 08:00 on
    // that same day still falls inside the range.
    EXPECT_EQ(MinuteOf(w->Rules().FindByKind(1)->GetEndDate()), MinuteOf(EncodeDateTime(2026, 3, 2, 23, 59)));
  }
  // An end date without any occurrence is refused.
  {
    FPrompt.ClearMessages();
    auto* monthly = dynamic_cast<TTMRecurrenceRuleMonthly*>(FRules.FindByKind(3));
    // From 2 March the first 31st is 31 March, after the end of 10 March. The end is later than
    // the start, so it passes the check of the block above and fails on the missing occurrence.
    monthly->SetDayOfMonth(31);
    auto w = Wizard(3);
    for (int i = 0; i < 3; ++i) Press(w->NextButton());
    UserActions::Click(Child<QRadioButton>(*w, "eEndOn"));
    UserActions::TypeAndLeave(Child<TDateBox>(*w, "eEndOnDate"), "03/10/2026");
    Press(w->NextButton());
    Press(w->NextButton());
    EXPECT_FALSE(w->Finished());
    EXPECT_EQ(FPrompt.Texts(TScriptedPrompt::TKind::Error),
              std::vector<std::string>{"Incorrect ending date. The task will not occur."});
  }
}

// Daily every 9 days, up to the summary page.
void EveryNineDaysToTheSummary(TFrmRecurrenceWizard& w) {
  UserActions::Click(w.findChild<QRadioButton*>("eDaily"));
  QTest::mouseClick(w.NextButton(), Qt::LeftButton);
  QTest::mouseClick(w.NextButton(), Qt::LeftButton);
  UserActions::TypeOver(w.findChild<QSpinBox*>("eDays"), "9");
  QTest::mouseClick(w.NextButton(), Qt::LeftButton);
  QTest::mouseClick(w.NextButton(), Qt::LeftButton);
}

TEST_F(RecurrenceWizard, CancelAndEscLeaveTheCallersRules) {
  TTMFacade kernel;
  TTMTaskEditController controller(kernel);
  for (bool byEsc : {false, true}) {
    // The function stands in for the modal loop: EditRecurrence opens the wizard, this code uses
    // it and returns its result.
    ViewDialogs::SetExec([byEsc](QDialog& dialog) {
      auto& w = static_cast<TFrmRecurrenceWizard&>(dialog);
      EveryNineDaysToTheSummary(w);
      if (byEsc) QTest::keyClick(&w, Qt::Key_Escape);
      else QTest::mouseClick(w.WizardCancelButton(), Qt::LeftButton);
      return dialog.result();
    });
    uint8_t kind = 0;
    EXPECT_FALSE(controller.EditRecurrence(FRules, kind));
    EXPECT_EQ(kind, 0);
    // Daily and 9 days were already entered when the dialog was left, so their absence here shows
    // that the edits stayed in the copies.
    EXPECT_EQ(FRules.FindByKind(1)->GetDescription().find("every 9 day"), std::string::npos);
  }
  // Finish hands the edited copies and the chosen kind back.
  ViewDialogs::SetExec([](QDialog& dialog) {
    auto& w = static_cast<TFrmRecurrenceWizard&>(dialog);
    w.show();  // Enter presses the visible default button
    EveryNineDaysToTheSummary(w);
    QTest::keyClick(&w, Qt::Key_Return);  // "Finish"
    return dialog.result();
  });
  uint8_t kind = 0;
  EXPECT_TRUE(controller.EditRecurrence(FRules, kind));
  EXPECT_EQ(kind, 1);
  EXPECT_NE(FRules.FindByKind(1)->GetDescription().find("every 9 day"), std::string::npos);
  // Keeps the script from answering dialogs of later tests.
  ViewDialogs::SetExec(nullptr);
}
}  // namespace
