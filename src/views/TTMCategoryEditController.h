#pragma once
// Creates and edits categories through the category dialog, then announces
// the change and saves the database.
#include <QPointer>
#include <functional>

#include "TFrmCategory.h"

class ITMCategory;
class ITMCategoryManager;
class QWidget;

class TTMCategoryEditController {
 public:
  // Runs a modal dialog and returns its result (the shell routes this through
  // its test seam); the default runs it with exec.
  using TRunDialog = std::function<int(QDialog&)>;
  // Saves the database after a change; the default asks the kernel.
  using TSave = std::function<void()>;

  explicit TTMCategoryEditController(ITMCategoryManager& manager);

  void SetRunDialog(TRunDialog run) { FRun = std::move(run); }
  void SetSave(TSave save) { FSave = std::move(save); }
  // The window that owns the dialogs.
  void SetOwner(QWidget* owner) { FOwner = owner; }

  // False at once without a category; true when the user confirmed the dialog.
  bool EditCategory(ITMCategory* category);
  // A new last child of `parent`; false without a parent or when cancelled.
  bool CreateCategory(ITMCategory* parent);

 private:
  bool Run(int mode, TCategoryDataObject& data);
  void Save();

  ITMCategoryManager& FManager;
  TRunDialog FRun;
  TSave FSave;
  QPointer<QWidget> FOwner;
};
