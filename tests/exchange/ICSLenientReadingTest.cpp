// Reading files that are not written to the letter: what cannot be read is
// left out or brought into range and reported with its line, the rest of the
// to-do is imported; to-dos without a category go where new tasks go; the
// work on a file's time zones stays bounded without changing their dates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "CSVTestSupport.h"
#include "ICSImport.h"
#include "ICSTime.h"
#include "ICSTodo.h"
#include "IcsTestSupport.h"
#include "ITMCategory.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMFacade.h"
#include "Translate.h"

namespace {
using ::testing::HasSubstr;

std::string Calendar(const std::string& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Hand//EN\r\n" + body + "END:VCALENDAR\r\n";
}
// One to-do whose own lines start on line 6.
std::string Todo(const std::string& lines) { return Calendar("BEGIN:VTODO\r\nUID:x\r\n" + lines + "END:VTODO\r\n"); }

// A TDateTime counts days, so 0.5 gives 43200. Rounding to whole seconds lets two moments compare
// equal that were computed in different ways and differ only in the last bits of the double.
int64_t Second(TDateTime moment) { return std::llround(moment * 86400.0); }

class IcsLenient : public ::testing::Test, public TExchangeFixture {
 protected:
  // The expected dates are local times, such as 15:00 in Berlin for 09:00 in New York, so the
  // local zone must not depend on the machine. As a member it is there before a test body runs and
  // until after it ends.
  TPinnedZone Zone;
};
}  // namespace

