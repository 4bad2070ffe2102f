// Exporters (spreadsheet, HTML, text, XML) of grids and trees, and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include "GridExport.h"
#include "GridPrinter.h"
#include "GridTestSource.h"
#include "GridView.h"
#include "TempDir.h"

namespace {

QString Path(const TTempDir& dir, const char* name) { return QString::fromStdString(dir.File(name).string()); }

// Yields an empty string when the file can't be opened, so a missing export fails the caller's
// comparison instead of stopping the run. The file is opened without QIODevice::Text, so line ends
// reach the tests exactly as the exporter wrote them.
QString ReadText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Element names in document order (prefixes as written).
QStringList Elements(const QString& xml, bool* ok = nullptr) {
  QXmlStreamReader reader(xml);
  QStringList names;
  // atEnd() also turns true once the reader meets an error, so malformed XML ends the loop with
  // the names gathered so far. Only the ok flag tells such a partial list from a complete one,
  // which is why callers assert it before they trust the counts.
  while (!reader.atEnd())
    if (reader.readNext() == QXmlStreamReader::StartElement) names << reader.qualifiedName().toString();
  if (ok) *ok = !reader.hasError();
  return names;
}

// Puts the view into a state that differs from its source in every way an exporter has to respect:
// one column hidden, one moved, rows grouped, all groups collapsed and a footer total shown.
class GridExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second name holds the characters that markup must escape, and the third ends in a
    // control character that XML 1.0 doesn't allow. The word "hidden" appears only in the last
    // column, so finding it in an export means an invisible column leaked out.
    Source.Rows = {
        {"Home", "wash", 2.0, "hidden"},
        {"Work", "a <b> & \"c\"", 3.5, "hidden"},
        {"Home", "cook\x01", 1.0, "hidden"},
    };
    View.AddColumn(0, "Category", TGridValueType::String, "colCategory");
    View.AddColumn(1, "Name", TGridValueType::String, "colName");
    auto* hours = View.AddColumn(2, "Hours", TGridValueType::Float, "colHours");
    hours->FooterKind = TGridSummaryKind::Sum;
    View.AddColumn(3, "Secret", TGridValueType::String, "colSecret")->Visible = false;
    View.UpdateColumns();
    View.SetDataSource(&Source);
    View.MoveColumn(2, 0);  // shown order: Hours, Category, Name
    // GroupBy takes the column's number, not its shown position: 0 is still Category, although
    // MoveColumn has just put Hours in front of it.
    View.GroupBy(0);
    View.CollapseAll();     // exports expand every group
    View.SetFooterVisible(true);
  }

  TTableSource Source;
  TGridView View;
  TTempDir Dir;
};

TEST_F(GridExportTest, TextShowsTheViewWithEveryGroupExpanded) {
  const QString file = Path(Dir, "view.txt");
  ASSERT_TRUE(GridExport::ExportGrid(View, TGridExportFormat::Text, file));
  // Home collects records 0 and 2 and Work record 1, with data rows indented two spaces under
  // their group. The footer adds 2 + 3.5 + 1 = 6.5 and keeps a tab for each column without a
  // total. Plain text keeps the control character that the spreadsheet replaces.
  EXPECT_EQ(ReadText(file),
            "Hours\tCategory\tName\n"
            "Category: Home (2)\n"
            "  2\tHome\twash\n"
            "  1\tHome\tcook\x01\n"
            "Category: Work (1)\n"
            "  3.5\tWork\ta <b> & \"c\"\n"
            "SUM=6.5\t\t\n");
}

