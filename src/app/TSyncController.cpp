/*
 * Runs one sync at a time for the open list. SyncNow leads to Start, which reads the link and
 * password and launches RunJob on a worker; the engine's list work comes back through RunWhenFree,
 * and Finished turns the outcome into status, marks, notices or a question. FRunning and FAgain
 * fold requests made meanwhile into one more run, while FCancel makes the worker give up at its
 * next list access. FApplying and FEngineSaving tell the sync's own changes and saves from the
 * user's, which keeps a sync from setting off the next.
 */
#include "TSyncController.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QThread>
#include <QFile>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <future>
#include <utility>

#include "AppCore.h"
#include "AppPaths.h"
#include "CalDavClient.h"
#include "ConflictChoice.h"
#include "CredentialStore.h"
#include "DatabaseKey.h"
#include "UserPrompt.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "HttpTransport.h"
#include "ITMTask.h"
#include "ITMTaskManager.h"
#include "ModalSeam.h"
#include "SettingsFile.h"
#include "SyncState.h"
#include "MainView.h"
#include "TFrmSyncConflicts.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "TTMTaskDataSource.h"
#include "TTMTaskNoteController.h"
#include "TTMTaskViewController.h"

namespace SyncSettings {
// A missing key gives 5 minutes; a negative one, such as -3, becomes 0, which ApplySettings takes
// as no timer.
int IntervalMinutes(const std::string& settingsFile) {
  const int minutes = TSettings(settingsFile).Read(Section, "IntervalMinutes", int32_t{5});
  return minutes < 0 ? 0 : minutes;
}
bool AfterSave(const std::string& settingsFile) { return TSettings(settingsFile).Read(Section, "AfterSave", true); }
void Write(const std::string& settingsFile, int intervalMinutes, bool afterSave) {
  TSettings ini(settingsFile);
  ini.Write(Section, "IntervalMinutes", int32_t{intervalMinutes});
  ini.Write(Section, "AfterSave", afterSave);
  ini.UpdateFile();
}
std::string CredentialSection(const std::string& collectionUrl) { return "CalDAV:" + collectionUrl; }
}  // namespace SyncSettings

namespace {
// Thrown by the access function in Start to unwind the engine once FCancel is set. It derives from
// EPlenvarError, so RunJob must catch it before that type, or a stop would be shown as a failure.
class ECancelled : public EPlenvarError {
 public:
  ECancelled() : EPlenvarError("the sync was stopped") {}
};

struct TJob {
  std::filesystem::path StatePath;
  std::string Password;
  TSyncOptions Options;
  ITMKernel* Kernel = nullptr;
};

// Opens its own TSyncState on the worker and returns failures as outcomes: an exception leaving
// here would surface again in Finished, when it asks FWatcher for the result.
TSyncOutcome RunJob(TJob job, TSyncEngine::TKernelAccess access, std::function<void()> save) {
  TSyncOutcome out;
  try {
    TSyncState state(job.StatePath, false);
    if (!state.HasLink()) {
      out.Kind = TSyncOutcome::NotLinked;
      return out;
    }
    const TSyncLink link = state.Link();
    THttpOptions http;
    http.User = link.User;
    http.Password = job.Password;
    http.CaFile = link.CaFile;
    http.AllowPlainHttp = link.AllowPlainHttp;
    http.TimeoutSeconds = 30;
    Secret::Wipe(job.Password);
    std::unique_ptr<IHttpTransport> transport = MakeCurlTransport(http);
    TCalDavClient client(*transport, link.CollectionUrl);
    TSyncEngine engine(*job.Kernel, state, client, std::move(save));
    engine.SetKernelAccess(std::move(access));
    out.Report = engine.Run(job.Options);
    // A refused mass deletion is a normal end of the run; Finished shows the report's counts and
    // may run again with AllowMassDelete.
    out.Kind = out.Report.MassDeleteRefused ? TSyncOutcome::MassDelete : TSyncOutcome::Synced;
  } catch (const ECancelled& e) {
    out.Kind = TSyncOutcome::Cancelled;
  } catch (const EUnreachable& e) {
    out.Kind = TSyncOutcome::Offline;
    out.Error = e.what();
  } catch (const EAuthRefused& e) {
    out.Kind = TSyncOutcome::AuthRefused;
    out.Error = e.what();
  } catch (const EPlenvarError& e) {
    out.Kind = TSyncOutcome::Failed;
    out.Error = e.what();
  } catch (const std::exception& e) {
    out.Kind = TSyncOutcome::Failed;
    out.Error = e.what();
  }
  return out;
}

// Units are rounded down: 59 seconds is "just now", 150 is "2 min ago", and 7199 gives 119
// minutes, so "1 hour ago".
QString Minutes(qint64 seconds) {
  if (seconds < 60) return TSyncController::tr("just now");
  const qint64 minutes = seconds / 60;
  if (minutes < 60) return TSyncController::tr("%1 min ago").arg(minutes);
  const qint64 hours = minutes / 60;
  return hours == 1 ? TSyncController::tr("1 hour ago") : TSyncController::tr("%1 hours ago").arg(hours);
}

// The status line after the user refused the deletions a sync would make.
QString DeletionsRefusedText() { return TSyncController::tr("Not synced: the deletions were refused"); }
}  // namespace