// Each value that cannot be read as written: the to-do is imported with the
// rest, and the warning names the line and what was done.
TEST_F(IcsLenient, LeavesOutOrBringsIntoRangeWhatCannotBeReadAndNamesItsLine) {
  // One line with the parameters X-P0 to X-P119. The cut after the 90th may cost parameters only:
  // the case expects the value behind the colon to arrive whole as "real name".
  std::string manyParameters = "SUMMARY";
  for (int i = 0; i < 120; ++i) manyParameters += ";X-P" + std::to_string(i) + "=v";
  const std::string badZone =
      "BEGIN:VTIMEZONE\r\nTZID:Bad\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0100\r\n"
      "TZOFFSETTO:+9999\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  struct TCase {
    const char* What;
    std::string Text;
    std::vector<std::string> Warnings;  // each the start of one warning, in this order
    std::function<void(ITMTask&)> Check;
  };
  // The NUL case passes the length 22 because a string made from the bare literal would end at the
  // NUL. The Latin-1 case splits its literals after \xDF and \x9C because the "e" and "b" that
  // follow are hex digits too and would be taken into the escape.
  const std::vector<TCase> cases = {
      {"invalid date", Todo("SUMMARY:s\r\nDUE:2024-13-45\r\n"),
       {"Line 7: DUE holds no valid time (read as \"20241345\"); the property was left out."}, [](ITMTask& t) {
         EXPECT_EQ(t.GetName(), "s");
         // An unreadable date leaves the task without a due date; no substitute is put in its
         // place.
         EXPECT_FALSE(t.GetHasDueDate());
       }},
      {"a line that is no property", Todo("this is no property\r\nSUMMARY:s\r\n"),
       {"Line 6: \"this is no property\" is not a property (NAME:value); it was left out."},
       [](ITMTask& t) { EXPECT_EQ(t.GetName(), "s"); }},
      {"unknown zone", Todo("DUE;TZID=Nowhere/Land:20240101T100000\r\n"),
       {"Line 6: the time zone \"Nowhere/Land\" is neither defined in the file (VTIMEZONE) nor known; the time was read as local time."},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(2024, 1, 1, 10, 0))); }},
      {"unreadable exact rule", Todo("DUE:20240101T100000\r\nX-PLENVAR-RULE:KIND=9\r\n"),
       {"Line 7: cannot read the rule \"KIND=9\"; it was left out."},
       [](ITMTask& t) { EXPECT_EQ(t.GetRecurrenceKind(), RecurrenceOnce); }},
      {"parameter value libical does not know, on line 7", Todo("SUMMARY:s\r\nDUE;VALUE=FOO:20240101T100000\r\n"),
       {"Line 7: a parameter could not be read (Invalid VALUE type for property DUE); it was left out."},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(2024, 1, 1, 10, 0))); }},
      {"NUL byte", Todo(std::string("SUMMARY:before\0after\r\n", 22)),
       {"Line 6: the text holds NUL bytes; they were removed (1 line)."},
       [](ITMTask& t) { EXPECT_EQ(t.GetName(), "beforeafter"); }},
      {"Latin-1 beside UTF-8", Todo("SUMMARY:Gr\xFC\xDF" "e\r\nDESCRIPTION:\xC3\x9C" "ber\r\n"),
       {"Line 6: the text is not UTF-8; it was read as Latin-1 (1 line)."}, [](ITMTask& t) {
         // The encoding is settled line by line: FC DF is read as Latin-1 "üß", while C3 9C on the
         // next line stays the UTF-8 "Ü". Reading the whole text as Latin-1 would turn that one
         // letter into two.
         EXPECT_EQ(t.GetName(), "Grüße");
         EXPECT_EQ(t.GetNote(), TTaskLines{"Über"});
       }},
      {"120 parameters", Todo(manyParameters + ":real name\r\n"),
       {"Line 6: SUMMARY has 120 parameters; those after the 90th were left out."},
       [](ITMTask& t) { EXPECT_EQ(t.GetName(), "real name"); }},
      {"unclosed quoted parameter", Todo("SUMMARY;X-A=\"abc:Name\r\nDESCRIPTION:kept\r\n"),
       {"Line 6: \"SUMMARY;X-A=\"abc:Name\" leaves a quoted parameter open; it was left out."}, [](ITMTask& t) {
         // The open quote swallows the colon, so there is no sure place where the value begins.
         // The whole line goes, "Name" included, and the next line is read as usual.
         EXPECT_EQ(t.GetName(), "");
         EXPECT_EQ(t.GetNote(), TTaskLines{"kept"});
       }},
      {"due beyond 9999", Todo("DUE:99991231T235959Z\r\n"),
       {"Line 6: DUE lies outside the years 1 to 9999 in local time; it was brought to 31 December 9999 23:59:59."},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(9999, 12, 31, 23, 59, 59))); }},
      {"huge duration", Todo("DTSTART:20240101T100000\r\nDURATION:P999999999W\r\n"),
       {"Line 7: DTSTART with DURATION lies outside the years 1 to 9999"},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(IcsTime::LastMoment())); }},
      {"UNTIL before DTSTART", Todo("DTSTART:20240110T100000\r\nRRULE:FREQ=DAILY;UNTIL=20240101T000000Z\r\n"),
       {"Line 7: the repeat rule ends (UNTIL) before it starts; the task is due once."}, [](ITMTask& t) {
         // The rule is dropped but its start is not: with no DUE in the to-do, DTSTART becomes the
         // due date.
         EXPECT_EQ(t.GetRecurrenceKind(), RecurrenceOnce);
         EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(2024, 1, 10, 10, 0)));
       }},
      {"duplicate SUMMARY, DUE and RRULE",
       Todo("SUMMARY:first\r\nSUMMARY:second\r\nDTSTART:20240101T100000\r\nRRULE:FREQ=DAILY\r\nRRULE:FREQ=WEEKLY\r\n"
            "DUE:20240101T100000\r\nDUE:20250101T100000\r\n"),
       {"Line 7: a second SUMMARY (the first is on line 6); the first was kept.",
        "Line 10: a second RRULE (the first is on line 9); the first was kept.",
        "Line 12: a second DUE (the first is on line 11); the first was kept."},
       [](ITMTask& t) {
         // The first of each pair wins, whatever stands between them. The next case shows the
         // limit of this: a first DUE that could not be read does not count as the first.
         EXPECT_EQ(t.GetName(), "first");
         EXPECT_EQ(t.GetRecurrenceKind(), RecurrenceDaily);
       }},
      {"a first DUE that cannot be read leaves the second",
       Todo("DUE:20241345T000000\r\nDUE:20250101T100000\r\n"), {"Line 6: DUE holds no valid time"},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(2025, 1, 1, 10, 0))); }},
      {"offset of 99 hours", Calendar(badZone + "BEGIN:VTODO\r\nUID:x\r\nDUE;TZID=Bad:20240101T100000\r\nEND:VTODO\r\n"),
       {"Line 9: the time zone \"Bad\" has an offset of a day or more (100:39 hours); the zone was left out.",
        "Line 14: the time zone \"Bad\" is neither defined"},
       [](ITMTask& t) { EXPECT_EQ(Second(t.GetDueDate()), Second(EncodeDateTime(2024, 1, 1, 10, 0))); }},
      {"numbers that are none", Todo("PRIORITY:high\r\nPERCENT-COMPLETE:half\r\nSTATUS:DONE\r\n"),
       {"Line 6: \"PRIORITY:high\" holds no whole number", "Line 7: \"PERCENT-COMPLETE:half\" holds no whole number",
        "Line 8: the status \"DONE\" is not one a to-do has; it was read as NEEDS-ACTION."},
       [](ITMTask& t) { EXPECT_EQ(t.GetPriority(), PriorityNormal); }},
      {"nested VTODO", Todo("SUMMARY:outer\r\nBEGIN:VTODO\r\nSUMMARY:inner\r\nEND:VTODO\r\n"),
       {"Line 7: a VTODO inside the to-do of line 4 was skipped."},
       [](ITMTask& t) { EXPECT_EQ(t.GetName(), "outer"); }},
  };
  // Each case imports into a kernel of its own, so the count of 1 and GetItem(0) refer to its own
  // to-do.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TTMFacade kernel;
    TICSImport importer(kernel);
    // A failed ASSERT returns from the function it stands in. Inside this lambda, called on the
    // spot, it ends only the current case and the loop goes on with the next.
    [&] {
      ASSERT_TRUE(importer.Import(c.Text)) << importer.GetErrorMessage();
      ASSERT_EQ(kernel.TaskManager().GetCount(), 1);
      c.Check(*kernel.TaskManager().GetItem(0));
      // The count must match exactly, so an unexpected extra warning fails the case as well. It
      // also has to come before the loop, which indexes both lists up to the same size.
      ASSERT_EQ(importer.GetWarnings().size(), c.Warnings.size()) << ::testing::PrintToString(importer.GetWarnings());
      for (size_t i = 0; i < c.Warnings.size(); ++i)
        EXPECT_THAT(importer.GetWarnings()[i], ::testing::StartsWith(c.Warnings[i]));
    }();
  }
}

