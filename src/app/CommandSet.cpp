/*
 * Builds the actions behind the program's menus and shortcuts and keeps their state in step with
 * the application. The constructor makes actions with NewAction and registers rules with
 * AddUpdate; a timer then has UpdateAll run those rules again and again. A triggered action checks
 * its state or the part it needs, in some cases after a fresh UpdateAll, and passes the work to
 * the core, the main view, a controller or the kernel. Exports and imports first ask for a file
 * name. The window and the controllers are looked up at each use, because they can appear and go
 * while the actions live.
 */
#include "CommandSet.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTabWidget>
#include <QUrl>
#include <optional>

#include "CSVExport.h"
#include "CSVFileStream.h"
#include "CSVImport.h"
#include "GridPrinter.h"
#include "ICSCommands.h"
#include "GridView.h"
#include "ITMFilter.h"
#include "ITMTaskManager.h"
#include "ModalSeam.h"
#include "TAbout.h"
#include "TChangeHistory.h"
#include "TSendingService.h"
#include "TTMFacade.h"
#include "TTMTaskViewController.h"
#include "MainView.h"
#include "TFrmTips.h"
#include "TTMApplicationPropManager.h"
#include "AppCore.h"
#include "UserPrompt.h"

// Rules run as soon as they are registered, so the core must already answer questions about the
// settings and the open database while this constructor runs. The kernel is asked for only once a
// database is open.
TCommandSet::TCommandSet(IAppCore& dm, QObject* parent) : QObject(parent), FDm(dm) {
  // The callback looks the window up for each line, so a status line that arrives while there is
  // no window is dropped.
  FSending = std::make_unique<TSendingService>(FDm.Settings(), [this](const QString& line) {
    if (IMainView* window = Window()) window->ShowStatus(line);
  });
  ActionExit = NewAction("ActionExit", tr("Exit"), tr("Exit"), QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(ActionExit, &QAction::triggered, this, [this] {
    // Closing the window lets its own close handling run. Quitting directly is only for the time
    // when no window exists.
    if (FDm.MainWindow()) FDm.MainWindow()->close();
    else QApplication::quit();
  });
  ActionAbout = NewAction("ActionAbout", tr("About"));
  connect(ActionAbout, &QAction::triggered, this,
          [this] { ShowAbout(FDm.DialogOwner(), SupportAddress(), HomePage()); });
  ActionHelp = NewAction("ActionHelp", tr("Help"), tr("Help"), QKeySequence(Qt::Key_F1));
  connect(ActionHelp, &QAction::triggered, this,
          [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(FDm.HelpFileName())); });
  ActionWebPage = NewAction("ActionWebPage", tr("Home page..."));
  connect(ActionWebPage, &QAction::triggered, this, [] { QDesktopServices::openUrl(QUrl(HomePage())); });
  ActionShowTips = NewAction("ActionShowTips", tr("Tip of The Day"));
  connect(ActionShowTips, &QAction::triggered, this, &TCommandSet::ShowTips);

  ActionNewDatabase = NewAction("ActionNewDatabase", tr("New Database ..."));
  connect(ActionNewDatabase, &QAction::triggered, this, [this] { FDm.NewDatabase(); });
  ActionOpenDatabase = NewAction("ActionOpenDatabase", tr("Open Database ..."), QString(), QKeySequence("Ctrl+O"));
  connect(ActionOpenDatabase, &QAction::triggered, this, [this] { FDm.OpenDatabase(); });
  ActionSaveDatabase = NewAction("ActionSaveDatabase", tr("Save Database"), QString(), QKeySequence("Ctrl+S"));
  connect(ActionSaveDatabase, &QAction::triggered, this, [this] { FDm.SaveDatabase(); });
  ActionSaveAs = NewAction("ActionSaveAs", tr("Save As..."));
  connect(ActionSaveAs, &QAction::triggered, this, [this] { FDm.SaveAs(); });
  ActionDatabaseSaveCopyAs = NewAction("ActionDatabaseSaveCopyAs", tr("Save Copy As ..."), QString(),
                                       QKeySequence("Ctrl+Shift+S"));
  connect(ActionDatabaseSaveCopyAs, &QAction::triggered, this, [this] { FDm.SaveCopyAs(); });
  // Both conditions are needed: saving takes an open database and a file name to go with it.
  auto whenSavable = [this](QAction* a) { a->setEnabled(!FDm.DatabaseFile().isEmpty() && FDm.IsDatabaseOpen()); };
  AddUpdate(ActionSaveDatabase, whenSavable);
  AddUpdate(ActionSaveAs, whenSavable);
  AddUpdate(ActionDatabaseSaveCopyAs, whenSavable);

  ActionMinimizeToTray = NewAction("ActionMinimizeToTray", tr("Minimize To Tray"), QString(), QKeySequence(Qt::Key_Escape));
  ActionMinimizeToTray->setShortcutContext(Qt::WindowShortcut);
  connect(ActionMinimizeToTray, &QAction::triggered, this, [this] {
    if (IMainView* w = Window()) w->MinimizeToTray();
  });
  AddUpdate(ActionMinimizeToTray, [this](QAction* a) {
    // With the setting off the action is hidden and disabled. Qt does not fire the shortcut of a
    // disabled action, so Escape stays free for other uses.
    const bool byEsc = FDm.Settings().GetMinimizeByEsc();
    a->setVisible(byEsc);
    // Once the window is hidden there is nothing left to minimize, so the action turns itself off.
    a->setEnabled(byEsc && Window() && Window()->WindowWidget()->isVisible());
  });

  BuildTaskEditCommands();
  BuildTaskCommands();
  BuildViewCommands();
  BuildExchangeCommands();
  BuildCategoryCommands();
  BuildOptionsCommands();
  BuildResourceCommands();
  BuildNoteAndSearchCommands();
  BuildEditCommands();
  BuildCategoryAndNotePrintCommands();

  // The rules run five times a second, so a change shows in the menus after at most about 200 ms.
  // The timer starts last, when all the rules above are registered.
  FIdle.setInterval(200);
  connect(&FIdle, &QTimer::timeout, this, &TCommandSet::UpdateAll);
  FIdle.start();
}

