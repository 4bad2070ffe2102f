#pragma once
// A data source over a table of values held in memory; item id = column number.
#include <vector>

#include "GridDataSource.h"

class TTableSource : public IGridDataSource {
 public:
  std::vector<std::vector<QVariant>> Rows;
  int Reads = 0;

  int RecordCount() const override { return int(Rows.size()); }
  QVariant Value(int record, int itemId) const override {
    const auto& row = Rows.at(size_t(record));
    return itemId >= 0 && itemId < int(row.size()) ? row[size_t(itemId)] : QVariant();
  }
  QString RecordIdentifier(int record) const override { return QStringLiteral("R%1").arg(record); }
  bool SetValue(int record, int itemId, const QVariant& value) override {
    Rows.at(size_t(record)).at(size_t(itemId)) = value;
    return true;
  }
};
