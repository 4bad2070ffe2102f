#pragma once
// Exporters of grid and tree views as shown: the visible columns in their
// order, every row with all groups (tree nodes) expanded, and the footer.
//   Excel - a SpreadsheetML 2003 workbook, written with the ".xls" extension;
//           spreadsheet programs (LibreOffice Calc, Excel) open it by content
//   HTML  - one table
//   Text  - tab-separated lines, the captions first
//   XML   - <grid> with <columns> and <rows>
// Trees are offered as Excel, HTML and text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "GridTypes.h"

class QModelIndex;
class QTreeView;
class IGridHost;

enum class TGridExportFormat { Excel, Html, Text, Xml };

struct TGridExportTable {
  struct TRow {
    int Level = 0;       // nesting: group level, or the depth of a tree node
    bool Group = false;  // a group row: its text is Cells[0]
    QStringList Cells;
    std::vector<QVariant> Numbers;  // per cell: a number for numeric cells, else null
  };
  QString Title;
  QStringList Captions;
  std::vector<int> Widths;  // pixels, as shown
  std::vector<Qt::Alignment> Alignments;
  std::vector<TRow> Rows;
  QStringList Footer;  // empty without a footer
};

namespace GridExport {
TGridExportTable FromGrid(const IGridHost& view, const QString& title = {});
// Text of a tree cell; none: the model's display text.
using TTreeText = std::function<QString(const QModelIndex& index)>;
TGridExportTable FromTree(const QTreeView& tree, const QString& title = {}, const TTreeText& text = {});

QByteArray ToExcel(const TGridExportTable& table);
QByteArray ToHtml(const TGridExportTable& table);
QByteArray ToText(const TGridExportTable& table);
QByteArray ToXml(const TGridExportTable& table);
QByteArray Render(const TGridExportTable& table, TGridExportFormat format);
// The file name with the format's extension (".xls", ".html", ".txt", ".xml").
QString WithExtension(const QString& fileName, TGridExportFormat format);
// Writes the file (created or truncated); false when it cannot be written.
bool ExportGrid(const IGridHost& view, TGridExportFormat format, const QString& fileName);
bool ExportTree(const QTreeView& tree, TGridExportFormat format, const QString& fileName,
                const TTreeText& text = {});
}  // namespace GridExport
