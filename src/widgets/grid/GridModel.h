#pragma once
// The item model a grid view shows: one flat list of rows (group rows and data
// rows) taken from the data controller, one model column per grid column.
#include <QAbstractItemModel>
#include <QMimeData>

#include "GridDataController.h"

class TGridModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  // Roles beyond Qt's.
  enum Role {
    RowKindRole = Qt::UserRole + 1,  // int(TGridRowKind)
    RecordRole,                      // record index, -1 for group rows
    GroupRole,                       // group index, -1 for data rows
    LevelRole,                       // nesting level of the row
    ValueRole                        // the raw value of a data cell
  };
  static constexpr const char* RowsMimeType = "application/x-plenvar-grid-rows";

  explicit TGridModel(TGridDataController& controller, QObject* parent = nullptr);
  ~TGridModel() override;

  TGridDataController& Controller() const { return FController; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

  // Columns were added or their captions changed.
  void ColumnsChanged();

  // Decodes the records of a drag made by a grid view.
  static QList<int> RecordsOfMime(const QMimeData* mime);

 private:
  TGridDataController& FController;
  bool FResetting = false;
};
