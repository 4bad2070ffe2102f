/*
 * Draws and runs the strips around the rows: the group-by box, the footer with its summaries and
 * the filter bar. They take grouping, columns and filter from the host whenever they paint, test a
 * position or sync, so the host must trigger repaints, layout and Sync after a change. User
 * actions go the other way: the host is changed first, then told to report the change. In the
 * group-by box, painting, clicks and drops all rest on the same button rectangles.
 */
#include "GridPanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>

#include "GridHeaderView.h"
#include "GridStyleSheets.h"
#include "GridTreeView.h"
#include "GridHost.h"

namespace {
constexpr int ButtonGap = 8;
constexpr int ButtonStep = 10;  // each level sits a little lower: a staircase
}  // namespace

// ---- group-by box -----------------------------------------------------------

TGridGroupByBox::TGridGroupByBox(IGridHost& grid) : QWidget(grid.HostWidget()), FGrid(grid) {
  setAcceptDrops(true);
  setAutoFillBackground(true);
}

// An ungrouped box still gets the height of one level, for its hint text. Every further level adds
// one step: with a font height of 16, one level needs 38 pixels and three need 58.
QSize TGridGroupByBox::sizeHint() const {
  const int levels = std::max(1, FGrid.GroupLevelCount());
  return {200, fontMetrics().height() + 14 + (levels - 1) * ButtonStep + 8};
}

// The left edge depends on the widths of all buttons before it, hence the walk from level 0. With
// captions 50 and 70 pixels wide, level 0 lies at x 8 with width 80, and level 1 at x 96, y 16,
// with width 100. A level that does not exist gives an empty rectangle, which contains no point.
QRect TGridGroupByBox::ButtonRect(int level) const {
  const auto grouped = FGrid.Controller().GroupedColumns();
  int x = 8;
  const int h = fontMetrics().height() + 8;
  for (int l = 0; l < int(grouped.size()); ++l) {
    const int w = fontMetrics().horizontalAdvance(FGrid.Column(grouped[size_t(l)])->Caption) + 30;
    if (l == level) return {x, 6 + l * ButtonStep, w, h};
    x += w + ButtonGap;
  }
  return {};
}

int TGridGroupByBox::ColumnAt(const QPoint& pos) const {
  const auto grouped = FGrid.Controller().GroupedColumns();
  for (int l = 0; l < int(grouped.size()); ++l)
    if (ButtonRect(l).contains(pos)) return grouped[size_t(l)];
  return -1;
}

// Gives the level at which a dropped column would be inserted, changing over at the middle of each
// button. With buttons spanning 8 to 87 and 96 to 195, x 40 gives 0, x 100 gives 1 and x 200 gives
// 2, which is after the last.
int TGridGroupByBox::LevelAt(int x) const {
  const int levels = FGrid.GroupLevelCount();
  for (int l = 0; l < levels; ++l)
    if (x < ButtonRect(l).center().x()) return l;
  return levels;
}

void TGridGroupByBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto* sheet = FGrid.CurrentStyleSheet();
  p.fillRect(rect(), sheet ? sheet->GroupByBox : palette().color(QPalette::Dark).lighter(150));
  const auto grouped = FGrid.Controller().GroupedColumns();
  if (grouped.empty()) {
    p.setPen(sheet ? sheet->HeaderText : palette().color(QPalette::BrightText));
    p.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, EmptyText());
    return;
  }
  for (int l = 0; l < int(grouped.size()); ++l) {
    const auto* column = FGrid.Column(grouped[size_t(l)]);
    const QRect r = ButtonRect(l);
    if (l > 0) {  // the connector of the staircase
      const QRect prev = ButtonRect(l - 1);
      p.setPen(palette().color(QPalette::Shadow));
      // Runs down from the previous button to the middle of this one, then across to its left
      // edge.
      p.drawLine(prev.left() + 10, prev.bottom(), prev.left() + 10, r.center().y());
      p.drawLine(prev.left() + 10, r.center().y(), r.left(), r.center().y());
    }
    // Drawn by hand: header buttons of the style need a header widget.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(sheet ? sheet->Header : palette().color(QPalette::Button));
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(sheet ? sheet->HeaderText : palette().color(QPalette::ButtonText));
    // The wider margin on the right keeps the caption clear of the arrow, whose centre is 9 pixels
    // from the edge.
    p.drawText(r.adjusted(6, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, column->Caption);
    const QPointF c(r.right() - 9, r.center().y());
    // The sign flips the arrow: y grows downwards, so 1 puts the tip below the base and -1 above
    // it. An unsorted column gets the upward arrow too.
    const double d = column->SortOrder == TGridSortOrder::Descending ? 1 : -1;
    const QPointF arrow[] = {{c.x() - 4, c.y() - 2 * d}, {c.x() + 4, c.y() - 2 * d}, {c.x(), c.y() + 3 * d}};
    // The fill takes the text colour from the pen, so it must be set before the pen is switched
    // off.
    p.setBrush(p.pen().color());
    p.setPen(Qt::NoPen);
    p.drawPolygon(arrow, 3);
  }
}