// Defined in this file because deleting the sending service needs its complete type, which is
// included here.
TCommandSet::~TCommandSet() = default;

TTMDistribution& TCommandSet::Distribution() { return FSending->Distribution(); }


// The action becomes a child of the command set, and QObject deletes it together with the set.
// Without a hint the caption serves as status tip and tool tip: "Export to CSV" shows its own
// caption in both.
QAction* TCommandSet::NewAction(const QString& name, const QString& caption, const QString& hint,
                                const QKeySequence& shortcut) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  action->setStatusTip(hint.isEmpty() ? caption : hint);
  action->setToolTip(hint.isEmpty() ? caption : hint);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

// An action may have several rules, and they are kept in the order they were added.
void TCommandSet::AddUpdate(QAction* action, std::function<void(QAction*)> update) {
  FUpdates.emplace_back(action, std::move(update));
  // Running the rule at once gives the action its proper state before the first timer tick.
  // Whatever the rule reads must therefore exist by now, including other actions.
  FUpdates.back().second(action);
}

// Where two rules set the same property of an action, the one registered later wins. Rules run
// often, so they should do no more than read state and set their action.
void TCommandSet::UpdateAll() {
  for (auto& [action, update] : FUpdates) update(action);
}

// ---- task commands ---------------------------------------------------------------

