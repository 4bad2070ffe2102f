#pragma once
// Small enumerations shared by the grid component.
#include <cstdint>

// The kind of value a column shows. Date-time values are moments (day numbers
// since 30 December 1899 as a double, the core's TDateTime); durations are
// floats in days.
enum class TGridValueType : uint8_t { String, Integer, Float, Boolean, DateTime };

enum class TGridSortOrder : uint8_t { None, Ascending, Descending };

// Footer and group-footer summaries.
enum class TGridSummaryKind : uint8_t { None, Sum, Min, Max, Count, Average };

// A row of the view stands for a record or for a group of records.
enum class TGridRowKind : uint8_t { None, Data, Group };

// What lies under a point of the grid.
enum class TGridHitKind : uint8_t {
  None,         // outside the grid
  Empty,        // the empty area below the last row
  DataCell,     // a cell of a data row
  Preview,      // the preview area of a data row
  GroupRow,     // a group row
  GroupFooter,  // a group footer line
  Header,       // a column header
  Footer,       // the view's footer
  GroupByBox,   // the group-by box above the rows
  FilterBar     // the filter bar below the rows
};

// Where a cell text is asked for: a data cell, a group row, an exported file.
enum class TGridTextContext : uint8_t { Cell, GroupRow, Export };
