#pragma once
// Protection of CSV text cells against spreadsheet formulas. A spreadsheet
// reads a cell that begins with "=", "+", "-", "@", a tab or a CR as a
// formula; the export writes such a text with an apostrophe in front, which a
// spreadsheet shows as text, and the import takes the apostrophe away again.
// A text that already begins with apostrophes in front of such a character
// gets one more, so every text survives an export and an import unchanged.
#include <string>

// The text as written to a CSV cell.
std::string ProtectCSVCell(const std::string& text);
// The text a CSV cell written by ProtectCSVCell stands for.
std::string UnprotectCSVCell(const std::string& cell);