// A new to-do without CATEGORIES goes to the first top-level category (made
// as "My Tasks" when there is none); an existing task keeps its own; of
// several categories the first counts and the others are named.
TEST_F(IcsLenient, FilesToDosWithoutCategoryWhereNewTasksGo) {
  // Work is added before Home, which makes it the first top-level category and so the place
  // expected for the new to-do.
  ITMCategory* work = Kernel.CategoryManager().GetRoot()->AddChild();
  work->SetName("Work");
  ITMCategory* home = Kernel.CategoryManager().GetRoot()->AddChild();
  home->SetName("Home");
  ITMTask* existing = AddTask("existing");
  // The first to-do carries this same text as its UID, so the import finds this task instead of
  // adding one. Its category is Home rather than Work, so that a kept category can be told from
  // the default one.
  existing->SetIdentifier("{11111111-2222-3333-4444-555555555555}");
  existing->SetCategory(home);
  const std::string text = Calendar(
      "BEGIN:VTODO\r\nUID:{11111111-2222-3333-4444-555555555555}\r\nSUMMARY:existing\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:new\r\nSUMMARY:new\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:several\r\nSUMMARY:several\r\nCATEGORIES:Home/Garden,Work\r\nCATEGORIES:Later\r\nEND:VTODO\r\n");
  TICSImport importer(Kernel);
  ASSERT_TRUE(importer.Import(text)) << importer.GetErrorMessage();
  EXPECT_EQ(existing->GetCategory(), home);
  EXPECT_EQ(Tasks().FindByIdentifier(IcsTodo::IdentifierOf("new"))->GetCategory(), work);
  ITMCategory* several = Tasks().FindByIdentifier(IcsTodo::IdentifierOf("several"))->GetCategory();
  EXPECT_EQ(several->GetName(), "Garden");
  EXPECT_EQ(several->GetParent(), home);
  EXPECT_EQ(importer.GetWarnings(),
            std::vector<std::string>{"Line 15: the to-do has 3 categories; it was filed under \"Home/Garden\", not under "
                                     "\"Work\", \"Later\"."});

  // A kernel without categories and two to-dos: the second must reuse the category made for the
  // first, hence exactly one child of the root.
  TTMFacade empty;
  TICSImport intoEmpty(empty);
  ASSERT_TRUE(intoEmpty.Import(Calendar("BEGIN:VTODO\r\nUID:a\r\nEND:VTODO\r\nBEGIN:VTODO\r\nUID:b\r\nEND:VTODO\r\n")));
  ASSERT_EQ(empty.CategoryManager().GetRoot()->GetChildCount(), 1);
  ITMCategory* made = empty.CategoryManager().GetRoot()->GetChild(0);
  EXPECT_EQ(made->GetName(), "My Tasks");
  EXPECT_EQ(empty.TaskManager().GetItem(0)->GetCategory(), made);
  EXPECT_EQ(empty.TaskManager().GetItem(1)->GetCategory(), made);
}

