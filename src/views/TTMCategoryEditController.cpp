/*
 * Shows the category dialog on a plain data object and copies the result to the model only after
 * OK, so a cancelled dialog leaves the categories untouched. Both public methods end in the same
 * order: set the fields, notify the manager, save.
 */
#include "TTMCategoryEditController.h"

#include <QApplication>

#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "UserPrompt.h"

TTMCategoryEditController::TTMCategoryEditController(ITMCategoryManager& manager) : FManager(manager) {}

bool TTMCategoryEditController::Run(int mode, TCategoryDataObject& data) {
  QWidget* owner = FOwner ? FOwner.data() : QApplication::activeWindow();
  TFrmCategory dialog(owner, mode, data);
  const int result = FRun ? FRun(dialog) : dialog.exec();
  // A run function that returns Accepted is not enough; the dialog itself must also report that OK
  // closed it.
  return result == QDialog::Accepted && dialog.ClosedByOk();
}

void TTMCategoryEditController::Save() {
  if (FSave) FSave();
  else if (ITMKernel* kernel = FManager.GetKernel()) kernel->Save();
}

bool TTMCategoryEditController::EditCategory(ITMCategory* category) {
  if (!category) return false;
  TCategoryDataObject data;
  data.Name = category->GetName();
  data.ImageIndex = category->GetImageIndex();
  if (!Run(TFrmBaseEdit::ModeEdit, data)) return false;
  category->SetName(data.Name);
  category->SetImageIndex(data.ImageIndex);
  FManager.NotifyCategoryChanged(category);
  Save();
  return true;
}

bool TTMCategoryEditController::CreateCategory(ITMCategory* parent) {
  if (!parent) return false;
  // Checked before the dialog opens, so nobody fills in a form for a child that is too deep.
  if (parent->GetLevel() >= ITMCategory::MaxLevel) {
    Prompt::Warning(ITMCategory::TooDeepMessage());
    return false;
  }
  TCategoryDataObject data;
  if (!Run(TFrmBaseEdit::ModeNew, data)) return false;
  ITMCategory* category = parent->AddChild();
  category->SetName(data.Name);
  category->SetImageIndex(data.ImageIndex);
  // Sent after name and image are set, so listeners read final values.
  FManager.NotifyCategoryAdded(category);
  Save();
  return true;
}
