#pragma once
// The parts of the main window the commands work on. The command set is made
// with the application core, before the window (the window's menus are built
// from its actions), so it holds this context from the start and the window
// fills each part in as it makes it and empties the context when it goes. A
// missing part makes its commands unavailable.
class IMainView;
class TCategoryTreeView;
class THotKeyBindings;
class TNoteEditor;
class TSyncController;
class TTMAssignmentListController;
class TTMCategoryTreeController;
class TTMColumnLayoutController;
class TTMResourceViewController;
class TTMSearchResultController;
class TTMTaskViewController;

struct TCommandContext {
  IMainView* View = nullptr;
  TTMTaskViewController* Tasks = nullptr;
  TTMCategoryTreeController* Categories = nullptr;
  TCategoryTreeView* CategoryTree = nullptr;
  // The "Resources" tab and the "Resource Assignment Bar".
  TTMResourceViewController* Resources = nullptr;
  TTMAssignmentListController* Assignments = nullptr;
  TNoteEditor* NoteEditor = nullptr;
  TTMSearchResultController* Search = nullptr;
  TTMColumnLayoutController* Layouts = nullptr;
  THotKeyBindings* HotKeys = nullptr;
  TSyncController* Sync = nullptr;
};
