/*
 * Draws the grid's rows and turns mouse, keyboard and drag input on them into calls to the grid
 * host. Groups and records are rows of one flat list, and each row is a stack of cells, preview
 * text and group footers. Parts measures that stack, and the size hint, the painting and the hit
 * test all rely on it, so a change to the stacking has to be made in all of them. The last
 * measured row is cached, so whatever alters heights must be followed by InvalidateHeights.
 * Expanding, menus and drops are left to the host, which is told where the event hit.
 */
#include "GridTreeView.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>

#include "GridModel.h"
#include "GridStyleSheets.h"
#include "GridValue.h"
#include "GridHost.h"

namespace {
// Pixels. IndentStep is the shift per group level; the other two are used both to measure and to
// draw the preview text, so they belong together.
constexpr int IndentStep = 18;
constexpr int PreviewIndent = 20;
constexpr int CellMargin = 4;
}  // namespace

// ---- delegate -------------------------------------------------------------

TGridDelegate::TGridDelegate(IGridHost& grid, QObject* parent)
    : QStyledItemDelegate(parent), FGrid(grid) {}

// Colours are laid on in order: Qt's defaults, then the style sheet, then the style of the single
// cell, so the later one wins.
void TGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->features &= ~QStyleOptionViewItem::HasCheckIndicator;  // drawn centred in paint
  const int record = index.data(TGridModel::RecordRole).toInt();
  if (const auto* sheet = FGrid.CurrentStyleSheet()) {
    option->palette.setColor(QPalette::Text, sheet->Text);
    option->palette.setColor(QPalette::Highlight, sheet->Selection);
    option->palette.setColor(QPalette::HighlightedText, sheet->SelectionText);
  }
  // Group rows have no record and so no cell style.
  if (record < 0) return;
  TGridCellStyle style;
  if (!FGrid.StyleCell(record, index.column(), style)) return;
  if (style.StrikeOut) option->font.setStrikeOut(true);
  if (style.Bold) option->font.setBold(true);
  // A selected row keeps the selection's text colour: grey or red on the
  // selection colour is hard to read.
  if (style.TextColor.isValid()) option->palette.setColor(QPalette::Text, style.TextColor);
  if (style.BackColor.isValid()) option->backgroundBrush = style.BackColor;
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QVariant check = index.data(Qt::CheckStateRole);
  // No check state means no box, and the base class has drawn all there is.
  if (!check.isValid()) return;
  QStyleOptionViewItem box = option;
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget);
  const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget);
  // Centred on both axes: in a cell from 0 to 99, whose centre is 49, a box 13 wide starts at 49 -
  // 6 = 43.
  box.rect = QRect(option.rect.center().x() - w / 2, option.rect.center().y() - h / 2, w, h);
  box.state = box.state & ~QStyle::State_HasFocus;
  // A partially checked value is drawn as off as well.
  box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
  // The box takes the row's colours (the style sheet's, or the palette's),
  // never a cell's own text colour. Styles draw its frame from the window
  // colour, which on a dark palette all but vanishes into the row: a frame
  // halfway between the text and the background keeps it visible on any.
  const auto* sheet = FGrid.CurrentStyleSheet();
  const QPalette& palette = widget ? widget->palette() : option.palette;
  const bool selected = option.state & QStyle::State_Selected;
  const QColor ink = selected ? (sheet ? sheet->SelectionText : palette.color(QPalette::HighlightedText))
                              : (sheet ? sheet->Text : palette.color(QPalette::Text));
  const QColor ground =
      selected ? (sheet ? sheet->Selection : palette.color(QPalette::Highlight))
               : (sheet ? ((index.row() % 2) ? sheet->ContentOdd : sheet->Content) : palette.color(QPalette::Base));
  box.palette.setColor(QPalette::Text, ink);
  box.palette.setColor(QPalette::Base, ground);
  style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
  // Each channel is averaged: a red of 31 for the text and 244 for the background gives 137. On a
  // selected row the frame takes the text colour itself.
  const QColor frame = selected ? ink
                                : QColor((ink.red() + ground.red()) / 2, (ink.green() + ground.green()) / 2,
                                         (ink.blue() + ground.blue()) / 2);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(frame);
  painter->setBrush(Qt::NoBrush);
  // A one pixel pen draws one pixel beyond the rectangle on the right and bottom, hence the -1.
  painter->drawRect(box.rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

// The height covers the whole stack, so Qt leaves room below the cells for the preview and footers
// that drawRow paints there.
QSize TGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* tree = FGrid.TreeView();
  const auto parts = tree->Parts(index.row());
  return {QStyledItemDelegate::sizeHint(option, index).width(), parts.Total()};
}

