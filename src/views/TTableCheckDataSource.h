#pragma once
// Shows the rows of a TTableCheckData in a table view and writes the user's
// edits back: column i shows item i of every row, column 0 as a check box,
// the others as text.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class TTableCheckData;

class TTableCheckDataSource : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TTableCheckDataSource(QObject* parent = nullptr);

  TTableCheckData* Data() const { return FData; }
  // Not owned; the view re-reads everything.
  void SetData(TTableCheckData* data);
  // Column captions; their number is the number of columns.
  void SetCaptions(const QStringList& captions);
  // Text columns the user may type in (none by default).
  void SetEditableColumns(const std::vector<int>& columns) { FEditable = columns; }
  // Re-reads everything after the rows were changed from outside.
  void DataChanged();
  // Around rows added at the end from outside: the view takes in only them.
  void BeginAppend(int count);
  void EndAppend();

  // The value of item k of row r: the check state for k <= 0, else the text.
  QVariant Value(int row, int item) const;
  // Writes a value of the grid into the rows, then raises OnChanged.
  void SetValue(int row, int item, const QVariant& value);

  // Raised after every edit coming from the grid.
  std::function<void()> OnChanged;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  TTableCheckData* FData = nullptr;
  QStringList FCaptions;
  std::vector<int> FEditable;
};
