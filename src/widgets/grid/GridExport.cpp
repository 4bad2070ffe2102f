/*
 * Turns a grid or a tree view into file contents in one of four formats. FromGrid and FromTree
 * first flatten the view into a TGridExportTable of plain texts, and the writers see only that
 * table, so a new format needs no knowledge of views. Captions, widths, alignments, the cells of a
 * data row and the footer texts share one index: the position among the exported columns. A group
 * row is the exception, with a single cell. ExportGrid and ExportTree run the whole path: build
 * the table, render it to bytes in memory, then write the file.
 */
#include "GridExport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QSaveFile>
#include <QTreeView>
#include <QXmlStreamWriter>

#include "GridValue.h"
#include "GridHost.h"

namespace {
// XML 1.0 has no place for most control characters.
QString XmlSafe(QString text) {
  // The text is a by-value copy, so the caller's string stays as it is. A space takes the place of
  // each dropped character, which keeps the length: "a", 0x01, "b" becomes "a b".
  for (auto& ch : text)
    if (ch.unicode() < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') ch = QChar(' ');
  return text;
}

// Excel refuses sheet names that are empty, hold one of these characters or exceed 31 characters.
// "Q1/Q2" becomes "Q1_Q2".
QString SheetName(const QString& title) {
  QString name = title.isEmpty() ? QStringLiteral("Sheet1") : title;
  for (auto& ch : name)
    if (QStringLiteral("[]:*?/\\").contains(ch)) ch = QChar('_');
  return name.left(31);
}

// Right is tested before centre, and whatever has neither flag, justified text included, ends as
// left.
QString HorizontalCss(Qt::Alignment a) {
  if (a & Qt::AlignRight) return QStringLiteral("right");
  if (a & Qt::AlignHCenter) return QStringLiteral("center");
  return QStringLiteral("left");
}
}  // namespace

namespace GridExport {

// Reads the columns in the order they stand on screen but takes the rows from AllExpandedRows, so
// records inside collapsed groups are exported too. Filtering and sorting are those of the
// controller's last rebuild.
TGridExportTable FromGrid(const IGridHost& view, const QString& title) {
  TGridExportTable table;
  table.Title = title;
  const auto& c = view.Controller();
  std::vector<int> columns;
  for (int v = 0; v < view.ColumnCount(); ++v) {
    const int column = view.ColumnAtPosition(v);
    // Hidden columns are left out of all lists at once. The writers look up an alignment by cell
    // position, so the pushes below must stay together.
    if (!view.Column(column)->Visible) continue;
    columns.push_back(column);
    table.Captions << view.Column(column)->Caption;
    table.Widths.push_back(view.Column(column)->Width);
    table.Alignments.push_back(view.Column(column)->Alignment);
  }
  const auto rows = c.AllExpandedRows();
  table.Rows.reserve(rows.size());
  const int levels = c.GroupLevelCount();
  for (int code : rows) {
    TGridExportTable::TRow row;
    if (TGridDataController::IsGroupCode(code)) {
      const int group = TGridDataController::GroupOfCode(code);
      row.Group = true;
      row.Level = c.Group(group).Level;
      row.Cells << c.GroupText(group);
      // An invalid number marks the cell as text. It keeps Numbers as long as Cells.
      row.Numbers.emplace_back();
    } else {
      // Data rows sit one step deeper than the innermost group. With two grouped columns the
      // groups have levels 0 and 1 and the records level 2; without grouping it is 0.
      row.Level = levels;
      for (int column : columns) {
        const auto* col = view.Column(column);
        const QVariant value = c.Value(code, column);
        row.Cells << GridValue::Text(*col, value, code, TGridTextContext::Export);
        // ToExcel writes the number in place of the text when there is one. A column with its own
        // DisplayText therefore stays text, or its wording would be lost, and a blank value stays
        // text so that it does not turn into a number.
        const bool numeric = !col->DisplayText && !GridValue::IsBlank(value) &&
                             (col->ValueType == TGridValueType::Integer || col->ValueType == TGridValueType::Float);
        row.Numbers.push_back(numeric ? QVariant(GridValue::ToDouble(value)) : QVariant());
      }
    }
    table.Rows.push_back(std::move(row));
  }
  // A footer in which no column has a summary text is dropped entirely; the writers take an empty
  // list to mean no footer row. If one column has a text, the others keep their empty entries so
  // that positions still match.
  if (view.FooterVisible()) {
    bool any = false;
    for (int column : columns) {
      table.Footer << c.SummaryText(column, false);
      any = any || !table.Footer.back().isEmpty();
    }
    if (!any) table.Footer.clear();
  }
  return table;
}

// Walks the model depth first from the view's root index, each parent before its children.
// Expansion is never asked for, so collapsed branches are included. Without a model the table
// holds only the title.
TGridExportTable FromTree(const QTreeView& tree, const QString& title, const TTreeText& text) {
  TGridExportTable table;
  table.Title = title;
  const auto* model = tree.model();
  const auto* header = tree.header();
  if (!model) return table;
  std::vector<int> columns;
  // Goes by visual position and maps it to the logical column, so columns the user has moved come
  // out in the order shown.
  for (int v = 0; v < header->count(); ++v) {
    const int logical = header->logicalIndex(v);
    if (header->isSectionHidden(logical)) continue;
    columns.push_back(logical);
    table.Captions << model->headerData(logical, Qt::Horizontal).toString();
    table.Widths.push_back(header->sectionSize(logical));
    const QVariant a = model->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole);
    table.Alignments.push_back(a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft));
  }
  // A std::function rather than auto, because the lambda has to call itself by name.
  std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int level) {
    const int count = model->rowCount(parent);
    for (int r = 0; r < count; ++r) {
      TGridExportTable::TRow row;
      row.Level = level;
      for (int column : columns) {
        const QModelIndex index = model->index(r, column, parent);
        // The caller's text function wins when one is given; otherwise the cell shows what the
        // model displays. Numbers stay invalid, so every tree cell is exported as text.
        row.Cells << (text ? text(index) : index.data(Qt::DisplayRole).toString());
        row.Numbers.emplace_back();
      }
      table.Rows.push_back(std::move(row));
      // Children are looked up under column 0, where Qt models keep them by convention, even when
      // that column is hidden or moved.
      const QModelIndex first = model->index(r, 0, parent);
      if (model->hasChildren(first)) walk(first, level + 1);
    }
  };
  walk(tree.rootIndex(), 0);
  return table;
}

