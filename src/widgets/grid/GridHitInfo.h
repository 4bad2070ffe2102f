#pragma once
// Hit tests, drag information and cell styles of a grid view.
#include <QColor>
#include <QMetaType>
#include <QPoint>

#include "GridTypes.h"

class QMimeData;
class QObject;
class TGridView;

struct TGridHitInfo {
  TGridHitKind Kind = TGridHitKind::None;
  int Row = -1;     // the row under the point (data, group or group-footer row)
  int Column = -1;  // the column under the point (cells, headers, footers)
  int Record = -1;  // the record of a data row
  int Group = -1;   // the group of a group row or group footer
  // On a data row, anywhere (its cells or its preview area).
  bool OnDataRow() const { return Kind == TGridHitKind::DataCell || Kind == TGridHitKind::Preview; }
};

// Handed to DragOver and Dropped: whoever handles the signal sets Accept.
struct TGridDragInfo {
  QObject* Source = nullptr;          // the widget the drag started in (none from other programs)
  TGridView* SourceGrid = nullptr;    // the grid view the drag started in, when it is one
  const QMimeData* Mime = nullptr;
  QPoint Pos;                         // in the grid view's coordinates
  TGridHitInfo Hit;
  bool Entered = false;               // the first move after the drag entered
  bool Accept = false;
};

Q_DECLARE_METATYPE(TGridHitInfo)

// The look of one cell, filled by the view's CellStyle hook.
struct TGridCellStyle {
  QColor TextColor;  // invalid: the style's colour
  QColor BackColor;  // invalid: no own background
  bool StrikeOut = false;
  bool Bold = false;
};