// ---- tree view --------------------------------------------------------------

TGridTreeView::TGridTreeView(IGridHost& grid) : QTreeView(grid.HostWidget()), FGrid(grid) {
  // Qt's own arrows and indentation are off: levels are drawn by hand from IndentStep, and rows
  // open and close through the host.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  // Rows differ in height by their preview and footers, so Qt has to ask for each one.
  setUniformRowHeights(false);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  setSelectionMode(ExtendedSelection);
  setSelectionBehavior(SelectRows);
  setEditTriggers(NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(DragDrop);
  setDropIndicatorShown(false);
  setAllColumnsShowFocus(true);
  setMouseTracking(true);
  // The view does not take ownership of a delegate, so the parent passed here is what frees it.
  setItemDelegate(new TGridDelegate(grid, this));
}

int TGridTreeView::CellHeight() const {
  if (FGrid.RowHeight() > 0) return FGrid.RowHeight();
  // Used when no row height is set: a font 13 high gives 20, one 16 high gives 22.
  return std::max(fontMetrics().height() + 6, 20);
}

int TGridTreeView::FooterLineHeight() const { return fontMetrics().height() + 6; }

void TGridTreeView::InvalidateHeights() {
  // Dropped before the new layout is scheduled, because that layout asks Parts again. No row has
  // the number -1.
  FCacheRow = -1;
  scheduleDelayedItemsLayout();
  viewport()->update();
}

// Heights of the row's cells, preview and footers, top to bottom. One cached row is enough to
// help, since Qt asks for the size hint of several columns of the same row in turn.
TGridTreeView::TRowParts TGridTreeView::Parts(int row) const {
  if (row == FCacheRow) return FCacheParts;
  const auto& c = FGrid.Controller();
  TRowParts parts;
  parts.Cells = CellHeight();
  const int record = c.RecordOfRow(row);
  if (record >= 0 && FGrid.PreviewVisible() && FGrid.PreviewColumn() >= 0) {
    const QString text = c.RecordText(record, FGrid.PreviewColumn(), TGridTextContext::Cell).trimmed();
    if (!text.isEmpty()) {
      // Never below 50, so that a very narrow view still leaves some room to wrap the text in.
      const int width = std::max(50, RowsWidth() - PreviewIndent - CellMargin);
      const QFontMetrics fm(font());
      // The huge height lets the text wrap freely, so the result is its full height.
      int h = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
      // Three lines at a spacing of 15 cap the height at 45; a limit of 0 means no cap.
      if (FGrid.PreviewMaxLines() > 0) h = std::min(h, FGrid.PreviewMaxLines() * fm.lineSpacing());
      // Two pixels above and two below, matching the margins drawRow leaves around the text.
      parts.Preview = h + 4;
    }
  }
  // Several groups can have their footer after the same row, and each takes one line.
  if (FGrid.GroupFootersVisible())
    parts.Footers = int(c.GroupFootersAfterRow(row).size()) * FooterLineHeight();
  FCacheRow = row;
  FCacheParts = parts;
  return parts;
}

int TGridTreeView::RowsWidth() const {
  // Reaches to the viewport's edge or the last column's end, whichever is further right. With 1200
  // of columns scrolled by 300 in a viewport of 800, that is 900.
  return std::max(viewport()->width(), header()->length() - header()->offset());
}

QRect TGridTreeView::ExpandButtonRect(int row, const QRect& rowRect) const {
  const int level = FGrid.Controller().RowLevel(row);
  const int size = 11;
  // Centred in the cell part and not in rowRect, whose height can include preview and footers. On
  // level 2, unscrolled, the left edge is 2 * 18 + 4 = 40.
  return {level * IndentStep + 4 - header()->offset(), rowRect.top() + (CellHeight() - size) / 2, size,
          size};
}

QRect TGridTreeView::PreviewRect(int row) const {
  const QModelIndex index = model()->index(row, 0);
  const QRect r = visualRect(index);
  if (!r.isValid()) return {};
  const auto parts = Parts(row);
  return {0, r.top() + parts.Cells, RowsWidth(), parts.Preview};
}

void TGridTreeView::DrawGridLines(QPainter* painter, const QRect& rect) const {
  const auto* sheet = FGrid.CurrentStyleSheet();
  painter->setPen(sheet ? sheet->GridLine : palette().color(QPalette::Midlight));
  painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

void TGridTreeView::DrawGroupRow(QPainter* painter, const QRect& rect, int row, bool selected) const {
  const auto& c = FGrid.Controller();
  const int group = c.GroupOfRow(row);
  const auto* sheet = FGrid.CurrentStyleSheet();
  QColor back = sheet ? sheet->Group : palette().color(QPalette::Window);
  QColor text = sheet ? sheet->GroupText : palette().color(QPalette::WindowText);
  if (selected) {
    back = sheet ? sheet->Selection : palette().color(QPalette::Highlight);
    text = sheet ? sheet->SelectionText : palette().color(QPalette::HighlightedText);
  }
  painter->fillRect(rect, back);
  const QRect button = ExpandButtonRect(row, rect);
  painter->setPen(text);
  painter->drawRect(button.adjusted(0, 0, -1, -1));
  const int mid = button.center().y();
  painter->drawLine(button.left() + 2, mid, button.right() - 2, mid);
  // The horizontal stroke alone is a minus; a collapsed group gets the vertical one too, making a
  // plus.
  if (!c.IsGroupExpanded(group))
    painter->drawLine(button.center().x(), button.top() + 2, button.center().x(), button.bottom() - 2);
  QRect textRect = rect;
  textRect.setLeft(button.right() + 6);
  painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, c.GroupText(group));
  // Group rows bypass QTreeView::drawRow, so their focus frame has to be drawn here.
  if (currentIndex().row() == row && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.rect = rect.adjusted(0, 0, -1, -1);
    focus.palette = palette();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
  }
  DrawGridLines(painter, rect);
}

// Draws one line per group whose footer follows this row, starting at top and moving down by the
// line height each time.
void TGridTreeView::DrawFooters(QPainter* painter, int row, int top) const {
  const auto& c = FGrid.Controller();
  const auto groups = c.GroupFootersAfterRow(row);
  const auto* sheet = FGrid.CurrentStyleSheet();
  const int h = FooterLineHeight();
  for (int g : groups) {
    const int level = c.Group(g).Level;
    const QRect line(0, top, RowsWidth(), h);
    painter->fillRect(line, sheet ? sheet->Footer : palette().color(QPalette::AlternateBase));
    painter->setPen(sheet ? sheet->Text : palette().color(QPalette::Text));
    // One step deeper than the group's own row: level 1 gives 2 * 18 = 36, less the horizontal
    // scroll.
    const int indent = (level + 1) * IndentStep - header()->offset();
    for (int v = 0; v < header()->count(); ++v) {
      const int logical = header()->logicalIndex(v);
      if (header()->isSectionHidden(logical)) continue;
      const QString text = c.SummaryText(logical, true, g);
      if (text.isEmpty()) continue;
      QRect cell(header()->sectionViewportPosition(logical), top, header()->sectionSize(logical), h);
      // Summaries in the leftmost columns are pushed right so that they keep the group's indent.
      cell.setLeft(std::max(cell.left(), indent));
      painter->drawText(cell.adjusted(CellMargin, 0, -CellMargin, 0),
                        int(c.Column(logical)->Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                        text);
    }
    painter->setPen(sheet ? sheet->GridLine : palette().color(QPalette::Mid));
    painter->drawLine(indent, top, line.right(), top);
    top += h;
  }
}

void TGridTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const int row = index.row();
  const auto parts = Parts(row);
  const bool selected = selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
  // Starts at 0 and uses RowsWidth, so the row's colours also fill the space right of the last
  // column.
  const QRect cells(0, option.rect.top(), RowsWidth(), parts.Cells);
  const auto* sheet = FGrid.CurrentStyleSheet();
  if (FGrid.Controller().RowKind(row) == TGridRowKind::Group) {
    DrawGroupRow(painter, cells, row, selected);
  } else {
    // The background goes first because the cells are drawn over it. An unselected row without a
    // style sheet is left to Qt.
    if (selected)
      painter->fillRect(cells, sheet ? sheet->Selection : palette().color(QPalette::Highlight));
    else if (sheet)
      painter->fillRect(cells, (row % 2) ? sheet->ContentOdd : sheet->Content);
    QStyleOptionViewItem opt = option;
    // Cut down to the cell part, or Qt would lay out the cells over the height of preview and
    // footers as well.
    opt.rect.setHeight(parts.Cells);
    QTreeView::drawRow(painter, opt, index);
    DrawGridLines(painter, cells);
    if (parts.Preview > 0) {
      const QRect area(0, cells.bottom() + 1, RowsWidth(), parts.Preview);
      QColor back = sheet ? ((row % 2) ? sheet->ContentOdd : sheet->Content) : palette().color(QPalette::Base);
      QColor text = sheet ? sheet->Preview : palette().color(QPalette::Link);
      if (selected) {
        back = sheet ? sheet->Selection : palette().color(QPalette::Highlight);
        text = sheet ? sheet->SelectionText : palette().color(QPalette::HighlightedText);
      }
      painter->fillRect(area, back);
      painter->setPen(text);
      const int record = FGrid.Controller().RecordOfRow(row);
      const QString note =
          FGrid.Controller().RecordText(record, FGrid.PreviewColumn(), TGridTextContext::Cell).trimmed();
      painter->save();
      // PreviewMaxLines may have made the area lower than the whole text, which is drawn in full;
      // the clip hides the lines that are too many.
      painter->setClipRect(area);
      painter->drawText(area.adjusted(PreviewIndent - header()->offset(), 2, -CellMargin, -2),
                        Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note);
      painter->restore();
      DrawGridLines(painter, area);
    }
  }
  // Must add up as in HitTestViewport: a row at 100 with cells of 22 and a preview of 34 has its
  // footers at 156.
  if (parts.Footers > 0) DrawFooters(painter, row, option.rect.top() + parts.Cells + parts.Preview);
}

// Finds the row first, then the part of its stack that holds the point. Footers are tested before
// the row's kind, because they can hang below group rows and data rows alike.
TGridHitInfo TGridTreeView::HitTestViewport(const QPoint& pos) const {
  TGridHitInfo hit;
  const QModelIndex index = indexAt(pos);
  if (!index.isValid()) {
    const QModelIndex rowIndex = indexAt(QPoint(0, pos.y()));  // right of the last column
    if (!rowIndex.isValid()) {
      hit.Kind = TGridHitKind::Empty;
      return hit;
    }
    // The second try uses a point inside a cell of the same row, so the call goes just one level
    // deep.
    return HitTestViewport(QPoint(std::max(0, visualRect(rowIndex).left()), pos.y()));
  }
  const auto& c = FGrid.Controller();
  hit.Row = index.row();
  const QRect rowRect = visualRect(index);
  const auto parts = Parts(hit.Row);
  const int y = pos.y() - rowRect.top();
  if (y >= parts.Cells + parts.Preview) {
    hit.Kind = TGridHitKind::GroupFooter;
    const auto groups = c.GroupFootersAfterRow(hit.Row);
    const int line = (y - parts.Cells - parts.Preview) / std::max(1, FooterLineHeight());
    hit.Group = groups.empty() ? -1 : groups[size_t(std::min<int>(line, int(groups.size()) - 1))];
    hit.Column = header()->logicalIndexAt(pos.x());
    return hit;
  }
  hit.Group = c.GroupOfRow(hit.Row);
  hit.Record = c.RecordOfRow(hit.Row);
  if (hit.Group >= 0) {
    hit.Kind = TGridHitKind::GroupRow;
    return hit;
  }
  hit.Column = header()->logicalIndexAt(pos.x());
  hit.Kind = y >= parts.Cells ? TGridHitKind::Preview : TGridHitKind::DataCell;
  // The preview spans the whole row and belongs to no column.
  if (hit.Kind == TGridHitKind::Preview) hit.Column = -1;
  return hit;
}

// Gives a text only when it does not fit where it is drawn; an empty result means that no tip is
// shown.
QString TGridTreeView::HintAt(const QPoint& pos) const {
  const auto hit = HitTestViewport(pos);
  const auto& c = FGrid.Controller();
  if (hit.Kind == TGridHitKind::GroupRow) {
    const QString text = c.GroupText(hit.Group);
    // Roughly the space right of the expand button: at a width of 400, level 1 leaves 400 - 36 - 6
    // = 358.
    const int room = RowsWidth() - (c.RowLevel(hit.Row) + 1) * IndentStep - 6;
    return fontMetrics().horizontalAdvance(text) > room ? text : QString();
  }
  if (hit.Kind != TGridHitKind::DataCell || hit.Column < 0) return {};
  const auto* column = c.Column(hit.Column);
  if (column->ShowCheckBox) return {};
  const QString text = c.RecordText(hit.Record, hit.Column, TGridTextContext::Cell);
  int room = header()->sectionSize(hit.Column) - 2 * CellMargin;
  // Keeps space for the column's image beside the text.
  if (column->Image) room -= 20;
  return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

QString TGridTreeView::ShownHint(const QString& text) {
  // A cell may hold a very long text: the tip shows its start, wrapped, so
  // it never grows past the screen.
  constexpr int MaxHintCharacters = 500, LineCharacters = 100;
  QString rest = text.size() > MaxHintCharacters ? text.left(MaxHintCharacters) + QChar(0x2026) : text;
  QStringList lines;
  for (QString line : rest.split('\n')) {
    while (line.size() > LineCharacters) {
      const int space = line.lastIndexOf(' ', LineCharacters);
      // Breaks after the last space up to position 100, if that lies past the middle. A space at
      // 80 cuts at 81 and stays on the upper line; with the only space at 30 the line is cut hard
      // at 100.
      const int cut = space > LineCharacters / 2 ? space + 1 : LineCharacters;
      lines << line.left(cut);
      line = line.mid(cut);
    }
    lines << line;
  }
  return lines.join('\n');
}

bool TGridTreeView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QString hint = HintAt(help->pos());
    if (hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), ShownHint(hint), viewport());
    // Handled here, so Qt does not go on to show a tooltip of its own.
    return true;
  }
  const bool result = QTreeView::viewportEvent(event);
  // Reported after the base class has dealt with the resize. The width matters to the host because
  // previews wrap to it.
  if (event->type() == QEvent::Resize) FGrid.RowsAreaResized();
  return result;
}

