#pragma once
// Creates and edits resources through the resource dialog and announces the
// change; it does not save the database (the shell's save-on-change does).
#include <QPointer>
#include <functional>

#include "TFrmResource.h"

class ITMResource;
class ITMResourceManager;
class QWidget;

class TTMResourceEditController {
 public:
  explicit TTMResourceEditController(ITMResourceManager* manager) : FManager(manager) {}

  // The window that owns the dialogs (the active window when none).
  void SetOwner(QWidget* owner) { FOwner = owner; }

  // False at once without a resource; true when the user confirmed the dialog.
  bool EditResource(ITMResource* resource);
  // A new resource at the end of the list; false when cancelled.
  bool CreateResource();

 private:
  bool Run(int mode, TResourceDataObject& data);

  ITMResourceManager* FManager;
  QPointer<QWidget> FOwner;
};
