/*
 * Adds or removes a single leading apostrophe, with one shared test deciding both directions.
 */
#include "CSVCellGuard.h"

namespace {
bool StartsFormula(char ch) { return ch == '=' || ch == '+' || ch == '-' || ch == '@' || ch == '\t' || ch == '\r'; }

// True when the text, after any apostrophes, begins a formula.
bool NeedsApostrophe(const std::string& text) {
  const size_t first = text.find_first_not_of('\'');
  return first != std::string::npos && StartsFormula(text[first]);
}
}  // namespace

std::string ProtectCSVCell(const std::string& text) { return NeedsApostrophe(text) ? "'" + text : text; }

std::string UnprotectCSVCell(const std::string& cell) {
  // The apostrophe goes only if the rest would have needed it: "'=1" becomes "=1", while "'tis"
  // stays whole.
  if (cell.size() > 1 && cell[0] == '\'' && NeedsApostrophe(cell.substr(1))) return cell.substr(1);
  return cell;
}
