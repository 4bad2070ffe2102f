// The Options command and the column layout commands of the command set.
#include <QAction>
#include <QApplication>
#include <QTabWidget>

#include "AppCore.h"
#include "CommandSet.h"
#include "ModalSeam.h"
#include "MainView.h"
#include "TFrmOptions.h"
#include "THotKeyBindings.h"
#include "TSyncOptionsPage.h"
#include "TTMApplicationPropManager.h"
#include "TTMColumnLayoutController.h"
#include "TTMDistribution.h"

// Builds the Options command and the two column layout commands, and runs the Options dialog
// through to saving. The layout commands share one table of action, rule and run method: the rule
// sets the enabled state at each update, and a trigger updates first, so a stale state cannot let
// the command run, and again afterwards, since the run may change what the rules allow. The layout
// controller is looked up at each use and may be null without a window.
void TCommandSet::BuildOptionsCommands() {
  ActionOptions = NewAction("ActionOptions", tr("Options..."));
  connect(ActionOptions, &QAction::triggered, this, [this] { RunOptionsDialog(); });

  auto layouts = [this]() -> TTMColumnLayoutController* { return Window() ? FParts.Layouts : nullptr; };
  ActionColumnLayouts = NewAction("ActionColumnLayouts", tr("Layouts"), tr("Column Layouts"));
  ActionSaveColumnLayoutAs = NewAction("ActionSaveColumnLayoutAs", tr("Save Current Column Layout..."));
  ActionDeleteCurrentLayout = NewAction("ActionDeleteCurrentLayout", tr("Delete Column Layout"));
  struct TCommand {
    QAction* Action;
    bool (TTMColumnLayoutController::*Rule)() const;
    void (TTMColumnLayoutController::*Run)();
  };
  for (const TCommand& command :
       {TCommand{ActionSaveColumnLayoutAs, &TTMColumnLayoutController::CanSaveAs, &TTMColumnLayoutController::SaveAs},
        TCommand{ActionDeleteCurrentLayout, &TTMColumnLayoutController::CanDeleteCurrent,
                 &TTMColumnLayoutController::DeleteCurrent}}) {
    // The lambdas below outlive the table, so they capture copies of its members, not a reference
    // to the entry.
    QAction* action = command.Action;
    const auto rule = command.Rule;
    const auto run = command.Run;
    connect(action, &QAction::triggered, this, [this, action, layouts, run] {
      UpdateAll();
      if (action->isEnabled() && layouts()) (layouts()->*run)();
      UpdateAll();
    });
    AddUpdate(action, [this, layouts, rule](QAction* a) {
      a->setEnabled(FDm.IsDatabaseOpen() && layouts() && (layouts()->*rule)());
    });
  }
}

// Until the dialog is accepted nothing is applied; Cancel leaves at the Exec line. The dialog
// lives on the stack, so its pages are readable until this method returns.
void TCommandSet::RunOptionsDialog() {
  TFrmOptions dialog(FDm.Settings(), FDm.Kernel(), FDm.DialogOwner());
  dialog.SmtpTemplate = [this] { return Distribution().SmtpOptions(); };
  const TCommandContext& parts = FParts;
  if (parts.HotKeys) dialog.ShowHotKeyStates(*parts.HotKeys);
  TSyncOptionsPage* sync = nullptr;
  if (parts.Sync) {
    // The tab widget is the page's parent and deletes it with the dialog; without a sync part the
    // pointer stays null and the later Apply is skipped.
    sync = new TSyncOptionsPage(FDm, *parts.Sync, dialog.Pages());
    dialog.Pages()->addTab(sync, tr("Sync"));
  }
  if (ModalSeam::Exec(dialog) != QDialog::Accepted) return;
  if (sync) sync->Apply();
  {
    // Each changed group is told once, when everything is in place.
    TTMApplicationPropManager::TChangeScope scope(FDm.Settings());
    dialog.ApplyGeneral();
    // Protection belongs to the database file, so it is applied only with one open, and the save
    // follows at once to carry the change to disk.
    if (FDm.IsDatabaseOpen()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);  // a new password's key takes a moment
      dialog.ApplyProtection();
      QApplication::restoreOverrideCursor();
      FDm.SaveDatabase();
    }
    dialog.ApplyRest();
  }
  // Runs after the dialog has written its values, because the bindings are taken from the
  // settings.
  if (parts.HotKeys) parts.HotKeys->Apply(FDm.Settings());
  FDm.SaveSettings();
}
