/*
 * Presents the data controller's rows as a flat item model, reading each answer from the
 * controller and keeping no copy of the data. Row changes arrive through two controller callbacks
 * that open and close a model reset. Dragged rows leave as a list of record numbers, which
 * RecordsOfMime turns back into records on the receiving side.
 */
#include "GridModel.h"

#include <QDataStream>
#include <QIODevice>

#include "GridValue.h"

// Takes over the controller's two callback slots, so a second model on the same controller would
// replace the first one's handlers.
TGridModel::TGridModel(TGridDataController& controller, QObject* parent)
    : QAbstractItemModel(parent), FController(controller) {
  FController.OnRowsAboutToChange = [this] {
    // beginResetModel and endResetModel must be paired. When several announcements come before a
    // change, only the first opens the reset, and the first OnRowsChanged closes it; further ones
    // do nothing.
    if (!FResetting) {
      FResetting = true;
      beginResetModel();
    }
  };
  FController.OnRowsChanged = [this] {
    if (FResetting) {
      FResetting = false;
      endResetModel();
    }
  };
}

// The callbacks capture this, so they must not outlive the model. The controller in turn has to be
// still alive here.
TGridModel::~TGridModel() {
  FController.OnRowsAboutToChange = nullptr;
  FController.OnRowsChanged = nullptr;
}

QModelIndex TGridModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= FController.RowCount() ||
      column >= FController.ColumnCount())
    return {};
  return createIndex(row, column);
}

QModelIndex TGridModel::parent(const QModelIndex&) const { return {}; }

int TGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FController.RowCount();
}

int TGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FController.ColumnCount();
}

// The root answers true even when there are no rows; rowCount gives the real number.
bool TGridModel::hasChildren(const QModelIndex& parent) const { return !parent.isValid(); }

QVariant TGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int record = FController.RecordOfRow(row);
  const auto* column = FController.Column(index.column());
  // These roles are answered for group rows as well, so they come before the group rows are split
  // off below.
  switch (role) {
    case RowKindRole: return int(FController.RowKind(row));
    case RecordRole: return record;
    case GroupRole: return FController.GroupOfRow(row);
    case LevelRole: return FController.RowLevel(row);
    default: break;
  }
  // A negative record marks a group row. It gives its group text in every column and nothing for
  // the remaining roles.
  if (record < 0) {
    if (role == Qt::DisplayRole) return FController.GroupText(FController.GroupOfRow(row));
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      // A check box or a picture without text takes the place of the cell's text. With Image and
      // ShowImageText both set, the cell has picture and text.
      if (column->ShowCheckBox || (column->Image && !column->ShowImageText)) return {};
      return FController.RecordText(record, index.column(), TGridTextContext::Cell);
    case ValueRole: return FController.Value(record, index.column());
    case Qt::CheckStateRole:
      if (!column->ShowCheckBox) return {};
      return FController.Value(record, index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(column->Alignment);
    case Qt::DecorationRole:
      if (column->Image) return column->Image(FController.Value(record, index.column()), record);
      return {};
    default: return {};
  }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  const auto* column = FController.Column(section);
  if (!column) return {};
  if (role == Qt::DisplayRole) return column->Caption;
  if (role == Qt::TextAlignmentRole) return int(column->Alignment);
  return {};
}

// Group rows can be selected, but a drag cannot start on them.
Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (FController.RowKind(index.row()) == TGridRowKind::Data) f |= Qt::ItemIsDragEnabled;
  return f;
}

QStringList TGridModel::mimeTypes() const { return {QString::fromLatin1(RowsMimeType)}; }

// The view passes one index per cell, so records are reduced to one entry each, in order of first
// appearance: cells of records 5, 5 and 8 give 5, 8. Group rows are skipped. The plain text holds
// one identifier per line and stays empty without a data source.
QMimeData* TGridModel::mimeData(const QModelIndexList& indexes) const {
  QList<int> records;
  QStringList lines;
  QSet<int> seen;
  for (const auto& i : indexes) {
    const int record = FController.RecordOfRow(i.row());
    if (record < 0 || seen.contains(record)) continue;
    seen.insert(record);
    records << record;
    if (FController.DataSource()) lines << FController.DataSource()->RecordIdentifier(record);
  }
  auto* mime = new QMimeData;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << records;
  mime->setData(QString::fromLatin1(RowsMimeType), bytes);
  mime->setText(lines.join('\n'));
  return mime;
}

// Reads the list in the form mimeData writes it. Null data, another format or a stream that breaks
// off gives an empty list, never a partial one.
QList<int> TGridModel::RecordsOfMime(const QMimeData* mime) {
  QList<int> records;
  if (!mime || !mime->hasFormat(QString::fromLatin1(RowsMimeType))) return records;
  QDataStream in(mime->data(QString::fromLatin1(RowsMimeType)));
  in >> records;
  if (in.status() != QDataStream::Ok) records.clear();
  return records;
}

// Does a complete reset of its own without looking at FResetting, so it belongs outside a pair of
// controller callbacks.
void TGridModel::ColumnsChanged() {
  beginResetModel();
  endResetModel();
}
