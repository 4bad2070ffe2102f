// iCalendar export and import: a round trip of every mapped field, files
// written as other programs write them (RFC 5545 examples), refused files,
// and Python's icalendar module reading our export.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "CSVTestSupport.h"
#include "ICSCommands.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "IcsTestSupport.h"
#include "ITMRecurrenceRuleList.h"
#include "ITMResource.h"
#include "Stream.h"
#include "TTMAssignmentManager.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "TTMResourceManager.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ICSRule.h"

namespace {
using ::testing::HasSubstr;

std::string Calendar(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Hand//EN\r\n" + body + "END:VCALENDAR\r\n";
}

// Climbs from the task's category to the root, putting each name in front, so that the result
// reads from the outside in. JoinPath is the exporter's own, so names holding a slash are written
// as the export writes them. A task without a category gives it an empty list.
std::string CategoryPath(const ITMTask& task) {
  std::vector<std::string> names;
  for (const ITMCategory* c = task.GetCategory(); c && !c->IsRoot(); c = c->GetParent())
    names.insert(names.begin(), c->GetName());
  return TICSExport::JoinPath(names);
}

// A TDateTime counts days as a floating-point number, and most times of day have no exact value in
// it. Rounding to whole seconds (half a day gives 43200) lets a moment that went through text or a
// zone conversion equal the one it came from.
int64_t Second(TDateTime moment) { return std::llround(moment * 86400.0); }

// Turns the active rule of a task into a plain value whose fields can be compared as text. The
// rule found is dereferenced at once, so callers first make sure that the task recurs.
TIcsRule RuleOf(const ITMTask& task) {
  return IcsRule::FromTaskRule(*task.GetRecurrenceRules()->FindByKind(task.GetRecurrenceKind()));
}

class IcsExchange : public ::testing::Test, public TExchangeFixture {
 protected:
  // Exports all tasks of the fixture in list order. A failed export is recorded, but the text
  // written so far is still returned.
  std::string Export() {
    TMemoryStream out;
    std::vector<ITMTask*> tasks;
    for (int i = 0; i < Tasks().GetCount(); ++i) tasks.push_back(Tasks().GetItem(i));
    EXPECT_TRUE(TICSExport(&out).Export(tasks));
    return out.Text();
  }
  ITMResource* AddResource(const std::string& name, const std::string& mail) {
    ITMResource* r = Kernel.ResourceManager().AddResource();
    r->SetName(name);
    r->SetEMail(mail);
    return r;
  }
  ITMCategory* AddChildCategory(ITMCategory* parent, const std::string& name) {
    ITMCategory* c = parent->AddChild();
    c->SetName(name);
    return c;
  }
  // Makes the kind active before it hands out the rule, so that changes to the rule take effect on
  // the task. TRule must be the class that belongs to the kind: a cast to a wrong reference type
  // throws std::bad_cast and fails the test.
  template <class TRule>
  TRule& Rule(ITMTask* task, uint8_t kind) {
    task->SetRecurrenceKind(kind);
    return dynamic_cast<TRule&>(*task->GetRecurrenceRules()->FindByKind(kind));
  }
  // Gives the first task of that name, or records a failure and returns null. The kernel is a
  // parameter because tests also import into lists other than the fixture's.
  ITMTask* Imported(TTMFacade& kernel, const std::string& name) {
    for (int i = 0; i < kernel.TaskManager().GetCount(); ++i)
      if (kernel.TaskManager().GetItem(i)->GetName() == name) return kernel.TaskManager().GetItem(i);
    ADD_FAILURE() << "no task " << name;
    return nullptr;
  }

