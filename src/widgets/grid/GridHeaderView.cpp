/*
 * Draws the column headers of a grid and turns mouse input on them into sorting, filtering, menus
 * and column drags. A press either opens the filter list or is remembered in FPressed and
 * FPressPos; a move far enough outside the header turns it into a QDrag, and a release close to
 * the press emits SectionClickedWith. GridColumnMime packs the dragged column with the identity of
 * its grid, and dropEvent unpacks it to ungroup, show and place the column. Columns, filter and
 * style sheet are read from the IGridHost when needed.
 */
#include "GridHeaderView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDrag>
#include <QIODevice>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

#include "GridStyleSheets.h"
#include "GridHost.h"

namespace GridColumnMime {
QByteArray Encode(const IGridHost* view, int column) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The address serves as an identity and is only compared in Decode, never followed, so the data
  // has meaning only within the running process.
  out << quint64(reinterpret_cast<quintptr>(view)) << qint32(column);
  return bytes;
}

int Decode(const IGridHost* view, const QByteArray& bytes) {
  QDataStream in(bytes);
  quint64 id = 0;
  qint32 column = -1;
  in >> id >> column;
  // Empty or short data sets the stream status, so it gives -1 just like data from another grid.
  if (in.status() != QDataStream::Ok || id != quint64(reinterpret_cast<quintptr>(view))) return -1;
  return column >= 0 && column < view->ColumnCount() ? column : -1;
}
}  // namespace GridColumnMime

namespace {
constexpr int FilterButtonWidth = 14;
constexpr int SortMarkWidth = 14;
constexpr int LabelMargin = 4;
}

int TGridHeaderView::CaptionWidth(const TGridColumn& column) const {
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.text = column.Caption;
  // The style's own margins around the label, then what the grid draws beside it.
  const int styled = style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this).width();
  // Reserves both marks even when the column shows neither, so sorting by it later does not
  // shorten the caption. A caption of 60 pixels, with a style that asks for no more than 68, gives
  // 68 + 4 + 14 + 14 = 100; paintSection then takes off 4 + 32 and leaves 64.
  return std::max(styled, fontMetrics().horizontalAdvance(column.Caption) + 2 * LabelMargin) + LabelMargin +
         FilterButtonWidth + SortMarkWidth;
}

