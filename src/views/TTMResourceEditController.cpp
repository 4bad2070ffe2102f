/*
 * Edits a copy of a resource's fields in a dialog and writes it back only on confirmation. Both
 * commands hand a TResourceDataObject to Run, then call Write and notify the manager, so a
 * cancelled dialog changes nothing.
 */
#include "TTMResourceEditController.h"

#include <QApplication>

#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ViewDialogs.h"

namespace {
void Write(ITMResource& r, const TResourceDataObject& d) {
  r.SetName(d.Name);
  r.SetEMail(d.EMail);
  r.SetAddress(d.Address);
  r.SetPhone(d.Phone);
  r.SetJobTitle(d.JobTitle);
  r.SetToDoFileName(d.FileName);
  r.SetDepartment(d.Department);
}
}  // namespace

bool TTMResourceEditController::Run(int mode, TResourceDataObject& data) {
  QWidget* owner = FOwner ? FOwner.data() : QApplication::activeWindow();
  TFrmResource dialog(owner, mode, data);
  return ViewDialogs::Exec(dialog) == QDialog::Accepted && dialog.ClosedByOk();
}

bool TTMResourceEditController::EditResource(ITMResource* resource) {
  if (!resource || !FManager) return false;
  // The values are positional and follow the struct's field order, not the order used in Write;
  // two swapped strings would still compile.
  TResourceDataObject data{resource->GetName(),   resource->GetPhone(),         resource->GetJobTitle(),
                           resource->GetEMail(),  resource->GetAddress(),       resource->GetToDoFileName(),
                           resource->GetDepartment()};
  if (!Run(TFrmBaseEdit::ModeEdit, data)) return false;
  Write(*resource, data);
  FManager->NotifyResourceChanged(resource);
  return true;
}

bool TTMResourceEditController::CreateResource() {
  if (!FManager) return false;
  TResourceDataObject data;
  if (!Run(TFrmBaseEdit::ModeNew, data)) return false;
  ITMResource* resource = FManager->AddResource();
  Write(*resource, data);
  // Announced after Write, so listeners to this notification read the filled-in fields.
  FManager->NotifyResourceAdded(resource);
  return true;
}
