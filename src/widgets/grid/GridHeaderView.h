#pragma once
// The column headers of a grid view: sort marks with their priority, the
// filter drop-down button, Shift+click for multi-column sorting, dragging a
// header out into the group-by box, and drops of columns from the group-by
// box and the field chooser.
#include <QHeaderView>

class TGridColumn;
class IGridHost;

namespace GridColumnMime {
inline constexpr const char* Type = "application/x-plenvar-grid-column";
QByteArray Encode(const IGridHost* view, int column);
// The column index, or -1 when the data does not come from this view.
int Decode(const IGridHost* view, const QByteArray& bytes);
}  // namespace GridColumnMime

class TGridHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit TGridHeaderView(IGridHost& grid);
  QRect FilterButtonRect(int logical) const;  // in header coordinates
  // Room for the whole caption, the sort mark and the filter button.
  int CaptionWidth(const TGridColumn& column) const;
  Qt::KeyboardModifiers LastModifiers() const { return FModifiers; }

 signals:
  void SectionClickedWith(int logical, Qt::KeyboardModifiers modifiers);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  IGridHost& FGrid;
  int FPressed = -1;
  QPoint FPressPos;
  bool FDragged = false;
  Qt::KeyboardModifiers FModifiers;
};
