// A series Plenvar cannot state, completed here, moves on to its next
// occurrence in the server's own text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IcsText.h"
#include "SeriesStep.h"

namespace {
// `lines` and `zones` must end in CRLF when they are not empty, because the next part is appended
// straight after them. `zones` goes in front of the VTODO, so the to-do can refer to it by TZID.
// SUMMARY is fixed here, which lets a test ask later whether the step left it alone.
std::string Todo(const std::string& lines, const std::string& zones = "") {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n" + zones +
         "BEGIN:VTODO\r\nUID:s-1\r\nSUMMARY:Series\r\n" + lines + "END:VTODO\r\nEND:VCALENDAR\r\n";
}

// Summer time starts on the second Sunday of March and ends on the first Sunday of November. In
// 2027 the spring change falls on 14 March, between the occurrences of 8 March and 12 April in the
// case that uses this zone.
const char* const NewYork =
    "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nBEGIN:STANDARD\r\nDTSTART:19701101T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// MoveOn edits the text in place and returns whether the series moved. In the first case 12
// January 2027 is the second Tuesday, so the last Friday, 29 January, comes next, and DUE stays
// two hours behind DTSTART. A COUNT drops by one per step, since the new DTSTART begins a series
// that is one occurrence shorter.
TEST(SeriesStep, MovesDtstartAndDueToTheNextOccurrenceAndOpensTheToDo) {
  struct TCase {
    const char* What;
    std::string Before;
    std::vector<std::string> After;  // DTSTART, DUE and RRULE lines after the step
  };
  const TCase cases[] = {
      {"second Tuesday, then last Friday; UTC",
       Todo("DTSTART:20270112T100000Z\r\nDUE:20270112T120000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=2TU,-1FR\r\n"
            "STATUS:COMPLETED\r\nCOMPLETED:20270112T110000Z\r\nPERCENT-COMPLETE:100\r\n"),
       {"DTSTART:20270129T100000Z", "DUE:20270129T120000Z", "RRULE:FREQ=MONTHLY;BYDAY=2TU,-1FR"}},
      {"last weekday of the month, COUNT lowered",
       Todo("DTSTART:20270129T090000Z\r\nDUE:20270129T170000Z\r\n"
            "RRULE:FREQ=MONTHLY;COUNT=3;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n"),
       {"DTSTART:20270226T090000Z", "DUE:20270226T170000Z", "RRULE:FREQ=MONTHLY;COUNT=2;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"}},
      {"dates, an excluded occurrence skipped",
       Todo("DTSTART;VALUE=DATE:20270104\r\nDUE;VALUE=DATE:20270105\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
            "EXDATE;VALUE=DATE:20270111\r\n"),
       {"DTSTART;VALUE=DATE:20270118", "DUE;VALUE=DATE:20270119", "RRULE:FREQ=WEEKLY;BYDAY=MO"}},
      {"a zone of the object's own, across the change to summer time: the clock stays",
       Todo("DTSTART;TZID=America/New_York:20270308T090000\r\nDUE;TZID=America/New_York:20270308T100000\r\n"
            "RRULE:FREQ=MONTHLY;BYDAY=2MO\r\n",
            NewYork),
       {"DTSTART;TZID=America/New_York:20270412T090000", "DUE;TZID=America/New_York:20270412T100000",
        "RRULE:FREQ=MONTHLY;BYDAY=2MO"}},
      {"no DTSTART: the series counts from DUE",
       Todo("DUE:20270115T080000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=15,-1\r\n"),
       {"DUE:20270131T080000", "RRULE:FREQ=MONTHLY;BYMONTHDAY=15,-1"}},
  };
  for (const TCase& c : cases) {
    TIcsText text(c.Before);
    ASSERT_TRUE(SeriesStep::MoveOn(text)) << c.What;
    EXPECT_EQ(text.MasterLines({"DTSTART", "DUE", "RRULE"}), c.After) << c.What;
    // Exactly one STATUS line is expected even where the input had none, so the step has to add it
    // as well as replace it.
    EXPECT_EQ(text.MasterLines({"STATUS"}), std::vector<std::string>{"STATUS:NEEDS-ACTION"}) << c.What;
    EXPECT_TRUE(text.MasterLines({"COMPLETED"}).empty()) << c.What;
    const std::vector<std::string> percent = text.MasterLines({"PERCENT-COMPLETE"});
    EXPECT_TRUE(percent.empty() || percent == std::vector<std::string>{"PERCENT-COMPLETE:0"}) << c.What;
    EXPECT_EQ(text.MasterValue("SUMMARY"), "Series") << c.What;
    // The old text is parsed afresh from c.Before, because `text` already holds the moved series.
    // Two equal texts must not count as a step.
    EXPECT_TRUE(SeriesStep::MovedOnOnce(TIcsText(c.Before), text)) << c.What;
    EXPECT_FALSE(SeriesStep::MovedOnOnce(TIcsText(c.Before), TIcsText(c.Before))) << c.What;
  }
}

// COUNT=1 leaves no further occurrence, and UNTIL on 20 February ends the series before the next
// last Friday, 26 February. The other two inputs give nothing to count from: a TZID without a
// VTIMEZONE, and no date at all.
TEST(SeriesStep, ASeriesAtItsLastOccurrenceStaysAsItIs) {
  for (const std::string& before :
       {Todo("DTSTART:20270129T090000Z\r\nRRULE:FREQ=MONTHLY;COUNT=1;BYDAY=-1FR\r\n"),
        Todo("DTSTART:20270129T090000Z\r\nRRULE:FREQ=MONTHLY;UNTIL=20270220T000000Z;BYDAY=-1FR\r\n"),
        Todo("DTSTART;TZID=Nowhere/Unknown:20270129T090000\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n"),
        Todo("SUMMARY:no dates\r\nRRULE:FREQ=DAILY\r\n")}) {
    TIcsText text(before);
    EXPECT_FALSE(SeriesStep::MoveOn(text)) << before;
    EXPECT_EQ(text.Text(), before);
  }
}

// The first argument is the server's text, the second the local one. A series is foreign when the
// server has an RRULE and the local text states no rule, neither as RRULE nor as X-PLENVAR-RULE.
TEST(SeriesStep, OnlyARuleTheFormDoesNotStateIsForeign) {
  const TIcsText server(Todo("DTSTART:20270129T090000Z\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n"));
  EXPECT_TRUE(SeriesStep::IsForeignSeries(server, TIcsText(Todo("DUE:20270129T090000Z\r\n"))));
  EXPECT_FALSE(SeriesStep::IsForeignSeries(server, TIcsText(Todo("RRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n"))));
  EXPECT_FALSE(SeriesStep::IsForeignSeries(server, TIcsText(Todo("X-PLENVAR-RULE:KIND=ANNUALLY\r\n"))));
  EXPECT_FALSE(SeriesStep::IsForeignSeries(TIcsText(Todo("DUE:20270129T090000Z\r\n")),
                                           TIcsText(Todo("DUE:20270129T090000Z\r\n"))));
}
}  // namespace
