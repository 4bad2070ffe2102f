/*
 * Measures an export table, fits it to the page and paints it, and keeps the printer's settings in
 * an INI file between runs. The natural column widths feed the page layout, and the painting uses
 * that layout, so all three must agree on font, line height, padding and indent. Printing and
 * previewing both load the settings before their dialog opens and save them after it. Without a
 * settings path, loading and saving do nothing.
 */
#include "GridPrinter.h"

#include <QCoreApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QTextDocument>

namespace GridPrinter {

namespace {
QString& SettingsPath() {
  static QString path;
  return path;
}
}  // namespace

void SetSettingsFile(const QString& path) { SettingsPath() = path; }

void LoadSettings(QPrinter& printer) {
  if (SettingsPath().isEmpty()) return;
  QSettings s(SettingsPath(), QSettings::IniFormat);
  s.beginGroup("Print");
  // SaveSettings writes this key each time, so its absence means nothing was stored, and the
  // printer keeps its defaults.
  if (!s.contains("PageSize")) return;
  const QString name = s.value("Printer").toString();
  if (!name.isEmpty()) printer.setPrinterName(name);
  const auto size = QPageSize::PageSizeId(s.value("PageSize").toInt());
  // The number comes from a file, so it is checked before use. Custom is left out because the id
  // alone carries no dimensions.
  if (size >= QPageSize::Letter && size <= QPageSize::LastPageSize && size != QPageSize::Custom)
    printer.setPageSize(QPageSize(size));
  printer.setPageOrientation(s.value("Landscape").toBool() ? QPageLayout::Landscape : QPageLayout::Portrait);
  const QMarginsF margins(s.value("MarginLeft", 10).toDouble(), s.value("MarginTop", 10).toDouble(),
                          s.value("MarginRight", 10).toDouble(), s.value("MarginBottom", 10).toDouble());
  // Size and orientation are set before this, because Qt checks margins against the page layout in
  // force.
  printer.setPageMargins(margins, QPageLayout::Millimeter);
  printer.setColorMode(s.value("Color", true).toBool() ? QPrinter::Color : QPrinter::GrayScale);
  // Checked as a plain number first, so a value outside the enum leaves the printer's duplex mode
  // as it is.
  const int duplex = s.value("Duplex", int(QPrinter::DuplexNone)).toInt();
  if (duplex >= QPrinter::DuplexNone && duplex <= QPrinter::DuplexShortSide)
    printer.setDuplex(QPrinter::DuplexMode(duplex));
}

void SaveSettings(const QPrinter& printer) {
  if (SettingsPath().isEmpty()) return;
  QSettings s(SettingsPath(), QSettings::IniFormat);
  s.beginGroup("Print");
  const QPageLayout layout = printer.pageLayout();
  s.setValue("Printer", printer.printerName());
  s.setValue("PageSize", int(layout.pageSize().id()));
  s.setValue("Landscape", layout.orientation() == QPageLayout::Landscape);
  // Written in millimetres whatever unit the layout uses, since LoadSettings reads them as
  // millimetres.
  const QMarginsF m = layout.margins(QPageLayout::Millimeter);
  s.setValue("MarginLeft", m.left());
  s.setValue("MarginTop", m.top());
  s.setValue("MarginRight", m.right());
  s.setValue("MarginBottom", m.bottom());
  s.setValue("Color", printer.colorMode() == QPrinter::Color);
  s.setValue("Duplex", int(printer.duplex()));
}

namespace {
constexpr double MinimumScale = 0.5;

// The width each column needs to show its caption, footer and cells uncut, in printer pixels.
// Captions and footer are measured in bold, as PrintTable draws them.
std::vector<double> NaturalWidths(const TGridExportTable& table, QPrinter& printer, const QFont& font) {
  const QFontMetricsF fm(font, &printer);
  QFont boldFont = font;
  boldFont.setBold(true);
  const QFontMetricsF bold(boldFont, &printer);
  // These factors are repeated in Layout and PrintTable and must stay equal there. With a line of
  // 40 the padding is 8, and a first cell on level 2 is indented by 2 * 40 * 0.8 = 64.
  const double line = fm.height() * 1.35;
  const double pad = line * 0.2;
  std::vector<double> widths(size_t(table.Captions.size()), 0);
  for (int c = 0; c < table.Captions.size(); ++c) widths[size_t(c)] = bold.horizontalAdvance(table.Captions[c]);
  for (const auto& row : table.Rows) {
    if (row.Group) continue;  // a group row spans the whole line
    // A row may have fewer or more cells than there are captions; extra cells are not measured and
    // not printed.
    for (int c = 0; c < row.Cells.size() && c < int(widths.size()); ++c) {
      const double indent = c == 0 ? row.Level * line * 0.8 : 0;
      // Line breaks count as spaces, because PrintTable draws each cell on a single line.
      const QString text = QString(row.Cells[c]).replace(QLatin1Char('\n'), QLatin1Char(' '));
      widths[size_t(c)] = std::max(widths[size_t(c)], fm.horizontalAdvance(text) + indent);
    }
  }
  for (int c = 0; c < table.Footer.size() && c < int(widths.size()); ++c)
    widths[size_t(c)] = std::max(widths[size_t(c)], bold.horizontalAdvance(table.Footer[c]));
  // The extra unit makes up for PrintTable cutting the cell width down to a whole number before it
  // elides the text.
  for (double& w : widths) w += 2 * pad + 1;
  return widths;
}

struct TPageLayout {
  QRectF Page;       // in the painter's units (the page divided by the scale)
  double Scale = 1;  // below 1 when the columns need more than the page's width
  double Line = 0;
  std::vector<double> X;      // left edge of each column
  std::vector<double> Width;  // width of each column
  int RowsPerPage = 1;
  int Pages = 1;
};

// The printable area inside the margins, moved to the origin because the painter's origin is that
// area's corner.
QRectF PageRect(QPrinter& printer) {
  QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  page.moveTo(0, 0);
  return page;
}

TPageLayout Layout(const TGridExportTable& table, QPrinter& printer, const QFont& font) {
  TPageLayout l;
  l.Page = PageRect(printer);
  const QFontMetricsF fm(font, &printer);
  l.Line = fm.height() * 1.35;
  // Each column as wide as its caption and its widest text; spare room is
  // shared out, and columns too wide together are printed smaller (down to
  // half size) rather than cut.
  const std::vector<double> natural = NaturalWidths(table, printer, font);
  double total = 0;
  for (double w : natural) total += w;
  // On a page 1000 wide, columns needing 1250 give a scale of 0.8 and a page of 1250 units, so
  // they just fit. Columns needing 3000 stop at 0.5 and get 2000 units, two thirds of their need.
  // Columns needing 500 keep scale 1 and are doubled in width.
  if (total > l.Page.width()) l.Scale = std::max(MinimumScale, l.Page.width() / total);
  l.Page = QRectF(0, 0, l.Page.width() / l.Scale, l.Page.height() / l.Scale);
  // A table without columns has a total of 0 and must not be divided by.
  const double spread = total > 0 ? l.Page.width() / total : 0;
  double x = 0;
  for (double w : natural) {
    const double width = w * spread;
    l.X.push_back(x);
    l.Width.push_back(width);
    x += width;
  }
  // Title (first page only, but reserved on all for simplicity), captions,
  // footer summary and the page number line.
  const double usable = l.Page.height() - 4 * l.Line;
  // At least one row per page, even on a tiny page, since the page count divides by this.
  l.RowsPerPage = std::max(1, int(usable / l.Line));
  const int rows = int(table.Rows.size()) + (table.Footer.isEmpty() ? 0 : 1);
  // Rounds up: 101 rows at 50 per page give (101 + 49) / 50 = 3 pages. An empty table still gets
  // one page with title and captions.
  l.Pages = std::max(1, (rows + l.RowsPerPage - 1) / l.RowsPerPage);
  return l;
}

// Keeps the column's horizontal alignment and centres vertically in the line.
int AlignFlags(Qt::Alignment a) { return int(a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter; }
}  // namespace

int PrintTable(const TGridExportTable& table, QPrinter& printer) {
  QFont font(QStringLiteral("Sans Serif"), 9);
  // Columns that do not fit across a portrait page turn it sideways.
  if (printer.pageLayout().orientation() == QPageLayout::Portrait) {
    double total = 0;
    for (double w : NaturalWidths(table, printer, font)) total += w;
    // Done before the painter begins, so that the first page and Layout both see the turned page.
    // The change stays on the caller's printer.
    if (total > PageRect(printer).width()) printer.setPageOrientation(QPageLayout::Landscape);
  }
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  painter.setFont(font);
  QFont bold = font;
  bold.setBold(true);
  const auto l = Layout(table, printer, font);
  painter.scale(l.Scale, l.Scale);
  const double pad = l.Line * 0.2;
  // These point into the caller's table, which must not change while it prints.
  std::vector<const TGridExportTable::TRow*> lines;
  for (const auto& r : table.Rows) lines.push_back(&r);
  const bool footer = !table.Footer.isEmpty();
  const int total = int(lines.size()) + (footer ? 1 : 0);
  for (int page = 0; page < l.Pages; ++page) {
    if (page > 0) {
      printer.newPage();
      // The transform is reset before scaling, so the scale cannot be applied twice.
      painter.resetTransform();
      painter.scale(l.Scale, l.Scale);
    }
    double y = 0;
    painter.setFont(bold);
    painter.drawText(QRectF(0, y, l.Page.width(), l.Line), Qt::AlignLeft | Qt::AlignVCenter, table.Title);
    y += l.Line;
    painter.fillRect(QRectF(0, y, l.Page.width(), l.Line), QColor(0xd9, 0xd9, 0xd9));
    for (int c = 0; c < table.Captions.size(); ++c)
      painter.drawText(QRectF(l.X[size_t(c)] + pad, y, l.Width[size_t(c)] - 2 * pad, l.Line),
                       AlignFlags(table.Alignments[size_t(c)]), table.Captions[c]);
    y += l.Line;
    painter.setFont(font);
    const int first = page * l.RowsPerPage;
    // With 120 lines at 50 per page, the third page runs from 100 up to 120.
    const int last = std::min(total, first + l.RowsPerPage);
    for (int i = first; i < last; ++i) {
      const QRectF line(0, y, l.Page.width(), l.Line);
      // The footer has no row of its own; it is the index just past the last row.
      if (i == int(lines.size())) {  // the footer
        painter.setFont(bold);
        painter.fillRect(line, QColor(0xf2, 0xf2, 0xf2));
        for (int c = 0; c < table.Footer.size(); ++c)
          painter.drawText(QRectF(l.X[size_t(c)] + pad, y, l.Width[size_t(c)] - 2 * pad, l.Line),
                           AlignFlags(table.Alignments[size_t(c)]), table.Footer[c]);
        painter.setFont(font);
      } else if (lines[size_t(i)]->Group) {
        painter.fillRect(line, QColor(0xee, 0xee, 0xee));
        // A group row spans all columns, so only its first cell is drawn, indented by a full line
        // height per level.
        painter.drawText(line.adjusted(pad + lines[size_t(i)]->Level * l.Line, 0, -pad, 0),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[size_t(i)]->Cells.value(0));
      } else {
        const auto& row = *lines[size_t(i)];
        for (int c = 0; c < row.Cells.size() && c < int(l.X.size()); ++c) {
          const double indent = c == 0 ? row.Level * l.Line * 0.8 : 0;
          const QRectF cell(l.X[size_t(c)] + pad + indent, y, l.Width[size_t(c)] - 2 * pad - indent, l.Line);
          // Elision matters once the scale has stopped at MinimumScale and columns get less than
          // their text needs.
          const QString text = painter.fontMetrics().elidedText(
              QString(row.Cells[c]).replace(QLatin1Char('\n'), QLatin1Char(' ')), Qt::ElideRight,
              int(cell.width()));
          painter.drawText(cell, AlignFlags(table.Alignments[size_t(c)]), text);
        }
      }
      painter.setPen(QColor(0xc0, 0xc0, 0xc0));
      painter.drawLine(QPointF(0, y + l.Line), QPointF(l.Page.width(), y + l.Line));
      // The separator's grey must not carry over to the text of the next line or the page number.
      painter.setPen(Qt::black);
      y += l.Line;
    }
    painter.drawText(QRectF(0, l.Page.height() - l.Line, l.Page.width(), l.Line), Qt::AlignCenter,
                     QCoreApplication::translate("GridPrinter", "Page %1 of %2").arg(page + 1).arg(l.Pages));
  }
  painter.end();
  return l.Pages;
}

TPrintedColumns PrintedColumns(const TGridExportTable& table, QPrinter& printer) {
  const QFont font(QStringLiteral("Sans Serif"), 9);
  const auto l = Layout(table, printer, font);
  TPrintedColumns result;
  result.Scale = l.Scale;
  // Layout works in painter units; times the scale they become printer pixels, so 250 units at 0.8
  // are 200 pixels.
  for (double w : l.Width) result.Widths.push_back(w * l.Scale);
  for (double w : NaturalWidths(table, printer, font)) result.Needed.push_back(w * l.Scale);
  return result;
}

void PrintDocument(const QTextDocument& document, QPrinter& printer) { document.print(&printer); }

bool Print(const TGridExportTable& table, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  LoadSettings(printer);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Saved before printing, so a turn to landscape made by PrintTable is not stored as the user's
  // choice.
  SaveSettings(printer);
  // No pages means the painter could not start on the printer, which counts as a failure like
  // cancelling.
  return PrintTable(table, printer) > 0;
}

bool Print(const QTextDocument& document, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  LoadSettings(printer);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  SaveSettings(printer);
  PrintDocument(document, printer);
  return true;
}

void Preview(const TGridExportTable& table, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  LoadSettings(printer);
  QPrintPreviewDialog dialog(&printer, parent);
  // The preview asks for the pages again whenever its settings change, so the painting must be
  // repeatable. Capturing the table by reference holds because exec returns before this function
  // does.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&table](QPrinter* p) { PrintTable(table, *p); });
  dialog.exec();
  SaveSettings(printer);
}

void Preview(const QTextDocument& document, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  LoadSettings(printer);
  QPrintPreviewDialog dialog(&printer, parent);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&document](QPrinter* p) { PrintDocument(document, *p); });
  dialog.exec();
  // Page settings changed inside the preview are on this same printer, so they are stored however
  // the window was closed.
  SaveSettings(printer);
}

}  // namespace GridPrinter
