#pragma once
// The resource list's data source: one record per resource in the resource
// manager's order, read live, never cached, nothing editable.
#include "GridDataSource.h"

class ITMResource;
class ITMResourceManager;

class TTMResourceDataSource : public IGridDataSource {
 public:
  // Item ids the resource grid binds its columns to.
  enum TItem { ItemName = 1, ItemEMail, ItemAddress, ItemPhone, ItemJobTitle, ItemFileName, ItemDepartment };

  explicit TTMResourceDataSource(ITMResourceManager* manager) : FManager(manager) {}

  int RecordCount() const override;
  QVariant Value(int record, int itemId) const override;
  QString RecordIdentifier(int record) const override;

  ITMResource* Resource(int record) const;
  ITMResourceManager* Manager() const { return FManager; }

 private:
  ITMResourceManager* FManager;
};
