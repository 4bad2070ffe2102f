/*
 * Turns change notifications from the kernel and its managers into delayed saves. Changed starts a
 * single-shot timer, and SaveNow runs the save callback when it fires or when Flush is called; the
 * running timer is itself the mark of an unsaved change.
 */
#include "TSaveOnChange.h"

#include "ITMAssignmentManager.h"
#include "ITMCategoryManager.h"
#include "ITMFilter.h"
#include "ITMKernel.h"
#include "ITMResourceManager.h"
#include "ITMTaskManager.h"

TSaveOnChange::TSaveOnChange(ITMKernel& kernel, std::function<void()> save, QObject* parent)
    : QObject(parent), FKernel(kernel), FSave(std::move(save)) {
  FTimer.setSingleShot(true);
  FTimer.setInterval(DelayMs);
  connect(&FTimer, &QTimer::timeout, this, &TSaveOnChange::SaveNow);
  FKernel.AddListener(this);
  FKernel.GetTaskManager()->AddListener(this);
  FKernel.GetCategoryManager()->AddListener(this);
  FKernel.GetResourceManager()->AddListener(this);
  FKernel.GetAssignmentManager()->AddListener(this);
  FKernel.GetFilter()->AddListener(this);
}

// The kernel must still exist here. A waiting change is not saved, so Flush has to come first.
TSaveOnChange::~TSaveOnChange() {
  FKernel.GetFilter()->RemoveListener(this);
  FKernel.GetAssignmentManager()->RemoveListener(this);
  FKernel.GetResourceManager()->RemoveListener(this);
  FKernel.GetCategoryManager()->RemoveListener(this);
  FKernel.GetTaskManager()->RemoveListener(this);
  FKernel.RemoveListener(this);
}

void TSaveOnChange::Changed() {
  // A running timer is not restarted, so steady editing cannot put the save off: changes at 0, 100
  // and 200 ms give one save at about 250 ms.
  if (!FTimer.isActive()) FTimer.start();
}

// What a load builds is what the file holds; a save in between covers the rest.
void TSaveOnChange::OnAfterLoad(TStream*, bool) { FTimer.stop(); }
void TSaveOnChange::OnAfterSave(TStream*) { FTimer.stop(); }

void TSaveOnChange::Flush() {
  if (FTimer.isActive()) SaveNow();
}

void TSaveOnChange::SaveNow() {
  FTimer.stop();
  // Inside an update bracket the change is not complete yet: try again later.
  if (!FKernel.IsNotUpdating()) {
    // Restarting keeps the change pending, also when Flush was the caller.
    FTimer.start();
    return;
  }
  FSave();
}