void TGridTreeView::keyboardSearch(const QString& search) {
  if (search.isEmpty()) return;
  // Keys typed in quick succession build one search text: "b" and then "e" look for "be", while
  // after a pause "e" starts anew.
  const bool restart = !FSearchTimer.isValid() ||
                       FSearchTimer.elapsed() > QApplication::keyboardInputInterval();
  FSearchTimer.start();
  FSearch = restart ? search : FSearch + search;
  const auto& c = FGrid.Controller();
  int column = currentIndex().isValid() ? currentIndex().column() : -1;
  // Without a usable current column, the first visible one from the left is searched.
  if (column < 0 || header()->isSectionHidden(column))
    for (int v = 0; v < header()->count(); ++v)
      if (!header()->isSectionHidden(header()->logicalIndex(v))) {
        column = header()->logicalIndex(v);
        break;
      }
  if (column < 0 || c.RowCount() == 0) return;
  const int start = std::max(0, currentIndex().row());
  const int n = c.RowCount();
  for (int i = 0; i < n; ++i) {
    // Starts at the current row, so it can stay selected as the text grows, and wraps at the end:
    // from row 3 of 5 the order is 3, 4, 0, 1, 2.
    const int row = (start + i) % n;
    const int record = c.RecordOfRow(row);
    if (record < 0) continue;
    if (c.RecordText(record, column, TGridTextContext::Cell).startsWith(FSearch, Qt::CaseInsensitive)) {
      const QModelIndex target = model()->index(row, column);
      selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollTo(target);
      return;
    }
  }
}