void TCommandSet::BuildTaskCommands() {
  // Each task command runs only while its rule holds: a disabled command does nothing.
  auto task = [this](QAction* action, std::function<bool(TTMTaskViewController&)> rule,
                     std::function<void(TTMTaskViewController&)> run) {
    connect(action, &QAction::triggered, this, [this, action, rule, run] {
      // A shortcut can arrive before the next timer tick. Refreshing here makes the test below use
      // the present selection and not the one of up to 200 ms ago.
      UpdateAll();
      if (action->isEnabled() && Tasks()) run(*Tasks());
    });
    // The controller is tested before the rule receives a reference to it, so the order of these
    // conditions must stay.
    AddUpdate(action, [this, rule](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Tasks() && rule(*Tasks())); });
  };
  ActionDeleteTask = NewAction("ActionDeleteTask", tr("Delete Task(s)"), tr("Delete Task(s) (Del)"));
  task(ActionDeleteTask, &TTMTaskViewController::CanDelete, &TTMTaskViewController::DeleteSelectedTasks);
  ActionTaskMoveUp = NewAction("ActionTaskMoveUp", tr("Task Move Up"), QString(), QKeySequence("Ctrl+Up"));
  task(ActionTaskMoveUp, &TTMTaskViewController::CanMoveUp, &TTMTaskViewController::MoveFocusedTaskUp);
  ActionTaskMoveDown = NewAction("ActionTaskMoveDown", tr("Task Move Down"), QString(), QKeySequence("Ctrl+Down"));
  task(ActionTaskMoveDown, &TTMTaskViewController::CanMoveDown, &TTMTaskViewController::MoveFocusedTaskDown);
  ActionPriorityUp = NewAction("ActionPriorityUp", tr("Increase Priority"), QString(), QKeySequence("Ctrl+Shift+Up"));
  task(ActionPriorityUp, &TTMTaskViewController::CanIncreasePriority, &TTMTaskViewController::IncreasePriority);
  ActionDecreasePriority =
      NewAction("ActionDecreasePriority", tr("Decrease Priority"), QString(), QKeySequence("Ctrl+Shift+Down"));
  task(ActionDecreasePriority, &TTMTaskViewController::CanDecreasePriority, &TTMTaskViewController::DecreasePriority);
  ActionTaskListClearSorting = NewAction("ActionTaskListClearSorting", tr("Clear Sorting"));
  // Clearing the sorting has no condition of its own, so an open database and an existing task
  // controller are enough.
  task(ActionTaskListClearSorting, [](TTMTaskViewController&) { return true; }, &TTMTaskViewController::ClearSorting);
  // No work of its own: it enables the main window's due-date box.
  ActionSetDueDateForTasks = NewAction("ActionSetDueDateForTasks", tr("Set Due Date for selected tasks"));
  ActionSendTaskToResource =
      NewAction("ActionSendTaskToResource", tr("Send task to assigned resource"), QString(), QKeySequence("Ctrl+I"));
  // The work belongs to the sending service, so a lambda stands in for the controller method that
  // the other commands name.
  task(ActionSendTaskToResource, &TTMTaskViewController::CanSendToResources,
       [this](TTMTaskViewController& tasks) { FSending->SendTasksToResources(tasks); });
  // Adds visibility to the rule registered just above: without a database the command disappears,
  // and with one it stays visible even when it is disabled.
  AddUpdate(ActionSendTaskToResource, [this](QAction* a) { a->setVisible(FDm.IsDatabaseOpen()); });
}

// ---- task list view commands ----------------------------------------------------------