  TPinnedZone Zone;
};

// Every mapped field of a varied set of tasks survives export and import
// into an empty to-do list.
TEST_F(IcsExchange, RoundTripKeepsEveryMappedField) {
  ITMCategory* work = AddCategory("Work");
  // The middle name holds a slash and a backslash and must not fall apart into two levels; the
  // last holds a comma and a semicolon, which have a meaning of their own in iCalendar text.
  ITMCategory* deep = AddChildCategory(AddChildCategory(work, "A/B \\ C"), "Taxes, yearly; Q1");
  ITMResource* ann = AddResource("Ann Ö", "ann@example.com");
  AddResource("Bob", "");

  // Longer than the 75 octets of an iCalendar line and with letters of two bytes, so the export
  // must fold it and the import must join it again without harming a letter.
  ITMTask* full = AddTask("Ünïcode, commas; semicolons \\ and a long name that certainly needs folding at 75 octets");
  // The empty line in the middle must survive as a line of its own, and the tab within its line.
  full->SetNote({"first line, with comma", "second; with semicolon", "", "tab\there"});
  full->SetHasDueDate(true);
  // The 30 seconds show that a due date is not cut to whole minutes.
  full->SetDueDate(EncodeDateTime(2024, 7, 1, 17, 45, 30));
  full->SetPriority(PriorityUrgent);
  full->SetStatus(StatusWaiting);
  full->SetPercentComplete(40);
  full->SetCategory(deep);
  full->SetHyperlink("https://example.com/a?b=c,d;e");
  full->SetReminder(true);
  // A reminder at a fixed moment, kept as a date and a time of day; the other reminders in this
  // test are leads before the due date.
  full->SetReminderKind(ReminderAtMoment);
  full->SetReminderDate(EncodeDate(2024, 6, 30));
  full->SetReminderTime(EncodeTime(8, 15));
  Kernel.AssignmentManager().Assign(full, ann);
  Kernel.AssignmentManager().Assign(full, Kernel.ResourceManager().GetItem(1));  // no e-mail: not written

  ITMTask* done = AddTask("done");
  done->SetCategory(work);
  done->SetStatus(StatusOpen);
  done->SetCompleted(true);
  // This test uses the priorities 0, 1 and 3 besides the urgent and default ones, so two of them
  // falling together in the file would be noticed.
  done->SetPriority(0);
  ITMTask* cancelled = AddTask("cancelled");
  cancelled->SetStatus(StatusCancelled);
  cancelled->SetPriority(1);
  ITMTask* lead = AddTask("lead");
  lead->SetHasDueDate(true);
  lead->SetDueDate(EncodeDateTime(2024, 12, 24, 18, 0));  // winter time
  lead->SetReminder(true);
  lead->SetReminderKind(ReminderBeforeDue);
  lead->SetLeadUnit(LeadWeeks);
  // Due on 24 December at 18:00, so the reminder comes on 10 December at 18:00. It must come back
  // as 2 weeks, not as 14 days, since unit and amount are compared on their own.
  lead->SetLeadAmount(2);
  lead->SetPriority(3);

  struct TRecurring {
    const char* Name;
    // Changes only what sets this rule apart. It runs after the common start date has been set, so
    // it may replace that date, as "annually 29 Feb" does.
    std::function<void(ITMTask*)> Set;
  };
  const TDateTime start = EncodeDateTime(2024, 3, 18, 9, 0);  // a Monday
  // WithMember adds a number to a set kept as bits. Days count from Monday as 1, so
  // WithMember(WithMember(0, 1), 4) is 2 + 16 = 18, Monday and Thursday. "weeks of month" means
  // Fridays in the first and fifth week of June.
  const std::vector<TRecurring> recurring = {
      {"hourly", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleHourly>(t, RecurrenceHourly); r.SetHours(1); r.SetMinutes(30); }},
      {"daily", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleDaily>(t, RecurrenceDaily); r.SetEveryDays(3); r.SetEndKind(RecurrenceEnd::AfterRepeats); r.SetRepeatCount(7); }},
      {"weekly", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleWeekly>(t, RecurrenceWeekly); r.SetDaysOfWeek(WithMember(WithMember(0, 1), 4)); r.SetEndKind(RecurrenceEnd::OnDate); r.SetEndDate(EncodeDateTime(2024, 10, 31, 9, 0)); }},
      {"every 2 weeks", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleWeekly>(t, RecurrenceWeekly); r.SetEveryWeeks(2); r.SetDaysOfWeek(WithMember(0, 3)); }},
      {"weeks of month", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleWeekly>(t, RecurrenceWeekly); r.SetWeekMode(WeekMode::WeeksOfMonth); r.SetWeeksOfMonth(WithMember(WithMember(0, 1), 5)); r.SetMonths(WithMember(0, 6)); r.SetDaysOfWeek(WithMember(0, 5)); }},
      {"monthly 30", [&](ITMTask* t) { auto& r = Rule<TTMRecurrenceRuleMonthly>(t, RecurrenceMonthly); r.SetDayOfMonth(30); r.SetMonths(WithMember(WithMember(0, 2), 4)); }},
      {"monthly 31", [&](ITMTask* t) { Rule<TTMRecurrenceRuleMonthly>(t, RecurrenceMonthly).SetDayOfMonth(31); }},
      {"annually", [&](ITMTask* t) { Rule<TTMRecurrenceRuleAnnually>(t, RecurrenceAnnually).SetEveryYears(2); }},
      {"annually 29 Feb", [&](ITMTask* t) { Rule<TTMRecurrenceRuleAnnually>(t, RecurrenceAnnually).SetStartDate(EncodeDateTime(2024, 2, 29, 8, 0)); }},
  };
  for (const TRecurring& r : recurring) {
    ITMTask* t = AddTask(r.Name);
    // The kind is chosen only in Set, so the rule of each kind gets the start date beforehand.
    for (int k = 0; k < RecurrenceKind::Count; ++k) t->GetRecurrenceRules()->GetRule(k)->SetStartDate(start);
    r.Set(t);
    t->SetHasDueDate(std::string(r.Name) != "daily");  // a series without a due date stays so
    t->SetReminder(t->GetHasDueDate());  // a lead before no due date is not written
    t->SetReminderKind(ReminderBeforeDue);
    t->SetLeadUnit(LeadMinutes);
    // A lead of 90 minutes is no whole number of hours, so it can only come back in minutes.
    t->SetLeadAmount(90);
  }
  for (int i = 0; i < Tasks().GetCount(); ++i) {
    // Done after all settings are in place, as the next reminder depends on them and is compared
    // below.
    Tasks().GetItem(i)->RecalcNextReminder();
    // Comes last, so no other setter can change it afterwards. Each task gets a second of its own,
    // from 12:00:05 on, so dates swapped between two tasks would show.
    Tasks().GetItem(i)->SetDateModified(EncodeDateTime(2024, 3, 1, 12, 0, 5 + i));
  }

  const std::string text = Export();
  // A weekly rule with a longer interval travels in a property of its own: as the repeat rule
  // examples below show, a plain FREQ=WEEKLY;INTERVAL=2 from elsewhere is not taken as a Plenvar
  // rule.
  EXPECT_THAT(text, HasSubstr("X-PLENVAR-RULE:KIND=2 EVERYWEEKS=2"));
  // Day 30 does not exist in February. BYSETPOS=-1 picks the last of the listed days that the
  // month has: 28 or 29 February, but 30 April.
  EXPECT_THAT(text, HasSubstr("RRULE:FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYMONTH=2,4;BYSETPOS=-1"));
  EXPECT_THAT(text, HasSubstr("DUE;TZID=Europe/Berlin:20240701T174530"));
  TTMFacade copy;
  TICSImport importer(copy);
  ASSERT_TRUE(importer.Import(text)) << importer.GetErrorMessage();
  // The importer must understand all that the exporter writes, so even one warning is a failure
  // here.
  EXPECT_TRUE(importer.GetWarnings().empty());
  ASSERT_EQ(copy.TaskManager().GetCount(), Tasks().GetCount());
  EXPECT_EQ(importer.GetAddedCount(), Tasks().GetCount());
  for (int i = 0; i < Tasks().GetCount(); ++i) {
    ITMTask* a = Tasks().GetItem(i);
    // Pairs the tasks by identifier, not by position, so this also checks that the UID carries the
    // identifier unchanged. The null check must stop the test, because the lines below dereference
    // b.
    ITMTask* b = copy.TaskManager().FindByIdentifier(a->GetIdentifier());
    ASSERT_TRUE(b) << a->GetName();
    SCOPED_TRACE(a->GetName());
    EXPECT_EQ(b->GetName(), a->GetName());
    EXPECT_EQ(b->GetNote(), a->GetNote());
    EXPECT_EQ(b->GetHasDueDate(), a->GetHasDueDate());
    if (a->GetHasDueDate()) {
      EXPECT_EQ(Second(b->GetDueDate()), Second(a->GetDueDate()));
    }
    EXPECT_EQ(b->GetPriority(), a->GetPriority());
    EXPECT_EQ(b->GetStatus(), a->GetStatus());
    EXPECT_EQ(b->GetCompleted(), a->GetCompleted());
    EXPECT_EQ(b->GetPercentComplete(), a->GetPercentComplete());
    // A task without a category comes in where a new task goes.
    EXPECT_EQ(b->GetCategory(), a->GetCategory() ? IcsFiles::FindCategory(copy, CategoryPath(*a))
                                                 : copy.CategoryManager().GetRoot()->GetChild(0));
    EXPECT_EQ(b->GetHyperlink(), a->GetHyperlink());
    EXPECT_EQ(Second(b->GetDateCreated()), Second(a->GetDateCreated()));
    EXPECT_EQ(Second(b->GetDateModified()), Second(a->GetDateModified()));
    if (a->GetCompleted()) {
      EXPECT_EQ(Second(b->GetDateCompleted()), Second(a->GetDateCompleted()));
    }
    EXPECT_EQ(b->GetReminder(), a->GetReminder());
    // Compared for tasks without a reminder too, so an import that leaves a stray reminder time
    // behind would fail.
    EXPECT_EQ(Second(b->GetNextReminder()), Second(a->GetNextReminder()));
    // The kind and lead of a reminder that is off are not written.
    if (a->GetReminder()) {
      EXPECT_EQ(b->GetReminderKind(), a->GetReminderKind());
    }
    if (a->GetReminder() && a->GetReminderKind() == ReminderBeforeDue) {
      EXPECT_EQ(b->GetLeadUnit(), a->GetLeadUnit());
      EXPECT_EQ(b->GetLeadAmount(), a->GetLeadAmount());
    }
    EXPECT_EQ(b->GetRecurrenceKind(), a->GetRecurrenceKind());
    if (a->GetRecurrenceKind() != RecurrenceOnce) {
      // RuleOf needs an active rule, so it is called only inside this check for a recurring task.
      const TIcsRule ra = RuleOf(*a);
      TIcsRule rb = RuleOf(*b);
      // The end date counts only for a series that ends on a date.
      if (ra.EndKind != RecurrenceEnd::OnDate) rb.EndDate = ra.EndDate;
      // One text holds the fields of the rule, so a failure prints them side by side. The loop
      // below then compares what the rules do: start + 3.3, for example, asks for the next
      // occurrence after Thursday 21 March, 16:12, and start + 400.1 reaches into the next year.
      EXPECT_EQ(IcsRule::ToExactText(rb), IcsRule::ToExactText(ra));
      // The series may start at its first occurrence instead of an earlier start.
      for (TDateTime after : {start, start + 3.3, start + 40.7, start + 400.1})
        EXPECT_EQ(Second(b->GetRecurrenceRules()->FindByKind(b->GetRecurrenceKind())->GetNextOccurrence(after)),
                  Second(a->GetRecurrenceRules()->FindByKind(a->GetRecurrenceKind())->GetNextOccurrence(after)));
    }
  }
  ITMTask* b = copy.TaskManager().FindByIdentifier(full->GetIdentifier());
  std::vector<ITMResource*> resources;
  // Assignments are kept by a manager, not by the task. Only Ann is expected, since Bob was
  // assigned without an e-mail address.
  copy.AssignmentManager().GetResourcesOfTask(b, resources);
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0]->GetEMail(), "ann@example.com");
  EXPECT_EQ(resources[0]->GetName(), "Ann Ö");

  // Importing the export again updates every task and adds nothing.
  TICSImport again(copy);
  // A new importer starts its counts at zero. The copy now holds all identifiers of the file, so
  // each to-do finds its task.
  ASSERT_TRUE(again.Import(text));
  EXPECT_EQ(again.GetUpdatedCount(), Tasks().GetCount());
  EXPECT_EQ(again.GetAddedCount(), 0);
  EXPECT_EQ(copy.TaskManager().GetCount(), Tasks().GetCount());
  // Ann is recognised as well and not added a second time.
  EXPECT_EQ(copy.ResourceManager().GetCount(), 1);
}

