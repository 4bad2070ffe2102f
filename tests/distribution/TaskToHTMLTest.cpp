/*
 * Checks the HTML page made from a list of tasks, and the helpers for escaping, links and cell
 * texts. A test creates tasks through the exchange fixture, describes the page with a column list
 * and compares the lines that Render appends. A cell's opening tag, text and closing tag are
 * separate lines, so tests can find a cell by its tag and read the next element. Several tasks
 * give a table with a heading row, while a single task gives one row per column with its caption
 * beside the value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CSVTestSupport.h"
#include "TTMAssignmentManager.h"
#include "TTMResourceManager.h"
#include "ITMResource.h"
#include "TaskColumns.h"
#include "TaskToHTML.h"

namespace {
using TLines = std::vector<std::string>;

// A column list with the given (id, visible) entries and default captions.
TTaskColumnList Columns(const std::vector<std::pair<int32_t, bool>>& entries) {
  TTaskColumnList list;
  // A new list already holds the default columns, so they have to go before the given ones are
  // added.
  list.ClearColumns();
  for (const auto& [id, visible] : entries) {
    TTaskColumn* column = list.AddColumn();
    column->ColumnId = id;
    column->Caption = TaskColumnCaption(id);
    column->Visible = visible;
    column->Alignment = TaskColumnDefaultAlignment(id);
  }
  return list;
}

// The nine lines that open a page. The title goes in twice and as it stands, so callers pass it
// already escaped. The size of the result also tells where the table starts.
const TLines Frame(const std::string& title) {
  return {"<html>",   "<head>",  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
          "<title>",  title,     "</title>",
          "</head>",  "<body>",  "<h3>" + title + "</h3>"};
}

// Takes the first list by value, so it can be extended and returned without touching the caller's.
TLines Concat(TLines a, const TLines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TaskToHTML : public ::testing::Test, public TExchangeFixture {
 protected:
  // Starts from an empty list, so the result is the page alone; Render itself adds to what is
  // there.
  TLines Render(const TTaskColumnList& columns, const std::vector<ITMTask*>& tasks, const std::string& title = "T") {
    TTaskToHTML page(&columns);
    TLines lines;
    page.Render(lines, tasks, title);
    return lines;
  }
};
}  // namespace

TEST_F(TaskToHTML, EmptyListRendersNothing) {
  TTaskColumnList columns;
  // The entry already present must survive: with no tasks Render adds nothing, not even the page
  // frame, and does not clear the list.
  TLines lines = {"kept"};
  TTaskToHTML(&columns).Render(lines, {}, "Title");
  EXPECT_EQ(lines, TLines{"kept"});
}

// Text from the user, here the task name and the title, is escaped, while captions go out raw, as
// "Due Date&Time" shows. Two tasks are needed, since one alone would give the other layout. The
// invisible ID column leaves neither a heading nor a cell.
TEST_F(TaskToHTML, TableLayoutWithEscapedUserTextAndRawCaptions) {
  ITMTask* a = AddTask("<b>Tom & \"Jerry\"</b>");
  a->SetPriority(3);
  ITMTask* b = AddTask("");
  b->SetPriority(0);
  const auto columns = Columns({{tcName, true}, {tcPriority, true}, {tcDueDateTime, true}, {tcID, false}});
  const TLines lines = Render(columns, {a, b}, "To Do List for '<Ann & Bob>'");
  const std::string title = "To Do List for '&lt;Ann &amp; Bob&gt;'";
  const TLines expected = Concat(
      Frame(title),
      {"<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">", "<tr>",
       "<th>", "Name", "</th>", "<th>", "Priority", "</th>", "<th>", "Due Date&Time", "</th>", "</tr>",
       "<tr>", "<td align=\"left\">", "&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;", "</td>",
       "<td align=\"center\">", "High", "</td>", "<td align=\"center\">", "&nbsp;", "</td>", "</tr>",
       "<tr>", "<td align=\"left\">", "&nbsp;", "</td>", "<td align=\"center\">", "Lowest", "</td>",
       "<td align=\"center\">", "&nbsp;", "</td>", "</tr>",
       "</table>", "</body></html>"});
  EXPECT_EQ(lines, expected);
}

TEST_F(TaskToHTML, LinkCell) {
  ITMTask* a = AddTask("a");
  a->SetHyperlink("http://x.org/?a=1&b=\"2\"");
  ITMTask* b = AddTask("b");
  const auto columns = Columns({{tcHyperlink, true}});
  const TLines lines = Render(columns, {a, b});
  // Heading cells are th, so the first td found belongs to task a. The search for the second
  // starts one element later to reach task b.
  const auto first = std::find(lines.begin(), lines.end(), "<td align=\"left\">");
  ASSERT_NE(first, lines.end());
  // The address is escaped in the attribute as well as in the visible text; a raw quotation mark
  // would end the href early.
  EXPECT_EQ(*(first + 1), "<a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\">http://x.org/?a=1&amp;b=&quot;2&quot;</a>");
  const auto second = std::find(first + 1, lines.end(), "<td align=\"left\">");
  ASSERT_NE(second, lines.end());
  EXPECT_EQ(*(second + 1), "&nbsp;");
  EXPECT_EQ(TTaskToHTML::LinkHtml("<script>"), "<a href=\"&lt;script&gt;\">&lt;script&gt;</a>");
}

TEST_F(TaskToHTML, OnlySafeSchemesBecomeLinks) {
  struct TCase {
    std::string Link;
    bool IsLink;
  };
  // A link without a scheme is accepted, and the colon in "?page=a:b" does not make one, because
  // it comes after the question mark. Control characters and blanks must not hide a scheme:
  // browsers drop tabs and line breaks inside a URL, so "java\tscript:" would still run as a
  // script.
  const std::vector<TCase> cases = {
      {"http://x.org/", true},
      {"HTTPS://x.org/a?b=c:d", true},
      {"ftp://files.example/x", true},
      {"mailto:ann@example.com", true},
      {"file:///home/ann/plan.txt", true},
      {"/home/ann/plan.txt", true},
      {"docs/plan.txt", true},
      {"plan.txt", true},
      {"?page=a:b", true},
      {"#top", true},
      {"javascript:alert(1)", false},
      {"JaVaScRiPt:alert(document.cookie)", false},
      {" \tjavascript:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"java\r\nscript:alert(1)", false},
      {"data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==", false},
      {"vbscript:msgbox(1)", false},
      {"\x01javascript:alert(1)", false},
  };
  for (const auto& c : cases) {
    const std::string html = TTaskToHTML::LinkHtml(c.Link);
    EXPECT_EQ(html.find("<a ") != std::string::npos, c.IsLink) << c.Link << " -> " << html;
    // Ties the two outcomes together: whenever no anchor is made, the result is exactly the
    // escaped text, so a refused link stays readable.
    EXPECT_EQ(html.find("<a ") == std::string::npos, html == TTaskToHTML::Escape(c.Link)) << c.Link;
  }
  // On the page, both layouts.
  ITMTask* a = AddTask("a");
  a->SetHyperlink("javascript:alert(1)");
  ITMTask* b = AddTask("b");
  b->SetHyperlink("https://x.org/");
  const auto columns = Columns({{tcHyperlink, true}});
  // One task gives the single-task layout and two give the table, so both ways of writing a link
  // cell are covered.
  for (const std::vector<ITMTask*>& tasks : {std::vector<ITMTask*>{a}, std::vector<ITMTask*>{a, b}}) {
    const TLines lines = Render(columns, tasks);
    std::string page;
    for (const auto& line : lines) page += line + "\n";
    EXPECT_EQ(page.find("href=\"javascript"), std::string::npos) << page;
    // The line feeds on both sides require the address to be a whole line of its own, without any
    // tag around it.
    EXPECT_NE(page.find("\njavascript:alert(1)\n"), std::string::npos) << page;
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
  }
}

TEST_F(TaskToHTML, NoteRowsFollowTheNoteColumn) {
  ITMTask* a = AddTask("a");
  a->SetNote({"x < y", "second"});
  ITMTask* b = AddTask("b");
  // The row of task a as it looks with name and priority visible. Notes never get a cell in it,
  // whether their column is visible or not.
  const TLines taskRows = {"<tr>", "<td align=\"left\">", "a", "</td>", "<td align=\"center\">", "Normal", "</td>", "</tr>"};

  const TLines hidden = Render(Columns({{tcName, true}, {tcNote, false}, {tcPriority, true}}), {a, b});
  for (const auto& line : hidden) EXPECT_EQ(line.find("<pre>"), std::string::npos);

  const TLines shown = Render(Columns({{tcName, true}, {tcNote, true}, {tcPriority, true}, {tcID, false}}), {a, b});
  const auto row = std::search(shown.begin(), shown.end(), taskRows.begin(), taskRows.end());
  ASSERT_NE(row, shown.end());
  // Five lines make up the note row; the sixth is the start of task b's row and proves that
  // nothing stands between. The colspan of 2 counts name and priority, but neither the note column
  // nor the hidden ID.
  const TLines noteRow(row + taskRows.size(), row + taskRows.size() + 6);
  EXPECT_EQ(noteRow, (TLines{"<tr>", "<td colspan=\"2\">", "<pre><i>x &lt; y\r\nsecond\r\n</i></pre>", "</td>", "</tr>",
                             "<tr>"}))
      << "the note row follows its task; b, without a note, gets none";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "<td colspan=\"2\">"), 1);
}

TEST_F(TaskToHTML, OnlyTheNoteColumnVisible) {
  ITMTask* a = AddTask("a");
  a->SetNote({"n"});
  ITMTask* b = AddTask("b");
  b->SetNote({"m"});
  const TLines lines = Render(Columns({{tcNote, true}, {tcName, false}}), {a, b});
  // Cuts off the page frame by its length, leaving the table and the closing line.
  const TLines body(lines.begin() + static_cast<std::ptrdiff_t>(Frame("T").size()), lines.end());
  // The note column yields no heading and no cell, so those rows are empty, and the colspan, which
  // counts the other visible columns, is 0.
  EXPECT_EQ(body, (TLines{"<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\">", "<tr>", "</tr>",
                          "<tr>", "</tr>", "<tr>", "<td colspan=\"0\">", "<pre><i>n\r\n</i></pre>", "</td>", "</tr>",
                          "<tr>", "</tr>", "<tr>", "<td colspan=\"0\">", "<pre><i>m\r\n</i></pre>", "</td>", "</tr>",
                          "</table>", "</body></html>"}));
}

TEST_F(TaskToHTML, SingleTaskLayout) {
  ITMTask* a = AddTask("Fix <door>");
  a->SetHyperlink("http://a.b/c&d");
  a->SetNote({"note & more"});
  auto columns = Columns({{tcName, true}, {tcHyperlink, true}, {tcNote, true}, {tcDone, true}});
  // Index 1 is the hyperlink column. Its value cell then names the alignment, while the
  // left-aligned name gets a bare td. Caption cells are right-aligned regardless.
  columns.GetColumn(1)->Alignment = taRight;
  const TLines lines = Render(columns, {a}, "Tasks Info");
  const TLines expected = Concat(
      Frame("Tasks Info"),
      {"<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">",
       "<tr>", "<td align=\"right\">", "<b>Name:</b>", "</td>", "<td>", "Fix &lt;door&gt;", "</td>", "</tr>",
       "<tr>", "<td align=\"right\">", "<b>Hyperlink:</b>", "</td>", "<td align=\"right\">",
       "<a href=\"http://a.b/c&amp;d\">http://a.b/c&amp;d</a>", "</td>", "</tr>",
       "<tr>", "<td align=\"right\">", "<b>Done:</b>", "</td>", "<td>", "No", "</td>", "</tr>",
       "</table>", "<br><pre><i>note &amp; more\r\n</i></pre>", "</body></html>"});
  EXPECT_EQ(lines, expected);

  a->SetNote({});
  const TLines noNote = Render(columns, {a}, "Tasks Info");
  // The closing body line is last, so the line before it is the end of the table once the separate
  // note block is gone.
  EXPECT_EQ(noNote[noNote.size() - 2], "</table>");
}

TEST_F(TaskToHTML, CellTexts) {
  ITMTask* a = AddTask("a");
  a->SetHasDueDate(true);
  // The 3 days left expected below depend on the current time the fixture supplies, so this date
  // cannot be changed on its own.
  a->SetDueDate(EncodeDateTime(2024, 3, 18, 12, 0));
  a->SetCategory(AddCategory("Home & Garden"));
  a->SetNote({"n"});
  a->SetHyperlink("h");
  a->SetStatus(StatusOpen);
  auto& resources = Kernel.ResourceManager();
  ITMResource* ann = resources.AddResource();
  ann->SetName("Ann");
  ann->SetDepartment("Sales");
  ITMResource* bob = resources.AddResource();
  bob->SetName("Bob");
  Kernel.AssignmentManager().Assign(a, ann);
  Kernel.AssignmentManager().Assign(a, bob);

  EXPECT_EQ(TTaskToHTML::CellText(*a, tcID), a->GetIdentifier());
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDone), "No");
  // CellText returns plain text; escaping comes later, when the page is rendered, as the search
  // for "Home &amp; Garden" below shows.
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcCategory), "Home & Garden");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDueDate), "03/18/2024");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDueDateTime), "03/18/2024 12:00:00");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDaysLeft), "3");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcComplete), "0 %");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcStatus), "Open");
  // Each mark ends with its own semicolon, including the last.
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcState), "Note;Link;");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcResources), "Ann, Bob");
  // Bob has no department, but his place is kept as an empty entry after the separator, so
  // departments stay in step with the names.
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcResourceDepartments), "Sales, ");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcEstimatedTime), "0 minutes");
  // Neither number is a column with a text; such ids give an empty string rather than an error.
  EXPECT_EQ(TTaskToHTML::CellText(*a, 7), "");
  EXPECT_EQ(TTaskToHTML::CellText(*a, 99), "");
  a->SetCompleted(true);
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDone), "Yes");
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDaysLeft), "") << "nothing left for a completed task";
  a->SetHasDueDate(false);
  EXPECT_EQ(TTaskToHTML::CellText(*a, tcDueDate), "");

  TTaskColumnList defaults;
  const TLines lines = Render(defaults, {a, AddTask("b")});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Home &amp; Garden"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Due Date&Time"), lines.end()) << "captions stay as they are";
  // Task a still has its note, so the default columns produce a note row. It spans 21 columns, the
  // visible ones apart from the note column itself.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "<td colspan=\"21\">"), lines.end());
}

TEST_F(TaskToHTML, EscapeAndAlignmentNames) {
  EXPECT_EQ(TTaskToHTML::Escape(""), "&nbsp;");
  EXPECT_EQ(TTaskToHTML::Escape("a&b<c>d\"e'"), "a&amp;b&lt;c&gt;d&quot;e'");
  // Text that already looks escaped is escaped again, so a page shows exactly what the user typed.
  // Calling Escape twice on the same text would therefore spoil it.
  EXPECT_EQ(TTaskToHTML::Escape("&amp;"), "&amp;amp;");
  EXPECT_EQ(TTaskToHTML::AlignmentName(0), "left");
  EXPECT_EQ(TTaskToHTML::AlignmentName(1), "right");
  EXPECT_EQ(TTaskToHTML::AlignmentName(2), "center");
}