void TCommandSet::BuildViewCommands() {
  auto open = [this](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Window()); };
  ActionExpandAll = NewAction("ActionExpandAll", tr("Expand All"), QString(), QKeySequence("Ctrl+Alt+E"));
  ActionCollapseAll = NewAction("ActionCollapseAll", tr("Collapse All"), QString(), QKeySequence("Ctrl+Alt+C"));
  ActionAlwaysExpand = NewAction("ActionAlwaysExpand", tr("Always Expand"));
  ActionAlwaysExpand->setCheckable(true);
  connect(ActionExpandAll, &QAction::triggered, this, [this] {
    // The window is tested as well as the state, because it may have gone since the state was last
    // refreshed.
    if (Window() && ActionExpandAll->isEnabled()) Window()->ExpandAll();
  });
  connect(ActionCollapseAll, &QAction::triggered, this, [this] {
    if (Window() && ActionCollapseAll->isEnabled()) Window()->CollapseAll();
  });
  // The argument is the check state after the click. A setChecked call from code does not emit
  // triggered, so it would not reach the window through this path.
  connect(ActionAlwaysExpand, &QAction::triggered, this, [this](bool on) {
    if (Window()) Window()->SetAlwaysExpand(on);
  });
  // Expanding and collapsing by hand are off while Always Expand is checked. This rule reads
  // ActionAlwaysExpand, so that action has to be created before AddUpdate registers the rule and
  // runs it.
  auto expandRule = [this](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && Window() && !ActionAlwaysExpand->isChecked());
  };
  AddUpdate(ActionExpandAll, expandRule);
  AddUpdate(ActionCollapseAll, expandRule);
  AddUpdate(ActionAlwaysExpand, open);

  ActionResetFilter = NewAction("ActionResetFilter", tr("Reset Filter"), QString(), QKeySequence("Ctrl+F9"));
  connect(ActionResetFilter, &QAction::triggered, this, [this] {
    if (!Window() || !ActionResetFilter->isEnabled()) return;
    // The filter cleared is that of the grid now in front, be it tasks or resources. Only the task
    // grid also resets the kernel's filter, so resetting the resource grid leaves the kernel's
    // conditions alone.
    TGridView* view = Window()->ActiveGridView();
    view->ClearFilter();
    // Conditions mirrored from the kernel's filter go with the kernel's filter.
    if (view == Window()->TaskView()) FDm.Kernel().GetFilter()->Reset();
  });
  AddUpdate(ActionResetFilter, [this](QAction* a) {
    // Needs only a window and a filter that holds something; an open database is not asked for.
    a->setEnabled(Window() && !Window()->ActiveGridView()->Filter().IsEmpty());
  });
  ActionColumns = NewAction("ActionColumns", tr("Columns..."));
  connect(ActionColumns, &QAction::triggered, this, [this] {
    if (Window() && ActionColumns->isEnabled()) Window()->ActiveGridView()->ShowFieldChooser();
  });
  AddUpdate(ActionColumns, open);
  ActionTaskListColumns = NewAction("ActionTaskListColumns", tr("Tasks List Columns"));
  // This rule and the one for the resource columns exclude each other: with a database and a
  // window, exactly one of the two actions is enabled, depending on the view in front.
  AddUpdate(ActionTaskListColumns, [this](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && Window() && Window()->IsTaskViewActive());
  });
  ActionResourceColumns = NewAction("ActionResourceColumns", tr("Resource Columns"));
  AddUpdate(ActionResourceColumns, [this](QAction* a) {
    a->setEnabled(FDm.IsDatabaseOpen() && Window() && !Window()->IsTaskViewActive());
  });
  ActionActivateTaskView = NewAction("ActionActivateTaskView", tr("Task View"), tr("Activate Task View"), QKeySequence("Ctrl+Shift+T"));
  connect(ActionActivateTaskView, &QAction::triggered, this, [this] {
    if (Window()) Window()->ActivateTaskView();
  });
  // Only the view that is not in front can be activated, so of this pair one action is enabled at
  // a time while a window exists.
  AddUpdate(ActionActivateTaskView, [this](QAction* a) { a->setEnabled(Window() && !Window()->IsTaskViewActive()); });
  ActionActivateResourceView =
      NewAction("ActionActivateResourceView", tr("Resources View"), tr("Activate Resources View"), QKeySequence("Ctrl+Shift+R"));
  connect(ActionActivateResourceView, &QAction::triggered, this, [this] {
    if (Window()) Window()->ActivateResourceView();
  });
  AddUpdate(ActionActivateResourceView, [this](QAction* a) { a->setEnabled(Window() && Window()->IsTaskViewActive()); });
}

