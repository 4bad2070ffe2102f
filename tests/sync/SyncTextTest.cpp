// The parts of the sync that read server answers and splice texts, on their own.
#include <gtest/gtest.h>

#include "FieldMerge.h"
#include "IcsText.h"
#include "Multistatus.h"

namespace {
// Three response elements yield two entries: the 507 for the collection itself becomes the
// Truncated flag instead of a third entry. Find takes the name without its prefix, and the quotes
// around an etag belong to its value.
TEST(Multistatus, ReadsResponsesWhateverThePrefixes) {
  const char* xml =
      "<?xml version='1.0'?><D:multistatus xmlns:D='DAV:' xmlns:C='urn:ietf:params:xml:ns:caldav'>"
      "<D:response><D:href>/a/t/1.ics</D:href><D:propstat><D:prop><D:getetag>\"e1\"</D:getetag>"
      "<C:calendar-data><![CDATA[BEGIN:VCALENDAR\r\n  x\r\n]]></C:calendar-data></D:prop>"
      "<D:status>HTTP/1.1 200 OK</D:status></D:propstat>"
      "<D:propstat><D:prop><D:displayname/></D:prop><D:status>HTTP/1.1 404 Not Found</D:status></D:propstat></D:response>"
      "<D:response><D:href>/a/t/2.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>"
      "<D:response><D:href>/a/t/</D:href><D:status>HTTP/1.1 507 Insufficient Storage</D:status></D:response>"
      "<D:sync-token>http://x/sync/7</D:sync-token></D:multistatus>";
  const TMultistatus ms = Multistatus::Read(xml);
  ASSERT_EQ(ms.Responses.size(), 2u);
  EXPECT_EQ(ms.Responses[0].Href, "/a/t/1.ics");
  ASSERT_TRUE(ms.Responses[0].Find("getetag"));
  EXPECT_EQ(ms.Responses[0].Find("getetag")->Text, "\"e1\"");
  // XML reads CR LF as LF: the iCalendar line ends come back.
  EXPECT_EQ(ms.Responses[0].Find("calendar-data")->Text, "BEGIN:VCALENDAR\r\n  x\r\n");
  EXPECT_FALSE(ms.Responses[0].Find("displayname"));  // only found properties
  // This response has no propstat, so its status comes from the status element directly beneath
  // it.
  EXPECT_EQ(ms.Responses[1].Status, 404);
  EXPECT_TRUE(ms.Truncated);
  EXPECT_EQ(ms.SyncToken, "http://x/sync/7");
}

TEST(Multistatus, RefusesWhatIsNoMultistatusAndLoadsNothingFromOutside) {
  // Well-formed XML is not enough: the HTML page has the wrong root, and the last text has the
  // right element name but lacks the DAV: namespace. The one before it breaks off in the middle of
  // a response.
  for (const char* bad : {"", "<<<", "<html><body>500</body></html>", "<d:multistatus xmlns:d='DAV:'><d:response>",
                          "<multistatus><response/></multistatus>"})
    EXPECT_THROW(Multistatus::Read(bad), EDavError) << bad;
  // The entity in the href refers to a local file. A parser that resolved it would put the
  // contents of that file into Href.
  const char* external =
      "<?xml version='1.0'?><!DOCTYPE m [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>"
      "<d:multistatus xmlns:d='DAV:'><d:response><d:href>/x&e;</d:href></d:response></d:multistatus>";
  // Two outcomes pass: the reader refuses the document with EDavError, or it returns responses
  // whose Href holds none of the file's text. An exception of another type fails the test.
  try {
    const TMultistatus ms = Multistatus::Read(external);
    for (const TDavResponse& r : ms.Responses) EXPECT_EQ(r.Href.find("root:"), std::string::npos);
  } catch (const EDavError&) {
  }
  // The condition is looked up as an element inside the DAV: error body, so another condition in
  // the same place must give false.
  EXPECT_TRUE(Multistatus::ErrorNames("<d:error xmlns:d='DAV:'><d:valid-sync-token/></d:error>", "valid-sync-token"));
  EXPECT_FALSE(Multistatus::ErrorNames("<d:error xmlns:d='DAV:'><d:other/></d:error>", "valid-sync-token"));
}

// The order matters here: the override with RECURRENCE-ID stands before the master, so taking the
// first VTODO would pick the wrong one. The folded X-LONG line shows whether untouched lines keep
// their original folds, and the second alarm shows whether a change to the first one spreads.
const char* const Foreign =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\n"
    "BEGIN:VTODO\r\nUID:s1\r\nRECURRENCE-ID:20270105T090000Z\r\nSUMMARY:Instance\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:s1\r\nSUMMARY:Old\r\nX-LONG;P=1:a folded line that goes on and on and on and on and on\r\n "
    "and ends here\r\nRELATED-TO:parent\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
    "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT1M\r\nEND:VALARM\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";

TEST(IcsText, ChangesTheMasterOnlyAndKeepsEveryOtherByte) {
  TIcsText text(Foreign);
  EXPECT_EQ(text.Text(), Foreign);
  EXPECT_EQ(text.MasterValue("SUMMARY"), "Old");  // the override comes first but is not the master
  text.ReplaceMasterLines({"SUMMARY"}, {"SUMMARY:New"});
  text.ReplaceFirstAlarm({"BEGIN:VALARM", "ACTION:DISPLAY", "TRIGGER:-PT10M", "END:VALARM"});
  std::string expected = Foreign;
  // The lengths are those of the text being replaced: "SUMMARY:Old" has 11 characters and
  // "TRIGGER:-PT5M" has 13. Everything else in `expected` stays byte for byte as in Foreign.
  expected.replace(expected.find("SUMMARY:Old"), 11, "SUMMARY:New");
  expected.replace(expected.find("TRIGGER:-PT5M"), 13, "TRIGGER:-PT10M");
  EXPECT_EQ(text.Text(), expected);
  text.ReplaceMasterLines({"DESCRIPTION"}, {"DESCRIPTION:added"});  // before the first alarm
  EXPECT_NE(text.Text().find("RELATED-TO:parent\r\nDESCRIPTION:added\r\nBEGIN:VALARM"), std::string::npos);
}

// The line has 84 bytes: 8 for the name and colon, 70 letters, and three characters of two bytes
// each. That exceeds the 75 octets iCalendar allows, so a fold is due. A break after \xC3 would
// cut a UTF-8 character in half.
TEST(IcsText, FoldsLongLinesWithoutSplittingACharacter) {
  const std::string line = "SUMMARY:" + std::string(70, 'a') + "\xC3\xA4\xC3\xA4\xC3\xA4";
  const std::string folded = TIcsText::Fold(line);
  EXPECT_NE(folded.find("\r\n "), std::string::npos);
  EXPECT_EQ(folded.find("\xC3\r\n"), std::string::npos);
  // Parsing keeps the folds as they are, so text that nobody edits goes back out unchanged.
  TIcsText back(folded);
  EXPECT_EQ(back.Text(), folded);
}

// SUMMARY varies over the table, while PRIORITY is 1 locally against 5 in the base and on the
// server, so it must come from the local side in each row. With Mine against Theirs both sides
// differ from the base: the newer one wins and a conflict is still recorded. Same against Same
// also changed on both sides, but to equal values, so nothing needs taking over.
TEST(FieldMerge, TakesEachFieldFromTheSideThatChangedIt) {
  auto todo = [](const std::string& summary, const std::string& priority) {
    return TIcsText("BEGIN:VTODO\r\nUID:1\r\nSUMMARY:" + summary + "\r\nPRIORITY:" + priority + "\r\nEND:VTODO\r\n");
  };
  struct TCase {
    const char* Local;
    const char* Remote;
    bool LocalNewer;
    const char* Expect;  // for SUMMARY: "local", "remote", "none"; conflict when both changed
    bool Conflict;
  } cases[] = {
      {"Base", "Base", true, "none", false},       {"Mine", "Base", false, "local", false},
      {"Base", "Theirs", true, "remote", false},   {"Mine", "Theirs", true, "local", true},
      {"Mine", "Theirs", false, "remote", true},   {"Same", "Same", false, "none", false},
  };
  const TIcsText base = todo("Base", "5");
  for (const TCase& c : cases) {
    const TMergeResult r = SyncFields::Merge(&base, todo(c.Local, "1"), todo(c.Remote, "5"), c.LocalNewer);
    auto has = [](const std::vector<const TSyncField*>& fields, const char* name) {
      for (const TSyncField* f : fields)
        if (f->Name == name) return true;
      return false;
    };
    const std::string got = has(r.FromLocal, "SUMMARY") ? "local" : has(r.FromRemote, "SUMMARY") ? "remote" : "none";
    EXPECT_EQ(got, c.Expect) << c.Local << "/" << c.Remote;
    EXPECT_EQ(r.Conflicts.size(), c.Conflict ? 1u : 0u) << c.Local << "/" << c.Remote;
    EXPECT_TRUE(has(r.FromLocal, "PRIORITY"));  // changed here only
  }
  // Without a base every difference is a conflict, sameness none.
  const TMergeResult first = SyncFields::Merge(nullptr, todo("A", "5"), todo("B", "5"), false);
  // PRIORITY is 5 on both sides and adds no conflict. The ASSERT guards the index below.
  ASSERT_EQ(first.Conflicts.size(), 1u);
  EXPECT_EQ(first.Conflicts[0].Field, "SUMMARY");
}

// Splice writes the local field into the server's text. Bob is recognised by his address although
// its case differs, so his server line stays whole with PARTSTAT, which the local line lacks. Ann
// is new to the server and gets the local line.
TEST(FieldMerge, AnAttendeeTheServerHasKeepsItsParameters) {
  TIcsText server("BEGIN:VTODO\r\nUID:1\r\nATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:Bob@example.org\r\nEND:VTODO\r\n");
  const TIcsText local("BEGIN:VTODO\r\nUID:1\r\nATTENDEE;CN=Bob:mailto:bob@example.org\r\n"
                       "ATTENDEE;CN=Ann:mailto:ann@example.org\r\nEND:VTODO\r\n");
  for (const TSyncField& f : SyncFields::All())
    if (f.Name == "ATTENDEE") SyncFields::Splice(server, local, f);
  EXPECT_EQ(server.MasterLines({"ATTENDEE"}),
            (std::vector<std::string>{"ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:Bob@example.org",
                                      "ATTENDEE;CN=Ann:mailto:ann@example.org"}));
}
}  // namespace
