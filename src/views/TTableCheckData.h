#pragma once
// The rows of a check-list table: each row is a list of text cells, cell 0
// holding the check state as "true" or "false". A row is kept as one encoded
// line (comma-separated cells, quoted where needed: the settings file's comma
// list form) and decoded on every read.
#include <string>
#include <vector>

class TTableCheckData {
 public:
  // Empty when the row or the cell does not exist.
  std::string Cell(int row, int col) const;
  // Appends empty rows and cells as needed, then stores the text.
  void SetCell(int row, int col, const std::string& text);
  // Exactly when cell 0 is "true".
  bool IsChecked(int row) const;
  void SetChecked(int row, bool value);
  int RowCount() const { return static_cast<int>(FRows.size()); }
  void Clear() { FRows.clear(); }

  // The encoded line of a list of cells and back.
  static std::string EncodeRow(const std::vector<std::string>& cells);
  static std::vector<std::string> DecodeRow(const std::string& line);

 private:
  std::vector<std::string> FRows;
};