void TGridGroupByBox::mousePressEvent(QMouseEvent* event) {
  FPressed = event->button() == Qt::LeftButton ? ColumnAt(event->position().toPoint()) : -1;
  FPressPos = event->position().toPoint();
}

// A press becomes a drag only after the platform's drag distance; until then it may still be a
// click.
void TGridGroupByBox::mouseMoveEvent(QMouseEvent* event) {
  if (FPressed < 0 || !(event->buttons() & Qt::LeftButton) ||
      (event->position().toPoint() - FPressPos).manhattanLength() < QApplication::startDragDistance())
    return;
  const int column = FPressed;
  // Cleared before exec, which blocks until the drop, so that a release afterwards is not taken
  // for a click that sorts.
  FPressed = -1;
  auto* drag = new QDrag(this);
  auto* mime = new QMimeData;
  // The host is encoded along with the column, and the drop side decodes against its own host.
  mime->setData(QString::fromLatin1(GridColumnMime::Type), GridColumnMime::Encode(&FGrid, column));
  drag->setMimeData(mime);
  // Dropped outside the box (not on the header, which ungroups itself): ungroup.
  if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction && FGrid.Column(column)->GroupIndex >= 0 &&
      !rect().contains(mapFromGlobal(QCursor::pos()))) {
    FGrid.Ungroup(column);
    FGrid.UserChangedLayout();
  }
}

// Counts as a click only when the button is released over the column it was pressed on. Descending
// turns to ascending and anything else to descending, so an unsorted column starts with
// descending.
void TGridGroupByBox::mouseReleaseEvent(QMouseEvent* event) {
  const int column = FPressed;
  FPressed = -1;
  if (column < 0 || ColumnAt(event->position().toPoint()) != column) return;
  const auto* c = FGrid.Column(column);
  FGrid.SetSortOrder(column,
                     c->SortOrder == TGridSortOrder::Descending ? TGridSortOrder::Ascending
                                                                : TGridSortOrder::Descending,
                     true);
  FGrid.UserChangedLayout();
}

void TGridGroupByBox::contextMenuEvent(QContextMenuEvent* event) {
  const int column = ColumnAt(event->pos());
  if (column >= 0) FGrid.ShowHeaderMenu(column, event->globalPos());
}

void TGridGroupByBox::dragEnterEvent(QDragEnterEvent* event) {
  if (GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type))) >= 0)
    event->acceptProposedAction();
  else
    event->ignore();
}

// Moves arrive only after dragEnterEvent has accepted the drag, so the data is not decoded again.
void TGridGroupByBox::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void TGridGroupByBox::dropEvent(QDropEvent* event) {
  const int column =
      GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type)));
  if (column < 0) return;
  int level = LevelAt(event->position().toPoint().x());
  const int current = FGrid.Column(column)->GroupIndex;
  // LevelAt still counts the dragged column at its old place. Moving it to the right frees that
  // place, so the target drops by one: with levels 0, 1, 2, dragging the first between the other
  // two gives 2, corrected to 1.
  if (current >= 0 && current < level) --level;
  FGrid.GroupBy(column, level);
  event->acceptProposedAction();
  FGrid.UserChangedLayout();
}

