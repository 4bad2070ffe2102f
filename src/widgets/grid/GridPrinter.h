#pragma once
// Printing and print preview of grid views, tree views and rich-text
// documents. Grids and trees print as their exporters see them (every row,
// groups and nodes expanded), with the captions repeated on every page and
// "Page n of m" at the bottom.
#include <QString>

#include "GridExport.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace GridPrinter {
// Paints the table on the printer's pages; returns the number of pages.
// Every column is as wide as its caption and widest text: a table wider
// than a portrait page turns the page sideways, one wider still is printed
// smaller (down to half size) before any text is cut.
int PrintTable(const TGridExportTable& table, QPrinter& printer);
// What PrintTable would lay out: the scale and each column's width in
// printer pixels on the page.
struct TPrintedColumns {
  double Scale = 1;
  std::vector<double> Widths, Needed;  // given on the page, needed by the text
};
TPrintedColumns PrintedColumns(const TGridExportTable& table, QPrinter& printer);
void PrintDocument(const QTextDocument& document, QPrinter& printer);

// The print dialog, then printing; false when the user cancels.
bool Print(const TGridExportTable& table, QWidget* parent);
bool Print(const QTextDocument& document, QWidget* parent);
// The print preview window (modal).
void Preview(const TGridExportTable& table, QWidget* parent);
void Preview(const QTextDocument& document, QWidget* parent);

// The file that keeps the print settings (page size, orientation, margins,
// colour, duplex, printer) between runs; empty keeps nothing. Print and
// Preview start from what it holds and write back what the user chose.
void SetSettingsFile(const QString& path);
void LoadSettings(QPrinter& printer);
void SaveSettings(const QPrinter& printer);
}  // namespace GridPrinter