// On a group row plus and right expand, minus and left collapse, without reaching Qt, which would
// use the arrows for moving or scrolling. Other keys and rows behave as in any tree view.
void TGridTreeView::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row();
  const int group = FGrid.Controller().GroupOfRow(row);
  if (group >= 0) {
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Right:
        FGrid.ExpandRow(row);
        return;
      case Qt::Key_Minus:
      case Qt::Key_Left:
        FGrid.CollapseRow(row);
        return;
      default:
        break;
    }
  }
  QTreeView::keyPressEvent(event);
}

void TGridTreeView::mousePressEvent(QMouseEvent* event) {
  FPressButton = event->button();
  // The host hears of the press before the base class changes the selection.
  FGrid.ReportMouseDown(HitTestViewport(event->position().toPoint()), event->button());
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && event->button() == Qt::LeftButton) {
    const int row = index.row();
    const int group = FGrid.Controller().GroupOfRow(row);
    // Three pixels on each side make the 11 pixel button a target of 17.
    if (group >= 0 && ExpandButtonRect(row, visualRect(index)).adjusted(-3, -3, 3, 3)
                          .contains(event->position().toPoint())) {
      if (FGrid.Controller().IsGroupExpanded(group)) FGrid.CollapseRow(row);
      else FGrid.ExpandRow(row);
      // Without the base class, a press on the button neither selects the row nor begins a drag.
      return;
    }
  }
  QTreeView::mousePressEvent(event);
}