TSyncController::TSyncController(IAppCore& dm, QMainWindow& window, IMainView& view, TTMTaskViewController& tasks,
                                 TTMTaskNoteController& note)
    : QObject(&window), FDm(dm), FWindow(window), FView(view), FTasks(tasks), FNote(note) {
  FSyncNow = new QAction(tr("Sync Now"), &window);
  FSyncNow->setObjectName("ActionSyncNow");
  FSyncNow->setShortcut(QKeySequence(Qt::Key_F9));
  FSyncNow->setShortcutContext(Qt::ApplicationShortcut);  // from the conflicts window too
  FSyncNow->setToolTip(tr("Sync the list with its CalDAV collection (F9)"));
  FSyncNow->setIcon(window.style()->standardIcon(QStyle::SP_BrowserReload));
  window.addAction(FSyncNow);
  connect(FSyncNow, &QAction::triggered, this, [this] {
    FAskedPassword = false;  // asked for by the user: a refused password may be asked again
    SyncNow();
  });
  for (QAction* a : window.menuBar()->actions())
    if (a->menu() && a->menu()->objectName() == "ToolsMenu") {
      // Both entries go above the menu's present first one. In an empty menu first is null, and
      // inserting before null appends.
      QAction* first = a->menu()->actions().value(0);
      QAction* conflicts = new QAction(tr("Sync &Conflicts..."), this);
      conflicts->setObjectName("ActionSyncConflicts");
      connect(conflicts, &QAction::triggered, this, &TSyncController::ShowConflicts);
      a->menu()->insertAction(first, FSyncNow);
      a->menu()->insertAction(first, conflicts);
      a->menu()->insertSeparator(first);
    }
  if (auto* bar = window.findChild<QToolBar*>("tbMain")) {
    bar->addSeparator();
    bar->addAction(FSyncNow);
    // An icon only, as the undo buttons: the main bar fits a 1366-pixel
    // screen without an overflow button; the tool tip tells.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(FSyncNow)))
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  FStatus = new QLabel(&window);
  FStatus->setObjectName("SyncStatus");
  window.statusBar()->addPermanentWidget(FStatus, 0);

  // The timers are members, yet children too, so findChild reaches them by name. Members are
  // destroyed before the QObject base and leave its child list then, so nothing is deleted twice.
  for (QTimer* timer : {&FInterval, &FAfterSave, &FClock}) timer->setParent(this);
  FInterval.setObjectName("SyncInterval");
  // Unlike the action, the timers leave FAskedPassword alone, so a periodic sync does not repeat a
  // password question already put.
  connect(&FInterval, &QTimer::timeout, this, &TSyncController::SyncNow);
  FAfterSave.setSingleShot(true);
  FAfterSave.setObjectName("SyncAfterSave");
  connect(&FAfterSave, &QTimer::timeout, this, &TSyncController::SyncNow);
  FClock.setInterval(30 * 1000);
  connect(&FClock, &QTimer::timeout, this, &TSyncController::ShowState);
  FClock.start();
  connect(&FWatcher, &QFutureWatcher<TSyncOutcome>::finished, this, &TSyncController::Finished);

  // Tasks the server changed are bold until the user selects them.
  TGridView* taskView = view.TaskView();
  // The view has one style hook, so the earlier function is kept and called first; bold is then
  // added to its result.
  auto style = taskView->CellStyle;
  TTMTaskDataSource* source = &tasks.TaskDataSource();
  taskView->CellStyle = [this, style, source](int record, int column, TGridCellStyle& cell) {
    if (style) style(record, column, cell);
    if (FMarked.empty()) return;
    if (ITMTask* task = source->Task(record); task && FMarked.count(task->GetIdentifier())) cell.Bold = true;
  };
  connect(this, &TSyncController::MarksChanged, taskView, [taskView] { taskView->TreeView()->viewport()->update(); });

  FDm.Kernel().AddListener(this);
  FDm.Kernel().GetTaskManager()->AddListener(this);
  tasks.AddFocusListener(this);
  ApplySettings();
  ShowState();
  // The first sync once the window is up.
  if (IsLinked()) QTimer::singleShot(0, this, &TSyncController::SyncNow);
}

// Stop comes first because the worker's access and save functions use this object.
TSyncController::~TSyncController() {
  Stop();
  FTasks.RemoveFocusListener(this);
  FDm.Kernel().GetTaskManager()->RemoveListener(this);
  FDm.Kernel().RemoveListener(this);
}

// An empty path means that no link is possible: no open database, no file name, or a path that
// cannot be worked out. IsLinked reads it as not linked.
std::filesystem::path TSyncController::StatePath() const {
  if (!FDm.IsDatabaseOpen() || FDm.DatabaseFile().isEmpty()) return {};
  const QByteArray file = QFile::encodeName(FDm.DatabaseFile());
  try {
    return TSyncState::PathFor(FDm.Paths().DataDir(), std::filesystem::path(file.toStdString()));
  } catch (const std::exception&) {
    return {};
  }
}

bool TSyncController::IsLinked() const {
  const std::filesystem::path path = StatePath();
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

// Starting FInterval again begins a full new interval, given in milliseconds: 5 minutes become
// 300000.
void TSyncController::ApplySettings() {
  const std::string file = FDm.Settings().GetSettingsFileName();
  const int minutes = SyncSettings::IntervalMinutes(file);
  FAfterSaveOn = SyncSettings::AfterSave(file);
  if (minutes > 0) FInterval.start(minutes * 60 * 1000);
  else FInterval.stop();
}

// Clears the last outcome so the status no longer shows the old link's result, and lets the
// offline notice and password question appear again. If a cancelled run is still ending, SyncNow
// sets FAgain and Finished starts the new sync.
void TSyncController::LinkChanged() {
  FLastKind = TSyncOutcome::NotLinked;
  FLastSynced = {};
  FLastError.clear();
  FOfflineNoticed = false;
  FAskedPassword = false;
  ShowState();
  if (IsLinked()) SyncNow();
}

// Several requests during one run still make a single extra run, since FAgain is a flag and not a
// count.
void TSyncController::SyncNow() {
  if (FRunning) {
    FAgain = true;
    return;
  }
  Start(false);
}

// Must be called with no sync running: SyncNow checks this, and Finished has cleared FRunning.
// allowMassDelete is true just for the repeat after the user agreed to the deletions.
void TSyncController::Start(bool allowMassDelete) {
  FAfterSave.stop();
  if (!IsLinked()) {
    ShowState();
    return;
  }
  TJob job;
  job.StatePath = StatePath();
  job.Options.AllowMassDelete = allowMassDelete;
  job.Kernel = &FDm.Kernel();
  try {
    // This TSyncState goes out of scope with the block, before RunJob opens its own on the worker.
    TSyncState state(job.StatePath, false);
    const std::string url = state.Link().CollectionUrl;
    if (ICredentialStore* store = FDm.Settings().GetCredentialStore())
      store->Lookup(SyncSettings::CredentialSection(url), "Password", job.Password);
  } catch (const EPlenvarError& e) {
    FLastKind = TSyncOutcome::Failed;
    FLastError = QString::fromStdString(e.what());
    ShowState();
    return;
  }
  FRunning = true;
  FAgain = false;
  FEdited = false;  // what is changed from now on goes with the next sync
  FCancel = false;
  FChangedNow.clear();
  ShowState();
  // Queues one piece of list work to this object's thread and blocks the calling worker, so the
  // captured references to work and done stay valid until set_value.
  auto access = [this](const std::function<void()>& work) {
    if (FCancel) throw ECancelled();
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    QMetaObject::invokeMethod(
        this, [this, &work, &done] { RunWhenFree(&work, [&done] { done.set_value(); }); }, Qt::QueuedConnection);
    finished.wait();
    // RunWhenFree also reports done when it skipped the work, so the cancel is tested again before
    // the engine goes on as if the piece had run.
    if (FCancel) throw ECancelled();
  };
  auto save = [this] {
    FEngineSaving = true;
    FDm.Kernel().Save();
    FEngineSaving = false;
  };
  FWatcher.setFuture(QtConcurrent::run(RunJob, std::move(job), std::move(access), std::move(save)));
}

bool TSyncController::UserIsEditing() const {
  if (QApplication::activeModalWidget()) return true;
  TTMTaskNoteController& note = FNote;
  return note.Task() && note.NoteModified();
}

// Runs on the user-interface thread while the worker waits. A path that ends here must call done,
// or the worker would wait for ever; the retry passes it on instead.
void TSyncController::RunWhenFree(const std::function<void()>* work, std::function<void()> done) {
  if (FCancel) {
    done();
    return;
  }
  // Looking again after 250 ms leaves the event loop free for the user to finish. The retry begins
  // with the FCancel test, so an open edit does not hold up Stop.
  if (UserIsEditing()) {
    QTimer::singleShot(250, this, [this, work, done] { RunWhenFree(work, done); });
    return;
  }
  // The task the user is on stays the focused one, whatever arrives.
  TTMTaskViewController& view = FTasks;
  // The identifier is remembered and not the pointer, since the work may delete the task.
  ITMTask* focused = view.FocusedTask();
  const std::string guid = focused ? focused->GetIdentifier() : std::string();
  FApplying = true;
  (*work)();
  FApplying = false;
  // Null when the work deleted the task or nothing was focused before; the focus is then cleared
  // rather than left on another row.
  ITMTask* again = guid.empty() ? nullptr : FDm.Kernel().GetTaskManager()->FindByIdentifier(guid);
  if (view.FocusedTask() != again) {
    if (again) view.SetFocusedTask(again);
    else view.SetFocusedTaskIndex(-1);
  }
  done();
}

// FAgain is cleared so that the cancelled run starts no successor. FRunning is cleared here as
// well, because the watcher's signal may reach Finished only later.
void TSyncController::Stop() {
  FAgain = false;
  if (!FRunning) return;
  FCancel = true;
  // The worker may wait for a piece of work queued to this thread: keep
  // handing them out (each one ends at once) until it is done.
  while (!FWatcher.future().isFinished()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  FRunning = false;
}

void TSyncController::OnAfterSave(TStream*) {
  // Only a save of the user's changes: a save by the timer with nothing new
  // (or the sync's own) sends nothing.
  if (FEngineSaving || !FEdited || !FAfterSaveOn || !IsLinked()) return;
  if (FRunning) {
    FAgain = true;
    return;
  }
  // Starting a running timer begins its wait anew: saves at 0 and 2 seconds give one sync at 5.
  FAfterSave.start(AfterSaveDelayMs);  // a burst of edits makes one sync
}

// The marks belong to the list that was open. Unlike Stop, this does not wait for the worker;
// Finished sees Cancelled later and follows up through FAgain.
void TSyncController::OnAfterLoad(TStream*, bool) {
  FMarked.clear();
  // A sync of the list that was open touches the kernel no more.
  if (FRunning) FCancel = true;
  // The file's name is recorded once the load is over: look at its link then.
  QTimer::singleShot(0, this, &TSyncController::LinkChanged);
}

// With FApplying set, the task is noted for marking in Finished; otherwise the change is an edit
// that lets OnAfterSave plan a sync.
void TSyncController::OnTaskAdded(ITMTask* task, int) {
  if (FApplying && task) FChangedNow.insert(task->GetIdentifier());
  FEdited = FEdited || !FApplying;
}
void TSyncController::OnTaskChanged(ITMTask* task, int) {
  if (FApplying && task) FChangedNow.insert(task->GetIdentifier());
  FEdited = FEdited || !FApplying;
}
void TSyncController::OnTaskDeleted(int) { FEdited = FEdited || !FApplying; }

void TSyncController::FocusedTaskChanged(ITMTask* task) {
  if (task) Seen(task->GetIdentifier());
}

void TSyncController::Seen(const std::string& guid) {
  if (FMarked.erase(guid)) emit MarksChanged();
}

// FRunning is cleared before the outcome is handled, so that SyncNow or Start can begin another
// run from here.
void TSyncController::Finished() {
  const TSyncOutcome out = FWatcher.result();
  FRunning = false;
  if (out.Kind == TSyncOutcome::Cancelled) {
    ShowState();
    if (std::exchange(FAgain, false)) SyncNow();  // the list opened since
    return;
  }
  FLastKind = out.Kind;
  FLastError = QString::fromStdString(out.Error);
  switch (out.Kind) {
    case TSyncOutcome::Synced: {
      FLastSynced = QDateTime::currentDateTime();
      FOfflineNoticed = false;
      FAskedPassword = false;
      // Tasks this sync brought in or changed stay bold until selected;
      // the one the user is on is seen already.
      ITMTask* focused = FTasks.FocusedTask();
      for (const std::string& guid : FChangedNow)
        if (!focused || focused->GetIdentifier() != guid) FMarked.insert(guid);
      if (!FChangedNow.empty()) emit MarksChanged();
      if (!out.Report.ConflictDetails.empty()) {
        FConflicts.insert(FConflicts.end(), out.Report.ConflictDetails.begin(), out.Report.ConflictDetails.end());
        emit ConflictsChanged();
        const int n = static_cast<int>(out.Report.ConflictDetails.size());
        const QString changed =
            n == 1 ? tr("1 field was changed here and elsewhere.") : tr("%1 fields were changed here and elsewhere.").arg(n);
        Notice(tr("Sync conflicts"), tr("%1\nThe newer value was kept; Tools | Sync Conflicts... shows both.").arg(changed));
      }
      break;
    }
    case TSyncOutcome::Offline:
      // One notice per outage: the flag holds until a sync succeeds or the link changes.
      if (!FOfflineNoticed) {
        FOfflineNoticed = true;
        Notice(tr("Sync"), tr("The sync server cannot be reached.\nChanges will be sent when it can be reached again."));
      }
      break;
    case TSyncOutcome::AuthRefused:
      // Asks once until a sync succeeds, the link changes or the user chooses Sync Now; otherwise
      // a wrong password would bring the question back after each repeat.
      if (!FAskedPassword) {
        FAskedPassword = true;
        QInputDialog ask(FDm.DialogOwner());
        ask.setObjectName("SyncPasswordQuestion");
        ask.setWindowTitle(tr("Sync"));
        ask.setLabelText(tr("The server refused the user name or password.\nPassword:"));
        ask.setTextEchoMode(QLineEdit::Password);
        const bool ok = ModalSeam::Exec(ask) == QDialog::Accepted;
        const QString password = ask.textValue();
        if (ok && !password.isEmpty()) {
          try {
            TSyncState state(StatePath(), false);
            if (ICredentialStore* store = FDm.Settings().GetCredentialStore())
              store->Store(SyncSettings::CredentialSection(state.Link().CollectionUrl), "Password", password.toStdString());
          } catch (const EPlenvarError&) {
          }
          // Makes the end of this method sync once more; if the new password is refused as well,
          // FAskedPassword keeps the question away.
          FAgain = true;
        }
      }
      break;
    case TSyncOutcome::MassDelete: {
      const TSyncReport& r = out.Report;
      const QString text = tr("The sync would delete %1 of %2 tasks here and %3 of %4 to-dos on the server.\n"
                              "Delete them?")
                               .arg(r.DeletedLocally)
                               .arg(r.LocalCount)
                               .arg(r.Deleted)
                               .arg(r.RemoteCount);
      QMessageBox box(QMessageBox::Warning, tr("Sync"), text, QMessageBox::Yes | QMessageBox::No, FDm.DialogOwner());
      box.setObjectName("SyncMassDeleteQuestion");
      box.setDefaultButton(QMessageBox::No);
      if (ModalSeam::Exec(box) == QMessageBox::Yes) {
        ShowState();
        Start(true);
        return;
      }
      // StatusText compares with this text to show it without the words "Sync failed".
      FLastError = DeletionsRefusedText();
      break;
    }
    default:
      break;
  }
  ShowState();
  emit SyncFinished();
  if (FAgain) {
    FAgain = false;
    SyncNow();
  }
}

void TSyncController::Notice(const QString& title, const QString& text) {
  // Not modal: work goes on while it is shown; one at a time.
  if (FNotice) FNotice->close();
  auto* box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, &FWindow);
  box->setObjectName("SyncNotice");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
  // A guarded pointer: it turns null when the closed box deletes itself, so the next notice does
  // not close a dead one.
  FNotice = box;
}

// The order of the tests matters: an unlinked list shows nothing even while an earlier error is
// kept, and a running sync hides the last result.
QString TSyncController::StatusText() const {
  if (!IsLinked()) return QString();
  if (FRunning) return tr("Syncing…");
  switch (FLastKind) {
    case TSyncOutcome::Synced:
      return tr("Synced %1").arg(Minutes(FLastSynced.secsTo(QDateTime::currentDateTime())));
    case TSyncOutcome::Offline:
      return tr("Offline — changes will be sent later");
    case TSyncOutcome::AuthRefused:
      return tr("Sync failed: the server refused the user name or password");
    case TSyncOutcome::MassDelete:
    case TSyncOutcome::Failed:
      return FLastError == DeletionsRefusedText() ? FLastError : tr("Sync failed: %1").arg(FLastError);
    default:
      return tr("Not synced yet");
  }
}

void TSyncController::ShowState() {
  const QString text = StatusText();
  FStatus->setText(text);
  FStatus->setVisible(!text.isEmpty());
  if (QSystemTrayIcon* tray = FView.TrayIcon()) {
    const QString title = QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle());
    tray->setToolTip(text.isEmpty() ? title : title + "\n" + text);
  }
  emit StatusChanged(text);
}

void TSyncController::ClearConflicts() {
  FConflicts.clear();
  emit ConflictsChanged();
}

void TSyncController::ShowConflicts() {
  if (!FConflictsWindow) FConflictsWindow = new TFrmSyncConflicts(*this, &FWindow);
  FConflictsWindow->show();
  FConflictsWindow->raise();
  FConflictsWindow->activateWindow();
}

void TSyncController::WhenConflictsChange(QObject* receiver, std::function<void()> changed) {
  connect(this, &TSyncController::ConflictsChanged, receiver, std::move(changed));
}

// Refused while a sync runs, since both would change the list. A false result or an error keeps
// the entry, so the user can try again.
bool TSyncController::TakeOther(int index) {
  if (index < 0 || index >= static_cast<int>(FConflicts.size()) || FRunning) return false;
  try {
    if (!ConflictChoice::TakeOther(FDm.Kernel(), FConflicts[index])) return false;
  } catch (const EPlenvarError& e) {
    Prompt::Error(e.what());
    return false;
  }
  // Later entries move down one place: with three entries, removing 0 turns the old 1 into 0.
  // Indexes held elsewhere are stale until their holders read the list again.
  FConflicts.erase(FConflicts.begin() + index);
  emit ConflictsChanged();
  return true;
}
