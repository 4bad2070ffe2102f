#pragma once
// A column of a grid view: bound to an item id of the data source, with its
// caption, component name (the key column layouts use), width, visibility,
// alignment, grouping, sorting, summaries and the hooks its user supplies.
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <functional>

#include "GridTypes.h"

// Compares two values of the column: negative, zero or positive. Sorting
// compares each distinct value once: equal values (same type, same content)
// must compare alike whatever their records.
using TGridCompare =
    std::function<int(const QVariant& a, const QVariant& b, int recordA, int recordB)>;
// The text a value is shown with.
using TGridDisplayText =
    std::function<QString(const QVariant& value, int record, TGridTextContext context)>;
// The text of a footer or group-footer summary.
using TGridSummaryText =
    std::function<QString(TGridSummaryKind kind, const QVariant& value, bool groupFooter)>;
// An image drawn in the cell (priority, status, state icons).
using TGridCellImage = std::function<QPixmap(const QVariant& value, int record)>;

class TGridColumn {
 public:
  int ItemId = 0;
  TGridValueType ValueType = TGridValueType::String;
  QString Caption;
  QString Name;  // the component name, unique within a view
  int Width = 100;
  bool Visible = true;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool HiddenFromCustomization = false;  // not offered by the field chooser and column menus
  bool Filterable = true;                // shows the value drop-down in its header
  bool ShowCheckBox = false;             // draws a boolean value as a check box
  bool ShowImageText = false;            // with an image hook: the text too

  // Grouping and sorting; change them through the view or the data controller.
  int GroupIndex = -1;
  TGridSortOrder SortOrder = TGridSortOrder::None;
  int SortIndex = -1;

  TGridSummaryKind FooterKind = TGridSummaryKind::None;
  TGridSummaryKind GroupFooterKind = TGridSummaryKind::None;
  // Number pattern of the summary's text, e.g. "Count: #0" or "0.00"; empty:
  // the grid's own text ("SUM=…", "MIN=…", "MAX=…", "COUNT=…", "AVG=…").
  QString FooterFormat;

  TGridCompare Compare;          // none: the default comparison of the value type
  TGridDisplayText DisplayText;  // none: the default text of the value type
  TGridSummaryText SummaryText;  // none: FooterFormat or the grid's own text
  TGridCellImage Image;          // none: no image
};