// Files as other programs write them.
TEST_F(IcsExchange, ImportsHandWrittenFiles) {
  // A line break followed by one space or tab is folding and vanishes together with that
  // character: "fil" and "e." become "file.", "spl" and "it" become "split". An escaped \n, in
  // contrast, starts a new line of the note.
  const std::string text = Calendar(
      // RFC 5545 3.6.2, with a CATEGORIES and an extra folded, escaped description.
      "BEGIN:VTODO\r\nDTSTAMP:19980130T134500Z\r\nSEQUENCE:2\r\nUID:uid4@example.com\r\n"
      "ORGANIZER:mailto:unclesam@example.com\r\nATTENDEE;PARTSTAT=ACCEPTED:mailto:jqpublic@example.com\r\n"
      "DUE:19980415T000000\r\nSTATUS:NEEDS-ACTION\r\nSUMMARY:Submit Income Taxes\r\n"
      "DESCRIPTION:Gather W-2s\\, 1099s\\; then fil\r\n e. Ünïcödé spl\r\n\tit\\nNext line\r\n"
      "CATEGORIES:FINANCE,PERSONAL\r\n"
      "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER;VALUE=DATE-TIME:19980403T120000Z\r\n"
      "ATTACH;FMTTYPE=audio/basic:http://example.com/pub/audio-\r\n files/ssbanner.aud\r\n"
      "REPEAT:4\r\nDURATION:PT1H\r\nEND:VALARM\r\nEND:VTODO\r\n"
      // A zone of the file's own and a date-only due date.
      "BEGIN:VTIMEZONE\r\nTZID:Custom Eastern\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
      "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
      "BEGIN:VTODO\r\nUID:zoned\r\nSUMMARY:zoned\r\nDUE;TZID=Custom Eastern:20240110T090000\r\n"
      "X-UNKNOWN-THING;FOO=bar:ignored\r\nCOLOR:red\r\nDESCRIPTION:\r\nLOCATION;ALTREP=\"cid:a:b\":\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:dated\r\nSUMMARY:dated\r\nDUE;VALUE=DATE:20240320\r\nPRIORITY:1\r\nSTATUS:IN-PROCESS\r\n"
      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER;RELATED=END:-P1D\r\nEND:VALARM\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:utc\r\nSUMMARY:utc\r\nDUE:20240701T100000Z\r\nSTATUS:COMPLETED\r\n"
      "COMPLETED:20240702T080000Z\r\nPERCENT-COMPLETE:100\r\nEND:VTODO\r\n"
      "BEGIN:VEVENT\r\nUID:event\r\nDTSTART:20240101T100000Z\r\nSUMMARY:an event\r\nEND:VEVENT\r\n");
  TICSImport importer(Kernel);
  ASSERT_TRUE(importer.Import(text)) << importer.GetErrorMessage();
  EXPECT_EQ(importer.GetAddedCount(), 4);
  // The event is counted as skipped; beside to-dos it does not get the file refused, as it does in
  // a file that holds events alone.
  EXPECT_EQ(importer.GetSkippedCount(), 1);

  ITMTask* taxes = Imported(Kernel, "Submit Income Taxes");
  ASSERT_TRUE(taxes);
  // The due date names no zone and so is taken as local time.
  EXPECT_EQ(taxes->GetDueDate(), EncodeDateTime(1998, 4, 15, 0, 0));
  EXPECT_EQ(taxes->GetNote(), (TTaskLines{"Gather W-2s, 1099s; then file. Ünïcödé split", "Next line"}));
  // A task has one category, so the first name of the list is used.
  EXPECT_EQ(CategoryPath(*taxes), "FINANCE");
  EXPECT_EQ(taxes->GetStatus(), StatusCreated);
  EXPECT_EQ(taxes->GetPriority(), PriorityNormal);
  EXPECT_TRUE(taxes->GetReminder());
  EXPECT_EQ(Second(taxes->GetNextReminder()), Second(EncodeDateTime(1998, 4, 3, 14, 0)));  // 12:00Z in CEST
  std::vector<ITMResource*> resources;
  Kernel.AssignmentManager().GetResourcesOfTask(taxes, resources);
  ASSERT_EQ(resources.size(), 1u);
  // The attendee becomes an assigned resource, with "mailto:" taken off the address. The organizer
  // does not, or there would be two.
  EXPECT_EQ(resources[0]->GetEMail(), "jqpublic@example.com");

  // The file's own zone is five hours behind UTC: 09:00 there is 14:00 UTC and 15:00 in Berlin in
  // January.
  EXPECT_EQ(Second(Imported(Kernel, "zoned")->GetDueDate()), Second(EncodeDateTime(2024, 1, 10, 15, 0)));
  ITMTask* dated = Imported(Kernel, "dated");
  EXPECT_EQ(dated->GetDueDate(), EncodeDate(2024, 3, 20));
  EXPECT_EQ(dated->GetPriority(), PriorityUrgent);
  EXPECT_EQ(dated->GetStatus(), StatusOpen);
  EXPECT_EQ(dated->GetReminderKind(), ReminderBeforeDue);
  // -P1D before the end means one day before the due date and stays a lead in days, not a fixed
  // moment.
  EXPECT_EQ(dated->GetLeadUnit(), LeadDays);
  EXPECT_EQ(dated->GetLeadAmount(), 1);
  ITMTask* utc = Imported(Kernel, "utc");
  // Berlin is two hours ahead of UTC in July, so 10:00Z is noon.
  EXPECT_EQ(Second(utc->GetDueDate()), Second(EncodeDateTime(2024, 7, 1, 12, 0)));
  EXPECT_TRUE(utc->GetCompleted());
  EXPECT_EQ(utc->GetStatus(), StatusOk);
  EXPECT_EQ(Second(utc->GetDateCompleted()), Second(EncodeDateTime(2024, 7, 2, 10, 0)));

  // The same file again updates the same tasks: foreign UIDs give stable identifiers.
  TICSImport again(Kernel);
  ASSERT_TRUE(again.Import(text));
  // The event is passed over again, so the four to-dos make up the whole count and the list does
  // not grow.
  EXPECT_EQ(again.GetUpdatedCount(), 4);
  EXPECT_EQ(Tasks().GetCount(), 4);
}

