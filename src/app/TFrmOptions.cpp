/*
 * Builds the option pages in code, copies the stored settings into their widgets and, when asked,
 * copies the widgets back. The constructor runs the page builders first, then Fill, then the
 * signal connections and UpdateEnabling, because the later steps use widgets the builders create.
 * The caller takes the input over through ApplyGeneral, ApplyProtection and ApplyRest. A new
 * database password waits in FNewPassword until ApplyProtection hands it on. FTesting marks a
 * running SMTP test, which keeps processing events, and so holds off both a second test and the
 * closing of the dialog.
 */
#include "TFrmOptions.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeySequenceEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PrivateSettings.h"
#include "SmtpTestMessage.h"
#include "TFrmSetPassword.h"
#include "THotKeyBindings.h"
#include "TTMApplicationPropManager.h"
#include "TMenuAccessKeys.h"
#include "TTMFacade.h"
#include "TaskColumns.h"

namespace {
// This and ToStd convert through UTF-8, so names and passwords with non-ASCII letters survive the
// way from the settings to a field and back.
QString FromStd(const std::string& s) { return QString::fromStdString(s); }
std::string ToStd(const QLineEdit* edit) { return edit->text().toStdString(); }

QCheckBox* NewCheck(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// Masking changes only what is drawn: text() still returns the typed password, which ApplyRest and
// TypedSmtpOptions rely on.
QLineEdit* NewEdit(QWidget* parent, const QString& name, bool masked = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (masked) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

// The range also limits what Fill can show: setValue clamps, so a stored 0 in a field with range 1
// to 60 appears as 1, and the next apply writes 1 back.
QSpinBox* NewNumber(QWidget* parent, const QString& name, int minimum, int maximum) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  return spin;
}

// Adding items to an empty combo box selects the first one, so Fill has to set -1 explicitly when
// a stored value has no entry.
QComboBox* NewList(QWidget* parent, const QString& name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  return list;
}

// The tab widget takes ownership of the page. Pages are numbered in the order of these calls, and
// that number is what done() stores as the last page.
QWidget* NewPage(QTabWidget* pages, const QString& name, const QString& caption) {
  auto* page = new QWidget(pages);
  page->setObjectName(name);
  pages->addTab(page, caption);
  return page;
}

// The proxy kind of each entry of the "Type:" list, as the settings number them.
const std::vector<int> kProxyKinds = {6, 3, 2, 5, 4, 1};
// TCP ports go up to 65535: a server on a high port must be reachable.
constexpr int kMaxPort = 65535;
}  // namespace

// The position in this table is the index in the "Type:" list and the value is the number stored:
// index 0, "HTTP Proxy With FTP", is stored as 6. The table and the list in BuildFtp must keep the
// same length and order, since ApplyRest uses the list index directly as a subscript.
const std::vector<int>& TFrmOptions::ProxyKindOrder() { return kProxyKinds; }

TFrmOptions::TFrmOptions(TTMApplicationPropManager& settings, TTMFacade& kernel, QWidget* owner)
    : TFrmBase(owner), FSettings(settings), FKernel(kernel) {
  setObjectName("FrmOptions");
  setWindowTitle(tr("Options"));
  FPages = new QTabWidget(this);
  FPages->setObjectName("Pages");
  FPages->setAccessibleName(tr("Option pages"));
  Body()->addWidget(FPages);
  BuildGeneral();
  BuildAppearance();
  BuildTasksList();
  BuildSmtp();
  BuildFtp();
  BuildEMail();
  BuildHotKeys();
  // Every page must exist by now. Fill writes to widgets on all of them, and ticking
  // FGlobalHotKeys already runs UpdateEnabling through the connection made in BuildHotKeys.
  Fill();
  resize(600, 480);  // every page's tab in sight
  // The clicked signal comes from the user and not from setChecked, so neither Fill nor the
  // setChecked(false) in ProtectionToggled opens the password dialog. The toggled connection
  // further down fires in both cases and lets the Change Password button follow the box.
  connect(FProtection, &QCheckBox::clicked, this, &TFrmOptions::ProtectionToggled);
  connect(FChangePassword, &QPushButton::clicked, this, &TFrmOptions::ChangePassword);
  connect(FSmtpAuth, &QComboBox::currentIndexChanged, this, &TFrmOptions::UpdateEnabling);
  connect(FSendNotify, &QCheckBox::toggled, this, &TFrmOptions::UpdateEnabling);
  connect(FProxyUsing, &QCheckBox::toggled, this, &TFrmOptions::UpdateEnabling);
  connect(FProtection, &QCheckBox::toggled, this, &TFrmOptions::UpdateEnabling);
  connect(FTest, &QPushButton::clicked, this, &TFrmOptions::RunSmtpTest);
  // Fill ran before these connections were made, so the first enabled states have to be set by a
  // direct call.
  UpdateEnabling();
}

TFrmOptions::~TFrmOptions() = default;

// ---- pages --------------------------------------------------------------------------

QWidget* TFrmOptions::BuildGeneral() {
  QWidget* page = NewPage(FPages, "PageGeneral", tr("General"));
  auto* layout = new QVBoxLayout(page);
  // The desktop's autostart entry stands for the system's run-at-logon list.
  FAutoRun = NewCheck(page, "AutoRun", tr("&Automatically load program at logon"));
  FMinimized = NewCheck(page, "MinimizeOnStartUp", tr("&Run program minimized"));
  layout->addWidget(FAutoRun);
  layout->addWidget(FMinimized);
  auto* protection = new QHBoxLayout();
  FProtection = NewCheck(page, "PasswordProtection", tr("&Password protection"));
  FChangePassword = new QPushButton(tr("C&hange Password..."), page);
  FChangePassword->setObjectName("ChangePassword");
  // Without this the button could become the dialog's default, and Enter in a field would open the
  // password dialog instead of confirming.
  FChangePassword->setAutoDefault(false);
  protection->addWidget(FProtection);
  protection->addWidget(FChangePassword);
  protection->addStretch(1);
  layout->addLayout(protection);
  auto* autosave = new QHBoxLayout();
  FAutoSave = NewNumber(page, "AutoSaveMin", 1, 60);
  auto* autosaveLabel = new QLabel(tr("Auto&save every  "), page);
  // The spin box sits in a nested layout, so its label is tied to it by hand; the buddy is what
  // makes Alt+S jump to the field.
  autosaveLabel->setBuddy(FAutoSave);
  autosave->addWidget(autosaveLabel);
  autosave->addWidget(FAutoSave);
  autosave->addWidget(new QLabel(tr("min "), page));
  autosave->addStretch(1);
  layout->addLayout(autosave);
  FMinimizeByEsc = NewCheck(page, "MinimizeByEsc", tr("&Minimize to tray by the 'Esc' button"));
  layout->addWidget(FMinimizeByEsc);
  auto* alert = new QHBoxLayout();
  // The list index itself is the stored value, read in Fill and written in ApplyGeneral, so
  // reordering these entries would change the meaning of saved settings.
  FReminderAlert = NewList(page, "ReminderAlert", {tr("Reminder window"), tr("Desktop notification"), tr("Window and notification")});
  auto* alertLabel = new QLabel(tr("Show r&eminders as:"), page);
  alertLabel->setBuddy(FReminderAlert);
  alert->addWidget(alertLabel);
  alert->addWidget(FReminderAlert);
  alert->addStretch(1);
  layout->addLayout(alert);
  layout->addStretch(1);
  return page;
}

QWidget* TFrmOptions::BuildAppearance() {
  QWidget* page = NewPage(FPages, "PageAppearance", tr("Appearance"));
  auto* layout = new QFormLayout(page);
  // Here too the index is stored as it is, so new entries belong at the end.
  FLookAndFeel = NewList(page, "LookAndFeel", {tr("Flat"), tr("Standard"), tr("Ultra Flat"), tr("Office2003")});
  layout->addRow(tr("&Look and Feel:"), FLookAndFeel);
  FNativeStyle = NewCheck(page, "NativeStyle", tr("&Native Style"));
  layout->addRow(FNativeStyle);
  return page;
}

QWidget* TFrmOptions::BuildTasksList() {
  QWidget* page = NewPage(FPages, "PageTasksList", tr("Tasks List"));
  auto* layout = new QFormLayout(page);
  FRowHeight = NewNumber(page, "GridRowHeight", 0, 40);
  layout->addRow(tr("&Grid Row Height (0 - AutoHeight):"), FRowHeight);
  FCrossOut = NewCheck(page, "CrossOutDone", tr("&Strike out completed tasks"));
  FPlainNotes = NewCheck(page, "NoteAsPlainText", tr("Show note as &plain text"));
  layout->addRow(FCrossOut);
  layout->addRow(FPlainNotes);
  return page;
}

QWidget* TFrmOptions::BuildSmtp() {
  QWidget* page = NewPage(FPages, "PageSMTP", tr("SMTP"));
  auto* layout = new QFormLayout(page);
  FSmtpHost = NewEdit(page, "SMTPHost");
  // Index 0 means no login and 1 means user and password; Fill, UpdateEnabling, ApplyRest and
  // TypedSmtpOptions depend on these positions.
  FSmtpAuth = NewList(page, "SMTPType", {tr("None"), tr("Login")});
  FSmtpUser = NewEdit(page, "SMTPUser");
  FSmtpPassword = NewEdit(page, "SMTPPassword", true);
  FSmtpPort = NewNumber(page, "SMTPPort", 0, kMaxPort);
  auto* port = new QHBoxLayout();
  port->addWidget(FSmtpPort);
  port->addWidget(new QLabel(tr("(Default: 25)"), page));
  port->addStretch(1);
  FSenderName = NewEdit(page, "SenderName");
  FSenderEMail = NewEdit(page, "SenderEMail");
  layout->addRow(tr("&Host:"), FSmtpHost);
  layout->addRow(tr("&Authentication:"), FSmtpAuth);
  layout->addRow(tr("&User:"), FSmtpUser);
  layout->addRow(tr("&Password:"), FSmtpPassword);
  // The field of this row is a layout, for which the form sets no buddy on its own, so the label
  // is made here and tied to the spin box.
  auto* portLabel = new QLabel(tr("Po&rt:"), page);
  portLabel->setBuddy(FSmtpPort);
  layout->addRow(portLabel, port);
  FSmtpAllowPlain = new QCheckBox(tr("Allow sending the password u&nencrypted (trusted network only)"), page);
  FSmtpAllowPlain->setObjectName("SMTPAllowPlainPassword");
  FSmtpPlainWarning = new QLabel(
      tr("Warning: with a server that offers no encryption the password crosses the network in the clear, readable by "
         "anyone on the way. Allow this only for a server on a network you trust."),
      page);
  FSmtpPlainWarning->setObjectName("SMTPPlainPasswordWarning");
  FSmtpPlainWarning->setWordWrap(true);
  FSmtpPlainWarning->setVisible(false);
  // The warning follows the box directly and needs no call to UpdateEnabling. It starts hidden to
  // match a box that starts unticked.
  connect(FSmtpAllowPlain, &QCheckBox::toggled, FSmtpPlainWarning, &QWidget::setVisible);
  layout->addRow(FSmtpAllowPlain);
  layout->addRow(FSmtpPlainWarning);
  layout->addRow(tr("&Sender Name:"), FSenderName);
  layout->addRow(tr("Sender &E-Mail:"), FSenderEMail);
  FTest = new QPushButton(tr("&Test..."), page);
  FTest->setObjectName("SMTPTest");
  FTest->setAutoDefault(false);
  FTestStatus = new QLabel(page);
  FTestStatus->setObjectName("SMTPTestStatus");
  // The result of a test can be a long server message, so it wraps and can be selected with the
  // mouse for copying.
  FTestStatus->setWordWrap(true);
  FTestStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* test = new QHBoxLayout();
  test->addWidget(FTest, 0, Qt::AlignTop);
  test->addWidget(FTestStatus, 1);
  layout->addRow(test);
  return page;
}

QWidget* TFrmOptions::BuildFtp() {
  QWidget* page = NewPage(FPages, "PageFTP", tr("FTP"));
  auto* layout = new QVBoxLayout(page);
  auto* parameters = new QGroupBox(tr("FTP parameters"), page);
  auto* form = new QFormLayout(parameters);
  FFtpHost = NewEdit(parameters, "FTPHost");
  FFtpUser = NewEdit(parameters, "FTPUser");
  FFtpPassword = NewEdit(parameters, "FTPPassword", true);
  FFtpOutdir = NewEdit(parameters, "Outdir");
  form->addRow(tr("&Host:"), FFtpHost);
  form->addRow(tr("&User:"), FFtpUser);
  form->addRow(tr("&Password:"), FFtpPassword);
  form->addRow(tr("Host &directory:"), FFtpOutdir);
  layout->addWidget(parameters);
  FSendNotify = NewCheck(page, "SendNotify", tr("Send &Notification"));
  FHttpAddress = NewEdit(page, "HTTPAdress");
  auto* notify = new QFormLayout();
  notify->addRow(FSendNotify);
  notify->addRow(tr("HTTP &address:"), FHttpAddress);
  layout->addLayout(notify);
  FProxyUsing = NewCheck(page, "FTPProxyUsing", tr("Using pro&xy"));
  layout->addWidget(FProxyUsing);
  auto* proxy = new QFormLayout();
  FProxyHost = NewEdit(page, "FTPProxyHost");
  // Unlike the SMTP port, which may be 0, this one starts at 1, so a stored 0 is shown as 1.
  FProxyPort = NewNumber(page, "FTPProxyPort", 1, kMaxPort);
  FProxyUser = NewEdit(page, "FTPProxyUser");
  FProxyPassword = NewEdit(page, "FTPProxyPassword", true);
  FProxyType = NewList(page, "FTPProxyType",
                       {tr("HTTP Proxy With FTP"), tr("Open"), tr("Site"), tr("Transparent"), tr("User/Pass"),
                        tr("User/Site")});
  proxy->addRow(tr("Hos&t:"), FProxyHost);
  proxy->addRow(tr("Po&rt:"), FProxyPort);
  proxy->addRow(tr("U&ser:"), FProxyUser);
  proxy->addRow(tr("Pass&word:"), FProxyPassword);
  proxy->addRow(tr("T&ype:"), FProxyType);
  layout->addLayout(proxy);
  layout->addStretch(1);
  return page;
}

QWidget* TFrmOptions::BuildEMail() {
  QWidget* page = NewPage(FPages, "PageEMail", tr("E-Mail"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(tr("Fields of the task to be included in the notify message:"), page));
  auto* grid = new QGridLayout();
  const TTaskColumnList& columns = FSettings.GetTaskColumnList();
  // Rounds up so that an odd column gets its place on the left: 7 columns give 4 rows, and box 5
  // lands in row 5 % 4 = 1, column 5 / 4 = 1. With no columns rows is 0, but the loop that divides
  // by it does not run.
  const int rows = (columns.Count() + 1) / 2;
  // Each box its own access key while letters last, none of them Ok's or Cancel's.
  QSet<QChar> keys;
  for (const QPushButton* button : {OkButton(), CancelButton()}) {
    const QString text = button ? button->text() : QString();
    // The letter after the ampersand is the button's access key; "&Ok" puts O into the set. A
    // missing button, a text without an ampersand or one ending in it adds nothing.
    const qsizetype at = text.indexOf('&');
    if (at >= 0 && at + 1 < text.size()) keys.insert(text[at + 1].toUpper());
  }
  for (int i = 0; i < columns.Count(); ++i) {
    // Doubling the ampersands makes Qt draw those in a column's caption as plain characters
    // instead of reading them as access key marks.
    const QString caption = QString(FromStd(columns.GetColumn(i)->Caption)).replace('&', "&&");
    auto* box = NewCheck(page, QString("Column%1").arg(i), TMenuAccessKeys::WithAccessKey(caption, keys));
    grid->addWidget(box, i % rows, i / rows);  // down the first column, then the second
    // The position in FColumns equals the column's index in the settings. Fill and ApplyRest match
    // boxes to columns by it, so no column may be skipped here.
    FColumns.push_back(box);
  }
  layout->addLayout(grid);
  layout->addStretch(1);
  return page;
}

QWidget* TFrmOptions::BuildHotKeys() {
  QWidget* page = NewPage(FPages, "PageHotKeys", tr("Hot Keys"));
  auto* layout = new QVBoxLayout(page);
  FGlobalHotKeys = NewCheck(page, "GlobalHotKeys", tr("&Use system-wide hot keys"));
  layout->addWidget(FGlobalHotKeys);
  layout->addWidget(new QLabel(tr("They work while another program has the keyboard; a key another\n"
                                  "program already holds is left to it."),
                               page));
  auto* grid = new QGridLayout();
  // These names, the labels below and the member arrays FHotKeyEdits and FHotKeyStates are indexed
  // by binding number. A new binding needs an entry in each, in the order of
  // THotKeyBindings::TBinding.
  const char* names[] = {"HotKeyNewTask", "HotKeyMinimize", "HotKeyRestore"};
  // The bindings' captions, each with its access key.
  const QString labels[] = {tr("&New Task:"), tr("&Minimize to Tray:"), tr("&Restore from Tray:")};
  for (int i = 0; i < THotKeyBindings::Count; ++i) {
    FHotKeyEdits[i] = new QKeySequenceEdit(page);
    FHotKeyEdits[i]->setObjectName(names[i]);
    // One key combination each: of several typed, the last one counts.
    connect(FHotKeyEdits[i], &QKeySequenceEdit::editingFinished, this, [edit = FHotKeyEdits[i]] {
      const QKeySequence keys = edit->keySequence();
      if (keys.count() > 1) edit->setKeySequence(QKeySequence(keys[keys.count() - 1]));
    });
    auto* label = new QLabel(labels[i], page);
    label->setBuddy(FHotKeyEdits[i]);
    FHotKeyStates[i] = new QLabel(page);
    FHotKeyStates[i]->setObjectName(QString(names[i]) + "State");
    grid->addWidget(label, i, 0);
    grid->addWidget(FHotKeyEdits[i], i, 1);
    grid->addWidget(FHotKeyStates[i], i, 2);
  }
  layout->addLayout(grid);
  layout->addStretch(1);
  connect(FGlobalHotKeys, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  return page;
}

// The state labels stay empty until the caller runs this; it asks the bindings passed in, not the
// keys currently typed in the dialog.
void TFrmOptions::ShowHotKeyStates(const THotKeyBindings& bindings) {
  for (int i = 0; i < THotKeyBindings::Count; ++i)
    FHotKeyStates[i]->setText(bindings.StatusText(THotKeyBindings::TBinding(i)));
}

// ---- filling and enabling -----------------------------------------------------------

void TFrmOptions::Fill() {
  const TTMApplicationPropManager& s = FSettings;
  FAutoRun->setChecked(s.GetAutoRun());
  FMinimized->setChecked(s.GetMinimizeOnStartUp());
  // The protection state is taken from the kernel because it belongs to the open database and not
  // to the application's settings.
  FProtection->setChecked(FKernel.GetPasswordProtected());
  FAutoSave->setValue(s.GetAutoSaveMin());
  FMinimizeByEsc->setChecked(s.GetMinimizeByEsc());
  FReminderAlert->setCurrentIndex(s.GetReminderAlert());
  FGlobalHotKeys->setChecked(s.GetGlobalHotKeys());
  // The order must match the binding numbers, as the loop below assigns the keys by index.
  const std::string keys[] = {s.GetHotKeyNewTask(), s.GetHotKeyMinimize(), s.GetHotKeyRestore()};
  for (int i = 0; i < THotKeyBindings::Count; ++i)
    FHotKeyEdits[i]->setKeySequence(QKeySequence::fromString(FromStd(keys[i]), QKeySequence::PortableText));
  // A stored value without an entry shows as no selection. ApplyRest skips index -1, so with these
  // four entries a stored 7 shows nothing and stays 7 unless the user picks one.
  FLookAndFeel->setCurrentIndex(s.GetLookAndFeel() >= 0 && s.GetLookAndFeel() < FLookAndFeel->count() ? s.GetLookAndFeel() : -1);
  FNativeStyle->setChecked(s.GetNativeStyle());
  FRowHeight->setValue(s.GetGridRowHeight());
  FCrossOut->setChecked(s.GetCrossOutDone());
  FPlainNotes->setChecked(s.GetNoteAsPlainText());
  FSmtpHost->setText(FromStd(s.GetSMTPHost()));
  // Handled like the look and feel: a type other than 0 or 1 leaves the list blank and is kept by
  // ApplyRest.
  FSmtpAuth->setCurrentIndex(s.GetSMTPType() == 0 || s.GetSMTPType() == 1 ? s.GetSMTPType() : -1);
  FSmtpUser->setText(FromStd(s.GetSMTPUser()));
  FSmtpPassword->setText(FromStd(s.GetSMTPPassword()));
  FSmtpPort->setValue(s.GetSMTPPort());
  FSmtpAllowPlain->setChecked(s.GetSMTPAllowPlainPassword());
  // Set directly because toggled is not emitted when the box already had the loaded state.
  FSmtpPlainWarning->setVisible(FSmtpAllowPlain->isChecked());
  FSenderName->setText(FromStd(s.GetSenderName()));
  FSenderEMail->setText(FromStd(s.GetSenderEMail()));
  FFtpHost->setText(FromStd(s.GetFTPHost()));
  FFtpUser->setText(FromStd(s.GetFTPUser()));
  FFtpPassword->setText(FromStd(s.GetFTPPassword()));
  FFtpOutdir->setText(FromStd(s.GetOutdir()));
  FSendNotify->setChecked(s.GetSendNotify());
  FHttpAddress->setText(FromStd(s.GetHTTPAdress()));
  FProxyUsing->setChecked(s.GetFTPProxyUsing());
  FProxyHost->setText(FromStd(s.GetFTPProxyHost()));
  FProxyPort->setValue(s.GetFTPProxyPort());
  FProxyUser->setText(FromStd(s.GetFTPProxyUser()));
  FProxyPassword->setText(FromStd(s.GetFTPProxyPassword()));
  // Turns the stored number into a list position: 5 is found at position 3 and selects
  // "Transparent". A number not in the table gives -1, no selection.
  const auto kind = std::find(kProxyKinds.begin(), kProxyKinds.end(), s.GetFTPProxyType());
  FProxyType->setCurrentIndex(kind == kProxyKinds.end() ? -1 : int(kind - kProxyKinds.begin()));
  const TTaskColumnList& columns = s.GetTaskColumnList();
  for (size_t i = 0; i < FColumns.size(); ++i) FColumns[i]->setChecked(columns.GetColumn(int(i))->Visible);
}

// Recomputes every dependent state from the widgets and the kernel, so it can be called at any
// time once all pages are built. Disabled fields keep their text, and the Apply methods still
// write it.
void TFrmOptions::UpdateEnabling() {
  for (QKeySequenceEdit* edit : FHotKeyEdits) edit->setEnabled(FGlobalHotKeys->isChecked());
  const bool login = FSmtpAuth->currentIndex() == 1;
  FSmtpUser->setEnabled(login);
  FSmtpPassword->setEnabled(login);
  FHttpAddress->setEnabled(FSendNotify->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{FProxyHost, FProxyPort, FProxyUser, FProxyPassword, FProxyType})
    w->setEnabled(FProxyUsing->isChecked());
  // The protection belongs to the open database; without one there is none to set.
  const bool open = FKernel.GetStream() != nullptr;
  FProtection->setEnabled(open);
  FChangePassword->setEnabled(open && FProtection->isChecked());
}

// ---- database password -----------------------------------------------------------------

void TFrmOptions::ProtectionToggled(bool on) {
  // A password is asked for only when protection is switched on and there is none yet, neither in
  // the kernel nor chosen earlier in this dialog. Unticking and ticking again therefore does not
  // ask twice.
  if (!on || FKernel.HasPassword() || !FNewPassword.isEmpty()) return;
  QString password;
  if (AskNewPassword(this, password)) FNewPassword = password;
  else FProtection->setChecked(false);
}

// The kernel is not touched here; the password waits in FNewPassword. Cancelling keeps one chosen
// earlier.
void TFrmOptions::ChangePassword() {
  QString password;
  if (AskNewPassword(this, password)) FNewPassword = password;
}

// Three cases: switching off clears both flag and password, switching on or replacing the password
// counts as a change, and leaving an existing state alone returns false. With protection already
// on and no new password, for instance, the caller learns that nothing changed.
bool TFrmOptions::ApplyProtection() {
  const bool wanted = FProtection->isChecked();
  if (!wanted) {
    // Protection off: the file is written in the clear again and keeps no
    // key or verifier to come back with.
    if (!FKernel.GetPasswordProtected() && !FKernel.HasPassword()) return false;
    FKernel.SetPasswordProtected(false);
    FKernel.SetPassword("");
    return true;
  }
  // Must be read before the next call sets the flag, or switching protection on with a password
  // the kernel already has would go unnoticed.
  const bool changed = !FKernel.GetPasswordProtected() || !FNewPassword.isEmpty();
  FKernel.SetPasswordProtected(true);
  if (!FNewPassword.isEmpty()) {
    std::string password = FNewPassword.toStdString();
    FKernel.SetPassword(password);
    // Overwrites the local copy and then the member before they are released, so the password does
    // not linger in these buffers. Emptying FNewPassword also makes HasNewPassword() false and
    // keeps a later call from setting it again.
    std::fill(password.begin(), password.end(), '\0');
    FNewPassword.fill(QChar(0));
    FNewPassword.clear();
  }
  return changed;
}

// ---- applying ---------------------------------------------------------------------------

void TFrmOptions::ApplyGeneral() {
  TTMApplicationPropManager& s = FSettings;
  s.SetAutoRun(FAutoRun->isChecked());
  s.SetMinimizeOnStartUp(FMinimized->isChecked());
  s.SetMinimizeByEsc(FMinimizeByEsc->isChecked());
  s.SetReminderAlert(FReminderAlert->currentIndex());
  s.SetGlobalHotKeys(FGlobalHotKeys->isChecked());
  // Repeats the cut to the last combination, since "Ok" can come before editingFinished has
  // trimmed the field. The empty check is needed because count() - 1 would be -1; an empty field
  // is stored as an empty text.
  auto keyText = [this](int i) {
    const QKeySequence keys = FHotKeyEdits[i]->keySequence();
    const QKeySequence last = keys.isEmpty() ? QKeySequence() : QKeySequence(keys[keys.count() - 1]);
    return last.toString(QKeySequence::PortableText).toStdString();
  };
  s.SetHotKeyNewTask(keyText(THotKeyBindings::NewTask));
  s.SetHotKeyMinimize(keyText(THotKeyBindings::MinimizeToTray));
  s.SetHotKeyRestore(keyText(THotKeyBindings::RestoreFromTray));
  s.SetGridRowHeight(FRowHeight->value());
  s.SetAutoSaveMin(FAutoSave->value());
}

void TFrmOptions::ApplyRest() {
  TTMApplicationPropManager& s = FSettings;
  // An index of -1 means the stored value had no entry in the list, and writing it would overwrite
  // that value.
  if (FLookAndFeel->currentIndex() >= 0) s.SetLookAndFeel(FLookAndFeel->currentIndex());
  s.SetNativeStyle(FNativeStyle->isChecked());
  s.SetSMTPHost(ToStd(FSmtpHost));
  s.SetSMTPUser(ToStd(FSmtpUser));
  s.SetSMTPPassword(ToStd(FSmtpPassword));
  s.SetSMTPPort(FSmtpPort->value());
  s.SetSMTPAllowPlainPassword(FSmtpAllowPlain->isChecked());
  if (FSmtpAuth->currentIndex() >= 0) s.SetSMTPType(FSmtpAuth->currentIndex());
  s.SetSenderName(ToStd(FSenderName));
  s.SetSenderEMail(ToStd(FSenderEMail));
  s.SetFTPHost(ToStd(FFtpHost));
  s.SetFTPUser(ToStd(FFtpUser));
  s.SetFTPPassword(ToStd(FFtpPassword));
  s.SetOutdir(ToStd(FFtpOutdir));
  s.SetHTTPAdress(ToStd(FHttpAddress));
  s.SetSendNotify(FSendNotify->isChecked());
  s.SetFTPProxyHost(ToStd(FProxyHost));
  s.SetFTPProxyUser(ToStd(FProxyUser));
  s.SetFTPProxyPassword(ToStd(FProxyPassword));
  s.SetFTPProxyPort(FProxyPort->value());
  s.SetFTPProxyUsing(FProxyUsing->isChecked());
  const int type = FProxyType->currentIndex();
  // Reverses the lookup in Fill: index 3 is written as 5. Without a selection 0 is stored, which
  // is not in the table, so the list is blank again next time.
  s.SetFTPProxyType(type >= 0 ? kProxyKinds[size_t(type)] : 0);
  s.SetCrossOutDone(FCrossOut->isChecked());
  s.SetNoteAsPlainText(FPlainNotes->isChecked());
  // The visibility flags go straight into the settings' own column list through this reference,
  // without a setter for each column.
  TTaskColumnList& columns = s.GetTaskColumnList();
  for (size_t i = 0; i < FColumns.size(); ++i) columns.GetColumn(int(i))->Visible = FColumns[i]->isChecked();
}

// ---- SMTP test --------------------------------------------------------------------------

TSmtpOptions TFrmOptions::TypedSmtpOptions() const {
  TSmtpOptions o = SmtpTemplate ? SmtpTemplate() : TSmtpOptions{};
  o.Host = ToStd(FSmtpHost);
  o.Port = FSmtpPort->value();
  o.Auth = FSmtpAuth->currentIndex() == 0 ? TSmtpAuth::None : TSmtpAuth::UserPassword;
  o.User = ToStd(FSmtpUser);
  o.Password = ToStd(FSmtpPassword);
  o.AllowPlainPassword = FSmtpAllowPlain->isChecked();
  o.SenderName = ToStd(FSenderName);
  o.SenderEMail = ToStd(FSenderEMail);
  return o;
}

void TFrmOptions::RunSmtpTest() {
  // The callbacks below process events, so this method could be entered again while Send is still
  // running. The disabled button stops clicks; the flag also stops direct calls.
  if (FTesting) return;
  FTesting = true;
  FTest->setEnabled(false);
  FTestStatus->setText(QString());
  // The client's status texts show while it works; the dialog stays live.
  const std::string result = SmtpTestMessage::Send(
      TypedSmtpOptions(),
      [this](const std::string& text) {
        FTestStatus->setText(FromStd(text));
        QApplication::processEvents();
      },
      [] { QApplication::processEvents(); });
  FTestStatus->setText(FromStd(result));
  FTest->setEnabled(true);
  FTesting = false;
}

// ---- placement and page ----------------------------------------------------------------

void TFrmOptions::showEvent(QShowEvent* event) {
  TFrmBase::showEvent(event);
  const QString file = PlacementFileName();
  if (file.isEmpty()) return;
  TPrivateSettings store(file);
  // A missing or non-numeric entry gives 0, the first page. The range check ignores a number for
  // which there is no page, and the current page stays.
  const int page = store.value("Options/Page", 0).toInt();
  if (page >= 0 && page < FPages->count()) FPages->setCurrentIndex(page);
}

// Accepting and rejecting a QDialog both end here, so the page is remembered after Cancel as well
// as after "Ok".
void TFrmOptions::done(int result) {
  // A test still running keeps the dialog open until it has finished.
  if (FTesting) return;
  const QString file = PlacementFileName();
  if (!file.isEmpty()) {
    TPrivateSettings store(file);
    store.setValue("Options/Page", FPages->currentIndex());
  }
  TFrmBase::done(result);
}