TGridHeaderView::TGridHeaderView(IGridHost& grid) : QHeaderView(Qt::Horizontal, grid.HostWidget()), FGrid(grid) {
  setSectionsMovable(true);
  setSectionsClickable(true);
  // paintSection draws its own sort marks, so Qt's indicator stays off.
  setSortIndicatorShown(false);
  setHighlightSections(false);
  setStretchLastSection(false);
  setAcceptDrops(true);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QRect TGridHeaderView::FilterButtonRect(int logical) const {
  const auto* column = FGrid.Column(logical);
  // The empty rectangle contains no point, so the test in mousePressEvent fails for these columns.
  if (!column || !column->Filterable || isSectionHidden(logical)) return {};
  // Must agree with the arrow's place in paintSection. A section at 100 with a width of 80 puts
  // the button at 100 + 80 - 14 - 2 = 164 in both.
  const int x = sectionViewportPosition(logical) + sectionSize(logical) - FilterButtonWidth - 2;
  return {x, 2, FilterButtonWidth, height() - 4};
}

void TGridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logical) const {
  const auto* column = FGrid.Column(logical);
  if (!column) return;
  QStyleOptionHeader opt;
  initStyleOption(&opt);
  opt.rect = rect;
  opt.section = logical;
  opt.text = column->Caption;
  opt.textAlignment = column->Alignment;
  opt.state |= QStyle::State_Enabled;
  // Columns can be moved, so the place in the row comes from the visual index, not the logical
  // one.
  const int visual = visualIndex(logical);
  opt.position = count() == 1 ? QStyleOptionHeader::OnlyOneSection
                 : visual == 0 ? QStyleOptionHeader::Beginning
                 : visual == count() - 1 ? QStyleOptionHeader::End
                                        : QStyleOptionHeader::Middle;
  if (const auto* sheet = FGrid.CurrentStyleSheet()) {
    opt.palette.setColor(QPalette::Button, sheet->Header);
    opt.palette.setColor(QPalette::Window, sheet->Header);
    opt.palette.setColor(QPalette::ButtonText, sheet->HeaderText);
    opt.palette.setColor(QPalette::WindowText, sheet->HeaderText);
    painter->fillRect(rect, sheet->Header);
  }
  painter->save();
  // With a style sheet the flat fill above is the background; the style's section would paint over
  // it.
  if (!FGrid.CurrentStyleSheet()) style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
  int reserved = LabelMargin;
  if (column->Filterable) reserved += FilterButtonWidth;
  if (column->SortOrder != TGridSortOrder::None) reserved += SortMarkWidth;
  QStyleOptionHeader label = opt;
  label.rect = rect.adjusted(LabelMargin, 0, -reserved, 0);
  // A caption wider than its room keeps its beginning: elided on the right,
  // never cut on the left by a centred or right alignment.
  const QFontMetrics fm = painter->fontMetrics();
  if (fm.horizontalAdvance(label.text) > label.rect.width()) {
    // In a very narrow section the reserved space exceeds the width and the label's width turns
    // negative, hence the lower limit of 0.
    label.text = fm.elidedText(label.text, Qt::ElideRight, std::max(0, label.rect.width()));
    label.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  }
  // Keeps the label and marks of a narrow section from spilling into its neighbours.
  painter->setClipRect(rect);
  style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
  const QColor ink = opt.palette.color(QPalette::ButtonText);
  // The marks are laid out from the right edge inwards: the filter button first, then the sort
  // mark in what is left of it.
  int right = rect.right() - 2;
  if (column->Filterable) {
    const bool filtered = FGrid.Filter().HasColumn(column->Name);
    const QRect b(right - FilterButtonWidth + 1, rect.top() + 2, FilterButtonWidth, rect.height() - 4);
    QPainterPath arrow;
    const QPointF c = QRectF(b).center();
    arrow.moveTo(c.x() - 4, c.y() - 2);
    arrow.lineTo(c.x() + 4, c.y() - 2);
    arrow.lineTo(c.x(), c.y() + 3);
    arrow.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(arrow, filtered ? QColor(0, 90, 200) : ink.lighter(160));
    right -= FilterButtonWidth;
  }
  if (column->SortOrder != TGridSortOrder::None) {
    const QPointF c(right - 6, rect.center().y());
    QPainterPath tri;
    if (column->SortOrder == TGridSortOrder::Ascending) {
      tri.moveTo(c.x() - 4, c.y() + 2);
      tri.lineTo(c.x() + 4, c.y() + 2);
      tri.lineTo(c.x(), c.y() - 3);
    } else {
      tri.moveTo(c.x() - 4, c.y() - 2);
      tri.lineTo(c.x() + 4, c.y() - 2);
      tri.lineTo(c.x(), c.y() + 3);
    }
    tri.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(tri, ink);
    // The priority is shown only when several columns are sorted. SortIndex counts from 0, so the
    // first sort column shows 1.
    if (FGrid.Controller().SortedColumns().size() > 1 && column->SortIndex >= 0) {
      QFont small = font();
      // A font sized in pixels reports a point size of -1; the lower limit then gives 6 points. A
      // 10 point font gives 7.
      small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.7));
      painter->setFont(small);
      painter->setPen(ink);
      painter->drawText(QRectF(c.x() - 8, rect.top(), 16, c.y() - 3 - rect.top()),
                        Qt::AlignHCenter | Qt::AlignBottom, QString::number(column->SortIndex + 1));
    }
  }
  painter->restore();
}