// The repeat rules of RFC 5545 3.8.5.3: those a Plenvar rule states exactly
// recur, the others leave a task due once and a warning naming the line.
TEST_F(IcsExchange, ImportsTheRepeatRuleExamples) {
  struct TCase {
    const char* RRule;
    int Kind;  // -1: not representable
    std::string Rule;  // the exact text of the imported rule, without UNTIL
  };
  // The sets are printed as sums of bits: DAYS=20 is Tuesday (4) and Thursday (16), MONTHS=192 is
  // June (64) and July (128), MONTHS=8190 is all twelve months. What a repeat rule leaves open
  // comes from the start, Tuesday 2 September: DAYS=4 and DAYOFMONTH=2. COUNT=10 also stands in
  // rules without a count, where ENDKIND tells that it does not apply.
  const std::vector<TCase> cases = {
      {"FREQ=DAILY;COUNT=10", RecurrenceDaily, "KIND=1 EVERYDAYS=1 ENDKIND=1 COUNT=10"},
      {"FREQ=DAILY;INTERVAL=10;COUNT=5", RecurrenceDaily, "KIND=1 EVERYDAYS=10 ENDKIND=1 COUNT=5"},
      {"FREQ=DAILY;UNTIL=20000131T140000Z;BYMONTH=1", RecurrenceWeekly,
       "KIND=2 EVERYWEEKS=1 WEEKMODE=3 MONTHS=2 DAYS=254 WEEKS=62 ENDKIND=2 COUNT=10"},
      {"FREQ=WEEKLY;COUNT=10", RecurrenceWeekly, "KIND=2 EVERYWEEKS=1 WEEKMODE=0 MONTHS=8190 DAYS=4 WEEKS=62 ENDKIND=1 COUNT=10"},
      {"FREQ=WEEKLY;UNTIL=19971007T000000Z;WKST=SU;BYDAY=TU,TH", RecurrenceWeekly,
       "KIND=2 EVERYWEEKS=1 WEEKMODE=0 MONTHS=8190 DAYS=20 WEEKS=62 ENDKIND=2 COUNT=10"},
      {"FREQ=MONTHLY;BYMONTHDAY=-1", RecurrenceMonthly, "KIND=3 DAYOFMONTH=31 MONTHS=8190 ENDKIND=0 COUNT=10"},
      {"FREQ=YEARLY;INTERVAL=2;COUNT=3", RecurrenceAnnually, "KIND=4 EVERYYEARS=2 ENDKIND=1 COUNT=3"},
      {"FREQ=MINUTELY;INTERVAL=90", RecurrenceHourly, "KIND=0 HOURS=1 MINUTES=30 ENDKIND=0 COUNT=10"},
      {"FREQ=WEEKLY;INTERVAL=2;WKST=SU", -1, ""},
      {"FREQ=MONTHLY;COUNT=10;BYDAY=1FR", -1, ""},
      {"FREQ=MONTHLY;BYMONTHDAY=2,15", -1, ""},
      {"FREQ=YEARLY;COUNT=10;BYMONTH=6,7", RecurrenceMonthly, "KIND=3 DAYOFMONTH=2 MONTHS=192 ENDKIND=1 COUNT=10"},
      {"FREQ=YEARLY;BYDAY=20MO", -1, ""},
      {"FREQ=DAILY;BYHOUR=9,10,11,12,13,14,15,16;BYMINUTE=0,20,40", -1, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.RRule);
    // Each case gets an empty list, so item 0 is the task just imported.
    TTMFacade kernel;
    TICSImport importer(kernel);
    // 2 September 1997, a Tuesday, 09:00 in New York is 15:00 in Berlin.
    const std::string text = Calendar("BEGIN:VTODO\r\nUID:r\r\nSUMMARY:r\r\nDTSTART;TZID=America/New_York:19970902T090000\r\n"
                                      "RRULE:" + std::string(c.RRule) + "\r\nEND:VTODO\r\n");
    ASSERT_TRUE(importer.Import(text)) << importer.GetErrorMessage();
    ITMTask* task = kernel.TaskManager().GetItem(0);
    if (c.Kind < 0) {
      EXPECT_EQ(task->GetRecurrenceKind(), RecurrenceOnce);
      EXPECT_TRUE(task->GetHasDueDate());
      // The to-do has no DUE, so the start of the series becomes the date on which the task is due
      // once.
      EXPECT_EQ(Second(task->GetDueDate()), Second(EncodeDateTime(1997, 9, 2, 15, 0)));
      ASSERT_EQ(importer.GetWarnings().size(), 1u);
      EXPECT_THAT(importer.GetWarnings()[0], HasSubstr("Line 8: the repeat rule was left out"));
      continue;
    }
    EXPECT_TRUE(importer.GetWarnings().empty());
    ASSERT_EQ(task->GetRecurrenceKind(), c.Kind);
    EXPECT_TRUE(task->GetHasDueDate());
    TIcsRule rule = RuleOf(*task);
    EXPECT_EQ(Second(rule.Start), Second(EncodeDateTime(1997, 9, 2, 15, 0)));
    std::string text2 = IcsRule::ToExactText(rule);
    // UNTIL is cut off together with all that follows it. Without an UNTIL, find returns npos and
    // substr keeps the whole text.
    EXPECT_EQ(text2.substr(0, text2.find(" UNTIL=")), c.Rule);
  }
}

