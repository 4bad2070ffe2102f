/*
 * Pins down how a single task behaves with no task manager behind it: what a new one holds, what
 * its setters change besides their own value, and which texts it derives. The fixture stops the
 * clock at a fixed moment, so dates can be compared for exact equality, and a test moves time on
 * before a step to tell a newly recorded date from an untouched one. Completion, status,
 * recurrence and reminder act on one another, which makes the order of the setter calls part of
 * what is tested. Tables of cases cover days left, time left and durations, where rounding and
 * calendar limits matter.
 */
#include <gtest/gtest.h>

#include "FormatSettings.h"
#include "ITMRecurrenceRule.h"
#include "ITMRecurrenceRuleList.h"
#include "PinnedClock.h"
#include "TTMTask.h"

namespace {

// Dates count in days with the time of day as the fraction. Now0 lies in the afternoon and Today0
// is the midnight before it, so a field holding the full moment can be told from one holding only
// the date.
const TDateTime Now0 = EncodeDateTime(2026, 3, 10, 14, 30);
const TDateTime Today0 = EncodeDate(2026, 3, 10);

// A pinned clock and the C locale's formats.
class TaskTest : public ::testing::Test {
 protected:
  // The format settings outlive a single test, and DurationTexts installs a decimal comma, so they
  // are reset both before and after each test.
  TaskTest() : FClock(Now0) { Format::SetSettings(TFormatSettings{}); }
  ~TaskTest() override { Format::SetSettings(TFormatSettings{}); }
  // Advance counts in days, hence the factor. One default step takes the clock from 14:30 to
  // 14:35, the time the date texts below expect.
  void Later(double minutes = 5) { FClock.Advance(minutes * OneMinute); }
  TPinnedClock FClock;
};

}  // namespace

