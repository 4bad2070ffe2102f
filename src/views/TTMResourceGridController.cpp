/*
 * Translates between the rows of a grid view and the entries of the resource manager, and runs the
 * new, edit and delete commands on them. A record number serves directly as the manager's index,
 * so the grid must list resources in the manager's order. A derived class hands over its grid
 * through AttachView and passes on changes through DataChanged or the BeginBatch and EndBatch
 * pair.
 */
#include "TTMResourceGridController.h"

#include <QMenu>

#include "GridTreeView.h"
#include "GridView.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "TTMResourceEditController.h"
#include "UserPrompt.h"

TTMResourceGridController::TTMResourceGridController(ITMResourceManager* manager, QObject* parent)
    : QObject(parent), FManager(manager) {}

void TTMResourceGridController::SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
QMenu* TTMResourceGridController::PopupMenu() const { return FPopupMenu; }

TGridView* TTMResourceGridController::GridView() const { return FView; }

void TTMResourceGridController::AttachView(TGridView* view) {
  if (FView) {
    // Matters too when the same view is attached again: leftover connections beside the caller's
    // new ones would handle each click twice.
    disconnect(FView, nullptr, this, nullptr);
    FView->TreeView()->removeEventFilter(this);
  }
  FView = view;
}

void TTMResourceGridController::DataChanged() {
  if (FView) FView->DataChanged();
}

void TTMResourceGridController::BeginBatch() {
  // FInBatch lets only the first of several calls open the view's update, so the single EndUpdate
  // in EndBatch balances it.
  if (FView && !FInBatch) {
    FInBatch = true;
    FView->BeginUpdate();
  }
}

void TTMResourceGridController::EndBatch() {
  // Comes while the view's update is still open, so the refresh falls inside the bracket.
  DataChanged();
  if (FView && FInBatch) FView->EndUpdate();
  FInBatch = false;
}

ITMResource* TTMResourceGridController::ResourceOfRecord(int record) const {
  // With 3 resources, records 0 to 2 pass; 3, or the -1 of an unfocused grid, gives null.
  if (!FManager || record < 0 || record >= FManager->GetCount()) return nullptr;
  return FManager->GetItem(record);
}

int TTMResourceGridController::GetFocusedIndex() const {
  if (!FView || !FView->DataSource()) return -1;
  return FView->FocusedRecordIndex();
}

ITMResource* TTMResourceGridController::GetFocusedResource() const { return ResourceOfRecord(GetFocusedIndex()); }

void TTMResourceGridController::FocusResource(ITMResource* resource) {
  if (!FView || !FManager || !resource) return;
  const int index = FManager->IndexOfIdentifier(resource->GetIdentifier());
  if (index < 0) return;
  FView->SetFocusedRecordIndex(index);
  const int row = FView->FocusedRow();
  // Focus was set by record but selection goes by row; a negative row leaves the selection alone.
  if (row >= 0) {
    FView->ClearSelection();
    FView->SelectRow(row);
  }
}

void TTMResourceGridController::GetSelectedResources(std::vector<ITMResource*>& list) const {
  if (!FView) return;
  for (int record : FView->SelectedRecords())
    if (ITMResource* r = ResourceOfRecord(record)) list.push_back(r);
}

bool TTMResourceGridController::HasSelection() const {
  std::vector<ITMResource*> selected;
  GetSelectedResources(selected);
  return !selected.empty();
}

void TTMResourceGridController::NewResource() {
  if (!FEditController || !FManager || !FEditController->CreateResource()) return;
  // Relies on creation appending: with 5 resources afterwards, index 4 gets the focus.
  if (FManager->GetCount() > 0) FocusResource(FManager->GetItem(FManager->GetCount() - 1));
}

void TTMResourceGridController::EditResource() {
  if (!FEditController) return;
  ITMResource* resource = GetFocusedResource();
  if (!resource) {
    NewResource();
    return;
  }
  if (FEditController->EditResource(resource)) FocusResource(resource);
}

void TTMResourceGridController::DeleteResource() {
  const int index = GetFocusedIndex();
  ITMResource* resource = ResourceOfRecord(index);
  if (!resource) return;
  if (!Prompt::Confirm(tr("Are you sure you want to delete this resource?\n'%1'")
                           .arg(QString::fromStdString(resource->GetName()))
                           .toStdString()))
    return;

  FManager->Delete(index);
}
