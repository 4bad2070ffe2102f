/*
 * Works on the encoded line throughout: a read decodes the whole row, and a write decodes it,
 * replaces one cell and encodes it again.
 */
#include "TTableCheckData.h"

#include "CommaText.h"

// A row is kept in the comma list form of the settings file.
std::string TTableCheckData::EncodeRow(const std::vector<std::string>& cells) { return ToCommaText(cells); }

std::vector<std::string> TTableCheckData::DecodeRow(const std::string& line) { return FromCommaText(line); }

std::string TTableCheckData::Cell(int row, int col) const {
  if (row < 0 || row >= RowCount() || col < 0) return {};
  const std::vector<std::string> cells = DecodeRow(FRows[row]);
  return col < static_cast<int>(cells.size()) ? cells[col] : std::string();
}

void TTableCheckData::SetCell(int row, int col, const std::string& text) {
  if (row < 0 || col < 0) return;
  while (RowCount() <= row) FRows.emplace_back();
  std::vector<std::string> cells = DecodeRow(FRows[row]);
  // Grows only: writing cell 3 of a two-cell row makes four cells with cell 2 empty, and a longer
  // row keeps its tail.
  if (static_cast<int>(cells.size()) <= col) cells.resize(col + 1);
  cells[col] = text;
  FRows[row] = EncodeRow(cells);
}

bool TTableCheckData::IsChecked(int row) const { return Cell(row, 0) == "true"; }
// Goes through SetCell, so marking a row past the end creates it, even with false.
void TTableCheckData::SetChecked(int row, bool value) { SetCell(row, 0, value ? "true" : "false"); }