void TGridHeaderView::mousePressEvent(QMouseEvent* event) {
  FModifiers = event->modifiers();
  FDragged = false;
  const QPoint pos = event->position().toPoint();
  FPressed = -1;
  if (event->button() == Qt::LeftButton) {
    const int logical = logicalIndexAt(pos);
    if (logical >= 0 && FilterButtonRect(logical).contains(pos)) {
      FGrid.ShowFilterDropDown(logical);
      // The base class does not see this press and FPressed stays -1, so opening the list neither
      // moves the column nor counts as a click.
      return;
    }
    // Presses on a section edge resize; only presses inside start a drag.
    const int x = pos.x() - sectionViewportPosition(logical);
    // In a section 80 pixels wide, offsets 5 to 75 count as inside.
    if (logical >= 0 && x > 4 && x < sectionSize(logical) - 4) {
      FPressed = logical;
      FPressPos = pos;
    }
  }
  QHeaderView::mousePressEvent(event);
}

void TGridHeaderView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (FPressed >= 0 && (event->buttons() & Qt::LeftButton) &&
      (pos.y() < -8 || pos.y() > height() + 8)) {
    // Dragged out of the header: hand the column to the group-by box or the
    // field chooser and end the header's own move.
    const int column = FPressed;
    // Cleared before exec, which runs its own event loop until the drop, so no second drag can
    // start from the same press.
    FPressed = -1;
    FDragged = true;
    // The drag takes over the mouse, so the base class is given a release of its own to end its
    // press state. It lies at the press position, as if the pointer had not moved.
    QMouseEvent release(QEvent::MouseButtonRelease, FPressPos, mapToGlobal(FPressPos), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QHeaderView::mouseReleaseEvent(&release);
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(GridColumnMime::Type), GridColumnMime::Encode(&FGrid, column));
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
    return;
  }
  QHeaderView::mouseMoveEvent(event);
}

void TGridHeaderView::mouseReleaseEvent(QMouseEvent* event) {
  FModifiers = event->modifiers();
  const QPoint pos = event->position().toPoint();
  // A click has to end in the section where it began and within the drag distance, so moving a
  // column does not also sort it.
  const bool click = FPressed >= 0 && !FDragged &&
                     (pos - FPressPos).manhattanLength() < QApplication::startDragDistance() &&
                     logicalIndexAt(pos) == FPressed;
  const int section = FPressed;
  FPressed = -1;
  QHeaderView::mouseReleaseEvent(event);
  // Emitted after the base class has finished with the release, so a slot may change the columns.
  // The section was saved because FPressed is already reset.
  if (click && event->button() == Qt::LeftButton) emit SectionClickedWith(section, event->modifiers());
}

void TGridHeaderView::contextMenuEvent(QContextMenuEvent* event) {
  FGrid.ShowHeaderMenu(logicalIndexAt(event->pos()), event->globalPos());
}

void TGridHeaderView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(QString::fromLatin1(GridColumnMime::Type)) &&
      GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type))) >= 0 &&
      event->source() != this)
    event->acceptProposedAction();
  else
    event->ignore();
}

// Foreign data was already refused in dragEnterEvent, so the moves need no check of their own.
void TGridHeaderView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void TGridHeaderView::dropEvent(QDropEvent* event) {
  const int column =
      GridColumnMime::Decode(&FGrid, event->mimeData()->data(QString::fromLatin1(GridColumnMime::Type)));
  if (column < 0) return;
  const int target = logicalIndexAt(event->position().toPoint());
  FGrid.BeginUpdate();
  FGrid.Ungroup(column);
  FGrid.SetColumnVisible(column, true);
  // The target is a logical index, so its visual position is looked up here, after ungrouping and
  // showing the column may have shifted the sections. A drop beyond the last section gives -1 and
  // leaves the column where it is.
  if (target >= 0) FGrid.MoveColumn(column, visualIndex(target));
  FGrid.EndUpdate();
  event->acceptProposedAction();
  // Reported after EndUpdate, once the whole change is in place.
  FGrid.UserChangedLayout();
}
