#pragma once
// The data source a grid view reads its records from. The grid never copies
// the records: it asks for the record count and for single values on demand.
// A source tells every attached grid to re-read everything with DataChanged().
#include <QString>
#include <QVariant>
#include <vector>

class IGridSourceObserver {
 public:
  virtual ~IGridSourceObserver() = default;
  virtual void SourceDataChanged() = 0;
  // The source is being destroyed; the observer must forget it.
  virtual void SourceDestroyed() = 0;
};

class IGridDataSource {
 public:
  virtual ~IGridDataSource();

  virtual int RecordCount() const = 0;
  // The value of a record for an item id; an invalid QVariant is the null value.
  virtual QVariant Value(int record, int itemId) const = 0;
  // A stable identifier of the record (for example a GUID text).
  virtual QString RecordIdentifier(int record) const = 0;
  // Writes a value back; sources that are read-only keep the default.
  virtual bool SetValue(int record, int itemId, const QVariant& value);

  // Makes every attached grid re-read the record count and the values.
  void DataChanged();

  void AddObserver(IGridSourceObserver* observer);
  void RemoveObserver(IGridSourceObserver* observer);

 private:
  std::vector<IGridSourceObserver*> FObservers;
};