void TGridTreeView::mouseReleaseEvent(QMouseEvent* event) {
  // Taken before the base class runs, since its click signals may lead to changes in the rows.
  const auto hit = HitTestViewport(event->position().toPoint());
  QTreeView::mouseReleaseEvent(event);
  FGrid.ReportMouseUp(hit, event->button());
  // Clicks on previews, footers and empty space reach the host only as a mouse release.
  if (hit.Kind == TGridHitKind::DataCell || hit.Kind == TGridHitKind::GroupRow)
    FGrid.ReportCellClicked(hit.Row, hit.Column, event->button(), event->modifiers());
}

void TGridTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto hit = HitTestViewport(event->position().toPoint());
  if (hit.Kind == TGridHitKind::GroupRow) {
    if (FGrid.Controller().IsGroupExpanded(hit.Group)) FGrid.CollapseRow(hit.Row);
    else FGrid.ExpandRow(hit.Row);
  } else {
    QTreeView::mouseDoubleClickEvent(event);
  }
  // Sent for each kind of hit. The hit dates from before the toggle, which may have changed the
  // rows below the group.
  FGrid.ReportDoubleClick(hit);
}

void TGridTreeView::contextMenuEvent(QContextMenuEvent* event) {
  const auto hit = HitTestViewport(event->pos());
  // A footer hit over a column has its own menu for that group's summary; the rest goes to the
  // general context menu.
  if (hit.Kind == TGridHitKind::GroupFooter && hit.Column >= 0) {
    FGrid.ShowFooterMenu(hit.Column, hit.Group, event->globalPos());
    return;
  }
  FGrid.ReportContextMenu(hit, event->globalPos());
}