// ---- import, export and print --------------------------------------------------------

void TCommandSet::BuildExchangeCommands() {
  auto open = [this](QAction* a) { a->setEnabled(FDm.IsDatabaseOpen() && Window()); };
  struct TExport {
    // The address of the member to fill. The list's entries are const in the loop, but the pointer
    // they point to can still be assigned.
    QAction** Action;
    const char* Name;
    const char* Caption;
    TGridExportFormat Format;
  };
  for (const TExport& e : {TExport{&ActionExportViewToExcel, "ActionExportViewToExcel", QT_TR_NOOP("Export View to Excel"), TGridExportFormat::Excel},
                           TExport{&ActionExportViewToHTML, "ActionExportViewToHTML", QT_TR_NOOP("Export View to HTML"), TGridExportFormat::Html},
                           TExport{&ActionExportViewToText, "ActionExportViewToText", QT_TR_NOOP("Export View to Text"), TGridExportFormat::Text},
                           TExport{&ActionExportViewToXML, "ActionExportViewToXML", QT_TR_NOOP("Export View to XML"), TGridExportFormat::Xml}}) {
    QAction* action = NewAction(e.Name, tr(e.Caption));
    *e.Action = action;
    // Copied because the handler lives on after the list of formats is gone.
    const TGridExportFormat format = e.Format;
    connect(action, &QAction::triggered, this, [this, action, format] {
      if (action->isEnabled()) ExportView(format);
    });
    AddUpdate(action, open);
  }
  ActionExportCSV = NewAction("ActionExportCSV", tr("Export to CSV"));
  connect(ActionExportCSV, &QAction::triggered, this, [this] {
    if (ActionExportCSV->isEnabled()) ExportCSV();
  });
  AddUpdate(ActionExportCSV, open);
  ActionImportCSV = NewAction("ActionImportCSV", tr("Import from CSV"));
  connect(ActionImportCSV, &QAction::triggered, this, [this] {
    if (ActionImportCSV->isEnabled()) ImportCSV();
  });
  AddUpdate(ActionImportCSV, open);
  ActionExportICS = NewAction("ActionExportICS", tr("Export to iCalendar"));
  connect(ActionExportICS, &QAction::triggered, this, [this] {
    if (ActionExportICS->isEnabled()) ExportICS();
  });
  AddUpdate(ActionExportICS, open);
  ActionImportICS = NewAction("ActionImportICS", tr("Import from iCalendar"));
  connect(ActionImportICS, &QAction::triggered, this, [this] {
    if (ActionImportICS->isEnabled()) ImportICS();
  });
  AddUpdate(ActionImportICS, open);
  // Print and its preview take the task list even while the resource view is in front, whereas
  // ExportView writes whichever grid is active.
  ActionPrint = NewAction("ActionPrint", tr("Print"), QString(), QKeySequence("Ctrl+P"));
  connect(ActionPrint, &QAction::triggered, this, [this] {
    if (ActionPrint->isEnabled())
      GridPrinter::Print(GridExport::FromGrid(*Window()->TaskView(), tr("Tasks list")), FDm.DialogOwner());
  });
  AddUpdate(ActionPrint, open);
  ActionPrintPreview = NewAction("ActionPrintPreview", tr("Print Preview"));
  connect(ActionPrintPreview, &QAction::triggered, this, [this] {
    if (ActionPrintPreview->isEnabled())
      GridPrinter::Preview(GridExport::FromGrid(*Window()->TaskView(), tr("Tasks list")), FDm.DialogOwner());
  });
  AddUpdate(ActionPrintPreview, open);
}

namespace {
const char* const kExportTitle = QT_TRANSLATE_NOOP("TCommandSet", "Enter a filename for the export operation");
}  // namespace

