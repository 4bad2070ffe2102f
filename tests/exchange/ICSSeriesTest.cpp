// Recurring to-dos with instances (RECURRENCE-ID beside the series), as the
// programs that write them do, the exact rule beside an RRULE, and a series
// through the real plenvar-cli.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CSVTestSupport.h"
#include "CliDatabaseFixture.h"
#include "ICSExport.h"
#include "ICSImport.h"
#include "ICSRule.h"
#include "IcsTestSupport.h"
#include "ITMRecurrenceRuleList.h"
#include "Stream.h"
#include "TTMRecurrenceRuleWeekly.h"

namespace {
using ::testing::HasSubstr;

// The three header lines shift the body, so its first BEGIN:VTODO is the fourth line of the
// calendar. The warnings expected below count from there. The body must end with CRLF, or
// END:VCALENDAR would join its last line.
std::string Calendar(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Series//EN\r\n" + body + "END:VCALENDAR\r\n";
}

std::string Todo(const std::string& lines) { return "BEGIN:VTODO\r\n" + lines + "END:VTODO\r\n"; }

// A TDateTime counts in days, so a time of day is a binary fraction. Rounding to whole minutes
// lets two moments computed in different ways compare equal.
int64_t Minute(TDateTime moment) { return std::llround(moment * 1440.0); }

// The result of the lookup is dereferenced without a check, so call this only for a task whose
// kind has a rule in its list. The tests below use it for weekly tasks alone.
const ITMRecurrenceRule& CurrentRule(const ITMTask& task) {
  return *task.GetRecurrenceRules()->FindByKind(task.GetRecurrenceKind());
}

class IcsSeries : public ::testing::Test, public TExchangeFixture {
 protected:
  TPinnedZone Zone;
};

// One import and the single task it must leave. A Due of 0 means the date is not compared.
// Warnings holds one fragment for each expected warning, in the order the importer reports them.
struct TSeriesCase {
  const char* Program;
  std::string Body;
  int Kind;
  TDateTime Due;
  bool Completed;
  int RepeatCount;  // 0: not checked
  std::vector<std::string> Warnings;
};

// A completed instance moves its series on when it is the current occurrence. Other instances
// leave the series where it is and give a warning.
TEST_F(IcsSeries, InstancesFoldIntoTheirSeries) {
  const std::string daily = "UID:tb-1\r\nSUMMARY:Water plants\r\nDTSTART;TZID=Europe/Berlin:20270104T090000\r\n"
                            "DUE;TZID=Europe/Berlin:20270104T100000\r\nRRULE:FREQ=DAILY\r\n";
  // Builds a completed instance. The id is the local start of the occurrence it stands for, and it
  // decides which one is done; the COMPLETED stamp is the same for all of them.
  auto done = [](const std::string& uid, const std::string& id) {
    return Todo("UID:" + uid + "\r\nRECURRENCE-ID;TZID=Europe/Berlin:" + id +
                "\r\nSUMMARY:x\r\nSTATUS:COMPLETED\r\nCOMPLETED:20270104T100000Z\r\nPERCENT-COMPLETE:100\r\n");
  };
  // 5 January 2027 is a Tuesday, so the four dates are the 5th, 8th, 12th and 15th. With the first
  // two completed, the task is due on the 12th and has two repeats left.
  const std::string weekly = "UID:jtx-7\r\nSUMMARY:Gym\r\nDTSTART:20270105T080000\r\nRRULE:FREQ=WEEKLY;BYDAY=TU,FR;COUNT=4\r\n";
  const std::vector<TSeriesCase> cases = {
      {"Thunderbird: one occurrence completed", Todo(daily) + done("tb-1", "20270104T090000"), RecurrenceDaily,
       EncodeDateTime(2027, 1, 5, 9, 0), false, 0, {}},
      {"jtx Board: two completed, written before the series",
       done("jtx-7", "20270108T080000") + done("jtx-7", "20270105T080000") + Todo(weekly), RecurrenceWeekly,
       EncodeDateTime(2027, 1, 12, 8, 0), false, 2, {}},
      {"Thunderbird: the last occurrence completed",
       Todo(daily + "RRULE:FREQ=DAILY;COUNT=2\r\n").replace(Todo(daily).find("RRULE:FREQ=DAILY\r\n"), 18, "") +
           done("tb-1", "20270104T090000") + done("tb-1", "20270105T090000"),
       RecurrenceOnce, EncodeDateTime(2027, 1, 5, 9, 0), true, 0, {}},
      {"Thunderbird: one occurrence moved",
       Todo(daily) + Todo("UID:tb-1\r\nRECURRENCE-ID;TZID=Europe/Berlin:20270105T090000\r\nSUMMARY:Water plants\r\n"
                          "DTSTART;TZID=Europe/Berlin:20270105T180000\r\n"),
       RecurrenceDaily, EncodeDateTime(2027, 1, 4, 9, 0), false, 0, {"Line 11: the change to the occurrence of"}},
      {"Thunderbird: a later occurrence completed first", Todo(daily) + done("tb-1", "20270106T090000"), RecurrenceDaily,
       EncodeDateTime(2027, 1, 4, 9, 0), false, 0, {"is completed, but it is not the series' current occurrence"}},
      {"CalDAV server: an instance without its series", done("lone-1", "20270106T090000"), RecurrenceOnce, 0, true, 0,
       {"Line 4: the to-do is one occurrence (RECURRENCE-ID) of a series that is not in the file"}},
      {"Thunderbird: a series Plenvar cannot repeat",
       Todo("UID:tb-2\r\nSUMMARY:Report\r\nDTSTART:20270101T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=1FR\r\n") +
           done("tb-2", "20270101T090000"),
       RecurrenceOnce, EncodeDateTime(2027, 1, 1, 9, 0), false, 0,
       {"the repeat rule was left out", "(RECURRENCE-ID) was left out: the task does not repeat in Plenvar"}},
  };
  for (const TSeriesCase& c : cases) {
    SCOPED_TRACE(c.Program);
    TTMFacade kernel;
    const std::string text = Calendar(c.Body);
    // The kernel outlives both passes, so the second import meets the task of the first. A series
    // already moved to 5 January must stay there and not go on to the 6th.
    for (int pass = 0; pass < 2; ++pass) {  // importing the same file again changes nothing
      TICSImport importer(kernel);
      ASSERT_TRUE(importer.Import(text)) << importer.GetErrorMessage();
      ASSERT_EQ(kernel.TaskManager().GetCount(), 1);
      // However many to-dos the file holds for one UID, they count as one task, added or updated.
      EXPECT_EQ(importer.GetAddedCount() + importer.GetUpdatedCount(), 1);
      // The sizes must agree before the loop below indexes both lists, and an unexpected extra
      // warning fails here too.
      ASSERT_EQ(importer.GetWarnings().size(), c.Warnings.size()) << ::testing::PrintToString(importer.GetWarnings());
      for (size_t i = 0; i < c.Warnings.size(); ++i) EXPECT_THAT(importer.GetWarnings()[i], HasSubstr(c.Warnings[i]));
      const ITMTask& task = *kernel.TaskManager().GetItem(0);
      EXPECT_EQ(task.GetRecurrenceKind(), c.Kind);
      EXPECT_EQ(task.GetCompleted(), c.Completed);
      if (c.Due != 0) EXPECT_EQ(Minute(task.GetDueDate()), Minute(c.Due));
      if (c.RepeatCount) EXPECT_EQ(CurrentRule(task).GetRepeatCount(), c.RepeatCount);
    }
  }
}

// Every other week goes out as BYWEEKNO for other programs with the exact
// rule beside it, which comes back; once another program has changed the
// RRULE, the RRULE counts.
TEST_F(IcsSeries, ExactRuleBesideAnRRuleCountsWhileItHasTheSameDates) {
  ITMTask* task = AddTask("Bins");
  task->SetRecurrenceKind(RecurrenceWeekly);
  // A reference into the task's own rule, so the setters below change the task itself. The cast
  // throws if the rule is of another type.
  auto& rule = dynamic_cast<TTMRecurrenceRuleWeekly&>(*task->GetRecurrenceRules()->FindByKind(RecurrenceWeekly));
  rule.SetStartDate(EncodeDateTime(2027, 1, 4, 7, 0));  // Monday of week 1: its Thursdays are in weeks 2, 4 ...
  rule.SetEveryWeeks(2);
  // Bit 4 is Thursday, as BYDAY=TH in the exported text shows.
  rule.SetDaysOfWeek(1u << 4);
  task->SetHasDueDate(true);
  TMemoryStream out;
  ASSERT_TRUE(TICSExport(&out).Export({task}));
  const std::string text = out.Text();
  // The CRLF and the space belong to the expected text: iCalendar continues a long line that way.
  EXPECT_THAT(text, HasSubstr("RRULE:FREQ=YEARLY;BYDAY=TH;\r\n BYWEEKNO=2,4,6,"));
  EXPECT_THAT(text, HasSubstr("X-PLENVAR-RULE:KIND=2 EVERYWEEKS=2 WEEKMODE=0"));
  // The rule starts at 07:00 in Berlin, which is one hour ahead of UTC in January, hence 06:00Z.
  EXPECT_THAT(text, HasSubstr(" START=20270104T060000Z"));

  TTMFacade copy;
  ASSERT_TRUE(TICSImport(copy).Import(text));
  const ITMTask& back = *copy.TaskManager().GetItem(0);
  // Comparing the exact texts covers what the exact rule states in one check, the start included.
  EXPECT_EQ(IcsRule::ToExactText(IcsRule::FromTaskRule(CurrentRule(back))),
            IcsRule::ToExactText(IcsRule::FromTaskRule(rule)));

  std::string changed = text;
  // The search begins at the to-do, so an RRULE in an earlier component, such as a time zone,
  // would not be taken for the task's.
  const size_t at = changed.find("RRULE:", changed.find("BEGIN:VTODO"));
  // Replaces everything up to the exact rule, the folded BYWEEKNO lines included. The exact rule
  // stays and now disagrees with the RRULE.
  changed.replace(at, changed.find("X-PLENVAR-RULE", at) - at, "RRULE:FREQ=WEEKLY;BYDAY=TH\r\n");
  TTMFacade edited;
  TICSImport importer(edited);
  ASSERT_TRUE(importer.Import(changed)) << importer.GetErrorMessage();
  EXPECT_TRUE(importer.GetWarnings().empty());
  const auto& weekly = dynamic_cast<const TTMRecurrenceRuleWeekly&>(CurrentRule(*edited.TaskManager().GetItem(0)));
  EXPECT_EQ(weekly.GetWeekMode(), WeekMode::EveryNWeeks);
  // An RRULE without INTERVAL means every week. A 2 here would mean that the outdated exact rule
  // had won.
  EXPECT_EQ(weekly.GetEveryWeeks(), 1);
}

// The real plenvar-cli on a file as Thunderbird writes it when one occurrence
// of a daily to-do is done, with a first-Friday rule no Plenvar rule states.
class IcsSeriesCli : public ::testing::Test, public TCliDatabaseFixture {
 protected:
  // Runs the program through the shell with both home variables in the test's directory and a
  // fixed time zone, so results don't depend on the user's settings. The -w makes setsid wait and
  // hand on the exit status. Arguments are not quoted, so paths must hold no spaces. Each call
  // overwrites out.txt and err.txt.
  int Cli(const std::string& arguments) {
    const std::string home = Dir.Path().string();
    const std::string command = "setsid -w env PLENVAR_HOME=" + home + " HOME=" + home + " TZ=Europe/Berlin " +
                                PLENVAR_CLI_PATH " " + arguments + " >" + Dir.File("out.txt").string() + " 2>" +
                                Dir.File("err.txt").string();
    return WEXITSTATUS(std::system(command.c_str()));
  }
};

TEST_F(IcsSeriesCli, ImportsASeriesWithACompletedOccurrence) {
  // The program works on the database file, so it has to exist before the call.
  SaveDatabase();
  Dir.Write("thunderbird.ics",
            "BEGIN:VCALENDAR\r\nPRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN\r\nVERSION:2.0\r\n"
            "BEGIN:VTODO\r\nUID:6f3a-daily\r\nSUMMARY:Water the plants\r\nRRULE:FREQ=DAILY\r\n"
            "DTSTART;TZID=Europe/Berlin:20270104T090000\r\nEND:VTODO\r\n"
            "BEGIN:VTODO\r\nUID:6f3a-daily\r\nSUMMARY:Water the plants\r\nSTATUS:COMPLETED\r\n"
            "COMPLETED:20270104T091000Z\r\nRECURRENCE-ID;TZID=Europe/Berlin:20270104T090000\r\n"
            "DTSTART;TZID=Europe/Berlin:20270104T090000\r\nEND:VTODO\r\n"
            "BEGIN:VTODO\r\nUID:first-friday\r\nSUMMARY:Report\r\nDTSTART:20270101T090000\r\n"
            "RRULE:FREQ=MONTHLY;BYDAY=1FR\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
  ASSERT_EQ(Cli("import-ics " + Db() + " " + Dir.File("thunderbird.ics").string()), 0) << Dir.Read("err.txt");
  // The repeat rule's warning names the RRULE line itself, the 22nd of this file, and not the
  // start of its to-do. The import still succeeds with exit status 0.
  EXPECT_THAT(Dir.Read("err.txt"), HasSubstr("Line 22: the repeat rule was left out"));
  auto kernel = LoadDatabase();
  // Three to-dos give two tasks, because the completed instance goes into its series. The loaded
  // tasks stand in the order of the file.
  ASSERT_EQ(kernel->TaskManager().GetCount(), 2);
  const ITMTask& plants = *kernel->TaskManager().GetItem(0);
  EXPECT_EQ(plants.GetRecurrenceKind(), RecurrenceDaily);
  EXPECT_EQ(Minute(plants.GetDueDate()), Minute(EncodeDateTime(2027, 1, 5, 9, 0)));
  EXPECT_EQ(kernel->TaskManager().GetItem(1)->GetRecurrenceKind(), RecurrenceOnce);
}
}  // namespace
