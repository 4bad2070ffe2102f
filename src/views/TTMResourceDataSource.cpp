/*
 * Answers the grid's questions about resources straight from the manager: a record number is
 * simply an index in it. Value and RecordIdentifier both go through Resource, whose range check
 * turns a negative or outdated record, or a null manager, into an empty answer.
 */
#include "TTMResourceDataSource.h"

#include "ITMResource.h"
#include "ITMResourceManager.h"

int TTMResourceDataSource::RecordCount() const { return FManager ? FManager->GetCount() : 0; }

ITMResource* TTMResourceDataSource::Resource(int record) const {
  if (!FManager || record < 0 || record >= FManager->GetCount()) return nullptr;
  return FManager->GetItem(record);
}

QVariant TTMResourceDataSource::Value(int record, int itemId) const {
  const ITMResource* r = Resource(record);
  if (!r) return {};
  std::string text;
  switch (itemId) {
    case ItemName: text = r->GetName(); break;
    case ItemEMail: text = r->GetEMail(); break;
    case ItemAddress: text = r->GetAddress(); break;
    case ItemPhone: text = r->GetPhone(); break;
    case ItemJobTitle: text = r->GetJobTitle(); break;
    case ItemFileName: text = r->GetToDoFileName(); break;
    case ItemDepartment: text = r->GetDepartment(); break;
    // An unknown item id gives an invalid QVariant, while a known but blank field gives an empty
    // string.
    default: return {};
  }
  return QString::fromStdString(text);
}

QString TTMResourceDataSource::RecordIdentifier(int record) const {
  const ITMResource* r = Resource(record);
  return r ? QString::fromStdString(r->GetIdentifier()) : QString();
}
