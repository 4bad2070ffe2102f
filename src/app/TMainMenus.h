#pragma once
// The main window's menus, toolbars and navigation bar: the File, View, Tasks
// and Help menus with the recent files, the style sheets, the column menus and
// the due-date box, the Main, Tasks, Views and Column Layouts toolbars with
// the commands' icons, the navigation bar's groups of links, and the task
// list's context menu. The window's parts add their own menus and buttons to
// these (the Categories, Resources, Edit and Tools menus join the menu bar).
#include <QDate>
#include <QObject>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;
class QToolBox;
class IMainView;
class TDateBox;
class TGridColumnMenuCtrl;
class TGridView;
class TTMTaskViewController;
class Tdm;

class TMainMenus : public QObject {
  Q_OBJECT
 public:
  struct TParts {
    TGridView* Tasks = nullptr;
    TGridView* Resources = nullptr;
    TTMTaskViewController* TaskController = nullptr;
    QToolBox* Navigation = nullptr;
    std::function<void(const QString& name)> ApplyStyleSheet;
    std::function<void(bool on)> SetShowNotes;
  };
  TMainMenus(QMainWindow& window, IMainView& view, Tdm& dm, TParts parts);

  void BuildMenus();
  void BuildToolBars();
  void BuildNavigationBar();
  // The bar is as wide as its longest link, so no caption is cut.
  void FitNavigationLinks();
  // Names for screen readers: every toolbar button that shows only its icon
  // is named by its command's text (and follows it when it changes), each
  // page of the navigation bar by its group's caption.
  void NameControls();

  // The Tasks menu as the task list's context menu, with the view's export.
  void ShowTaskContextMenu(const QPoint& pos);
  // The style sheet named is the checked one.
  void CheckStyleSheet(const QString& name);

  QMenu* RecentFiles() const { return FRecentFiles; }
  QMenu* PanelsMenu() const { return FPanelsMenu; }
  QMenu* ToolbarsMenu() const { return FToolbarsMenu; }
  QMenu* TaskMenu() const { return FTaskMenu; }
  QAction* ShowNotes() const { return FShowNotes; }
  TDateBox* DueDateBox() const { return FDueDateBox; }
  // Made with the other toolbars, before the stored layout is restored, so
  // the restore places it; its commands join after the database is loaded.
  QToolBar* LayoutBar() const { return FLayoutBar; }

 private:
  void RebuildRecentFiles();
  void ShowDueDateInBox();
  void SetDueDateFromBox(const QDate& date);
  void RebuildChangeCategory();

  QMainWindow& FWindow;
  IMainView& FView;
  Tdm& FDm;
  TGridView* FTaskView;
  TGridView* FResourceView;
  TTMTaskViewController* FTaskController;
  QToolBox* FNavigation;
  std::function<void(const QString&)> FApplyStyleSheet;
  std::function<void(bool)> FSetShowNotes;
  QMenu* FRecentFiles = nullptr;
  QMenu* FPanelsMenu = nullptr;
  QMenu* FToolbarsMenu = nullptr;
  QMenu* FStyleSheets = nullptr;
  QMenu* FChangeCategory = nullptr;
  QMenu* FTaskMenu = nullptr;
  QMenu* FTaskExportMenu = nullptr;
  QAction* FShowNotes = nullptr;
  TDateBox* FDueDateBox = nullptr;
  QDate FDueDateShown;  // what the box showed when the menu opened
  TGridColumnMenuCtrl* FTaskColumnsMenu = nullptr;
  QToolBar* FLayoutBar = nullptr;
};
