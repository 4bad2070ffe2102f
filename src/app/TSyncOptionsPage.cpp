/*
 * Lets the user choose the collection the open list syncs with, and stores that choice when Apply
 * runs. Find, Create and Test send what the fields hold through Wait to Probe on a worker thread
 * and show the answer, without touching the stored link. Unlink too just empties fields and sets
 * FUnlinked. Apply compares the chosen collection with FLinkedUrl and the state database, writes
 * link, user and password, and then tells the controller.
 */
#include "TSyncOptionsPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtConcurrent/QtConcurrentRun>
#include <filesystem>

#include "AppCore.h"
#include "CalDavClient.h"
#include "CredentialStore.h"
#include "DatabaseKey.h"
#include "UserPrompt.h"
#include "HttpTransport.h"
#include "SyncState.h"
#include "TSyncController.h"
#include "TTMApplicationPropManager.h"

namespace {
// Carries the worker's answer back to the page. Kind starts as Found, so a probe that throws
// nothing counts as a success even with no collections.
struct TProbe {
  enum TKind { Found, Unreachable, Refused, Failed } Kind = Found;
  std::vector<TCollectionInfo> Collections;
  std::string Error;
  std::string Made;  // the new collection's URL
};

// Discovery (and a new collection first, when `slug` names one: made in the
// calendar home the URL leads to) off the user-interface thread; the dialog
// keeps painting meanwhile.
TProbe Probe(THttpOptions http, std::string url, std::string slug, std::string name) {
  // The parameters are copies, since this runs on another thread and must not read the page's
  // widgets. The three exception types become kinds that Explain can put into words.
  TProbe out;
  try {
    http.TimeoutSeconds = 20;
    std::unique_ptr<IHttpTransport> transport = MakeCurlTransport(http);
    if (!slug.empty()) {
      std::string home = TCalDavClient::CalendarHome(*transport, url);
      // The home needs one closing slash before the slug is added: /cal/team and /cal/team/ both
      // give /cal/team/work/ for the slug work.
      if (home.empty() || home.back() != '/') home += '/';
      const std::string at = home + slug + "/";
      TCalDavClient::MakeCalendar(*transport, at, name);
      out.Made = at;
      // Discovery then starts at the new collection instead of the address the user typed.
      url = at;
    }
    out.Collections = TCalDavClient::Discover(*transport, url);
  } catch (const EUnreachable& e) {
    out.Kind = TProbe::Unreachable;
    out.Error = e.what();
  } catch (const EAuthRefused& e) {
    out.Kind = TProbe::Refused;
    out.Error = e.what();
  } catch (const EPlenvarError& e) {
    out.Kind = TProbe::Failed;
    out.Error = e.what();
  }
  return out;
}

// Looks like a plain call to its callers, but a local event loop runs inside it, so timers and
// repaints go on. The page is disabled meanwhile, or a second click could start another request
// within the first.
TProbe Wait(QWidget* page, THttpOptions http, const QString& url, const QString& slug = {}, const QString& name = {}) {
  QApplication::setOverrideCursor(Qt::BusyCursor);
  page->setEnabled(false);
  QFutureWatcher<TProbe> watcher;
  QEventLoop loop;
  // Connected before setFuture, so that a request which ends quickly cannot finish unnoticed.
  QObject::connect(&watcher, &QFutureWatcher<TProbe>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(QtConcurrent::run(Probe, std::move(http), url.toStdString(), slug.toStdString(), name.toStdString()));
  if (!watcher.isFinished()) loop.exec();
  page->setEnabled(true);
  QApplication::restoreOverrideCursor();
  return watcher.result();
}

// Makes a path segment from a name, with one dash for each character that is neither letter nor
// digit: "My Tasks 2" gives my-tasks-2. The result must not be empty, because Probe takes an empty
// slug as a wish to discover and make nothing.
QString Slug(const QString& name) {
  QString out;
  for (const QChar ch : name.toLower())
    out += ch.isLetterOrNumber() ? ch : QChar('-');
  return out.isEmpty() ? "tasks" : out;
}
}  // namespace

TSyncOptionsPage::TSyncOptionsPage(IAppCore& dm, TSyncController& sync, QWidget* parent)
    : QWidget(parent), FDm(dm), FSync(sync) {
  setObjectName("PageSync");
  auto* form = new QFormLayout(this);
  FLinked = new QLabel(this);
  FLinked->setObjectName("SyncLinked");
  FLinked->setWordWrap(true);
  form->addRow(FLinked);
  FUrl = new QLineEdit(this);
  FUrl->setObjectName("SyncUrl");
  FUrl->setPlaceholderText(tr("https://server/ or the collection's address"));
  form->addRow(tr("Server or collection &URL:"), FUrl);
  FUser = new QLineEdit(this);
  FUser->setObjectName("SyncUser");
  form->addRow(tr("User &name:"), FUser);
  FPassword = new QLineEdit(this);
  FPassword->setObjectName("SyncPassword");
  FPassword->setEchoMode(QLineEdit::Password);
  form->addRow(tr("&Password:"), FPassword);
  auto* collectionRow = new QHBoxLayout;
  FCollections = new QComboBox(this);
  FCollections->setObjectName("SyncCollection");
  FCollections->setMinimumWidth(260);
  FFind = new QPushButton(tr("&Find"), this);
  FFind->setObjectName("SyncFind");
  FCreate = new QPushButton(tr("Cr&eate..."), this);
  FCreate->setObjectName("SyncCreate");
  collectionRow->addWidget(FCollections, 1);
  collectionRow->addWidget(FFind);
  collectionRow->addWidget(FCreate);
  auto* collectionLabel = new QLabel(tr("Collect&ion:"), this);
  collectionLabel->setBuddy(FCollections);
  form->addRow(collectionLabel, collectionRow);
  FInterval = new QSpinBox(this);
  FInterval->setObjectName("SyncInterval");
  // The upper limit is one day, 1440 minutes. The lowest value, 0, is shown as the special text
  // and makes the controller stop its interval timer.
  FInterval->setRange(0, 24 * 60);
  FInterval->setSuffix(tr(" min"));
  FInterval->setSpecialValueText(tr("by hand only"));
  form->addRow(tr("Sync e&very:"), FInterval);
  FAfterSave = new QCheckBox(tr("Sync after each &save"), this);
  FAfterSave->setObjectName("SyncAfterSave");
  form->addRow(FAfterSave);
  auto* buttons = new QHBoxLayout;
  FTest = new QPushButton(tr("&Test"), this);
  FTest->setObjectName("SyncTest");
  FUnlink = new QPushButton(tr("Un&link"), this);
  FUnlink->setObjectName("SyncUnlink");
  buttons->addWidget(FTest);
  buttons->addWidget(FUnlink);
  buttons->addStretch(1);
  form->addRow(buttons);
  FStatus = new QLabel(this);
  FStatus->setObjectName("SyncTestStatus");
  FStatus->setWordWrap(true);
  FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  form->addRow(FStatus);
  connect(FFind, &QPushButton::clicked, this, &TSyncOptionsPage::Find);
  connect(FCreate, &QPushButton::clicked, this, &TSyncOptionsPage::Create);
  connect(FTest, &QPushButton::clicked, this, &TSyncOptionsPage::Test);
  connect(FUnlink, &QPushButton::clicked, this, &TSyncOptionsPage::Unlink);
  // Comes last because Fill sets widgets created throughout the constructor.
  Fill();
}

// Loads the stored choices and, for a linked list, the link and its password. If the state cannot
// be read, the error is shown below the buttons.
void TSyncOptionsPage::Fill() {
  const std::string file = FDm.Settings().GetSettingsFileName();
  FInterval->setValue(SyncSettings::IntervalMinutes(file));
  FAfterSave->setChecked(SyncSettings::AfterSave(file));
  const bool open = FDm.IsDatabaseOpen();
  // Linking needs an open list. The interval and the after-save choice stay usable without one, as
  // they live in the settings file.
  for (QWidget* w : std::initializer_list<QWidget*>{FUrl, FUser, FPassword, FCollections, FFind, FCreate, FTest})
    w->setEnabled(open);
  // Stays empty unless the link is read below; the Unlink button and the heading depend on it.
  FLinkedUrl.clear();
  if (FSync.IsLinked()) {
    try {
      TSyncState state(FSync.StatePath(), false);
      const TSyncLink link = state.Link();
      FLinkedUrl = link.CollectionUrl;
      FUrl->setText(QString::fromStdString(link.CollectionUrl));
      FUser->setText(QString::fromStdString(link.User));
      std::string password;
      if (ICredentialStore* store = FDm.Settings().GetCredentialStore())
        store->Lookup(SyncSettings::CredentialSection(link.CollectionUrl), "Password", password);
      FPassword->setText(QString::fromStdString(password));
      Secret::Wipe(password);
      // Puts the present link into the list as its picked entry, so pressing Ok without using Find
      // leaves ChosenCollection equal to the link.
      FCollections->addItem(QString::fromStdString(link.CollectionUrl), QString::fromStdString(link.CollectionUrl));
    } catch (const EPlenvarError& e) {
      Say(QString::fromStdString(e.what()));
    }
  }
  FUnlink->setEnabled(!FLinkedUrl.empty());
  FLinked->setText(!open               ? tr("Open a to-do list to sync it.")
                   : FLinkedUrl.empty() ? tr("This to-do list is not synced.")
                                        : tr("This to-do list syncs with %1.").arg(QString::fromStdString(FLinkedUrl)));
}

void TSyncOptionsPage::Say(const QString& text) { FStatus->setText(text); }

// A picked entry wins over the typed address, which counts while the list has no entry, as before
// the first Find or after Unlink.
QString TSyncOptionsPage::ChosenCollection() const {
  const QString picked = FCollections->currentData().toString();
  return picked.isEmpty() ? FUrl->text().trimmed() : picked;
}

namespace {
THttpOptions Options(const QLineEdit* user, const QLineEdit* password) {
  THttpOptions http;
  http.User = user->text().toStdString();
  http.Password = password->text().toStdString();
  return http;
}

// Callers handle Found themselves before coming here, so the default gives an empty text.
QString Explain(const TProbe& p, const QString& url) {
  switch (p.Kind) {
    case TProbe::Unreachable:
      return TSyncOptionsPage::tr("The server at %1 cannot be reached: %2").arg(url, QString::fromStdString(p.Error));
    case TProbe::Refused:
      return TSyncOptionsPage::tr("The server answers, but it refused the user name or password.");
    case TProbe::Failed:
      return TSyncOptionsPage::tr("The server answers, but not as a CalDAV server: %1").arg(QString::fromStdString(p.Error));
    default:
      return {};
  }
}
}  // namespace

// The visible text may hold name and address, but the item's data is the bare URL that
// ChosenCollection reads. After clear(), the first entry added becomes the picked one, so a single
// result needs no further click.
void TSyncOptionsPage::ShowCollections(const std::vector<TCollectionInfo>& collections) {
  FCollections->clear();
  for (const TCollectionInfo& c : collections)
    FCollections->addItem(QString::fromStdString(c.Name.empty() ? c.Url : c.Name + "  (" + c.Url + ")"),
                          QString::fromStdString(c.Url));
}

// Searches from the typed address and not from the picked entry, so a new address can replace an
// earlier result. A failed search leaves the list as it was.
void TSyncOptionsPage::Find() {
  const QString url = FUrl->text().trimmed();
  if (url.isEmpty()) {
    Say(tr("Type the server's address first."));
    return;
  }
  const TProbe p = Wait(this, Options(FUser, FPassword), url);
  if (p.Kind != TProbe::Found) {
    Say(Explain(p, url));
    return;
  }
  ShowCollections(p.Collections);
  Say(p.Collections.empty()        ? tr("The server holds no to-do collection yet: Create... makes one.")
      : p.Collections.size() == 1 ? tr("%1 to-do collection found.").arg(p.Collections.size())
                                  : tr("%1 to-do collections found: pick one.").arg(p.Collections.size()));
  FCollections->setFocus();
}

void TSyncOptionsPage::Create() {
  QString url = FUrl->text().trimmed();
  if (url.isEmpty()) {
    Say(tr("Type the server's address first."));
    return;
  }
  bool ok = false;
  const QString name = QInputDialog::getText(this, tr("Create Collection"), tr("Name of the new to-do collection:"),
                                             QLineEdit::Normal, tr("Tasks"), &ok);
  // Cancel and a name of blanks both end here, before anything is sent to the server.
  if (!ok || name.trimmed().isEmpty()) return;
  // The slug becomes part of the address and the trimmed name is passed on for display: "Team
  // Work" is made under team-work. A non-empty slug is what makes Probe create first.
  const TProbe p = Wait(this, Options(FUser, FPassword), url, Slug(name.trimmed()), name.trimmed());
  if (p.Kind != TProbe::Found) {
    Say(Explain(p, url));
    return;
  }
  ShowCollections(p.Collections);
  Say(tr("The collection %1 was made at %2.").arg(name.trimmed(), QString::fromStdString(p.Made)));
}

// Checks the collection that Apply would link, with the log-in typed now, and reports without
// changing a field.
void TSyncOptionsPage::Test() {
  const QString url = ChosenCollection();
  if (url.isEmpty()) {
    Say(tr("Type the server's address first."));
    return;
  }
  const TProbe p = Wait(this, Options(FUser, FPassword), url);
  if (p.Kind != TProbe::Found) {
    Say(Explain(p, url));
    return;
  }
  // Reaching this point means that discovery raised no error, so an empty result speaks about the
  // address and not about the log-in.
  if (p.Collections.empty()) {
    Say(tr("The server answers and takes the log-in, but %1 holds no to-do collection.").arg(url));
  } else if (p.Collections.size() == 1) {
    Say(tr("The server answers, the log-in works and the collection %1 takes to-dos.")
            .arg(QString::fromStdString(p.Collections.front().Url)));
  } else {
    Say(tr("The server answers and the log-in works; it holds %1 to-do collections: Find lists them to pick one.")
            .arg(p.Collections.size()));
  }
}

// Emptying the list and the address makes ChosenCollection return nothing, so Apply removes the
// link without setting a new one. Until Apply runs, the state database and the stored password are
// untouched.
void TSyncOptionsPage::Unlink() {
  FCollections->clear();
  FUrl->clear();
  FPassword->clear();
  FUnlinked = true;
  FUnlink->setEnabled(false);
  FLinked->setText(tr("This to-do list will no longer sync (when Ok is pressed). Its tasks stay as they are."));
}

// The order matters: settings first, then removal of an old link, then the new link and password,
// and the controller last, because it reads all of these again.
void TSyncOptionsPage::Apply() {
  SyncSettings::Write(FDm.Settings().GetSettingsFileName(), FInterval->value(), FAfterSave->isChecked());
  ICredentialStore* store = FDm.Settings().GetCredentialStore();
  const std::filesystem::path statePath = FSync.StatePath();
  const std::string chosen = ChosenCollection().toStdString();
  bool changed = false;
  // Unlinking and then choosing the same collection again cancels the removal. Choosing another
  // one first drops the old state file, and the block below then links afresh.
  if (FUnlinked && !FLinkedUrl.empty() && chosen != FLinkedUrl) {
    // The worker has the state database open during a sync, so it must have ended before the file
    // is removed.
    FSync.Stop();
    std::error_code ec;
    std::filesystem::remove(statePath, ec);
    if (store) store->Store(SyncSettings::CredentialSection(FLinkedUrl), "Password", "");
    changed = true;
  }
  // Without an open list the state path is empty, and just the two window settings are kept.
  if (!statePath.empty() && !chosen.empty()) {
    try {
      FSync.Stop();
      TSyncState state(statePath, true);
      TSyncLink link = state.HasLink() ? state.Link() : TSyncLink{};
      const bool same = state.HasLink() && link.CollectionUrl == chosen;
      // With the collection unchanged, a new user name is written by itself; the link is not set
      // again and LinkChanged is not called for it.
      if (same && link.User != FUser->text().toStdString()) {
        state.SetUser(FUser->text().toStdString());
      } else if (!same) {
        // Starts from an empty link, so options of the former collection, such as its CaFile, do
        // not pass to the new one.
        link = TSyncLink{};
        link.CollectionUrl = chosen;
        link.User = FUser->text().toStdString();
        const QByteArray database = QFile::encodeName(FDm.DatabaseFile());
        state.SetLink(link, std::filesystem::absolute(database.toStdString()).string());
        changed = true;
      }
      // Stored even when the link stays the same, so a corrected password is kept. It goes under
      // the chosen collection's section, where Start looks it up.
      if (store) {
        std::string password = FPassword->text().toStdString();
        store->Store(SyncSettings::CredentialSection(chosen), "Password", password);
        Secret::Wipe(password);
      }
      changed = changed || !same;
    } catch (const EPlenvarError& e) {
      Prompt::Error(tr("The sync link cannot be kept: %1").arg(QString::fromStdString(e.what())).toStdString());
    }
  }
  // Reads back the settings written at the top, so a changed interval takes effect at once.
  FSync.ApplySettings();
  // Called after the state and password are stored, as it may start a sync that reads both.
  if (changed) FSync.LinkChanged();
}
