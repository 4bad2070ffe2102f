#pragma once
// The named commands of the application. Menus, toolbars and keys all point
// to these actions; an update pass (run on a short timer while the program is
// idle, and before a command runs) sets their enabled, visible and checked states.
#include <QKeySequence>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandContext.h"
#include "GridExport.h"

class IAppCore;
class QAction;
class TSendingService;
class TTMDistribution;
class TTMTaskViewController;
class TTMCategoryTreeController;
class TTMResourceGridController;

class TCommandSet : public QObject {
  Q_OBJECT
 public:
  // The application core makes it and is its parent.
  TCommandSet(IAppCore& dm, QObject* parent);
  ~TCommandSet() override;

  // Application commands.
  QAction* ActionExit;
  QAction* ActionAbout;
  QAction* ActionHelp;
  QAction* ActionWebPage;
  QAction* ActionShowTips;
  // Database commands.
  QAction* ActionNewDatabase;
  QAction* ActionOpenDatabase;
  QAction* ActionSaveDatabase;
  QAction* ActionSaveAs;
  QAction* ActionDatabaseSaveCopyAs;
  QAction* ActionMinimizeToTray;
  // Task commands.
  QAction* ActionNewTask;
  QAction* ActionEditTask;
  QAction* ActionPasteFromClipboard;
  QAction* ActionDeleteTask;
  QAction* ActionTaskMoveUp;
  QAction* ActionTaskMoveDown;
  QAction* ActionPriorityUp;
  QAction* ActionDecreasePriority;
  QAction* ActionTaskListClearSorting;
  QAction* ActionSetDueDateForTasks;
  QAction* ActionSendTaskToResource;
  // Task list view commands.
  QAction* ActionExpandAll;
  QAction* ActionCollapseAll;
  QAction* ActionAlwaysExpand;
  QAction* ActionResetFilter;
  QAction* ActionColumns;
  QAction* ActionTaskListColumns;
  QAction* ActionResourceColumns;
  QAction* ActionActivateTaskView;
  QAction* ActionActivateResourceView;
  // Import, export and print.
  QAction* ActionExportViewToExcel;
  QAction* ActionExportViewToHTML;
  QAction* ActionExportViewToText;
  QAction* ActionExportViewToXML;
  QAction* ActionExportCSV;
  QAction* ActionImportCSV;
  QAction* ActionExportICS;
  QAction* ActionImportICS;
  QAction* ActionPrint;
  QAction* ActionPrintPreview;
  // The category tree's export, preview and print; the note's print and
  // preview (CategoryAndNotePrintCommands.cpp).
  QAction* ActionExportCategoryToExcel;
  QAction* ActionExportCategoryToHTML;
  QAction* ActionExportCategoryToTxt;
  QAction* ActionCategoryPreview;
  QAction* ActionCategoryPrint;
  QAction* ActionPrintNote;
  QAction* ActionPreviewNote;
  // Category commands (the category tree of the main window).
  QAction* ActionAddCategory;
  QAction* ActionAddSubCategory;
  QAction* ActionEditCategory;
  QAction* ActionDeleteCategory;
  QAction* ActionCategoryMoveUp;
  QAction* ActionCategoryMoveDown;
  QAction* ActionCategoryIndent;
  QAction* ActionCategoryOutdent;
  QAction* ActionSortCategories;
  QAction* ActionSetFilterByCategory;
  QAction* ActionCategoryFilterClear;
  QAction* ActionCategoryExpandAll;
  QAction* ActionCategoryCollapseAll;
  // Options and column layouts.
  QAction* ActionOptions;
  QAction* ActionColumnLayouts;
  QAction* ActionSaveColumnLayoutAs;
  QAction* ActionDeleteCurrentLayout;
  // Resource commands: the "Resources" tab, and the "Resource Assignment Bar"
  // (the RA actions) for the resources it lists.
  QAction* ActionNewResource;
  QAction* ActionEditResource;
  QAction* ActionDeleteResource;
  QAction* ActionSendToDoList;
  QAction* ActionPutToDoListToFTP;
  QAction* ActionRANewResource;
  QAction* ActionRAEditResource;
  QAction* ActionRADeleteResource;
  QAction* ActionRASendToDoListByEMail;
  QAction* ActionRAPutToDoListToFTP;
  // Notes and search: "Apply" writes the note panel's text into its task;
  // "Find Task(s)" runs the search (the main window's search controller).
  QAction* ActionPostDataToTask;
  QAction* ActionFindTasks;
  // "Undo <what>" and "Redo <what>" (EditCommands.cpp): the change history.
  QAction* ActionUndo;
  QAction* ActionRedo;

  // The main window's parts the commands work on, filled in by the window.
  TCommandContext& Parts() { return FParts; }

  // The sendings the commands start, and their e-mail and FTP routines.
  TSendingService& Sending() { return *FSending; }
  TTMDistribution& Distribution();

  // Runs every update handler now.
  void UpdateAll();
  // Adds an update handler for a command (enabled state and the like).
  void AddUpdate(QAction* action, std::function<void(QAction*)> update);
  QAction* NewAction(const QString& name, const QString& caption, const QString& hint = QString(),
                     const QKeySequence& shortcut = QKeySequence());

  // The category new tasks are pasted into: the category tree's focused
  // category once the tree is there; empty for none.
  std::function<std::string()> FocusedCategory;

  // The home page and support address shown in the About box.
  static QString HomePage();
  static QString SupportAddress();

 private:
  void ShowTips();
  void BuildTaskCommands();
  void BuildTaskEditCommands();
  void PasteNewTasks();
  void BuildViewCommands();
  void BuildExchangeCommands();
  void BuildCategoryCommands();
  void BuildOptionsCommands();
  // "Options...": shows the Options dialog modally (with the "Sync" page once
  // the window has a sync); on "Ok" applies it: the general settings, the
  // protection (then the database is saved), the other settings, and the
  // settings file is saved.
  void RunOptionsDialog();
  void BuildResourceCommands();
  void BuildNoteAndSearchCommands();
  void BuildEditCommands();
  // Undo or redo one step, then select what came back.
  void UndoOrRedo(bool undo);
  void BuildCategoryAndNotePrintCommands();
  void ExportCategories(TGridExportFormat format);
  // The main window and its task and category tree controllers, or none
  // before the window has made them.
  IMainView* Window() const { return FParts.View; }
  TTMTaskViewController* Tasks() const { return FParts.Tasks; }
  TTMCategoryTreeController* Categories() const { return FParts.Categories; }
  void ExportView(TGridExportFormat format);
  void ExportCSV();
  // The file an export dialog proposes: the database's name with the
  // extension, in the database's folder (or the documents folder).
  QString ProposedExportFile(const QString& extension) const;
  void ImportCSV();
  // iCalendar to-dos: the tasks the task list shows, and an import of a file.
  void ExportICS();
  void ImportICS();
  IAppCore& FDm;
  TCommandContext FParts;
  std::unique_ptr<TSendingService> FSending;
  QTimer FIdle;
  bool FClipboardHasText = false;
  std::vector<std::pair<QAction*, std::function<void(QAction*)>>> FUpdates;
};
