#pragma once
// The strips around a grid view's rows: the group-by box above them, the
// footer with the column summaries and the filter bar below them.
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;
class IGridHost;

class TGridGroupByBox : public QWidget {
  Q_OBJECT
 public:
  explicit TGridGroupByBox(IGridHost& grid);
  static QString EmptyText() { return tr("Drag a column header here to group by that column"); }
  QRect ButtonRect(int level) const;  // the button of a grouping level
  int ColumnAt(const QPoint& pos) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int LevelAt(int x) const;
  IGridHost& FGrid;
  int FPressed = -1;
  QPoint FPressPos;
};

class TGridFooterBar : public QWidget {
  Q_OBJECT
 public:
  explicit TGridFooterBar(IGridHost& grid);
  QSize sizeHint() const override;
  int ColumnAt(const QPoint& pos) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  IGridHost& FGrid;
};

class TGridFilterBar : public QWidget {
  Q_OBJECT
 public:
  explicit TGridFilterBar(IGridHost& grid);
  void Sync();  // shows the grid's filter text and switch state
  QCheckBox* Switch() const { return FSwitch; }
  QLabel* TextLabel() const { return FText; }
  QToolButton* ClearButton() const { return FClear; }

 private:
  IGridHost& FGrid;
  QCheckBox* FSwitch;
  QLabel* FText;
  QToolButton* FClear;
};