TEST_F(GridExportTest, SpreadsheetIsAWorkbookWithTypedCells) {
  const QString file = Path(Dir, "view.xls");
  ASSERT_TRUE(GridExport::ExportGrid(View, TGridExportFormat::Excel, file));
  const QString xml = ReadText(file);
  EXPECT_TRUE(xml.startsWith("<?xml"));
  EXPECT_TRUE(xml.contains("<?mso-application progid=\"Excel.Sheet\"?>"));
  bool ok = false;
  const QStringList elements = Elements(xml, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(elements.front(), "Workbook");  // unprefixed: readers detect the format by it
  // One caption row, two group rows, three data rows and one footer row make 7.
  EXPECT_EQ(elements.count("Row"), 1 + 2 + 3 + 1);
  // Three captions, a single cell for each of the two groups, 3 x 3 data cells and three footer
  // cells make 17. The hidden fourth column would raise the count.
  EXPECT_EQ(elements.count("Cell"), 3 + 2 + 3 * 3 + 3);
  EXPECT_TRUE(xml.contains("<Data ss:Type=\"Number\">3.5</Data>"));
  EXPECT_TRUE(xml.contains("<Data ss:Type=\"String\">a &lt;b&gt; &amp; &quot;c&quot;</Data>"));
  EXPECT_TRUE(xml.contains("<Data ss:Type=\"String\">cook </Data>"));  // no control characters in XML
  EXPECT_FALSE(xml.contains("hidden"));
}

TEST_F(GridExportTest, SpreadsheetOpensInLibreOfficeCalc) {
  const QString soffice = QStandardPaths::findExecutable("soffice");
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
  const QString file = Path(Dir, "calc.xls");
  ASSERT_TRUE(GridExport::ExportGrid(View, TGridExportFormat::Excel, file));
  QProcess p;
  // soffice gets the temporary directory as its home, so the conversion doesn't depend on settings
  // in the home directory of whoever runs the tests.
  p.setProcessEnvironment([&] {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(Dir.Path().string()));
    return env;
  }());
  p.start(soffice, {"--headless", "--convert-to", "csv", "--outdir", QString::fromStdString(Dir.Path().string()), file});
  // The limit is in milliseconds, so this waits up to two minutes, well beyond Qt's default of 30
  // seconds. It also returns false if the process could not be started.
  ASSERT_TRUE(p.waitForFinished(120000));
  const QStringList lines = ReadText(Path(Dir, "calc.csv")).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[0].trimmed(), "Hours,Category,Name");
  EXPECT_TRUE(lines[2].startsWith("2,Home,wash"));
  EXPECT_TRUE(lines[5].startsWith("3.5,Work,"));
}