// ---- footer -------------------------------------------------------------------

TGridFooterBar::TGridFooterBar(IGridHost& grid) : QWidget(grid.HostWidget()), FGrid(grid) {}

QSize TGridFooterBar::sizeHint() const { return {200, fontMetrics().height() + 8}; }

// Header positions start at the rows viewport, which may be inset in the tree view, so its offset
// is taken off: with an offset of 20, x 120 is header position 100. Beyond the last section the
// result is -1.
int TGridFooterBar::ColumnAt(const QPoint& pos) const {
  auto* header = FGrid.Header();
  return header->logicalIndexAt(pos.x() - FGrid.TreeView()->viewport()->x());
}

void TGridFooterBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const auto* sheet = FGrid.CurrentStyleSheet();
  p.fillRect(rect(), sheet ? sheet->Footer : palette().color(QPalette::Window));
  p.setPen(sheet ? sheet->GridLine : palette().color(QPalette::Mid));
  p.drawLine(0, 0, width(), 0);
  auto* header = FGrid.Header();
  const int x0 = FGrid.TreeView()->viewport()->x();
  p.setPen(sheet ? sheet->Text : palette().color(QPalette::WindowText));
  for (int v = 0; v < header->count(); ++v) {
    const int logical = header->logicalIndex(v);
    if (header->isSectionHidden(logical)) continue;
    const QString text = FGrid.Controller().SummaryText(logical, false);
    if (text.isEmpty()) continue;
    // The viewport position already includes horizontal scrolling, so the summaries stay under
    // their columns. x0 is the same offset ColumnAt subtracts.
    const QRect cell(x0 + header->sectionViewportPosition(logical), 2, header->sectionSize(logical), height() - 4);
    p.drawRect(cell.adjusted(1, 0, -2, -1));
    p.drawText(cell.adjusted(4, 0, -4, 0),
               int(FGrid.Column(logical)->Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, text);
  }
}

void TGridFooterBar::contextMenuEvent(QContextMenuEvent* event) {
  const int column = ColumnAt(event->pos());
  // Group -1 stands for the footer of the whole view, not that of a group.
  if (column >= 0) FGrid.ShowFooterMenu(column, -1, event->globalPos());
}

// ---- filter bar -----------------------------------------------------------------

TGridFilterBar::TGridFilterBar(IGridHost& grid) : QWidget(grid.HostWidget()), FGrid(grid) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  FClear = new QToolButton(this);
  FClear->setText(QStringLiteral("X"));
  FClear->setToolTip(tr("Clear Filter"));
  FClear->setAutoRaise(true);
  FSwitch = new QCheckBox(this);
  FSwitch->setToolTip(tr("Filter active"));
  FText = new QLabel(this);
  // Filter text may hold characters such as "<", which automatic format detection could take for
  // markup.
  FText->setTextFormat(Qt::PlainText);
  layout->addWidget(FClear);
  layout->addWidget(FSwitch);
  layout->addWidget(FText, 1);
  connect(FClear, &QToolButton::clicked, this, [this] {
    FGrid.ClearFilter();
    FGrid.UserChangedFilter();
  });
  connect(FSwitch, &QCheckBox::toggled, this, [this](bool on) {
    // Nothing is set or reported when the host already has this state.
    if (on == FGrid.FilterActive()) return;
    FGrid.SetFilterActive(on);
    FGrid.UserChangedFilter();
  });
}

// Brings the bar in line with the host. The signals of the switch are blocked, so that setting it
// here does not pass for a click by the user. The text of an inactive filter stays readable but is
// struck out.
void TGridFilterBar::Sync() {
  const QSignalBlocker block(FSwitch);
  FSwitch->setChecked(FGrid.FilterActive());
  FText->setText(FGrid.FilterText());
  QFont f = FText->font();
  f.setStrikeOut(!FGrid.FilterActive());
  FText->setFont(f);
}