// Writes the XML spreadsheet format of Excel, a single text document with one worksheet. Styles
// come before the worksheet, and cells refer to them by id.
QByteArray ToExcel(const TGridExportTable& table) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
  // Plain names with the "ss:" prefix spelled out: readers detect the format
  // by the unprefixed root element <Workbook>.
  const QString ss = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
  xml.writeStartElement(QStringLiteral("Workbook"));
  xml.writeAttribute(QStringLiteral("xmlns"), ss);
  xml.writeAttribute(QStringLiteral("xmlns:o"), QStringLiteral("urn:schemas-microsoft-com:office:office"));
  xml.writeAttribute(QStringLiteral("xmlns:x"), QStringLiteral("urn:schemas-microsoft-com:office:excel"));
  xml.writeAttribute(QStringLiteral("xmlns:ss"), ss);
  xml.writeStartElement(QStringLiteral("Styles"));
  // Attributes written after writeEmptyElement belong to that empty element, which needs no end
  // call. The one writeEndElement at the bottom therefore closes Style itself.
  auto style = [&](const QString& id, bool bold, const QString& fill, int indent) {
    xml.writeStartElement(QStringLiteral("Style"));
    xml.writeAttribute(QStringLiteral("ss:ID"), id);
    if (indent > 0) {
      xml.writeEmptyElement(QStringLiteral("Alignment"));
      xml.writeAttribute(QStringLiteral("ss:Indent"), QString::number(indent));
    }
    if (bold) {
      xml.writeEmptyElement(QStringLiteral("Font"));
      xml.writeAttribute(QStringLiteral("ss:Bold"), QStringLiteral("1"));
    }
    if (!fill.isEmpty()) {
      xml.writeEmptyElement(QStringLiteral("Interior"));
      xml.writeAttribute(QStringLiteral("ss:Color"), fill);
      xml.writeAttribute(QStringLiteral("ss:Pattern"), QStringLiteral("Solid"));
    }
    xml.writeEndElement();
  };
  style(QStringLiteral("header"), true, QStringLiteral("#D9D9D9"), 0);
  style(QStringLiteral("footer"), true, QStringLiteral("#F2F2F2"), 0);
  // Defines group0 to group9 and indent1 to indent9. The rows below cap their level at 9 to match,
  // since a cell must not name a style that does not exist; there is no indent0, so cells at level
  // 0 go without a style.
  for (int level = 0; level < 10; ++level) {
    style(QStringLiteral("group%1").arg(level), true, QStringLiteral("#EEEEEE"), level);
    if (level > 0) style(QStringLiteral("indent%1").arg(level), false, {}, level);
  }
  xml.writeEndElement();  // Styles
  xml.writeStartElement(QStringLiteral("Worksheet"));
  xml.writeAttribute(QStringLiteral("ss:Name"), SheetName(table.Title));
  xml.writeStartElement(QStringLiteral("Table"));
  for (int w : table.Widths) {
    xml.writeEmptyElement(QStringLiteral("Column"));
    // Scales the width by 3/4 with a floor of 20: 100 becomes 75, while 24 would give 18 and is
    // raised to 20.
    xml.writeAttribute(QStringLiteral("ss:Width"), QString::number(std::max(20, w * 3 / 4)));
  }
  auto cell = [&](const QString& text, const QVariant& number, const QString& styleId) {
    xml.writeStartElement(QStringLiteral("Cell"));
    if (!styleId.isEmpty()) xml.writeAttribute(QStringLiteral("ss:StyleID"), styleId);
    xml.writeStartElement(QStringLiteral("Data"));
    if (number.isValid()) {
      xml.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("Number"));
      // QString::number ignores the locale, so the decimal separator is a point as the format
      // demands. Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is written as
      // 0.3.
      xml.writeCharacters(QString::number(number.toDouble(), 'g', 15));
    } else {
      xml.writeAttribute(QStringLiteral("ss:Type"), QStringLiteral("String"));
      xml.writeCharacters(XmlSafe(text));
    }
    xml.writeEndElement();
    xml.writeEndElement();
  };
  xml.writeStartElement(QStringLiteral("Row"));
  for (const auto& caption : table.Captions) cell(caption, {}, QStringLiteral("header"));
  xml.writeEndElement();
  for (const auto& row : table.Rows) {
    xml.writeStartElement(QStringLiteral("Row"));
    if (row.Group) {
      // value(0) yields an empty text when the row has no cell, where indexing would fail.
      cell(row.Cells.value(0), {}, QStringLiteral("group%1").arg(std::min(row.Level, 9)));
    } else {
      // Only the first cell carries the indent, which is enough to show the nesting.
      for (int i = 0; i < row.Cells.size(); ++i)
        cell(row.Cells[i], row.Numbers[size_t(i)],
             i == 0 && row.Level > 0 ? QStringLiteral("indent%1").arg(std::min(row.Level, 9)) : QString());
    }
    xml.writeEndElement();
  }
  if (!table.Footer.isEmpty()) {
    xml.writeStartElement(QStringLiteral("Row"));
    for (const auto& text : table.Footer) cell(text, {}, QStringLiteral("footer"));
    xml.writeEndElement();
  }
  xml.writeEndElement();  // Table
  xml.writeEndElement();  // Worksheet
  xml.writeEndElement();  // Workbook
  xml.writeEndDocument();
  return bytes;
}