// A file whose layout is broken, or one of another kind, is refused with its
// line, and the to-do list stays as it was.
TEST_F(IcsExchange, RefusesDamagedFilesAndImportsNothing) {
  ITMTask* existing = AddTask("existing");
  // The same identifier as the first to-do of the good part, so an import that changed anything
  // before it refused the file would rename this task to "changed".
  existing->SetIdentifier("{11111111-2222-3333-4444-555555555555}");
  const std::string good = "BEGIN:VTODO\r\nUID:{11111111-2222-3333-4444-555555555555}\r\nSUMMARY:changed\r\nEND:VTODO\r\n"
                           "BEGIN:VTODO\r\nUID:new\r\nSUMMARY:new\r\nEND:VTODO\r\n";
  struct TCase {
    std::string Text;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {Calendar(good + "BEGIN:VTODO\r\nUID:x\r\nEND:VEVENT\r\n"), "Line 14: \"END:VEVENT\" does not close \"BEGIN:VTODO\" of line 12"},
      {"BEGIN:VCALENDAR\r\n" + good + "BEGIN:VTODO\r\nSUMMARY:cut\r\n", "Line 11: the file ends inside \"BEGIN:VTODO\" of line 10"},
      {Calendar("BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20240101T100000Z\r\nEND:VEVENT\r\n"), "Line 4: the file holds VEVENT components, not to-dos"},
      {"BEGIN:VEVENT\r\nUID:e\r\nEND:VEVENT\r\n", "Line 1: the file holds VEVENT components, not to-dos"},
      {"BEGIN:VTODO\r\nUID:e\r\nEND:VTODO\r\nSUMMARY:stray\r\n", "Line 4: this is not an iCalendar file"},
      {"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n", "Line 1: this is not an iCalendar file"},
      {"\"id\",\"name\"\r\"1\",\"a\"\r", "Line 1: this is not an iCalendar file"},
      {"", "Line 1: the file is empty"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    TICSImport importer(Kernel);
    EXPECT_FALSE(importer.Import(c.Text));
    EXPECT_THAT(importer.GetErrorMessage(), HasSubstr(c.Message));
    // Well-formed to-dos ahead of the damage must not be counted either.
    EXPECT_EQ(importer.GetAddedCount() + importer.GetUpdatedCount(), 0);
    // Shows both that nothing was added and that the existing task kept its name.
    EXPECT_EQ(TaskNames(), std::vector<std::string>{"existing"});
  }
}

// Python's icalendar module reads the export and finds the fields.
TEST_F(IcsExchange, PythonIcalendarReadsTheExport) {
  ITMTask* task = AddTask("Pay, the; bills — ünï");
  // Set by hand, because the expected text below contains the identifiers.
  task->SetIdentifier("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
  task->SetNote({"line 1", "line 2"});
  task->SetHasDueDate(true);
  task->SetDueDate(EncodeDateTime(2024, 7, 1, 17, 45));
  task->SetPriority(3);
  task->SetStatus(StatusOpen);
  task->SetPercentComplete(25);
  task->SetCategory(AddChildCategory(AddCategory("Home"), "Money"));
  task->SetHyperlink("https://example.com/bills");
  task->SetReminder(true);
  task->SetReminderKind(ReminderBeforeDue);
  task->SetLeadUnit(LeadHours);
  task->SetLeadAmount(2);
  Kernel.AssignmentManager().Assign(task, AddResource("Ann", "ann@example.com"));
  ITMTask* weekly = AddTask("weekly");
  weekly->SetIdentifier("{AAAAAAAA-BBBB-CCCC-DDDD-000000000001}");
  auto& rule = Rule<TTMRecurrenceRuleWeekly>(weekly, RecurrenceWeekly);
  rule.SetStartDate(EncodeDateTime(2024, 3, 18, 9, 0));
  rule.SetDaysOfWeek(WithMember(WithMember(0, 1), 5));
  rule.SetEndKind(RecurrenceEnd::AfterRepeats);
  rule.SetRepeatCount(4);
  ITMTask* done = AddTask("done");
  done->SetIdentifier("{AAAAAAAA-BBBB-CCCC-DDDD-000000000002}");
  done->SetCompleted(true);

  TTempDir dir;
  // The script reads a file, so the export has to be on disk before the command runs.
  dir.Write("export.ics", Export());
  const std::string out = dir.File("fields.txt").string();
  // The error output goes into the same file as the fields, so if the script fails, the check
  // below prints its message.
  const std::string command = std::string(TestPaths::Python()) + " " + (TestPaths::SourceDir() / "tests/exchange/ics_fields.py").string() +
                              " " + dir.File("export.ics").string() + " >" + out + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << dir.Read("fields.txt");
  const std::string fields = dir.Read("fields.txt");
  // Python writes a negative span as whole days plus a rest: -1 day, 22:00:00 is -24 + 22 = -2
  // hours, the lead set above. The due date shows +02:00 for Berlin in summer.
  EXPECT_THAT(fields, HasSubstr("UID={AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n"
                                "SUMMARY=Pay, the; bills — ünï\n"
                                "DESCRIPTION=line 1|line 2\n"
                                "DUE=2024-07-01 17:45:00+02:00\n"
                                "PRIORITY=3\n"
                                "STATUS=IN-PROCESS\n"
                                "PERCENT-COMPLETE=25\n"
                                "CATEGORIES=Home/Money\n"
                                "URL=https://example.com/bills\n"
                                "ATTENDEE=mailto:ann@example.com CN=Ann\n"
                                "TRIGGER=-1 day, 22:00:00 RELATED=END\n"));
  // 18 March lies before the change to summer time, hence +01:00. The days 1 and 5 appear as MO
  // and FR, and the four repeats as COUNT=4.
  EXPECT_THAT(fields, HasSubstr("UID={AAAAAAAA-BBBB-CCCC-DDDD-000000000001}\nSUMMARY=weekly\n"
                                "DTSTART=2024-03-18 09:00:00+01:00\n"
                                "RRULE=FREQ=WEEKLY;COUNT=4;BYDAY=MO,FR\n"));
  // The test sets neither a priority nor a percentage here: 5 stands for the default priority, and
  // 100 comes with completion. iCalendar wants COMPLETED in UTC, hence +00:00.
  EXPECT_THAT(fields, HasSubstr("UID={AAAAAAAA-BBBB-CCCC-DDDD-000000000002}\nSUMMARY=done\n"
                                "PRIORITY=5\nSTATUS=COMPLETED\nPERCENT-COMPLETE=100\nCOMPLETED=2024-03-15 08:30:00+00:00\n"));
}
}  // namespace
