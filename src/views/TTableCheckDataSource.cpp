/*
 * Presents a table of text rows to Qt views as a table model, without owning the rows. Reads run
 * from data through Value to the rows; edits run from setData through SetValue, which stores the
 * value and raises OnChanged before the view is told. Changes made elsewhere reach the view
 * through DataChanged, or through BeginAppend and EndAppend placed around the actual addition.
 */
#include "TTableCheckDataSource.h"

#include <algorithm>

#include "TTableCheckData.h"

TTableCheckDataSource::TTableCheckDataSource(QObject* parent) : QAbstractTableModel(parent) {}

void TTableCheckDataSource::SetData(TTableCheckData* data) {
  beginResetModel();
  FData = data;
  endResetModel();
}

void TTableCheckDataSource::SetCaptions(const QStringList& captions) {
  beginResetModel();
  FCaptions = captions;
  endResetModel();
}

void TTableCheckDataSource::DataChanged() {
  beginResetModel();
  endResetModel();
}

void TTableCheckDataSource::BeginAppend(int count) {
  const int first = rowCount();
  // The last index is inclusive: with 3 rows present, a count of 2 announces rows 3 to 4. The
  // count must be at least 1, and the rows must be added between this call and EndAppend.
  beginInsertRows({}, first, first + count - 1);
}

void TTableCheckDataSource::EndAppend() { endInsertRows(); }

QVariant TTableCheckDataSource::Value(int row, int item) const {
  if (!FData) return {};
  if (item <= 0) return FData->IsChecked(row);
  return QString::fromStdString(FData->Cell(row, item));
}

void TTableCheckDataSource::SetValue(int row, int item, const QVariant& value) {
  if (!FData) return;
  if (item == 0) FData->SetChecked(row, value.toBool());
  else FData->SetCell(row, item, value.toString().toStdString());
  if (OnChanged) OnChanged();
}

int TTableCheckDataSource::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !FData ? 0 : FData->RowCount();
}

int TTableCheckDataSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FCaptions.size());
}

QVariant TTableCheckDataSource::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // Column 0 answers the check role alone; a value for the display role would put a word beside
  // the box.
  if (index.column() == 0) {
    if (role == Qt::CheckStateRole) return Value(index.row(), 0).toBool() ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Value(index.row(), index.column());
  return {};
}

bool TTableCheckDataSource::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  if (index.column() == 0) {
    if (role != Qt::CheckStateRole) return false;
    // The state arrives as an int. Qt::Checked is 2, so a partial state of 1 is stored as
    // unchecked.
    SetValue(index.row(), 0, value.toInt() == Qt::Checked);
  } else {
    if (role != Qt::EditRole) return false;
    SetValue(index.row(), index.column(), value);
  }
  emit dataChanged(index, index);
  return true;
}

QVariant TTableCheckDataSource::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= FCaptions.size()) return {};
  if (role == Qt::DisplayRole) return FCaptions[section];
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  return {};
}

Qt::ItemFlags TTableCheckDataSource::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
  else if (std::find(FEditable.begin(), FEditable.end(), index.column()) != FEditable.end()) f |= Qt::ItemIsEditable;
  return f;
}