// A zone whose rules start long before the to-dos (Outlook writes 1601, some
// generators year 1) is worked out only for the years the to-dos need: its
// first date moves forward by whole repeats, so the offsets stay those of the
// rule. A zone that changes more often than monthly is left out.
TEST_F(IcsLenient, WorksOutZonesOnlyForTheYearsNeededAndKeepsTheirOffsets) {
  const auto zone = [](const std::string& standardStart, const std::string& daylightStart, const std::string& extra) {
    return "BEGIN:VTIMEZONE\r\nTZID:Eastern\r\nBEGIN:STANDARD\r\nDTSTART:" + standardStart +
           "\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU" + extra +
           "\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:" + daylightStart + "\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU" + extra +
           "\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";
  };
  // One to-do on each side of the clock change, so a zone that is stuck on one offset gets one of
  // the two wrong.
  const std::string todos =
      "BEGIN:VTODO\r\nUID:s\r\nSUMMARY:summer\r\nDUE;TZID=Eastern:20240710T090000\r\nEND:VTODO\r\n"
      "BEGIN:VTODO\r\nUID:w\r\nSUMMARY:winter\r\nDUE;TZID=Eastern:20240110T090000\r\nEND:VTODO\r\n";
  struct TCase {
    const char* What;
    std::string Zone;
  };
  // With INTERVAL=2 from year 2 the clocks change in even years, so the first date may move by an
  // even number of years only. Shifted to odd years, July 2024 would still have the winter offset
  // and 09:00 would become 16:00 in Berlin. 29 February is a start that most years do not have.
  const std::vector<TCase> cases = {
      {"from 1970", zone("19701101T020000", "19700308T020000", "")},
      {"from 1601", zone("16011104T020000", "16010311T020000", "")},
      {"from year 1", zone("00011104T020000", "00010311T020000", "")},
      {"every second year from an even year", zone("00021104T020000", "00020311T020000", ";INTERVAL=2")},
      {"from 29 February of year 4", zone("00040229T020000", "00040229T020000", "")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TTMFacade kernel;
    TICSImport importer(kernel);
    ASSERT_TRUE(importer.Import(Calendar(c.Zone + todos))) << importer.GetErrorMessage();
    EXPECT_TRUE(importer.GetWarnings().empty()) << ::testing::PrintToString(importer.GetWarnings());
    // 09:00 in New York is 15:00 in Berlin, summer and winter.
    EXPECT_EQ(Second(kernel.TaskManager().GetItem(0)->GetDueDate()), Second(EncodeDateTime(2024, 7, 10, 15, 0)));
    // In January 09:00 at -0500 is 14:00 UTC and 15:00 at +0100; in July 09:00 at -0400 is 13:00
    // UTC and 15:00 at +0200.
    EXPECT_EQ(Second(kernel.TaskManager().GetItem(1)->GetDueDate()), Second(EncodeDateTime(2024, 1, 10, 15, 0)));
  }

  TICSImport importer(Kernel);
  std::string hourly = zone("00011104T020000", "00010311T020000", "");
  // 31 is the length of the text searched for, so just the daylight rule changes; the standard
  // rule stays yearly. One part that repeats too often is enough to lose the whole zone.
  hourly.replace(hourly.find("FREQ=YEARLY;BYMONTH=3;BYDAY=2SU"), 31, "FREQ=HOURLY");
  ASSERT_TRUE(importer.Import(Calendar(hourly + todos)));
  // Only a lower bound, since the to-dos that name the dropped zone may add warnings of their own
  // after the first.
  ASSERT_GE(importer.GetWarnings().size(), 1u);
  EXPECT_EQ(importer.GetWarnings()[0],
            "Line 14: the time zone \"Eastern\" changes more often than monthly (FREQ=HOURLY); the zone was left out.");
}

namespace {
// The brackets make each pass through the translation visible, so a text translated in two steps
// shows two pairs.
std::string Marked(const char*, const char* source) { return "<" + std::string(source) + ">"; }
}  // namespace

// Team sync reads the warnings back for their line numbers, so they stay in
// English unless the import is for the user, whose warnings are translated.
TEST_F(IcsLenient, WarningsAreInTheUsersLanguageOnlyWhenTheImportIsForTheUser) {
  Translation::Install(&Marked);
  const std::string text = Todo("SUMMARY:s\r\nPRIORITY:high\r\n");
  for (bool user : {false, true}) {
    TTMFacade kernel;
    TICSImport import(kernel);
    import.SetUserLanguage(user);
    ASSERT_TRUE(import.Import(text));
    ASSERT_EQ(import.GetWarnings().size(), 1u);
    const std::string warning = "\"PRIORITY:high\" holds no whole number; it was left out.";
    EXPECT_EQ(import.GetWarnings()[0], user ? "<Line 7: <" + warning + ">>" : "Line 7: " + warning) << user;
  }
  // The translation is set for the whole program, not for this test, so tests that run later would
  // otherwise see the brackets.
  Translation::Install(nullptr);
}
