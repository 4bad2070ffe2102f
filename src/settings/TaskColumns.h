#pragma once
// The task column vocabulary shared by the task grid, the HTML to-do list, the
// settings and the options dialog: identifiers with their captions, and the
// ordered column list that chooses the columns of the HTML to-do list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Task column identifiers. 7, 8 and 9 are used by the task grid only and have
// no caption; 10 is not used.
enum TTaskColumnId : int32_t {
  tcID = 0,
  tcName = 1,
  tcNote = 2,
  tcPriority = 3,
  tcDueDateTime = 4,
  tcDone = 5,
  tcCategory = 6,
  tcReminder = 7,
  tcReminderTime = 8,
  tcCategoryId = 9,
  tcComplete = 11,
  tcTimeLeft = 12,
  tcStatus = 13,
  tcHyperlink = 14,
  tcDateCreated = 15,
  tcDateOpened = 16,
  tcDateCompleted = 17,
  tcDateLastModified = 18,
  tcResources = 19,
  tcResourceDepartments = 20,
  tcState = 21,
  tcDueDate = 22,
  tcDaysLeft = 23,
  tcEstimatedTime = 24,
  tcActualTime = 25,
};

inline constexpr int32_t TaskColumnIdCount = 26;  // identifiers 0..25

// Alignment of a column's cells.
enum TTaskColumnAlignment : uint8_t { taLeft = 0, taRight = 1, taCenter = 2 };

// The caption of an identifier; "" for the grid-only identifiers, 10 and
// anything outside 0..25.
std::string TaskColumnCaption(int32_t columnId);
// The alignment an identifier has in the default column list (left when none).
TTaskColumnAlignment TaskColumnDefaultAlignment(int32_t columnId);

// One entry of a column list.
struct TTaskColumn {
  int32_t ColumnId = 0;
  std::string Caption;
  bool Visible = false;
  uint8_t Alignment = taLeft;  // a TTaskColumnAlignment
};

// An ordered list of columns, owning its entries. Entries keep their address
// while they stay in the list.
class TTaskColumnList {
 public:
  // Builds the default list.
  TTaskColumnList();
  TTaskColumnList(const TTaskColumnList& other);
  TTaskColumnList& operator=(const TTaskColumnList& other);
  TTaskColumnList(TTaskColumnList&&) noexcept = default;
  TTaskColumnList& operator=(TTaskColumnList&&) noexcept = default;
  ~TTaskColumnList();

  // Appends a new column (id 0, empty caption, hidden, left) and returns it.
  TTaskColumn* AddColumn();
  // Destroys and removes the column at a valid index; other indexes do nothing.
  void DeleteColumn(int index);
  // The column at the index, or nullptr outside 0..Count()-1.
  TTaskColumn* GetColumn(int index);
  const TTaskColumn* GetColumn(int index) const;
  int Count() const { return static_cast<int>(FColumns.size()); }
  // Clears the list and rebuilds the default 22 visible columns.
  void ResetDefaults();
  void ClearColumns();

  // One character per column in list order: "1" visible, "0" hidden.
  std::string GetVisibility() const;
  // Column i becomes visible exactly when character i is '1', for every i that
  // both the text and the list have; the rest stays as it is.
  void SetVisibility(const std::string& visibility);

  // The default order of identifiers (22 entries).
  static const std::vector<int32_t>& DefaultOrder();

 private:
  std::vector<std::unique_ptr<TTaskColumn>> FColumns;
};
