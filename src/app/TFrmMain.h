#pragma once
// The main window assembles: it makes the task list and the resource list as
// two tabs of one grid, the dockable panels, the status line and the view
// controllers, makes the parts that own the rest (TMainMenus: menus, toolbars
// and navigation bar; TTrayAndHotKeys; TWindowLayout; TListFilterSection;
// TTaskListInput; reminders; sync) and wires them to the commands, whose
// context it fills. At exit it saves the database and the settings.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <vector>

#include "MainView.h"
#include "TMListeners.h"

class QComboBox;
class TDateBox;
class QDockWidget;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class QTabWidget;
class QLineEdit;
class QListWidget;
class QToolBar;
class TFiltersBar;
class TListFilterSection;
class TWindowLayout;
class TTrayAndHotKeys;
class TMainMenus;
class TTaskListInput;
class TSyncController;
class TFrmMainReminders;
class THotKeyBindings;
class TGridColumnMenuCtrl;
class TGridView;
class TTMTaskEditController;
class TTMTaskViewController;
class TTMCategoryTreeController;
class TTMCategoryEditController;
class TTMColumnLayoutController;
class TCategoryTreeView;
class Tdm;
class TTMResourceEditController;
class TTMResourceViewController;
class TTMAssignmentListController;
class TNoteEditor;
class TTMTaskNoteController;
class TTMSearchResultController;
class TTaskTextFilter;
namespace TaskListPresentation {
class TCategoryNames;
}