TEST_F(TaskTest, NewTaskDefaults) {
  TTMTask t;
  EXPECT_EQ(t.GetPriority(), 2);
  EXPECT_EQ(t.GetPriorityText(), "Normal");
  EXPECT_EQ(t.GetStatus(), 0);
  EXPECT_EQ(t.GetStatusText(), "Created");
  EXPECT_EQ(t.GetPercentComplete(), 0);
  EXPECT_EQ(t.GetPercentCompleteText(), "0 %");
  EXPECT_TRUE(t.GetReminderMsgBox());
  EXPECT_FALSE(t.GetReminder());
  EXPECT_EQ(t.GetReminderKind(), 0);
  EXPECT_EQ(t.GetLeadUnit(), 0);
  EXPECT_EQ(t.GetLeadAmount(), 1);
  EXPECT_EQ(t.GetNextReminder(), 0);
  EXPECT_FALSE(t.GetCompleted());
  EXPECT_FALSE(t.GetHasDueDate());
  EXPECT_TRUE(t.GetAssignmentTextStale());
  EXPECT_EQ(t.GetCategory(), nullptr);
  EXPECT_EQ(t.GetTaskManager(), nullptr);
  EXPECT_EQ(t.GetRecurrenceKind(), 5);
  EXPECT_EQ(t.GetLastRecurrenceKind(), 5);
  // The list starts with one rule for each kind, and a rule's position equals its kind, 0 to 5.
  // The task's own kind, 5, therefore also has a rule.
  ASSERT_EQ(t.GetRecurrenceRules()->Count(), 6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(t.GetRecurrenceRules()->GetRule(k)->GetKind(), k);
  // Due at the creation moment, but without a due date nothing shows.
  EXPECT_EQ(t.GetDueDate(), Now0);
  EXPECT_EQ(t.GetDueDateText(), "");
  EXPECT_EQ(t.GetDaysLeftText(), "");
  EXPECT_EQ(t.GetTimeLeftText(), "");
  // A task keeps two due dates: this stored value starts at midnight, while GetDueDate above gives
  // the creation moment. They can differ, as the recurring task in
  // DueDateOfAOnceTaskFollowsSetDueDate shows.
  EXPECT_EQ(t.GetDueDateValue(), Today0);
  for (TDateTime d : {t.GetDateCreated(), t.GetDateOpened(), t.GetDateCompleted(), t.GetDateModified()})
    EXPECT_EQ(d, Now0);
  EXPECT_EQ(t.GetReminderDate(), Today0);
  EXPECT_DOUBLE_EQ(t.GetReminderTime(), TimeOf(Now0));
  EXPECT_EQ(t.GetReminderOccurrence(), Now0);
  EXPECT_EQ(t.GetDateCreatedText(), "03/10/2026 14:30");
  EXPECT_EQ(t.GetDateModifiedText(), "03/10/2026 14:30");
  // Both dates already hold the creation moment, yet their texts stay empty until the task has
  // been opened or completed. An empty text therefore does not mean an empty date.
  EXPECT_EQ(t.GetDateOpenedText(), "");
  EXPECT_EQ(t.GetDateCompletedText(), "");
  EXPECT_EQ(t.GetAttributeFlags(), 0);
  EXPECT_EQ(t.GetAttributeText(), "");
  EXPECT_EQ(t.GetNextReminderText(), "");
  EXPECT_EQ(t.GetEstimatedTimeText(), "0 minutes");
}

TEST_F(TaskTest, CompletingAndReopeningAOnceTask) {
  TTMTask t;
  t.SetStatus(StatusWaiting);
  t.SetReminder(true);
  t.SetNextReminder(Now0 + 1);
  // Without this step the completion moment would equal the creation moment, and the date checks
  // below would pass even if nothing had been recorded.
  Later();
  const TDateTime done = Clock::Now();
  t.SetCompleted(true);
  EXPECT_TRUE(t.GetCompleted());
  EXPECT_EQ(t.GetPercentComplete(), 100);
  EXPECT_EQ(t.GetStatus(), StatusOk);
  EXPECT_FALSE(t.GetReminder());
  EXPECT_EQ(t.GetNextReminder(), 0);
  EXPECT_EQ(t.GetDateCompleted(), done);
  EXPECT_EQ(t.GetDateModified(), done);
  EXPECT_EQ(t.GetDateCompletedText(), "03/10/2026 14:35");

  // The clock now reads 14:40, so a repeated completion that wrote anything would move the
  // modified date away from 14:35.
  Later();
  t.SetCompleted(true);  // no change: nothing recorded
  EXPECT_EQ(t.GetDateModified(), done);
  t.SetCompleted(false);
  EXPECT_FALSE(t.GetCompleted());
  EXPECT_EQ(t.GetPercentComplete(), 0);
  EXPECT_EQ(t.GetStatus(), StatusOpen);
  EXPECT_EQ(t.GetDateModified(), Clock::Now());
  EXPECT_EQ(t.GetDateCompletedText(), "");
}

TEST_F(TaskTest, CompletionKeepsCancelledAndReopensAsOpen) {
  TTMTask t;
  t.SetStatus(StatusCancelled);
  t.SetCompleted(true);
  EXPECT_EQ(t.GetStatus(), StatusCancelled);
  t.SetCompleted(false);
  EXPECT_EQ(t.GetStatus(), StatusOpen);

  // Reopening keeps a percentage that is not 100.
  TTMTask u;
  u.SetCompleted(true);
  // Completion set 100, and this overrides it while the task is still completed. Reopening turns
  // only 100 back into 0, so 60 survives.
  u.SetPercentComplete(60);
  u.SetCompleted(false);
  EXPECT_EQ(u.GetPercentComplete(), 60);
}

TEST_F(TaskTest, StatusRecordsDateOpenedButNotDateModified) {
  TTMTask t;
  Later();
  t.SetStatus(StatusOpen);
  EXPECT_EQ(t.GetDateOpened(), Clock::Now());
  EXPECT_EQ(t.GetDateModified(), Now0);
  EXPECT_EQ(t.GetDateOpenedText(), "03/10/2026 14:35");

  TTMTask w;
  const TDateTime created = w.GetDateCreated();
  Later();
  w.SetStatus(StatusWaiting);  // leaves "Created" for neither Open nor Ok
  EXPECT_EQ(w.GetDateOpened(), created);
  // Only a step straight from Created to Open or Ok records the opened date. Waiting has already
  // left Created, so opening at 14:45 keeps the 14:35 at which this task was made.
  Later();
  w.SetStatus(StatusOpen);
  EXPECT_EQ(w.GetDateOpened(), created);
  EXPECT_EQ(w.GetDateModified(), created);

  TTMTask ok;
  Later();
  ok.SetStatus(StatusOk);
  EXPECT_EQ(ok.GetDateOpened(), Clock::Now());
}

TEST_F(TaskTest, ARecurringKindTakesCompletionBack) {
  TTMTask t;
  t.SetCompleted(true);
  t.SetRecurrenceKind(RecurrenceOnce);
  EXPECT_TRUE(t.GetCompleted());
  // A kind other than once undoes the completion and also sets the status to Open, so setting the
  // recurrence after the completion loses the latter.
  t.SetRecurrenceKind(RecurrenceWeekly);
  EXPECT_FALSE(t.GetCompleted());
  EXPECT_EQ(t.GetStatus(), StatusOpen);
  EXPECT_EQ(t.GetAttributeFlags(), AttributeRecurrence);

  // Without a manager, completing a recurring task does nothing.
  t.SetCompleted(true);
  EXPECT_FALSE(t.GetCompleted());
}

TEST_F(TaskTest, PriorityBoundsAndNameTables) {
  TTMTask t;
  t.SetPriority(PriorityUrgent);
  // The move in time shows that raising a priority already at the top records no change, while
  // lowering it from 5 to 4 does.
  Later();
  t.IncreasePriority();
  EXPECT_EQ(t.GetPriority(), PriorityUrgent);
  EXPECT_EQ(t.GetDateModified(), Now0);
  t.DecreasePriority();
  EXPECT_EQ(t.GetPriority(), 4);
  EXPECT_EQ(t.GetDateModified(), Clock::Now());
  t.SetPriority(PriorityLowest);
  t.DecreasePriority();
  EXPECT_EQ(t.GetPriority(), PriorityLowest);
  EXPECT_EQ(t.GetPriorityText(), "Lowest");

  // A number outside the name tables gives an empty text, not the name of a neighbouring entry.
  t.SetPriority(7);
  t.SetStatus(7);
  EXPECT_EQ(t.GetPriorityText(), "");
  EXPECT_EQ(t.GetStatusText(), "");
  EXPECT_EQ(TaskStatusText(3), "Put On Hold");
  EXPECT_EQ(TaskPriorityFromText("Urgent"), 5);
  EXPECT_EQ(TaskStatusFromText("Cancelled"), 4);
  // An unknown name gives -1, because 0 is already a real status, Created.
  EXPECT_EQ(TaskStatusFromText("ok"), -1);
}

TEST_F(TaskTest, SettersRecordTheChangeOnlyWhenTheValueDiffers) {
  TTMTask t;
  // From here on a recorded change would read 14:35. The next five calls pass the values a new
  // task already holds, so the modified date must stay at 14:30.
  Later();
  t.SetHyperlink("");
  t.SetEstimatedTime(0);
  t.SetNote({});
  t.SetCategory(nullptr);
  t.SetLeadAmount(1);
  EXPECT_EQ(t.GetDateModified(), Now0);
  // Exceptions that never record a change.
  t.SetRichNote({"{\\rtf1 x}"});
  t.SetResourceNames("Ann");
  t.SetResourceDepartments("Sales");
  t.SetAssignmentTextStale(false);
  TTMTask other;
  other.GetRecurrenceRules()->FindByKind(RecurrenceDaily)->SetRepeatCount(3);
  t.AssignRecurrenceRules(*other.GetRecurrenceRules());
  EXPECT_EQ(t.GetRecurrenceRules()->FindByKind(RecurrenceDaily)->GetRepeatCount(), 3);
  EXPECT_EQ(t.GetDateModified(), Now0);

  t.SetHyperlink("https://example.org");
  EXPECT_EQ(t.GetDateModified(), Clock::Now());

  // The note compares its whole text: the same text in other lines is no change.
  t.SetNote({"a", "b"});
  Later();
  t.SetNote({"a\r\nb"});
  EXPECT_EQ(t.GetNote(), (TTaskLines{"a", "b"}));
  // The clock stands at 14:40 and the modified date still at 14:35: both forms of the note give
  // the same text, and the lines already held are kept.
  EXPECT_LT(t.GetDateModified(), Clock::Now());
  t.SetNote({"a", "c"});
  EXPECT_EQ(t.GetDateModified(), Clock::Now());

  // The reader restores stored dates exactly.
  t.SetDateModified(42.5);
  // Set after the modified date on purpose: restoring a completion date must not stamp the
  // modified date with the clock. Both numbers are exact in binary, so plain equality holds.
  t.SetDateCompleted(41.25);
  EXPECT_EQ(t.GetDateModified(), 42.5);
  EXPECT_EQ(t.GetDateCompleted(), 41.25);
}

TEST_F(TaskTest, DueDateOfAOnceTaskFollowsSetDueDate) {
  TTMTask t;
  t.SetHasDueDate(true);
  const TDateTime due = EncodeDateTime(2026, 3, 12, 9, 0);
  t.SetDueDate(due);
  EXPECT_EQ(t.GetDueDate(), due);
  EXPECT_EQ(t.GetDueDateValue(), due);
  EXPECT_EQ(t.GetDueDateText(), "03/12/2026 09:00:00");
  // Calendar days are counted, 12 minus 10, although only 42.5 hours remain.
  EXPECT_EQ(t.GetDaysLeftText(), "2");

  // Midnight of today equals the stored value of a new task; the due date
  // must still become that midnight.
  TTMTask u;
  u.SetHasDueDate(true);
  u.SetDueDate(Today0);
  EXPECT_EQ(u.GetDueDate(), Today0);
  // At midnight the text drops the time, unlike the 09:00:00 above.
  EXPECT_EQ(u.GetDueDateText(), "03/10/2026");

  // A recurring task takes its due date from its rule, not from SetDueDate.
  TTMTask r;
  r.GetRecurrenceRules()->FindByKind(RecurrenceDaily)->SetStartDate(due);
  r.SetRecurrenceKind(RecurrenceDaily);
  // Only the stored value moves, to March 17; the effective due date stays at the rule's start,
  // March 12.
  r.SetDueDate(due + 5);
  EXPECT_EQ(r.GetDueDateValue(), due + 5);
  EXPECT_EQ(r.GetDueDate(), due);
}

// The count compares dates, not elapsed hours: 23:59 to 00:00 is one minute but 1 day, while 10:00
// to 23:00 of the same day is 13 hours but 0 days.
TEST_F(TaskTest, DaysLeftAroundMidnight) {
  struct Case {
    TDateTime now, due;
    int days;
  } cases[] = {
      {EncodeDateTime(2026, 3, 10, 10, 0), EncodeDateTime(2026, 3, 10, 23, 0), 0},
      {EncodeDateTime(2026, 3, 10, 10, 0), EncodeDateTime(2026, 3, 9, 23, 0), -1},
      {EncodeDateTime(2026, 3, 10, 23, 59), EncodeDateTime(2026, 3, 11, 0, 0), 1},
      {EncodeDateTime(2026, 3, 10, 23, 59), EncodeDateTime(2026, 3, 10, 0, 0), 0},
      {EncodeDateTime(2026, 3, 11, 0, 0), EncodeDateTime(2026, 3, 10, 23, 59), -1},
  };
  for (const Case& c : cases) {
    FClock.Set(c.now);
    TTMTask t;
    t.SetHasDueDate(true);
    t.SetDueDate(c.due);
    EXPECT_EQ(t.GetDaysLeft(), c.days) << Format::DateTime(c.now) << " -> " << Format::DateTime(c.due);
  }
}

// Days and hours are left out when zero, minutes never. Without days the separating space stays in
// front, giving " 30m", and a past date puts the minus before it, giving "- 30m".
TEST_F(TaskTest, TimeLeftText) {
  struct Case {
    double left;  // days from now to the due date
    const char* text;
  } cases[] = {
      {2.0, "2d 0m"},
      {1.0 / 24, " 1h 0m"},
      {1 + 2.0 / 24 + 5.0 / 1440, "1d 2h 5m"},
      {-30.0 / 1440, "- 30m"},
      {30.0 / 1440, " 30m"},
      {0, " 0m"},
      {59.0 / 1440, " 59m"},
      {-(3 + 1.0 / 24), "-3d 1h 0m"},
  };
  for (const Case& c : cases) {
    TTMTask t;
    t.SetHasDueDate(true);
    // Adding a fraction to a large date rounds it, so the difference can fall a hair short of the
    // whole minute. Cutting it off instead of rounding could turn 59 minutes into 58.
    t.SetDueDate(Now0 + c.left);
    EXPECT_EQ(t.GetTimeLeftText(), c.text) << c.left;
  }
}

TEST_F(TaskTest, DurationTexts) {
  struct Case {
    double minutes;
    const char* text;
  } cases[] = {
      {0, "0 minutes"},       {1, "1 minute"},      {50, "50 minutes"},   {59, "59 minutes"},
      {60, "1 hour"},         {61, "61 minutes"},   {90, "1.5 hours"},    {150, "2.5 hours"},
      {126, "2.1 hours"},     {1440, "1 day"},      {3600, "2.5 days"},   {1454.4, "1454 minutes"},
      {10080, "1 week"},      {20160, "2 weeks"},   {14400, "10 days"},   {2.5, "2 minutes"},
      {3.5, "4 minutes"},     {0.5, "0 minutes"},   {1.4, "1 minute"},    {1452, "24.2 hours"},
  };
  for (const Case& c : cases) {
    TTMTask t;
    t.SetEstimatedTime(c.minutes / 1440.0);
    EXPECT_EQ(t.GetEstimatedTimeText(), c.text) << c.minutes;
  }

  // The actual time has its own text; the locale's decimal separator is used.
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  Format::SetSettings(comma);
  TTMTask t;
  t.SetEstimatedTime(60.0 / 1440);
  t.SetActualTime(90.0 / 1440);
  EXPECT_EQ(t.GetEstimatedTimeText(), "1 hour");
  EXPECT_EQ(t.GetActualTimeText(), "1,5 hours");
}

TEST_F(TaskTest, AttributeFlagsAndText) {
  TTMTask t;
  t.SetNote({"call back"});
  t.SetRecurrenceKind(RecurrenceDaily);
  // Note and recurrence together make 5; alarm and link add 10 to reach 15, so the flags combine
  // as separate bits. The text follows a fixed order, not the order of the setters: Alarm comes
  // before Recurrence though it was set later.
  EXPECT_EQ(t.GetAttributeFlags(), 5);
  EXPECT_EQ(t.GetAttributeText(), "Note;Recurrence;");
  t.SetReminder(true);
  t.SetHyperlink("/tmp/file.txt");
  EXPECT_EQ(t.GetAttributeFlags(), 15);
  EXPECT_EQ(t.GetAttributeText(), "Note;Alarm;Recurrence;Link;");
}

TEST_F(TaskTest, ReminderFiresAtExactlyNow) {
  TTMTask t;
  t.SetReminder(true);
  t.SetNextReminder(Now0 + OneMinute);
  EXPECT_FALSE(t.CheckReminder(Now0));
  EXPECT_TRUE(t.GetReminder());
  // The comparison includes the moment itself: one minute ahead does not fire, exactly now does.
  // Firing then clears the time to 0, which means none is scheduled, so the next check stays
  // quiet.
  t.SetNextReminder(Now0);
  EXPECT_EQ(t.GetNextReminderText(), "03/10/2026 14:30:00");
  EXPECT_TRUE(t.CheckReminder(Now0));
  EXPECT_FALSE(t.GetReminder());
  EXPECT_EQ(t.GetNextReminder(), 0);
  EXPECT_FALSE(t.CheckReminder(Now0));

  // A completed task never reminds.
  TTMTask c;
  c.SetCompleted(true);
  // Completing a task switches its reminder off, so it has to be switched on again afterwards;
  // otherwise the check below would pass for the wrong reason.
  c.SetReminder(true);
  c.SetNextReminder(Now0);
  EXPECT_FALSE(c.CheckReminder(Now0));

  // Before the due date of a series: fired, but the reminder stays on for the
  // next occurrence.
  TTMTask r;
  r.SetRecurrenceKind(RecurrenceDaily);
  r.SetReminder(true);
  r.SetReminderKind(ReminderBeforeDue);
  r.SetNextReminder(Now0 - 1);
  EXPECT_TRUE(r.CheckReminder(Now0));
  EXPECT_TRUE(r.GetReminder());
  EXPECT_EQ(r.GetNextReminder(), 0);
  EXPECT_EQ(r.GetEffectiveReminder(), 0);
  EXPECT_EQ(r.GetNextReminderText(), "");

  // A reminder kind no editor writes fires once and is used up.
  TTMTask u;
  u.SetReminder(true);
  u.SetReminderKind(7);
  u.SetNextReminder(Now0);
  EXPECT_TRUE(u.CheckReminder(Now0));
  EXPECT_EQ(u.GetNextReminder(), 0);
  EXPECT_FALSE(u.CheckReminder(Now0));
}

TEST_F(TaskTest, RecalcNextReminder) {
  TTMTask t;
  t.SetReminderDate(EncodeDateTime(2026, 4, 1, 17, 0));  // only the date counts
  t.SetReminderTime(EncodeDateTime(1999, 1, 1, 8, 15));  // only the time counts
  t.RecalcNextReminder();
  EXPECT_EQ(t.GetNextReminder(), 0);  // reminder off
  t.SetReminder(true);
  t.RecalcNextReminder();
  EXPECT_DOUBLE_EQ(t.GetNextReminder(), EncodeDateTime(2026, 4, 1, 8, 15));
  EXPECT_DOUBLE_EQ(t.GetEffectiveReminder(), t.GetNextReminder());

  const TDateTime due = EncodeDateTime(2026, 3, 20, 12, 0);
  t.SetReminderKind(ReminderBeforeDue);
  t.SetDueDate(due);
  t.RecalcNextReminder();
  EXPECT_EQ(t.GetNextReminder(), 0);  // no due date
  t.SetHasDueDate(true);
  t.SetLeadUnit(LeadHours);
  t.SetLeadAmount(2);
  t.RecalcNextReminder();
  // Two hours before noon, so 10:00 on March 20. The occurrence below keeps the due date itself,
  // not the moment of the reminder.
  EXPECT_DOUBLE_EQ(t.GetNextReminder(), due - 2.0 / 24);
  EXPECT_EQ(t.GetReminderOccurrence(), due);

  struct Lead {
    uint8_t unit;
    double days;
  } leads[] = {{LeadMinutes, 3.0 / 1440}, {LeadHours, 3.0 / 24}, {LeadDays, 3}, {LeadWeeks, 21}, {9, 0}};
  // With an amount of 3 the units give 3 minutes, 3 hours, 3 days and 21 days; the unknown unit 9
  // gives no lead at all.
  t.SetLeadAmount(3);
  for (const Lead& l : leads) {
    t.SetLeadUnit(l.unit);
    EXPECT_DOUBLE_EQ(t.GetReminderLead(), l.days) << int(l.unit);
  }
}

TEST_F(TaskTest, NotesKeepTheStoredFormAndARichNoteReadEmptyFollowsTheNoteUntilOneChanges) {
  TTMTask t;
  t.SetStoredNotes("a\rb\nc", "");  // line ends of every kind, none after the last line
  EXPECT_EQ(t.GetNoteText(), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(t.GetNoteLines(), (TTaskLines{"a", "b", "c"}));
  // An empty stored rich note reads as the plain note, until one of the two is changed.
  EXPECT_EQ(t.GetRichNoteText(), t.GetNoteText());
  t.SetNote({"new"});
  EXPECT_EQ(t.GetRichNoteLines(), (TTaskLines{"a", "b", "c"})) << "the rich note keeps the note it stood for";
  // GetNote hands out the live lines, so the note's text has to reflect edits that pass through no
  // setter.
  t.GetNote().push_back("more");  // changed in place
  EXPECT_EQ(t.GetNoteText(), "new\r\nmore\r\n");
  EXPECT_EQ(t.GetRichNoteText(), "a\r\nb\r\nc\r\n");

  TTMTask u;
  u.SetStoredNotes("p\r\n", "");
  // The edit starts from the note the rich note stood for, so "q" is added behind "p", and the
  // plain note keeps only "p".
  u.GetRichNote().push_back("q");
  EXPECT_EQ(u.GetNoteText(), "p\r\n");
  EXPECT_EQ(u.GetRichNoteText(), "p\r\nq\r\n");

  // A line that holds a break stays that one line until the text is stored.
  u.SetNote({"x\ry"});
  EXPECT_EQ(u.GetNoteLines(), (TTaskLines{"x\ry"}));
  EXPECT_EQ(u.GetNoteText(), "x\ry\r\n");

  TTMTask v;
  // A lone line break is one empty line and counts as a note, while an empty text has no lines and
  // does not.
  v.SetStoredNotes("\r\n", "");
  EXPECT_EQ(v.GetNoteLines(), (TTaskLines{""}));
  EXPECT_EQ(v.GetAttributeFlags() & AttributeNote, AttributeNote);
  v.SetStoredNotes("", "");
  EXPECT_EQ(v.GetAttributeFlags() & AttributeNote, 0);
  EXPECT_TRUE(v.GetRichNoteLines().empty());
}
