#pragma once
// The view options a user toggles, and the column state column layouts keep.
#include <QString>
#include <utility>
#include <vector>

#include "GridTypes.h"

struct TGridViewOptions {
  bool FilterActive = true;
  bool Footer = false;
  bool GroupByBox = true;
  bool GroupFooters = false;
  bool ColumnAutoWidth = false;
  bool PreviewRow = false;
  bool operator==(const TGridViewOptions&) const = default;
};

struct TGridColumnState {
  QString Name;  // the column's component name
  int Width = 0;
  bool Visible = true;
  int GroupIndex = -1;
  bool operator==(const TGridColumnState&) const = default;
};

struct TGridLayoutState {
  std::vector<TGridColumnState> Columns;  // in the view's column order
  // (column position, order) in sort priority order.
  std::vector<std::pair<int, TGridSortOrder>> Sorting;
  bool operator==(const TGridLayoutState&) const = default;
};
