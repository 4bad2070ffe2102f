#pragma once
// Named column layouts of the task and resource grids: which columns a grid
// shows, in which order and width, how it groups and sorts. The layouts of a
// to-do list travel inside its database file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TTMArch;

// One column of a layout, found again in the grid by its component name.
class TSTColumn {
 public:
  const std::string& GetName() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  int32_t GetWidth() const { return FWidth; }
  void SetWidth(int32_t width) { FWidth = width; }
  // Position among the grouping columns; -1 when the column does not group.
  int32_t GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int32_t index) { FGroupIndex = index; }

 private:
  std::string FName;
  bool FVisible = true;
  int32_t FWidth = 0;
  int32_t FGroupIndex = -1;
};

// A named layout: an owning, ordered list of columns plus the sorting.
class TSTColumnList {
 public:
  static constexpr int32_t TaskGrid = 0;
  static constexpr int32_t ResourceGrid = 1;

  explicit TSTColumnList(std::string name = {}, int32_t viewKind = TaskGrid)
      : FName(std::move(name)), FViewKind(viewKind) {}

  const std::string& GetName() const { return FName; }
  void SetName(const std::string& name) { FName = name; }
  int32_t GetViewKind() const { return FViewKind; }
  void SetViewKind(int32_t kind) { FViewKind = kind; }

  int Count() const { return static_cast<int>(FColumns.size()); }
  // The column at `index`, or none when it lies outside the list.
  TSTColumn* GetColumn(int index) const;
  TSTColumn* AddColumn();
  void DeleteColumn(int index);
  void ClearColumns() { FColumns.clear(); }

  // One line per sorted column in sort priority order: "position=order", the
  // position in the grid's column list, the order 1 ascending or 2 descending.
  const std::vector<std::string>& GetSorting() const { return FSorting; }
  std::vector<std::string>& Sorting() { return FSorting; }
  void SetSorting(const std::vector<std::string>& lines) { FSorting = lines; }

 private:
  std::string FName;
  int32_t FViewKind;
  std::vector<std::unique_ptr<TSTColumn>> FColumns;
  std::vector<std::string> FSorting;
};

// Every layout of the to-do list, with the current layout of each view kind.
// Layout names are unique across both kinds, compared without regard to case.
class TSTColumnListList {
 public:
  // Raised whenever a view kind's current layout becomes a different layout.
  using TCurrentChangedEvent = std::function<void(int32_t viewKind, TSTColumnList* layout)>;
  TCurrentChangedEvent OnCurrentChanged;

  int Count() const { return static_cast<int>(FLayouts.size()); }
  TSTColumnList* GetLayout(int index) const;

  TSTColumnList* FindByName(const std::string& name) const;
  // A new, empty task-grid layout at the end; none when the name is taken.
  TSTColumnList* AddLayout(const std::string& name);
  // Removes and frees the layout, which stops being current; false when none.
  bool DeleteByName(const std::string& name);
  // Removes every layout; no view kind keeps a current layout.
  void Clear();

  int CountOfKind(int32_t kind) const;
  TSTColumnList* LayoutOfKind(int32_t kind, int n) const;
  int IndexInKind(const TSTColumnList* layout, int32_t kind) const;

  // The current layout of the kind; with none set, the first layout of the
  // kind becomes current (raising OnCurrentChanged) and is returned.
  TSTColumnList* GetCurrent(int32_t kind);
  // The layout currently set, without choosing one.
  TSTColumnList* PeekCurrent(int32_t kind) const;
  void SetCurrent(int32_t kind, TSTColumnList* layout);

  // The column layouts section of the database file. Reading empties the list
  // first and sets the current layouts by their stored names.
  void ReadFromArchive(TTMArch& archive);
  void WriteToArchive(TTMArch& archive) const;

 private:
  std::vector<std::unique_ptr<TSTColumnList>> FLayouts;
  std::map<int32_t, TSTColumnList*> FCurrent;
};

// Case-insensitive equality of layout names (ASCII letters).
bool SameLayoutName(const std::string& a, const std::string& b);