class TFrmMain : public QMainWindow,
                 public IMainView,
                 public IKernelEventListener,
                 public ICategoryEventListener {
  Q_OBJECT
 public:
  explicit TFrmMain(Tdm& dm, QWidget* parent = nullptr);
  ~TFrmMain() override;

  QWidget* WindowWidget() override { return this; }

  // Title alone, or title, " [", the database file, "] " when one is open.
  void RefreshCaption() override;
  void ShowStatus(const QString& text) override;
  QString StatusText() const;
  QString FilterStatusText() const;
  QMenu* RecentFilesMenu() const;

  TTMTaskViewController& TaskController() { return *FTaskController; }
  TTMTaskEditController& TaskEditController() { return *FTaskEditController; }
  TTMCategoryTreeController& CategoryController() { return *FCategoryController; }
  TCategoryTreeView* CategoryTree() const { return FCategoryTree; }
  // Resources: the "Resources" tab's controller, the "Resource Assignment
  // Bar" with its controller.
  TTMResourceViewController* ResourceController() const { return FResourceController.get(); }
  TTMAssignmentListController* AssignmentController() const { return FAssignmentController.get(); }
  TGridView* AssignmentView() const { return FAssignmentView; }
  TGridView* TaskView() const override { return FTaskView; }
  TGridView* ResourceView() const { return FResourceView; }
  QTabWidget* GridTabs() const { return FGrid; }
  // The grid view of the active tab.
  TGridView* ActiveGridView() const override;
  bool IsTaskViewActive() const override;
  void ActivateTaskView() override;
  void ActivateResourceView() override;
  TFiltersBar* FiltersBar() const { return FFiltersBar; }
  QMenu* PanelsMenu() const;
  QDockWidget* Panel(const QString& caption) const;
  TDateBox* DueDateBox() const;
  QSystemTrayIcon* TrayIcon() const override;
  // Reminders: the controller with its window, sound and notifications.
  TFrmMainReminders& Reminders() { return *FReminders; }
  // Team sync: "Sync Now", its status line and the conflicts window.
  TSyncController& Sync() { return *FSync; }

  // After an undo or redo: focuses the first task that came back (or selects
  // the category that did).
  void ShowRestoredItems(const std::vector<std::string>& tasks, const std::vector<std::string>& categories) override;

  void ExpandAll() override;
  void CollapseAll() override;
  void SetAlwaysExpand(bool on) override;
  bool IsAlwaysExpand() const;
  void SetShowNotes(bool on);
  // Notes and search: the "Note" panel (editor and controller), the "Search
  // result" panel and the type-to-filter box of the task list.
  TNoteEditor* NoteEditor() const { return FNoteEditor; }
  TTMTaskNoteController& NoteController() { return *FNoteController; }
  // The task whose note the note panel shows; none while the window is
  // built or taken down.
  ITMTask* NoteTask() const override;
  TTMSearchResultController& SearchController() { return *FSearch; }
  QListWidget* SearchResultList() const { return FSearchList; }
  QLineEdit* TaskFilterBox() const { return FTaskFilterBox; }
  // Ctrl+L: the task list takes the keyboard (its tab shown first).
  void FocusTaskList();
  // Asks about unsaved note changes (Yes/No/Cancel); false on Cancel.
  bool MayLeaveNote();
  // Applies a grid style sheet ("System": none) to both grid views.
  void ApplyStyleSheet(const QString& name);
  // Row height, note text and strike-out of completed tasks from the settings.
  void ApplyViewSettings();

  // Saves the window position and hides the window to the tray; without a
  // tray the window is minimised so the task bar still reaches it.
  void MinimizeToTray() override;
  void RestoreFromTray() override;
  // The hot key Ctrl+Alt+A: to the front, the task list active, Create Task.
  void HotKeyNewTask();
  // The system-wide hot keys as the settings name them.
  THotKeyBindings& HotKeys();

  // Whether the stored toolbars and panels were restored (the layout
  // version file named the current version).
  bool LayoutRestored() const;
  void SaveLayout();

  // Column layouts: the controller follows the grid tab that is shown.
  TTMColumnLayoutController& LayoutController() { return *FLayoutController; }
  QComboBox* LayoutSelector() const { return FLayoutSelector; }

  // IKernelEventListener
  void OnAfterSave(TStream* stream) override;
  void OnAfterLoad(TStream* stream, bool isCurrentVersion) override;
  // ICategoryEventListener
  void OnCategoryAdded(ITMCategory*, int) override;
  void OnCategoryDeleted(int) override;
  void OnCategoryChanged(ITMCategory*, int) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildViews();
  void BuildPanels();
  // The "Categories Bar" panel, the "Categories" menu and toolbar.
  void BuildCategoryTree();
  // The resource list's controller and context menu, the "Resource Assignment
  // Bar", the "Resources" menu, toolbar and navigation group.
  void BuildResources();
  // The task editor: its controller, the places that offer Create, Edit and
  // Paste, Enter and double click in the task list.
  void BuildTaskEditing();
  // Options and column layouts (TFrmMainOptions.cpp, TFrmMainLayouts.cpp):
  // the "Tools" menu, the "Column Layouts" toolbar and menu, the question on
  // a tab switch.
  void BuildOptionsMenu();
  void BuildColumnLayouts();
  void BuildKeyboardOrder();  // TFrmMainKeys.cpp
  // The "Edit" menu and the undo and redo buttons (TFrmMainEdit.cpp).
  void BuildEditMenu();
  void GridTabChanged();
  void RebuildPanelsMenu();
  // caption: the English caption (QT_TR_NOOP) Panel finds it by; the title is its translation.
  QDockWidget* AddPanel(const QString& name, const char* caption, QWidget* contents, Qt::DockWidgetArea area);
  void Shutdown();
  // Notes and search: panels and the filter box before the layout is
  // restored, then the wiring that needs the task editor.
  QDockWidget* BuildNotePanel();    // TFrmMainNotes.cpp
  QDockWidget* BuildSearchPanel();  // TFrmMainSearch.cpp, with the filter box
  void WireNotesAndSearch();
  void ApplyTaskFilterText(const QString& text);

  Tdm& FDm;
  std::unique_ptr<TTMTaskViewController> FTaskController;
  std::unique_ptr<TTMTaskEditController> FTaskEditController;
  std::unique_ptr<TTMCategoryEditController> FCategoryEdit;
  std::unique_ptr<TTMCategoryTreeController> FCategoryController;
  TCategoryTreeView* FCategoryTree = nullptr;
  // Resources.
  std::unique_ptr<TTMResourceEditController> FResourceEdit;
  std::unique_ptr<TTMResourceViewController> FResourceController;
  std::unique_ptr<TTMAssignmentListController> FAssignmentController;
  TGridView* FAssignmentView = nullptr;
  std::shared_ptr<TaskListPresentation::TCategoryNames> FCategoryNames;
  QTabWidget* FGrid = nullptr;
  TGridView* FTaskView = nullptr;
  TGridView* FResourceView = nullptr;
  TFiltersBar* FFiltersBar = nullptr;
  // Notes and search.
  TNoteEditor* FNoteEditor = nullptr;
  std::unique_ptr<TTMTaskNoteController> FNoteController;
  std::unique_ptr<TTMSearchResultController> FSearch;
  std::unique_ptr<TTaskTextFilter> FTextFilter;
  QListWidget* FSearchList = nullptr;
  QLineEdit* FTaskFilterBox = nullptr;
  std::vector<QDockWidget*> FPanels;  // in Panels menu order
  QLabel* FStatus = nullptr;
  QLabel* FFilterStatus = nullptr;  // says when a filter hides tasks
  // The task list's filter and its section of the file.
  std::unique_ptr<TListFilterSection> FListFilter;
  // Position, toolbars, panels and view properties between runs.
  std::unique_ptr<TWindowLayout> FLayout;
  // The tray icon and menu, hiding to the tray and back, the hot keys.
  TTrayAndHotKeys* FTrayKeys = nullptr;
  // The menus, toolbars and navigation bar; the parts add theirs to them.
  TMainMenus* FMenus = nullptr;
  // The task list's clicks and keys: Done, hyperlinks, Space, Del.
  TTaskListInput* FTaskInput = nullptr;
  bool FFirstShow = true;
  bool FShutDown = false;
  // Reminders (TFrmMainReminders.cpp); made before the database is loaded.
  std::unique_ptr<TFrmMainReminders> FReminders;
  // Column layouts.
  std::unique_ptr<TTMColumnLayoutController> FLayoutController;
  QComboBox* FLayoutSelector = nullptr;
  QWidget* FLayoutTab = nullptr;  // the grid tab the controller is set for
  std::unique_ptr<TSyncController> FSync;
};