// Builds one self-contained page with its styles inline. Titles, captions and cell texts are
// escaped before they enter the markup.
QByteArray ToHtml(const TGridExportTable& table) {
  QString html;
  html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
          table.Title.toHtmlEscaped() + QStringLiteral("</title>\n<style>\n") +
          QStringLiteral(
              "table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}\n"
              "th,td{border:1px solid #c0c0c0;padding:2px 6px;vertical-align:top}\n"
              "th{background:#d9d9d9}\ntr.group td{background:#eeeeee;font-weight:bold}\n"
              "tfoot td{background:#f2f2f2;font-weight:bold}\n") +
          QStringLiteral("</style>\n</head>\n<body>\n<table>\n<thead>\n<tr>");
  // The two-argument form of arg replaces both markers in one pass, so a caption that itself
  // contains "%1" is left untouched.
  for (int i = 0; i < table.Captions.size(); ++i)
    html += QStringLiteral("<th style=\"text-align:%1\">%2</th>")
                .arg(HorizontalCss(table.Alignments[size_t(i)]), table.Captions[i].toHtmlEscaped());
  html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
  auto cellText = [](const QString& text) {
    // Escape first, then add the breaks; the other way round the <br> tags would be escaped and
    // appear as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  };
  for (const auto& row : table.Rows) {
    if (row.Group) {
      // The text must be the last arg: in a chain, a "%2" inside an earlier text would be filled
      // by the next call. The cell spans the whole table, at least one column, and level 2 gives a
      // padding of 6 + 2 * 16 = 38 pixels.
      html += QStringLiteral("<tr class=\"group\"><td colspan=\"%1\" style=\"padding-left:%2px\">%3</td></tr>\n")
                  .arg(std::max<qsizetype>(1, table.Captions.size()))
                  .arg(6 + row.Level * 16)
                  .arg(cellText(row.Cells.value(0)));
      continue;
    }
    html += QStringLiteral("<tr>");
    for (int i = 0; i < row.Cells.size(); ++i) {
      QString style = QStringLiteral("text-align:%1").arg(HorizontalCss(table.Alignments[size_t(i)]));
      if (i == 0 && row.Level > 0) style += QStringLiteral(";padding-left:%1px").arg(6 + row.Level * 16);
      html += QStringLiteral("<td style=\"%1\">%2</td>").arg(style, cellText(row.Cells[i]));
    }
    html += QStringLiteral("</tr>\n");
  }
  html += QStringLiteral("</tbody>\n");
  if (!table.Footer.isEmpty()) {
    html += QStringLiteral("<tfoot>\n<tr>");
    for (int i = 0; i < table.Footer.size(); ++i)
      html += QStringLiteral("<td style=\"text-align:%1\">%2</td>")
                  .arg(HorizontalCss(table.Alignments[size_t(i)]), cellText(table.Footer[i]));
    html += QStringLiteral("</tr>\n</tfoot>\n");
  }
  html += QStringLiteral("</table>\n</body>\n</html>\n");
  return html.toUtf8();
}

// One line per row with tabs between the cells, in UTF-8.
QByteArray ToText(const TGridExportTable& table) {
  // Tabs and line breaks inside a cell would split it into further columns or rows. Removing the
  // carriage return before replacing the newline makes a CR LF pair a single space.
  auto flat = [](QString s) {
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QString());
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
  };
  QString text;
  QStringList line;
  for (const auto& c : table.Captions) line << flat(c);
  text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (const auto& row : table.Rows) {
    line.clear();
    // Two spaces per level, put before the first cell after flattening; group rows are indented
    // the same way.
    const QString indent(row.Level * 2, QLatin1Char(' '));
    for (int i = 0; i < row.Cells.size(); ++i) line << (i == 0 ? indent : QString()) + flat(row.Cells[i]);
    text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  if (!table.Footer.isEmpty()) {
    line.clear();
    for (const auto& f : table.Footer) line << flat(f);
    text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return text.toUtf8();
}

// Each cell repeats its column's caption as an attribute. Groups and records are siblings under
// rows; the nesting shows only in the level attribute, which records at level 0 omit.
QByteArray ToXml(const TGridExportTable& table) {
  QByteArray bytes;
  QXmlStreamWriter xml(&bytes);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("grid"));
  if (!table.Title.isEmpty()) xml.writeAttribute(QStringLiteral("title"), XmlSafe(table.Title));
  xml.writeStartElement(QStringLiteral("columns"));
  for (const auto& caption : table.Captions) {
    xml.writeStartElement(QStringLiteral("column"));
    xml.writeAttribute(QStringLiteral("caption"), XmlSafe(caption));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeStartElement(QStringLiteral("rows"));
  for (const auto& row : table.Rows) {
    if (row.Group) {
      xml.writeStartElement(QStringLiteral("group"));
      xml.writeAttribute(QStringLiteral("level"), QString::number(row.Level));
      xml.writeCharacters(XmlSafe(row.Cells.value(0)));
      xml.writeEndElement();
      continue;
    }
    xml.writeStartElement(QStringLiteral("row"));
    if (row.Level > 0) xml.writeAttribute(QStringLiteral("level"), QString::number(row.Level));
    for (int i = 0; i < row.Cells.size(); ++i) {
      xml.writeStartElement(QStringLiteral("cell"));
      xml.writeAttribute(QStringLiteral("column"), XmlSafe(table.Captions.value(i)));
      xml.writeCharacters(XmlSafe(row.Cells[i]));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  if (!table.Footer.isEmpty()) {
    xml.writeStartElement(QStringLiteral("footer"));
    for (int i = 0; i < table.Footer.size(); ++i) {
      xml.writeStartElement(QStringLiteral("cell"));
      xml.writeAttribute(QStringLiteral("column"), XmlSafe(table.Captions.value(i)));
      xml.writeCharacters(XmlSafe(table.Footer[i]));
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return bytes;
}

QByteArray Render(const TGridExportTable& table, TGridExportFormat format) {
  switch (format) {
    case TGridExportFormat::Excel: return ToExcel(table);
    case TGridExportFormat::Html: return ToHtml(table);
    case TGridExportFormat::Text: return ToText(table);
    case TGridExportFormat::Xml: return ToXml(table);
  }
  // Reached only by a value outside the enumeration, which gives empty contents.
  return {};
}

QString WithExtension(const QString& fileName, TGridExportFormat format) {
  // Indexed by the enum's numeric value, so the order must follow that of TGridExportFormat.
  static const char* const extensions[] = {"xls", "html", "txt", "xml"};
  const QString ext = QString::fromLatin1(extensions[int(format)]);
  const QFileInfo info(fileName);
  // Case does not matter: "a.XLS" is kept as it is for Excel. Another suffix is replaced,
  // "report.csv" becoming "report.xls", and a name without one gets it appended.
  if (info.suffix().compare(ext, Qt::CaseInsensitive) == 0) return fileName;
  const QString base = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
  return base + QLatin1Char('.') + ext;
}

namespace {
bool WriteBytes(const QString& fileName, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
  // export leaves an existing file as it was.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
}  // namespace

// The title is the file name without folder and last suffix: "sales.q1.xls" gives "sales.q1". The
// name is used as given; the extension is not checked against the format here.
bool ExportGrid(const IGridHost& view, TGridExportFormat format, const QString& fileName) {
  return WriteBytes(fileName, Render(FromGrid(view, QFileInfo(fileName).completeBaseName()), format));
}

bool ExportTree(const QTreeView& tree, TGridExportFormat format, const QString& fileName, const TTreeText& text) {
  return WriteBytes(fileName, Render(FromTree(tree, QFileInfo(fileName).completeBaseName(), text), format));
}

}  // namespace GridExport