// Asks for a name, writes the active grid in the given format and offers to open the result. A
// cancelled dialog or a failed export ends it early.
void TCommandSet::ExportView(TGridExportFormat format) {
  if (!Window()) return;
  QString filter, extension;
  // All four formats are listed without a default. A format added later needs its own case, or the
  // dialog gets an empty filter and extension.
  switch (format) {
    case TGridExportFormat::Excel: filter = tr("Microsoft Excel files(*.xls)"); extension = "xls"; break;
    case TGridExportFormat::Html: filter = tr("HTML files(*.html)"); extension = "html"; break;
    case TGridExportFormat::Text: filter = tr("Text files(*.txt)"); extension = "txt"; break;
    case TGridExportFormat::Xml: filter = tr("XML files(*.xml)"); extension = "xml"; break;
  }
  const QString chosen =
      ModalSeam::SaveFileName(FDm.DialogOwner(), tr(kExportTitle), filter, extension, ProposedExportFile(extension));
  if (chosen.isEmpty()) return;
  // The name can change here, so the writing and the opening below both use this path and not the
  // chosen one.
  const QString path = GridExport::WithExtension(chosen, format);
  // Failures are not reported: whatever part of the file was written stays.
  if (!GridExport::ExportGrid(*Window()->ActiveGridView(), format, path)) return;
  if (Prompt::Confirm(tr("Operation is successfully accomplished.\nDo you want to open the file?").toStdString()))
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Suggests a file beside the databases. Only the last suffix of the database is dropped:
// "home.v2.plnx" gives "home.v2.csv" for the extension "csv". Without a database the name is
// "tasks.csv".
QString TCommandSet::ProposedExportFile(const QString& extension) const {
  const QString database = FDm.DatabaseFile();
  const QString name = database.isEmpty() ? QString("tasks") : QFileInfo(database).completeBaseName();
  return QDir(FDm.DatabaseFolder()).filePath(name + "." + extension);
}

// Writes from the task manager itself, without asking the task view what it shows; ExportICS does
// ask.
void TCommandSet::ExportCSV() {
  const QString path = ModalSeam::SaveFileName(FDm.DialogOwner(), tr(kExportTitle), tr("CSV files(*.csv)"), "csv",
                                               ProposedExportFile("csv"));
  if (path.isEmpty()) return;
  try {
    auto file = TCSVFileStream::Create(QFile::encodeName(path).toStdString());
    // The exporter gets a plain pointer, so the file object declared before it must outlive it.
    TCSVExport exporter(FDm.Kernel().GetTaskManager(), file.get());
    exporter.Export();
    // Closing inside the try block means that an exception thrown here ends in the same handler as
    // one from the export.
    file->Close();
  } catch (const std::exception&) {
    // Export errors are swallowed.
  }
}

// Works in three steps: open the file, import under one history label and one update bracket, then
// report. The report comes after the inner block, when bracket and label are gone, so the message
// box does not hold an update open.
void TCommandSet::ImportCSV() {
  const QString path =
      ModalSeam::OpenFileName(FDm.DialogOwner(), tr("Enter a filename for the import operation"), tr("CSV files(*.csv)"));
  if (path.isEmpty()) return;
  // Declared outside both try blocks, because the importer in the second one reads from the file
  // opened in the first.
  std::unique_ptr<TCSVFileStream> file;
  try {
    file = TCSVFileStream::OpenRead(QFile::encodeName(path).toStdString());
  } catch (const std::exception&) {
    return;  // a file that cannot be opened: nothing happens
  }
  bool ok = false;
  std::string error;
  int added = 0, updated = 0;
  try {
    // The label is optional because there may be no history. It is declared before the bracket and
    // so destroyed after it: the update ends while the label is still in force.
    std::optional<TChangeHistory::TLabel> label;
    if (FDm.History()) label.emplace(*FDm.History(), "Import from CSV", true);
    TUpdateBracket bracket(FDm.Kernel());
    TCSVImport importer(file.get(), FDm.Kernel().GetTaskManager());
    // A refused record comes back as false with a message, an exception goes to the handler below,
    // and both end in the same error report.
    ok = importer.Import();
    error = importer.GetErrorMessage();
    added = importer.GetAddedCount();
    updated = importer.GetUpdatedCount();
  } catch (const std::exception& e) {
    ok = false;  // the bracket closed on the way out
    error = e.what();
  }
  // What the import did, as plenvar-cli import-csv says it: a record that
  // stopped it is named with its column and reason, never dropped silently.
  const QString counts = tr("%1 tasks added, %2 tasks updated.").arg(added).arg(updated);
  if (ok) {
    Prompt::Information(tr("Operation is successfully accomplished\n%1").arg(counts).toStdString());
    return;
  }
  // All three values go into one arg call, which replaces the places in a single pass. A "%2"
  // inside the path or the error text is therefore left as it is.
  const QString stopped = tr("The import from \"%1\" stopped: %2\n%3")
                              .arg(path, QString::fromStdString(error), counts);
  // The added sentence depends on the sum: 0 added and 1 updated shows it, 0 and 0 does not.
  Prompt::Error((added + updated > 0 ? tr("%1 The tasks read before the error were kept.").arg(stopped) : stopped)
                    .toStdString());
}

// Exports only the tasks the view currently shows, in the order of the task manager and not that
// of the view.
void TCommandSet::ExportICS() {
  TTMTaskViewController* view = Tasks();
  // The controller decides which tasks are shown, so without one there is nothing to choose from
  // and no dialog opens.
  if (!view) return;
  const QString path = ModalSeam::SaveFileName(FDm.DialogOwner(), tr(kExportTitle), tr("iCalendar files(*.ics)"), "ics");
  if (path.isEmpty()) return;
  std::vector<ITMTask*> shown;
  ITMTaskManager* tasks = FDm.Kernel().GetTaskManager();
  for (int i = 0; i < tasks->GetCount(); ++i)
    if (view->IsTaskShown(tasks->GetItem(i))) shown.push_back(tasks->GetItem(i));
  // encodeName turns the path into the bytes the file system uses, which is the form the code
  // below the user interface takes.
  ExportTasksToICSFile(shown, QFile::encodeName(path).toStdString());
}

void TCommandSet::ImportICS() {
  const QString path = ModalSeam::OpenFileName(FDm.DialogOwner(), tr("Enter a filename for the import operation"),
                                               tr("iCalendar files(*.ics)"));
  if (path.isEmpty()) return;
  std::optional<TChangeHistory::TLabel> label;
  // Set only after a file has been chosen, so a cancelled dialog leaves no label. It lasts to the
  // end of the method and thus covers the whole import.
  if (FDm.History()) label.emplace(*FDm.History(), "Import from iCalendar", true);
  ImportTasksFromICSFile(FDm.Kernel(), QFile::encodeName(path).toStdString());
}

QString TCommandSet::HomePage() { return "https://plenvar.org"; }
QString TCommandSet::SupportAddress() { return "support@plenvar.org"; }

void TCommandSet::ShowTips() {
  QStringList tips;
  QString error;
  // An unreadable file is reported with its reason, and the start-up setting is left as it was.
  if (!ReadTipsFile(FDm.TipsFileName(), tips, error)) {
    Prompt::Error(tr("Cannot read %1: %2").arg(FDm.TipsFileName(), error).toStdString());
    return;
  }
  // The leading :: is needed because this method has the same name as the free function and would
  // hide it. The dialog receives the present setting and returns the user's choice, which is
  // stored and then saved at once.
  FDm.Settings().SetShowTipsAtStartup(::ShowTips(FDm.DialogOwner(), tips, FDm.Settings().GetShowTipsAtStartup()));
  FDm.SaveSettings();
}