TEST_F(GridExportTest, HtmlAndXmlEscapeAndKeepTheStructure) {
  // FromGrid takes a snapshot of the view as a table and ToHtml turns that into bytes, so this
  // half of the test needs no file. ExportGrid below covers the way through a file.
  const QString html = QString::fromUtf8(GridExport::ToHtml(GridExport::FromGrid(View, "Tasks")));
  EXPECT_TRUE(html.contains("<title>Tasks</title>"));
  EXPECT_TRUE(html.contains("<th style=\"text-align:right\">Hours</th><th style=\"text-align:left\">Category</th>"));
  // A group line spans the three visible columns. The pattern leaves the td tag open, so further
  // attributes may follow the colspan.
  EXPECT_EQ(html.count("<tr class=\"group\"><td colspan=\"3\""), 2);
  EXPECT_TRUE(html.contains("a &lt;b&gt; &amp; &quot;c&quot;"));
  EXPECT_TRUE(html.contains("<tfoot>\n<tr><td style=\"text-align:right\">SUM=6.5</td>"));

  const QString file = Path(Dir, "view.xml");
  ASSERT_TRUE(GridExport::ExportGrid(View, TGridExportFormat::Xml, file));
  bool ok = false;
  const QStringList elements = Elements(ReadText(file), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(elements.count("group"), 2);
  EXPECT_EQ(elements.count("row"), 3);
  EXPECT_EQ(elements.count("cell"), 9 + 3);
}

TEST(GridExportNames, ExtensionFollowsTheFormat) {
  // Three cases: a name without an extension gets one, a different extension is replaced, and a
  // matching one is kept as typed, because the comparison ignores case (".XML" stays).
  EXPECT_EQ(GridExport::WithExtension("/tmp/plenvar_export_file", TGridExportFormat::Excel),
            "/tmp/plenvar_export_file.xls");
  EXPECT_EQ(GridExport::WithExtension("/tmp/a.txt", TGridExportFormat::Html), "/tmp/a.html");
  EXPECT_EQ(GridExport::WithExtension("/tmp/a.XML", TGridExportFormat::Xml), "/tmp/a.XML");
  EXPECT_EQ(GridExport::WithExtension("b", TGridExportFormat::Text), "b.txt");
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenFails) {
  // The parent directories don't exist and the exporter doesn't create them, so the failed open
  // has to come back as false.
  EXPECT_FALSE(GridExport::ExportGrid(View, TGridExportFormat::Text, Path(Dir, "missing/dir/view.txt")));
}

class TreeExportTest : public ::testing::Test {
 protected:
  // Five nodes on three levels, with the Order column hidden and everything collapsed. Only Home
  // and Work are open to view, yet the exports must hold all five. Each item belongs to the parent
  // passed to its constructor, so the tree deletes them.
  void SetUp() override {
    Tree.setColumnCount(3);
    Tree.setHeaderLabels({"Name", "Order", "Total"});
    Tree.setColumnHidden(1, true);
    auto* home = new QTreeWidgetItem(&Tree, QStringList{"Home", "0", "3"});
    new QTreeWidgetItem(home, QStringList{"Kitchen", "0", "2"});
    auto* garden = new QTreeWidgetItem(home, QStringList{"Garden", "1", "1"});
    new QTreeWidgetItem(garden, QStringList{"Shed", "0", ""});
    new QTreeWidgetItem(&Tree, QStringList{"Work", "1", "5"});
    Tree.collapseAll();
  }
  QTreeWidget Tree;
  TTempDir Dir;
};

TEST_F(TreeExportTest, EveryNodeWithItsLevel) {
  const QString text = Path(Dir, "tree.txt");
  ASSERT_TRUE(GridExport::ExportTree(Tree, TGridExportFormat::Text, text));
  // Each level adds two spaces, so Shed at level 2 gets four. Its empty total still leaves the tab
  // in place, which keeps the columns aligned.
  EXPECT_EQ(ReadText(text), "Name\tTotal\nHome\t3\n  Kitchen\t2\n  Garden\t1\n    Shed\t\nWork\t5\n");
  const QString xls = Path(Dir, "tree.xls");
  ASSERT_TRUE(GridExport::ExportTree(Tree, TGridExportFormat::Excel, xls));
  bool ok = false;
  const QStringList elements = Elements(ReadText(xls), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(elements.count("Row"), 6);
  EXPECT_TRUE(ReadText(xls).contains("<Cell ss:StyleID=\"indent2\">"));
  // A text hook replaces the model's texts (identifiers shown as names).
  const auto table = GridExport::FromTree(Tree, {}, [](const QModelIndex& i) {
    return i.column() == 0 ? i.data().toString().toUpper() : i.data().toString();
  });
  // Rows holds the nodes without the captions, parents before their children: Home 0, Kitchen 1,
  // Garden 2, Shed 3.
  EXPECT_EQ(table.Rows[3].Cells[0], "SHED");
  EXPECT_EQ(table.Rows[3].Level, 2);
  const QString html = QString::fromUtf8(GridExport::ToHtml(table));
  EXPECT_TRUE(html.contains("padding-left:38px\">SHED</td>"));
}

TEST_F(GridExportTest, PrintsGridsTreesAndRichTextToPdf) {
  // With the fixture's three records this makes 203, enough to run past one page. The rows go
  // straight into the vector, so the view must be told through DataChanged before it is exported.
  for (int i = 0; i < 200; ++i) Source.Rows.push_back({i % 2 ? "Home" : "Work", QString("task %1").arg(i), 1.0, ""});
  View.DataChanged();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path(Dir, "grid.pdf"));
  const int pages = GridPrinter::PrintTable(GridExport::FromGrid(View, "Tasks"), printer);
  EXPECT_GT(pages, 1);
  EXPECT_TRUE(ReadText(Path(Dir, "grid.pdf")).startsWith("%PDF"));

  QTreeWidget tree;
  tree.setHeaderLabels({"Name"});
  new QTreeWidgetItem(&tree, QStringList{"Only"});
  QPrinter treePrinter(QPrinter::HighResolution);
  treePrinter.setOutputFormat(QPrinter::PdfFormat);
  treePrinter.setOutputFileName(Path(Dir, "tree.pdf"));
  EXPECT_EQ(GridPrinter::PrintTable(GridExport::FromTree(tree), treePrinter), 1);

  QTextDocument note;
  note.setHtml("<h1>Note</h1><p>Buy <b>milk</b>.</p>");
  QPrinter notePrinter(QPrinter::HighResolution);
  notePrinter.setOutputFormat(QPrinter::PdfFormat);
  notePrinter.setOutputFileName(Path(Dir, "note.pdf"));
  GridPrinter::PrintDocument(note, notePrinter);
  EXPECT_TRUE(ReadText(Path(Dir, "note.pdf")).startsWith("%PDF"));
}

}  // namespace

namespace {
TEST(GridPreviewTest, PreviewPaintsThePagesAndCloses) {
  TGridExportTable table;
  table.Title = "Preview";
  table.Captions = {"Name"};
  table.Widths = {100};
  table.Alignments = {Qt::AlignLeft};
  for (int i = 0; i < 120; ++i) table.Rows.push_back({0, false, {QString("row %1").arg(i)}, {QVariant()}});
  bool seen = false;
  // Preview runs a modal dialog and returns only when that closes, so the timer has to be started
  // first. It fires inside the dialog's own event loop, finds the preview as the active modal
  // widget and rejects it, which lets the call below return.
  QTimer::singleShot(200, [&] {
    if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      seen = true;
      dialog->reject();
    }
  });
  GridPrinter::Preview(table, nullptr);
  EXPECT_TRUE(seen);
}
}  // namespace
