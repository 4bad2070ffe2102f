// Printing the task list: every column gets the room its caption and texts
// need, on a page turned sideways and printed smaller where needed.
#include <QPrinter>

#include "GridExport.h"
#include "GridPrinter.h"
#include "NotesSearchFixture.h"

class PrintFit : public NotesSearchFixture {};

TEST_F(PrintFit, EveryColumnOfTheTaskListGetsTheRoomItsTextNeeds) {
  Open({"A category with a rather long name"},
       {{"Put the quarterly report on the shared drive before the meeting", {}}, {"short", {}}});
  // The columns the list shows at first.
  const TGridExportTable table = GridExport::FromGrid(View(), "Tasks list");
  ASSERT_GT(table.Captions.size(), 8);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Home("list.pdf"));
  printer.setPageOrientation(QPageLayout::Portrait);
  EXPECT_GE(GridPrinter::PrintTable(table, printer), 1);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  const GridPrinter::TPrintedColumns columns = GridPrinter::PrintedColumns(table, printer);
  EXPECT_GE(columns.Scale, 0.5);
  for (size_t c = 0; c < columns.Widths.size(); ++c)
    EXPECT_GE(columns.Widths[c] + 0.5, columns.Needed[c]) << table.Captions[int(c)].toStdString();

  // A narrow table stays upright at full size.
  TGridExportTable narrow = table;
  narrow.Captions = narrow.Captions.mid(0, 2);
  for (auto& row : narrow.Rows) row.Cells = row.Cells.mid(0, 2);
  narrow.Footer.clear();
  printer.setPageOrientation(QPageLayout::Portrait);
  GridPrinter::PrintTable(narrow, printer);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(GridPrinter::PrintedColumns(narrow, printer).Scale, 1);
}