// Drags only the data rows of the selection, each named by its index in column 0. A selection of
// group rows alone starts no drag.
void TGridTreeView::startDrag(Qt::DropActions supportedActions) {
  QModelIndexList indexes;
  for (int row : FGrid.SelectedRows())
    if (FGrid.Controller().RowKind(row) == TGridRowKind::Data) indexes << model()->index(row, 0);
  if (indexes.isEmpty()) return;
  // Created on the heap because Qt disposes of the drag object once the drag is over.
  auto* drag = new QDrag(this);
  drag->setMimeData(model()->mimeData(indexes));
  drag->exec(supportedActions, Qt::CopyAction);
}

// Describes the drag to the host and returns its answer, which comes back in info.Accept. Pos is
// in the host widget's coordinates, while the hit is worked out from the viewport's.
bool TGridTreeView::HandleDrag(QDropEvent* event, bool drop, bool entered) {
  TGridDragInfo info;
  info.Source = event->source();
  info.Mime = event->mimeData();
  const QPoint pos = event->position().toPoint();
  info.Pos = viewport()->mapTo(FGrid.HostWidget(), pos);
  info.Hit = HitTestViewport(pos);
  info.Entered = entered;
  FGrid.ReportDrag(info, drop);
  return info.Accept;
}

void TGridTreeView::dragEnterEvent(QDragEnterEvent* event) {
  // Accepted here so that moves keep coming; each move asks the view's users.
  FDragEntered = true;
  event->acceptProposedAction();
}

void TGridTreeView::dragMoveEvent(QDragMoveEvent* event) {
  const bool accept = HandleDrag(event, false, FDragEntered);
  // Only the first move after entering is reported as an entry.
  FDragEntered = false;
  if (accept) event->acceptProposedAction();
  else event->ignore();
}

void TGridTreeView::dragLeaveEvent(QDragLeaveEvent* event) {
  // A drag can leave before it has moved, and the mark must not stay on for a later one.
  FDragEntered = false;
  QTreeView::dragLeaveEvent(event);
}

// The base class is not called, so the view does not hand the data to the model itself; carrying
// out the drop is up to whoever handles ReportDrag.
void TGridTreeView::dropEvent(QDropEvent* event) {
  if (HandleDrag(event, true, false)) event->acceptProposedAction();
  else event->ignore();
}
