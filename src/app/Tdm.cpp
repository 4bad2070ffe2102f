/*
 * Brings up the settings and the kernel, chooses the database file, and carries out the new, open,
 * save and copy commands on it. DataModuleCreate has to run before InitializeApplication, which
 * relies on the settings. FFile owns the open stream while the kernel holds only a plain pointer
 * to it, so the kernel must let go before the stream is destroyed. Attaching a file and loading
 * its data are separate steps: start-up attaches the file, and LoadDatabase reads it later. Failed
 * saves are caught and shown to the user, and the callers that replace a file stop when a save
 * fails.
 */
#include "Tdm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "Autostart.h"
#include "CommandSet.h"
#include "CredentialStore.h"
#include "DatabaseKey.h"
#include "DatabaseFileStream.h"
#include "Errors.h"
#include "FileTypeRegistration.h"
#include "LookAndFeel.h"
#include "ModalSeam.h"
#include "TFrmInputNewDatabaseParam.h"
#include "TChangeHistory.h"
#include "TFrmPasswordCheck.h"
#include "TSaveOnChange.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "TTMTaskManager.h"
#include "UserPrompt.h"

namespace {
// The macro only marks the text for translation; AttachFailureText translates it when the message
// is built.
const char* const kErrorReading = QT_TRANSLATE_NOOP("Tdm", "Error while reading file.");

std::filesystem::path ToPath(const QString& s) { return std::filesystem::path(QFile::encodeName(s).toStdString()); }
QString FromPath(const std::filesystem::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }
QString FromStd(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The timers are only connected here. ApplyGeneralSettings starts the auto-save timer and
// InitializeApplication the refresh timer.
Tdm::Tdm(const TAppPaths& paths, QObject* parent) : QObject(parent), FPaths(paths) {
  FAutoSave.setObjectName("Timer_AutoSave");
  connect(&FRefreshTimer, &QTimer::timeout, this, &Tdm::TimerTimer);
  connect(&FAutoSave, &QTimer::timeout, this, &Tdm::AutoSaveTimer);
}

Tdm::~Tdm() {
  // DataModuleDestroy: the main window has saved the database and the settings.
  FAutoSave.stop();
  FRefreshTimer.stop();
  // The history and the save-on-change object were built on the kernel, so both go while it still
  // exists.
  FHistory.reset();
  FSaveOnChange.reset();
  // The kernel drops its pointer first; otherwise it would point to a deleted stream after the
  // next line.
  if (FKernel) FKernel->SetStream(nullptr);
  FFile.reset();
}

void Tdm::DataModuleCreate() {
  FSettings = std::make_unique<TTMApplicationPropManager>(MakeDefaultCredentialStore(FPaths));
  FSettings->SetSettingsFileName(FPaths.SettingsFileName().string());
  FSettings->SetOnGeneralChange([this](TTMApplicationPropManager&) { ApplyGeneralSettings(); });
  FPaths.CreateFolders();
  FSettings->Load();
  ApplyGeneralSettings();
  // The tips file exists from the first start on (a missing Help folder is ignored).
  const QString tips = TipsFileName();
  if (!QFile::exists(tips)) {
    QFile file(tips);
    if (file.open(QIODevice::WriteOnly)) file.close();
  }
  // FKernel is still null here, so building the commands must not call Kernel().
  FCommands = std::make_unique<TCommandSet>(*this, this);
}

QString Tdm::HelpFileName() const { return FromPath(FPaths.HelpDir() / "Plenvar.html"); }
QString Tdm::TipsFileName() const { return FromPath(FPaths.TipsFileName()); }

void Tdm::ApplyGeneralSettings() {
  bool disabledByDesktop = false;
  Autostart::Follow(FSettings->GetAutoRun(), FPaths, &disabledByDesktop);
  // The user turned the start at logon off in the desktop's settings: the
  // option follows (its change notification comes back here and removes the
  // entry).
  if (disabledByDesktop) {
    FSettings->SetAutoRun(false);
    // The change notification has already run this method again with the option off, so the outer
    // pass has nothing left to do.
    return;
  }
  FAutoSave.stop();
  const int minutes = FSettings->GetAutoSaveMin();
  // Accepts 1 to 1440 minutes; any other value leaves the timer stopped. For example, 10 minutes
  // gives 600000 ms, and the upper limit of 86400000 ms still fits an int.
  if (minutes > 0 && minutes <= 24 * 60) {
    FAutoSave.setInterval(minutes * 60000);
    FAutoSave.start();
  }
  LookAndFeel::Apply(FSettings->GetNativeStyle(), FSettings->GetLookAndFeel());
}

void Tdm::InitializeApplication(const QStringList& arguments) {
  FileTypeRegistration::Register(FPaths);
  FRefreshTimer.start(30000);
  FKernel = std::make_unique<TTMFacade>();
  FKernel->SetPasswordCheck([this](bool& rejected) { CheckDatabasePassword(rejected); });
  // Every change is written soon after it is made, not only at the next
  // auto-save or at exit.
  FSaveOnChange = std::make_unique<TSaveOnChange>(*FKernel, [this] { SaveDatabase(); });
  // Every change can be taken back. Changes made outside an update bracket
  // (a click on a Done box) become one step when the event loop next runs;
  // the Edit commands follow the history at once.
  FHistory = std::make_unique<TChangeHistory>(*FKernel);
  // The flag folds a burst of changes into one queued pass. It is cleared before CommitPending, so
  // a change reported during the commit can queue a pass of its own.
  FHistory->SetOnChange([this] {
    if (FHistoryCommitQueued) return;
    FHistoryCommitQueued = true;
    QTimer::singleShot(0, this, [this] {
      FHistoryCommitQueued = false;
      if (FHistory) FHistory->CommitPending();
      if (FCommands) FCommands->UpdateAll();
    });
  });
  // A file newly created in this call is detached again before it returns, so the attach below
  // serves new and existing files alike. The user may also cancel, which leaves an empty or
  // missing name; hence the test for existence.
  ChooseDatabaseFile(arguments);
  const QString file = DatabaseFile();
  if (!file.isEmpty() && QFile::exists(file)) {
    if (!AttachFile(file)) Prompt::Error(AttachFailureText());
  }
}

void Tdm::ChooseDatabaseFile(const QStringList& arguments) {
  // A file named on the command line wins over the remembered one. It is stored as an absolute
  // path, so it does not depend on the working directory.
  if (!arguments.isEmpty() && QFileInfo(arguments.first()).isFile()) {
    FSettings->SetDatabaseFile(QFileInfo(arguments.first()).absoluteFilePath().toStdString());
    return;
  }
  if (DatabaseFile().isEmpty()) {
    const QString old = FromPath(FPaths.DataDir() / "tm_date.dat");
    const QString migrated = FromPath(FPaths.DataDir() / "oldversion.plnx");
    if (QFile::exists(old)) {
      // QFile::copy does not overwrite, so a leftover copy has to go first. The old file itself
      // stays untouched.
      QFile::remove(migrated);
      if (QFile::copy(old, migrated)) {
        FSettings->SetDatabaseFile(migrated.toStdString());
        SaveSettings();
      }
    }
  }
  if (!DatabaseFile().isEmpty()) {
    if (QFile::exists(DatabaseFile())) return;
    // The remembered database is gone: say so, then offer a new one.
    Prompt::Error(tr("The database file %1 cannot be found.").arg(DatabaseFile()).toStdString());
  }
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString proposal = documents.isEmpty() ? QString("new_database") : QDir(documents).filePath("new_database");
  for (;;) {
    if (!AskNewDatabaseFile(DialogOwner(), proposal)) return;
    // Never truncate a file that exists: it may be somebody's database.
    if (QFile::exists(proposal)) {
      Prompt::Error(tr("File already exists.").toStdString());
    } else if (MakeFolderOf(proposal) && AttachFile(proposal, true)) {
      break;
    } else if (QFileInfo(proposal).dir().exists()) {
      // Shown only when the folder exists, since MakeFolderOf has already reported a folder it
      // could not create.
      Prompt::Error(tr("The file %1 cannot be created.").arg(proposal).toStdString());
    }
    // The next round starts from the same folder and the name without its last suffix:
    // "work.2.plnx" becomes "work.2".
    proposal = QFileInfo(proposal).path() + "/" + QFileInfo(proposal).completeBaseName();
  }
  // Remembered only once the file exists.
  FSettings->SetDatabaseFile(proposal.toStdString());
  SaveSettings();
  // Writes the still empty kernel into the new file, then detaches it so that
  // InitializeApplication can attach it like any existing file.
  SaveKernel();
  DetachFile();
}

bool Tdm::MakeFolderOf(const QString& file) {
  const QString folder = QFileInfo(file).absolutePath();
  if (QDir().mkpath(folder)) return true;
  Prompt::Error(tr("The folder %1 cannot be created.").arg(folder).toStdString());
  return false;
}

void Tdm::SetMainWindow(QWidget* window) { FMainWindow = window; }
QWidget* Tdm::DialogOwner() const { return FMainWindow; }

// The kernel is asked rather than FFile, because it can let go of the stream during a load while
// FFile still holds it.
bool Tdm::IsDatabaseOpen() const { return FKernel && FKernel->GetStream() != nullptr; }
QString Tdm::DatabaseFile() const { return FSettings ? FromStd(FSettings->GetDatabaseFile()) : QString(); }

void Tdm::CheckDatabasePassword(bool& rejected) {
  // An encrypted file cannot tell a wrong password from a damaged file.
  const QString refused = FKernel->LoadedEncrypted() ? QString(FKernel->PasswordRefusedText()) : QString();
  rejected = !AskDatabasePassword(
      DialogOwner(),
      [this](const QString& password) {
        // This plain copy of the password is wiped as soon as it has been tested, so it does not
        // linger in memory.
        std::string text = password.toStdString();
        const bool right = FKernel->CheckPassword(text);
        Secret::Wipe(text);
        return right;
      },
      refused);
}

// Call this with nothing attached: replacing FFile destroys the stream it held, and the kernel
// must not still point to that one. A failure keeps its reason in FAttachError for
// AttachFailureText.
bool Tdm::AttachFile(const QString& name, bool createNew) {
  try {
    FFile = TDatabaseFileStream::Open(ToPath(name), createNew ? TDatabaseFileStream::TOpenMode::CreateNew
                                                              : TDatabaseFileStream::TOpenMode::ReadWrite);
  } catch (const std::exception& e) {
    FAttachError = e.what();
    FFile.reset();
    return false;
  }
  FKernel->SetStream(FFile.get());
  return true;
}

std::string Tdm::AttachFailureText() const { return tr(kErrorReading).toStdString() + "\n" + FAttachError; }

// Call this after each load. If the kernel dropped the stream, FFile would otherwise keep the file
// open although IsDatabaseOpen says no.
void Tdm::SyncStream() {
  if (FFile && FKernel->GetStream() != FFile.get()) FFile.reset();
}

void Tdm::DetachFile() {
  FKernel->SetStream(nullptr);
  FFile.reset();
}

bool Tdm::SaveKernel() {
  try {
    FKernel->Save();
    return true;
  } catch (const std::exception& e) {
    Prompt::Error(tr("The database could not be saved.\r").toStdString() + e.what());
    return false;
  }
}

bool Tdm::CloseCurrentFile() {
  if (!IsDatabaseOpen()) {
    // The kernel holds no stream, so there is nothing to save; a stream left in FFile is simply
    // closed.
    FFile.reset();
    return true;
  }
  if (!SaveKernel()) return false;
  DetachFile();
  return true;
}

bool Tdm::LoadDatabase(bool saveIfOlder) {
  bool result = false;
  try {
    result = FKernel->Load(saveIfOlder);
  } catch (const std::exception& e) {
    // Only the rewrite of an older file can raise here: the data is loaded.
    Prompt::Error(tr("The database could not be saved.\r").toStdString() + e.what());
    result = true;
  }
  // Runs on success and failure alike, so that the listeners to DatabaseChanged already see the
  // true open state.
  SyncStream();
  emit DatabaseChanged();
  return result;
}

void Tdm::SaveSettings() {
  try {
    FSettings->Save();
  } catch (const std::exception& e) {
    Prompt::Error(e.what());
  }
}

void Tdm::CreateEmptyFile(const QString& name) {
  if (QFile::exists(name)) return;
  QFile file(name);
  if (file.open(QIODevice::WriteOnly)) file.close();
}

// Whatever can refuse the new database, from the dialog to the creation of the file, comes before
// CloseCurrentFile, so a refusal leaves the current one open and remembered.
void Tdm::NewDatabase() {
  const QString current = DatabaseFile();
  QString proposal = current.isEmpty() ? QString("new_database") : QFileInfo(current).path() + "/new_database";
  if (!AskNewDatabaseFile(DialogOwner(), proposal)) return;
  if (QFile::exists(proposal)) {
    Prompt::Error(tr("File already exists.").toStdString());
    return;
  }
  if (IsDatabaseOpen() && BeforeCloseDatabase && !BeforeCloseDatabase()) return;
  // The new file exists before the current one is closed: a folder or a file
  // that cannot be made leaves the current database open.
  if (!MakeFolderOf(proposal)) return;
  CreateEmptyFile(proposal);
  if (!QFile::exists(proposal)) {
    Prompt::Error(tr("The file %1 cannot be created.").arg(proposal).toStdString());
    return;
  }
  if (!CloseCurrentFile()) return;
  FSettings->SetDatabaseFile(proposal.toStdString());
  SaveSettings();
  FKernel->Clear();
  if (AttachFile(proposal)) {
    try {
      FKernel->Load(true);
    } catch (const std::exception&) {
    }
    // If the load made the kernel let go of the file, this closes it and the save below does
    // nothing.
    SyncStream();
    // On disk at once, with its first category: nothing waits for a later save.
    SaveDatabase();
  }
  emit DatabaseChanged();
}

QString Tdm::DatabaseFolder() const {
  const QString current = DatabaseFile();
  if (!current.isEmpty() && QFileInfo(current).absoluteDir().exists()) return QFileInfo(current).absolutePath();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void Tdm::OpenDatabase() {
  const QString name =
      ModalSeam::OpenFileName(DialogOwner(), tr("Open database"), tr("Plenvar Database (*.plnx)"), DatabaseFolder());
  if (!name.isEmpty()) OpenDatabaseFile(name);
}

void Tdm::OpenDatabaseFile(const QString& nameIn) {
  if (nameIn.isEmpty() || !QFileInfo(nameIn).isFile()) {
    Prompt::Error(tr("Invalid file name.").toStdString());
    return;
  }
  const QString name = QFileInfo(nameIn).absoluteFilePath();
  if (IsDatabaseOpen() && BeforeCloseDatabase && !BeforeCloseDatabase()) return;
  // A failed save stops here, with the current database still attached and its changes kept in the
  // kernel.
  if (!CloseCurrentFile()) return;
  FKernel->Clear();
  bool loaded = false;
  if (AttachFile(name)) {
    loaded = LoadDatabase(false);
  } else {
    Prompt::Error(AttachFailureText());
  }
  // The setting changes only after a successful load. Until then DatabaseFile() still names the
  // previous database, which is what the way back below depends on.
  if (loaded) {
    FSettings->SetDatabaseFile(name.toStdString());
    SaveSettings();
  } else {
    // Back to the previous database, saved before the attempt.
    DetachFile();
    FKernel->Clear();
    const QString previous = DatabaseFile();
    if (!previous.isEmpty() && QFile::exists(previous)) {
      if (AttachFile(previous))
        LoadDatabase(false);
      else
        Prompt::Error(AttachFailureText());
    }
  }
  emit DatabaseChanged();
}

void Tdm::SaveDatabase() {
  if (IsDatabaseOpen()) SaveKernel();
}

QString Tdm::AskSaveFileName(const QString& title) {
  return ModalSeam::SaveFileName(DialogOwner(), title, tr("Plenvar Database (*.plnx)"), "plnx");
}

// Saves the kernel into a new file at the target. With keepNew the kernel stays on that file, as
// SaveAs needs; without it the kernel returns to the former stream, as SaveCopyAs needs.
bool Tdm::CopyDatabaseTo(const QString& target, bool keepNew) {
  // The name of the current database is refused before the removal below could delete it.
  if (target == DatabaseFile()) {
    Prompt::Error(tr("Database file has been locked").toStdString());
    return false;
  }
  // The target is opened with CreateNew, so an existing file is removed first.
  if (QFile::exists(target) && !QFile::remove(target)) {
    Prompt::Error(tr("The file %1 cannot be replaced.").arg(target).toStdString());
    return false;
  }
  // Moving the pointer does not move the stream, so the kernel's plain pointer stays valid and the
  // current file stays open until the copy has succeeded.
  std::unique_ptr<TDatabaseFileStream> kept = std::move(FFile);
  TStream* keptStream = FKernel->GetStream();
  try {
    FFile = TDatabaseFileStream::Open(ToPath(target), TDatabaseFileStream::TOpenMode::CreateNew);
    FKernel->SetStream(FFile.get());
    FKernel->Save();
  } catch (const std::exception& e) {
    // Puts the former stream back in both places, so after a failed copy the work goes on in the
    // old file.
    FFile = std::move(kept);
    FKernel->SetStream(keptStream);
    Prompt::Error(tr("The database could not be saved as %1.\r").arg(target).toStdString() + e.what());
    return false;
  }
  if (keepNew) {
    kept.reset();
  } else {
    FFile = std::move(kept);
    FKernel->SetStream(keptStream);
  }
  return true;
}

void Tdm::SaveAs() {
  if (!IsDatabaseOpen()) return;
  const QString target = AskSaveFileName(tr("Creating a new database file"));
  if (target.isEmpty()) return;
  if (!CopyDatabaseTo(target, true)) return;
  // Reached only once the target has been written, so a failed save leaves the remembered database
  // unchanged.
  FSettings->SetDatabaseFile(QFileInfo(target).absoluteFilePath().toStdString());
  SaveSettings();
  emit DatabaseChanged();
}

void Tdm::SaveCopyAs() {
  if (!IsDatabaseOpen()) return;
  const QString target = AskSaveFileName(tr("Creating a new database file"));
  if (target.isEmpty()) return;
  CopyDatabaseTo(target, false);
}

void Tdm::TimerTimer() {
  // Runs every 30 seconds from the event loop. Qt does not support exceptions leaving a slot, so
  // they all end here and the next tick tries again.
  try {
    if (!FKernel) return;
    FKernel->GetTaskManager()->CheckReminders();
    FKernel->BeginUpdate();
    FKernel->EndUpdate();
  } catch (...) {
  }
}

void Tdm::AutoSaveTimer() {
  // Without the test of FMainWindow, a null active window would equal a null main window in the
  // next line and pass.
  if (!IsDatabaseOpen() || !FMainWindow) return;
  if (QApplication::activeWindow() != FMainWindow) return;
  // A tick that falls into a modal dialog or another window is skipped, not postponed; the next
  // chance comes a full interval later.
  if (QApplication::activeModalWidget()) return;
  SaveKernel();
}
