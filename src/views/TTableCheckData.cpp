#include "TTableCheckData.h"

namespace {
bool NeedsQuotes(const std::string& cell) {
  return cell.find_first_of(", \"") != std::string::npos;
}
}  // namespace

std::string TTableCheckData::EncodeRow(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& cell = cells[i];
    if (!NeedsQuotes(cell)) {
      line += cell;
      continue;
    }
    line += '"';
    for (char c : cell) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line;
}

std::vector<std::string> TTableCheckData::DecodeRow(const std::string& line) {
  std::vector<std::string> cells;
  if (line.empty()) return cells;
  std::string cell;
  size_t i = 0;
  while (true) {
    cell.clear();
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (i < line.size()) {
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i++];
      }
      // Anything between the closing quote and the next comma belongs to the cell.
      while (i < line.size() && line[i] != ',') cell += line[i++];
    } else {
      while (i < line.size() && line[i] != ',') cell += line[i++];
    }
    cells.push_back(cell);
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return cells;
}

std::string TTableCheckData::Cell(int row, int col) const {
  if (row < 0 || row >= RowCount() || col < 0) return {};
  const std::vector<std::string> cells = DecodeRow(FRows[row]);
  return col < static_cast<int>(cells.size()) ? cells[col] : std::string();
}

void TTableCheckData::SetCell(int row, int col, const std::string& text) {
  if (row < 0 || col < 0) return;
  while (RowCount() <= row) FRows.emplace_back();
  std::vector<std::string> cells = DecodeRow(FRows[row]);
  if (static_cast<int>(cells.size()) <= col) cells.resize(col + 1);
  cells[col] = text;
  FRows[row] = EncodeRow(cells);
}

bool TTableCheckData::IsChecked(int row) const { return Cell(row, 0) == "true"; }
void TTableCheckData::SetChecked(int row, bool value) { SetCell(row, 0, value ? "true" : "false"); }
