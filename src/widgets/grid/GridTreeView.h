#pragma once
// The rows area of a grid view: a flat QTreeView that draws group rows,
// preview rows and group footers itself, searches incrementally, shows hints
// for cut-off texts, drags the selected rows and reports drops with a hit test.
#include <QElapsedTimer>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "GridHitInfo.h"

class IGridHost;

class TGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TGridDelegate(IGridHost& grid, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  IGridHost& FGrid;
};

class TGridTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit TGridTreeView(IGridHost& grid);

  // Heights of a row's parts: the cells, the preview under them and the group
  // footers that close groups after the row.
  struct TRowParts {
    int Cells = 0;
    int Preview = 0;
    int Footers = 0;
    int Total() const { return Cells + Preview + Footers; }
  };
  TRowParts Parts(int row) const;
  int CellHeight() const;
  int FooterLineHeight() const;
  void InvalidateHeights();
  TGridHitInfo HitTestViewport(const QPoint& pos) const;
  QString HintAt(const QPoint& pos) const;
  // The tip shown for a hint: bounded in length and wrapped.
  static QString ShownHint(const QString& text);
  QString SearchText() const { return FSearch; }
  QRect PreviewRect(int row) const;  // in viewport coordinates

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
  void keyboardSearch(const QString& search) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  void DrawGroupRow(QPainter* painter, const QRect& rect, int row, bool selected) const;
  void DrawFooters(QPainter* painter, int row, int top) const;
  void DrawGridLines(QPainter* painter, const QRect& rect) const;
  QRect ExpandButtonRect(int row, const QRect& rowRect) const;
  int RowsWidth() const;
  bool HandleDrag(QDropEvent* event, bool drop, bool entered);

  IGridHost& FGrid;
  mutable int FCacheRow = -1;
  mutable TRowParts FCacheParts;
  QString FSearch;
  QElapsedTimer FSearchTimer;
  bool FDragEntered = false;
  Qt::MouseButton FPressButton = Qt::NoButton;
};
