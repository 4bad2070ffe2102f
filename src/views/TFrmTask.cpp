/*
 * Builds the task editor as six tabbed pages and moves a task between its controls and FData.
 * PrepareControls sets the defaults, LoadControls shows the stored values, Validate stops at the
 * first wrong field, and SaveControls writes back. Resources are the exception: their grid works
 * directly on FData.Resources. The chosen category is held in FCategoryId, not read from the text
 * of its box. RestoreMemory and SaveMemory carry the last category, the e-mail history and the
 * grid widths from one dialog to the next.
 */
#include "TFrmTask.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QStringListModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "CategoryImages.h"
#include "Clock.h"
#include "DateTimeBoxes.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMFilter.h"
#include "ITMKernel.h"
#include "PrivateSettings.h"
#include "TCategoryTreeView.h"
#include "TDurationEdit.h"
#include "TFrmCategoryTree.h"
#include "TFrmSelectResource.h"
#include "TNoteEditor.h"
#include "TPopupEdit.h"
#include "TSoundPlayer.h"
#include "TTMCategoryEditController.h"
#include "TTMCategoryTreeController.h"
#include "TTMTaskEditController.h"
#include "TTableCheckController.h"
#include "TTableCheckData.h"
#include "TTableCheckDataSource.h"
#include "TTaskDataObject.h"
#include "ViewDialogs.h"

namespace {
// Only marked for translation here, in the context of TFrmTask; tr translates it where the tool
// tips are set.
const char* const kDurationHint = QT_TRANSLATE_NOOP("TFrmTask", "Example: 1m or 3h or 2.5d or 2w");

// A new widget with its form name.
template <typename T, typename... TArgs>
T* Named(const char* name, TArgs&&... args) {
  // The arguments go to the constructor of the widget unchanged, so the parent is passed wherever
  // that constructor expects it.
  auto* widget = new T(std::forward<TArgs>(args)...);
  widget->setObjectName(name);
  return widget;
}

QToolButton* NewButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  // A button that shows a sign or an icon is read out by what it does.
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
    button->setAccessibleName(hint);
  return button;
}

// A row of widgets without margins.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets, bool stretch = false) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) {
    // The widgets were created under the page or group box. The row becomes their parent, so they
    // move, hide and get deleted with it.
    w->setParent(row);
    layout->addWidget(w);
  }
  // The stretch takes up the spare width, so the widgets stay together at the left.
  if (stretch) layout->addStretch(1);
  return row;
}
}  // namespace

// Both data and controller are kept as references and must outlive the form. The pages are built
// first because the tab order, the signal connections and the restored memory all use their
// controls.
TFrmTask::TFrmTask(QWidget* owner, int mode, TTaskDataObject& data, TTMTaskEditController& controller)
    : TFrmBaseEdit(owner, mode), FData(data), FController(controller) {
  setObjectName("FrmTask");
  setWindowTitle(tr("Task"));
  FPages = Named<QTabWidget>("PageControl", this);
  Body()->addWidget(FPages, 1);
  BuildGeneralPage();
  BuildReminderPage();
  BuildResourcesPage();
  BuildHyperlinkPage();
  BuildNotePage();
  BuildInfoPage();
  auto* hint = Named<QLabel>("lHint", tr("Hint: Use shortcut Ctrl+Tab to switch between pages"), this);
  hint->setEnabled(false);
  Body()->addWidget(hint);
  OkButton()->setToolTip(tr("Ok(Ctrl+Enter)"));
  // Enter alone does not close the editor: Ctrl+Enter does.
  OkButton()->setDefault(false);
  // Buttons in a QDialog are auto-default and can become the default again when the focus moves,
  // so clearing the default alone is not enough.
  OkButton()->setAutoDefault(false);
  CancelButton()->setToolTip(tr("Cancel(Esc)"));
  CancelButton()->setAutoDefault(false);
  // Key_Return is the main key and Key_Enter the one on the number pad; each needs its own
  // shortcut.
  for (QKeySequence key : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, &TFrmTask::CtrlEnter);
  }
  // Ctrl+Tab and Ctrl+Shift+Tab switch pages from any control, the grids too
  // (which would take the key for their own cell moves).
  auto pageStep = [this](int step) {
    // Wraps around both ends and passes over hidden or disabled pages. With six pages, a step of
    // -1 from page 0 gives (0 - 1 + 6) % 6 = 5. After count tries the index is back where it
    // started, so the loop ends even if no page qualifies.
    const int count = FPages->count();
    int index = FPages->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
      index = (index + step + count) % count;
      if (FPages->isTabVisible(index) && FPages->isTabEnabled(index)) break;
    }
    FPages->setCurrentIndex(index);
  };
  for (QKeySequence key : {QKeySequence(Qt::CTRL | Qt::Key_Tab)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, [pageStep] { pageStep(1); });
  // Qt usually reports Shift+Tab as Key_Backtab, with or without the Shift modifier, so the
  // backward step listens to each form.
  for (QKeySequence key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, [pageStep] { pageStep(-1); });
  FPlayer = new TSoundPlayer(this);
  // Without this chain Tab would follow the order of creation. Fourteen controls give thirteen
  // pairs, each linking a control to the one before it; a new control on the page needs its place
  // here.
  const QWidget* order[] = {eName,       eCategory, ePriority, eIsDueDate, erOnce,         eDueDate,    eDueTime,
                           erReccurence, eNextDueDate, eStatus, eComplete,  eEstimatedTime, eActualTime, eNoteSmall};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
  // The watching has to be set up before the disconnect below, which takes the toolbar out again.
  // ConnectReactions comes after it, since the disconnect would also cut reactions already tied to
  // those toolbar objects.
  WatchChanges(this);
  // The note toolbar follows the cursor: that is no change of the task.
  for (QObject* o : eNoteEditor->ToolBar()->findChildren<QObject*>()) disconnect(o, nullptr, this, nullptr);
  ConnectReactions();
  Bind();
  // For a new task this preselects a category, so it has to follow PrepareControls, which clears
  // it.
  RestoreMemory();
  eName->setFocus();
  resize(720, 560);
}

TFrmTask::~TFrmTask() {
  // The drop-downs outlive this part of the form: they must not call back.
  for (TPopupEdit* edit : {eCategory, eReminderEMail}) {
    edit->OnDropDown = nullptr;
    edit->OnCloseUp = nullptr;
  }
  // The e-mail picker lives in the drop-down; its grid goes before the controller.
  FEMailGrid.reset();
  // The grids are released in the destructor body, while the members are still alive: the e-mail
  // grid holds the address of FEMailRows, which goes only afterwards.
  FResourceGrid.reset();
}

QString TFrmTask::GetCaption() { return Mode() == ModeNew ? tr("Create Task") : tr("Edit Task"); }

// ---- pages ---------------------------------------------------------------------------

void TFrmTask::BuildGeneralPage() {
  // The grid has four columns, label and field twice. The name, the due date box and the note span
  // the rest of their rows. An ampersand in a label gives the shortcut key that moves the focus to
  // its buddy.
  tabGeneral = Named<QWidget>("tabGeneral", FPages);
  FPages->addTab(tabGeneral, tr("General"));
  auto* form = new QGridLayout(tabGeneral);
  QWidget* p = tabGeneral;

  eName = Named<QLineEdit>("eName", p);
  auto* nameLabel = new QLabel(tr("&Task:"), p);
  nameLabel->setBuddy(eName);
  form->addWidget(nameLabel, 0, 0);
  form->addWidget(eName, 0, 1, 1, 3);

  eCategory = Named<TPopupEdit>("eCategory", p);
  // A category is picked from the tree, not typed, because the task stores an identifier and not
  // the text.
  eCategory->SetReadOnly(true);
  // Needs eCategory to exist, since the tree is attached to it as its drop-down.
  BuildCategoryTree();
  auto* categoryLabel = new QLabel(tr("Cate&gory:"), p);
  categoryLabel->setBuddy(eCategory);
  form->addWidget(categoryLabel, 1, 0);
  form->addWidget(eCategory, 1, 1);

  ePriority = Named<QComboBox>("ePriority", p);
  const std::pair<const char*, int> priorities[] = {{QT_TR_NOOP("Urgent"), 5}, {QT_TR_NOOP("Highest"), 4},
                                                    {QT_TR_NOOP("High"), 3},   {QT_TR_NOOP("Normal"), 2},
                                                    {QT_TR_NOOP("Low"), 1},    {QT_TR_NOOP("Lowest"), 0}};
  // The list runs from high to low while the stored numbers fall from 5 to 0, so the number
  // travels as item data. "Normal" is row 3 but value 2; load and save must go through findData
  // and currentData, not the row.
  for (const auto& [text, value] : priorities) ePriority->addItem(tr(text), value);
  auto* priorityLabel = new QLabel(tr("&Priority:"), p);
  priorityLabel->setBuddy(ePriority);
  form->addWidget(priorityLabel, 1, 2);
  form->addWidget(ePriority, 1, 3);

  auto* due = new QGroupBox(p);
  auto* dueLayout = new QGridLayout(due);
  eIsDueDate = Named<QCheckBox>("eIsDueDate", tr("&Due date"), due);
  erOnce = Named<QRadioButton>("erOnce", tr("Onc&e"), due);
  eDueDate = Named<TDateBox>("eDueDate", due);
  eDueDate->setAccessibleName(tr("Due date"));
  eDueTime = Named<TTimeBox>("eDueTime", due);
  eDueTime->setAccessibleName(tr("Due time"));
  erReccurence = Named<QRadioButton>("erReccurence", tr("&Recurrence"), due);
  // The group makes choosing one kind clear the other.
  auto* kinds = new QButtonGroup(due);
  kinds->addButton(erOnce);
  kinds->addButton(erReccurence);
  eNextDueDate = Named<QLineEdit>("eNextDueDate", due);
  // Shows the next date of a recurrence; it is no input, and SaveControls does not read it.
  eNextDueDate->setReadOnly(true);
  eNextDueDate->setAccessibleName(tr("Next due date"));
  bNextDueDateEdit = NewButton(due, "bNextDueDateEdit", "...", tr("Edit the rule of recurrence"));
  bNextDueDateInfo = NewButton(due, "bNextDueDateInfo", tr(" In&fo "), tr("Describe the rule of recurrence"));
  dueLayout->addWidget(eIsDueDate, 0, 0, 1, 2);
  dueLayout->addWidget(erOnce, 1, 0);
  dueLayout->addWidget(Row(due, {eDueDate, eDueTime}, true), 1, 1);
  dueLayout->addWidget(erReccurence, 2, 0);
  dueLayout->addWidget(Row(due, {eNextDueDate, bNextDueDateEdit, bNextDueDateInfo}), 2, 1);
  dueLayout->setColumnStretch(1, 1);
  form->addWidget(due, 2, 0, 1, 4);

  eStatus = Named<QComboBox>("eStatus", p);
  // Here the row itself is the stored status, from 0 for "Created" to 5 for "Ok". The order must
  // stay as it is: existing tasks hold these numbers, and SaveControls treats 4 and 5 as
  // completed.
  for (const char* text : {QT_TR_NOOP("Created"), QT_TR_NOOP("Open"), QT_TR_NOOP("Waiting"), QT_TR_NOOP("Put On Hold"),
                           QT_TR_NOOP("Cancelled"), QT_TR_NOOP("Ok")})
    eStatus->addItem(tr(text));
  auto* statusLabel = new QLabel(tr("&Status:"), p);
  statusLabel->setBuddy(eStatus);
  form->addWidget(statusLabel, 3, 0);
  form->addWidget(eStatus, 3, 1);
  eComplete = Named<QSpinBox>("eComplete", p);
  // The upper limit matters beyond the display: 100 marks the task as completed in SaveControls.
  eComplete->setRange(0, 100);
  eComplete->setSingleStep(5);
  bCheck = NewButton(p, "bCheck", QString(), tr("Set the status to 'Ok'"));
  bCheck->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  auto* completeLabel = new QLabel(tr("Co&mplete(%):"), p);
  completeLabel->setBuddy(eComplete);
  form->addWidget(completeLabel, 3, 2);
  form->addWidget(Row(p, {eComplete, bCheck}, true), 3, 3);

  eEstimatedTime = Named<TDurationEdit>("eEstimatedTime", p);
  eActualTime = Named<TDurationEdit>("eActualTime", p);
  for (TDurationEdit* d : {eEstimatedTime, eActualTime}) d->setToolTip(tr(kDurationHint));
  auto* estimatedLabel = new QLabel(tr("Est&imated time:"), p);
  estimatedLabel->setBuddy(eEstimatedTime);
  auto* actualLabel = new QLabel(tr("&Actual time:"), p);
  actualLabel->setBuddy(eActualTime);
  form->addWidget(estimatedLabel, 4, 0);
  form->addWidget(eEstimatedTime, 4, 1);
  form->addWidget(actualLabel, 4, 2);
  form->addWidget(eActualTime, 4, 3);

  eNoteSmall = Named<QTextEdit>("eNoteSmall", p);
  // Tab moves on to the next control instead of putting a tab character into the note.
  eNoteSmall->setTabChangesFocus(true);
  auto* noteLabel = new QLabel(tr("&Note:"), p);
  noteLabel->setBuddy(eNoteSmall);
  form->addWidget(noteLabel, 5, 0, Qt::AlignTop);
  form->addWidget(eNoteSmall, 5, 1, 1, 3);
  form->setRowStretch(5, 1);
  form->setColumnStretch(1, 1);
  form->setColumnStretch(3, 1);
}

void TFrmTask::BuildCategoryTree() {
  // The picker runs on its own category tree controller, wired like the main
  // window's category panel: names and images, the category commands, and a
  // choice by Enter or a double-click.
  ITMKernel& kernel = FController.Kernel();
  // The picker shares the category manager and the filter of the kernel with the rest of the
  // program; only the two controllers are its own.
  ITMCategoryManager* categories = kernel.GetCategoryManager();
  FCategoryEdit = std::make_unique<TTMCategoryEditController>(*categories);
  FCategoryEdit->SetOwner(this);
  FCategoryEdit->SetRunDialog([](QDialog& dialog) { return ViewDialogs::Exec(dialog); });
  FCategoryController = new TTMCategoryTreeController(this);
  FCategoryController->SetCategoryManager(categories);
  FCategoryController->SetEditController(FCategoryEdit.get());
  FCategoryController->SetFilter(kernel.GetFilter());
  FrmCategoryTree = new TFrmCategoryTree(this);
  FrmCategoryTree->SetController(FCategoryController);
  CategoryTree = FrmCategoryTree->Tree();
  FCategoryController->ExpandAll();
  // The link goes both ways: the controller learns which edit box it serves, and the box learns
  // which widget to drop down.
  FCategoryController->SetPopupEdit(eCategory);
  eCategory->SetPopupWidget(FrmCategoryTree);
}

void TFrmTask::BuildReminderPage() {
  tabReminder = Named<QWidget>("tabReminder", FPages);
  FPages->addTab(tabReminder, tr("Reminder"));
  QWidget* p = tabReminder;
  auto* layout = new QGridLayout(p);
  eIsReminder = Named<QCheckBox>("eIsReminder", tr("&Reminder"), p);
  layout->addWidget(eIsReminder, 0, 0, 1, 3);
  rReminderOnce = Named<QRadioButton>("rReminderOnce", tr("&At"), p);
  eReminderDate = Named<TDateBox>("eReminderDate", p);
  eReminderDate->setAccessibleName(tr("Reminder date"));
  eReminderTime = Named<TTimeBox>("eReminderTime", p);
  eReminderTime->setAccessibleName(tr("Reminder time"));
  rReminderRelative = Named<QRadioButton>("rReminderRelative", tr("&Before"), p);
  auto* kinds = new QButtonGroup(p);
  kinds->addButton(rReminderOnce);
  kinds->addButton(rReminderRelative);
  eRemindRelativeValue = Named<QSpinBox>("eRemindRelativeValue", p);
  // A reminder "before" the due date has to lead by at least one unit, so 0 cannot be chosen.
  // Validate tests the field again because its text can be empty.
  eRemindRelativeValue->setRange(1, 10000000);
  eRemindRelativeValue->setAccessibleName(tr("Time before the due date"));
  eRemindRelativeKind = Named<QComboBox>("eRemindRelativeKind", p);
  eRemindRelativeKind->setAccessibleName(tr("Unit of the time before"));
  // The row is stored as LeadUnit, so the order must not change. An amount of 2 with row 1 means
  // two hours before the due date.
  eRemindRelativeKind->addItems({tr("Minutes"), tr("Hours"), tr("Days"), tr("Weeks")});
  layout->addWidget(rReminderOnce, 1, 0);
  layout->addWidget(Row(p, {eReminderDate, eReminderTime}, true), 1, 1, 1, 2);
  layout->addWidget(rReminderRelative, 2, 0);
  layout->addWidget(Row(p, {eRemindRelativeValue, eRemindRelativeKind}, true), 2, 1, 1, 2);

  eReminderFile = Named<QLineEdit>("eReminderFile", p);
  bReminderFileBrowse = NewButton(p, "bReminderFileBrowse", "...", tr("Choose a sound file"));
  bReminderFilePlay = NewButton(p, "bReminderFilePlay", QString(), tr("Play the sound"));
  bReminderFilePlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  auto* soundLabel = new QLabel(tr("&Sound:"), p);
  soundLabel->setBuddy(eReminderFile);
  layout->addWidget(soundLabel, 3, 0);
  layout->addWidget(Row(p, {eReminderFile, bReminderFileBrowse, bReminderFilePlay}), 3, 1, 1, 2);

  eReminderEMail = Named<TPopupEdit>("eReminderEMail", p);
  eReminderEMail->setToolTip(tr("Enter one or more e-mail to recive notification about task."));
  // Created without a parent, because it is handed to the drop-down on the next line and not
  // placed on the page.
  FEMailPicker = new TFrmSelectResource();
  eReminderEMail->SetPopupWidget(FEMailPicker);
  auto* mailLabel = new QLabel(tr("&E-Mail:"), p);
  mailLabel->setBuddy(eReminderEMail);
  layout->addWidget(mailLabel, 4, 0);
  layout->addWidget(eReminderEMail, 4, 1, 1, 2);
  chReminderMsgBox = Named<QCheckBox>("chReminderMsgBox", tr("Show &message box"), p);
  // The box is neither visible nor usable, but it still carries ReminderMsgBox from LoadControls
  // to SaveControls, so the stored value survives an edit.
  chReminderMsgBox->hide();
  chReminderMsgBox->setEnabled(false);
  layout->addWidget(chReminderMsgBox, 5, 1);
  layout->setRowStretch(6, 1);
  layout->setColumnStretch(2, 1);

  // The drop-down has a row list of its own. Ticking an address here leaves the resources assigned
  // to the task alone.
  FEMailRows = std::make_unique<TTableCheckData>();
  FEMailGrid = std::make_unique<TTableCheckController>();
  FEMailGrid->DataSource().SetCaptions(TFrmSelectResource::Captions());
  FEMailGrid->SetData(FEMailRows.get());
  // The table gets its view connection before FitColumns, which would return at once on a header
  // without columns.
  FEMailGrid->SetGridView(FEMailPicker->GridResourceTableView());
  FEMailGrid->SetPopupEdit(eReminderEMail);
  TFrmSelectResource::FitColumns(FEMailPicker->GridResourceTableView());
}

void TFrmTask::BuildResourcesPage() {
  tabResources = Named<QWidget>("tabResources", FPages);
  FPages->addTab(tabResources, tr("Resources"));
  auto* layout = new QVBoxLayout(tabResources);
  GridAssign = Named<QTableView>("GridAssign", tabResources);
  GridAssign->setAccessibleName(tr("Resources"));
  TFrmSelectResource::SetUpTable(GridAssign);
  layout->addWidget(GridAssign);
  // No rows are attached yet; PrepareControls points this grid at FData.Resources.
  FResourceGrid = std::make_unique<TTableCheckController>();
  FResourceGrid->DataSource().SetCaptions(TFrmSelectResource::Captions());
  FResourceGrid->SetGridView(GridAssign);
  TFrmSelectResource::FitColumns(GridAssign);
}

void TFrmTask::BuildHyperlinkPage() {
  tabFileURL = Named<QWidget>("tabFileURL", FPages);
  FPages->addTab(tabFileURL, tr("Hyperlink"));
  auto* layout = new QGridLayout(tabFileURL);
  eFileURL = Named<QLineEdit>("eFileURL", tabFileURL);
  bFileURLBrowse = NewButton(tabFileURL, "bFileURLBrowse", "...", tr("Choose a document"));
  bFileURLOpen = NewButton(tabFileURL, "bFileURLOpen", tr("O&pen"), tr("Open the document or address"));
  auto* label = new QLabel(tr("&Document/URL:"), tabFileURL);
  label->setBuddy(eFileURL);
  layout->addWidget(label, 0, 0);
  layout->addWidget(Row(tabFileURL, {eFileURL, bFileURLBrowse, bFileURLOpen}), 0, 1);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);
}

void TFrmTask::BuildNotePage() {
  tabNote = Named<QWidget>("tabNote", FPages);
  FPages->addTab(tabNote, tr("Note"));
  auto* layout = new QVBoxLayout(tabNote);
  eNoteEditor = new TNoteEditor(tabNote);
  // eNote is the text editor inside eNoteEditor. Loading, saving and the focus test work on it,
  // not on the surrounding widget.
  eNote = eNoteEditor->Editor();
  eNote->setObjectName("eNote");
  eNote->setAccessibleName(tr("Note"));
  layout->addWidget(eNoteEditor);
}

void TFrmTask::BuildInfoPage() {
  tabInfo = Named<QWidget>("tabInfo", FPages);
  FPages->addTab(tabInfo, tr("Info"));
  auto* outer = new QVBoxLayout(tabInfo);
  auto* box = new QGroupBox(tr("Checkpoints"), tabInfo);
  auto* form = new QFormLayout(box);
  auto label = [box](const char* name) {
    auto* l = new QLabel(box);
    l->setObjectName(name);
    // The dates cannot be edited, but they can be selected with the mouse and copied.
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(200);
    return l;
  };
  lDateCreated = label("lDateCreated");
  lDateOpened = label("lDateOpened");
  lDateCompleted = label("lDateCompleted");
  lDateModified = label("lDateModified");
  form->addRow(tr("Date Created:"), lDateCreated);
  form->addRow(tr("Date Opened:"), lDateOpened);
  form->addRow(tr("Date Completed:"), lDateCompleted);
  form->addRow(tr("Date Last Modified:"), lDateModified);
  outer->addWidget(box);
  outer->addStretch(1);
}

// ---- binding -------------------------------------------------------------------------

void TFrmTask::PrepareControls() {
  // FLoading is up while code, not the user, fills the controls. The dependent controls are
  // brought into line once at the end, after it is down again.
  FLoading = true;
  const TDateTime now = Clock::Now();
  eName->clear();
  // Priority 2 is "Normal"; findData turns the number into its row.
  ePriority->setCurrentIndex(ePriority->findData(2));
  eIsDueDate->setChecked(false);
  eDueDate->SetValue(DateOf(now));
  eDueTime->SetValue(now);
  eNote->clear();
  eNoteSmall->clear();
  eEstimatedTime->SetMinutes(0);
  eActualTime->SetMinutes(0);
  eIsReminder->setChecked(false);
  eReminderDate->SetValue(DateOf(now));
  eReminderTime->SetValue(now);
  eRemindRelativeValue->setValue(1);
  eRemindRelativeKind->setCurrentIndex(0);
  eReminderFile->clear();
  eReminderEMail->SetText(QString());
  chReminderMsgBox->setChecked(true);
  eStatus->setCurrentIndex(0);
  eComplete->setValue(0);
  eFileURL->clear();
  for (QLabel* l : {lDateCreated, lDateOpened, lDateCompleted, lDateModified}) l->clear();
  // An empty identifier means no category, and Validate refuses the task until one is chosen.
  SelectCategory(std::string());
  FPages->setCurrentIndex(0);
  FPages->setTabVisible(FPages->indexOf(tabResources), true);
  // The grid gets the address of the list, not a copy, so what is ticked there is in FData at
  // once. That is why SaveControls has no step for the resources.
  FResourceGrid->SetData(&FData.Resources);
  rReminderOnce->setChecked(true);
  FLoading = false;
  UpdateReminderControls();
  StatusChosen();
  UpdateDueDateControls();
}

void TFrmTask::LoadControls() {
  // Relies on PrepareControls having run before it, since the resource grid gets its rows there
  // and is only refreshed here.
  FLoading = true;
  eName->setText(QString::fromStdString(FData.Name));
  ePriority->setCurrentIndex(ePriority->findData(int(FData.Priority)));
  SelectCategory(FData.CategoryId);
  TNoteEditor::LoadRichLines(eNote, FData.RichNoteLines);
  // The small note on the first page is a copy of the full one. SaveControls reads eNote alone, so
  // text must reach eNote to be stored.
  MirrorNote(eNote, eNoteSmall);
  eIsDueDate->setChecked(FData.HasDueDate);
  // Kind 5 is a single due date. Its start moment is split over two boxes and added together again
  // on saving: day 45000 and 0.75 for 18:00 make 45000.75. Other kinds select the recurrence
  // button and leave the date boxes as they were.
  if (FData.RecurrenceKind == 5) {
    erOnce->setChecked(true);
    const TDateTime start = FData.OnceRule()->GetStartDate();
    eDueDate->SetValue(DateOf(start));
    eDueTime->SetValue(TimeOf(start));
  } else {
    erReccurence->setChecked(true);
  }
  UpdateDueDateControls();
  eIsReminder->setChecked(FData.Reminder);
  eReminderDate->SetValue(DateOf(FData.ReminderDate));
  eReminderTime->SetValue(TimeOf(FData.ReminderTime));
  eReminderFile->setText(QString::fromStdString(FData.ReminderSound));
  eReminderEMail->SetText(QString::fromStdString(FData.ReminderEMail));
  chReminderMsgBox->setChecked(FData.ReminderMsgBox);
  // 0 is a fixed moment and 1 a time before the due date. Another value leaves the buttons as
  // PrepareControls set them.
  if (FData.ReminderKind == 0) rReminderOnce->setChecked(true);
  else if (FData.ReminderKind == 1) rReminderRelative->setChecked(true);
  eRemindRelativeValue->setValue(FData.LeadAmount);
  // A unit beyond the four in the list, such as 7, selects nothing. Validate then asks for one if
  // the reminder is of the "before" kind.
  eRemindRelativeKind->setCurrentIndex(FData.LeadUnit <= 3 ? FData.LeadUnit : -1);
  UpdateReminderControls();
  eComplete->setValue(FData.PercentComplete);
  // A status outside the list is shown as "Created", and saving stores that.
  eStatus->setCurrentIndex(FData.Status <= 5 ? FData.Status : 0);
  eFileURL->setText(QString::fromStdString(FData.Hyperlink));
  eEstimatedTime->SetDays(FData.EstimatedTime);
  eActualTime->SetDays(FData.ActualTime);
  lDateCreated->setText(QString::fromStdString(FData.DateCreatedText));
  lDateOpened->setText(QString::fromStdString(FData.DateOpenedText));
  lDateCompleted->setText(QString::fromStdString(FData.DateCompletedText));
  lDateModified->setText(QString::fromStdString(FData.DateModifiedText));
  // The list behind the grid may have changed since it was attached, so the table is told to read
  // it again.
  FResourceGrid->DataSource().DataChanged();
  FLoading = false;
  // Called only after FLoading is down, as in PrepareControls, when both status and percentage are
  // in place.
  StatusChosen();
}

void TFrmTask::Validate(bool& ok, QString& message, bool interactive) {
  // The answer stays negative until the last check has passed. Checks run in the order of the
  // pages, and the first failure ends the method, so the user sees one message at a time.
  ok = false;
  auto fail = [&](const QString& text, QWidget* page, QWidget* control) {
    message = text;
    // A check that is not interactive only reports; it must not turn pages or move the focus.
    // Otherwise the page comes to the front first, so the control receiving the focus can be seen.
    if (interactive) {
      FPages->setCurrentWidget(page);
      control->setFocus();
    }
  };
  // The reminder fields count only while the reminder is on, and of the two kinds only the chosen
  // one is checked. Left-over input in the other does not block saving.
  const bool reminder = eIsReminder->isChecked();
  const bool at = rReminderOnce->isChecked();
  const bool before = rReminderRelative->isChecked();
  const QString sound = eReminderFile->text();
  if (eName->text().isEmpty()) return fail(tr("You must fill 'Name'"), tabGeneral, eName);
  if (FCategoryId.empty()) return fail(tr("You must select 'Category'"), tabGeneral, eCategory);
  const bool dueOnce = eIsDueDate->isChecked() && erOnce->isChecked();
  if (eIsDueDate->isChecked() && eDueDate->IsEmpty()) return fail(tr("You must fill 'Due Date'"), tabGeneral, eDueDate);
  if (dueOnce && !eDueDate->CheckInput()) return fail(NotADate(eDueDate->text()), tabGeneral, eDueDate);
  if (dueOnce && !eDueTime->CheckInput()) return fail(NotATime(eDueTime->text()), tabGeneral, eDueTime);
  for (TDurationEdit* box : {eEstimatedTime, eActualTime})
    if (!box->IsReadable()) return fail(tr("You must enter a valid number."), tabGeneral, box);
  if (reminder && at && eReminderDate->IsEmpty())
    return fail(tr("You must fill 'Reminder Date'"), tabReminder, eReminderDate);
  // The empty box was dealt with just before, so this message is about text that is present but
  // cannot be read as a date.
  if (reminder && at && !eReminderDate->CheckInput())
    return fail(NotADate(eReminderDate->text()), tabReminder, eReminderDate);
  if (reminder && at && eReminderTime->IsEmpty())
    return fail(tr("You must fill 'Reminder Time'"), tabReminder, eReminderTime);
  if (reminder && at && !eReminderTime->CheckInput())
    return fail(NotATime(eReminderTime->text()), tabReminder, eReminderTime);
  // The text is tested as well as the number: after the user clears the field, value() can still
  // return the last valid number, say 5.
  if (reminder && before && (eRemindRelativeValue->cleanText().trimmed().isEmpty() || eRemindRelativeValue->value() < 1))
    return fail(tr("You must fill 'Before'."), tabReminder, eRemindRelativeValue);
  // Nothing is selected when LoadControls met a unit it does not know.
  if (reminder && before && eRemindRelativeKind->currentIndex() < 0)
    return fail(tr("You must fill 'Before Kind'."), tabReminder, eRemindRelativeKind);
  // The sound is optional, so an empty name passes. A name that leads to a folder fails like a
  // missing file.
  if (reminder && !sound.isEmpty() && !QFileInfo(sound).isFile())
    return fail(tr("Sound file ('%1') wasn't found").arg(sound), tabReminder, eReminderFile);

  ok = true;
  message.clear();
}

void TFrmTask::SaveControls() {
  FData.Name = eName->text().toStdString();
  FData.Priority = static_cast<uint8_t>(ePriority->currentData().toInt());
  // Set through the category tree, not taken from the visible text.
  FData.CategoryId = FCategoryId;
  // The note is stored twice from the same editor, as plain lines and as rich ones, so the two
  // forms agree after each save. LoadControls uses the rich one.
  FData.NoteLines = TNoteEditor::PlainLines(eNote);
  FData.RichNoteLines = TNoteEditor::RichLines(eNote);
  FData.HasDueDate = eIsDueDate->isChecked();
  if (erOnce->isChecked()) {
    FData.RecurrenceKind = 5;
    FData.OnceRule()->SetStartDate(eDueDate->Value() + eDueTime->Value());
  } else {
    // The kind of recurrence is not chosen by this button alone, so it stays as it is in FData and
    // is also noted as the last one used.
    FData.LastRecurrenceKind = FData.RecurrenceKind;
  }
  FData.Reminder = eIsReminder->isChecked();
  // Keep the stored moments when the boxes show them unchanged (to the minute).
  const TDateTime date = eReminderDate->Value();
  // Only the day is compared. If the stored moment lies on the day shown, it is kept with its time
  // part.
  if (DateOf(FData.ReminderDate) != date) FData.ReminderDate = date;
  const TDateTime time = eReminderTime->Value();
  // A stored 09:30:45 and a box giving 09:30:00 fall in the same minute, so the seconds are kept.
  // Changing the box to 09:31 replaces the stored time.
  if (MinuteOf(TimeOf(FData.ReminderTime)) != MinuteOf(time)) FData.ReminderTime = time;
  FData.ReminderSound = eReminderFile->text().toStdString();
  FData.ReminderEMail = eReminderEMail->Text().toStdString();
  FData.ReminderMsgBox = chReminderMsgBox->isChecked();
  if (rReminderOnce->isChecked()) FData.ReminderKind = 0;
  else if (rReminderRelative->isChecked()) FData.ReminderKind = 1;
  FData.LeadAmount = eRemindRelativeValue->value();
  // Without a selection the row is -1, which would become 255 in a uint8_t. The limit turns it
  // into 0, minutes. The status below is guarded in the same way.
  FData.LeadUnit = static_cast<uint8_t>(std::max(0, eRemindRelativeKind->currentIndex()));
  FData.PercentComplete = eComplete->value();
  FData.Status = static_cast<uint8_t>(std::max(0, eStatus->currentIndex()));
  FData.Hyperlink = eFileURL->text().toStdString();
  FData.EstimatedTime = eEstimatedTime->GetDays();
  FData.ActualTime = eActualTime->GetDays();
  // "Cancelled" (4) and "Ok" (5) close a task at any percentage, and 100 percent closes it in any
  // status. An open task at 100 is completed, and so is a cancelled one at 30.
  FData.Completed = FData.Status == 4 || FData.Status == 5 || FData.PercentComplete == 100;
  if (!eReminderEMail->Text().isEmpty()) ConfirmEMail();
}

void TFrmTask::OkClicked() {
  // While either note has the focus the request is dropped and the dialog stays open.
  if (IsNoteEditorFocused()) return;
  // Moving the focus makes the field being edited finish its input before the base class goes on.
  OkButton()->setFocus();
  TFrmBaseEdit::OkClicked();
}

void TFrmTask::CtrlEnter() {
  // A shortcut fires whatever the state of the button, so a disabled OK has to be respected by
  // hand. With a drop-down open the key is left without effect on the dialog.
  if (IsNoteEditorFocused() || IsDropDownOpen() || !OkButton()->isEnabled()) return;
  OkClicked();
}

bool TFrmTask::IsNoteEditorFocused() const {
  // This is the child of the form that last took the focus, and it may be null when none has.
  QWidget* focus = focusWidget();
  return focus && (focus == eNote || focus == eNoteSmall);
}

bool TFrmTask::IsDropDownOpen() const { return eCategory->IsDroppedDown() || eReminderEMail->IsDroppedDown(); }

void TFrmTask::done(int result) {
  // Both OK and Cancel end here, so widths and category are remembered even when the task is not
  // saved.
  SaveMemory();
  TFrmBaseEdit::done(result);
}

// ---- dialog memory -------------------------------------------------------------------

void TFrmTask::RestoreMemory() {
  // The e-mail history and the column widths are restored in either mode; the choice of a category
  // further down is for new tasks only. Without a settings file that choice still runs, with
  // nothing remembered.
  const QString file = PlacementFileName();
  std::string remembered;
  if (!file.isEmpty()) {
    TPrivateSettings s(file);
    remembered = s.value("History/Category").toString().toStdString();
    const QString history = s.value("MRU/EH").toString();
    // Splitting an empty string would leave one empty address in the history.
    if (!history.isEmpty()) FEMailHistory = history.split(',');
    const QStringList widths = s.value("Grid/Widths").toString().split(',', Qt::SkipEmptyParts);
    // Reads at most three widths, the number SaveMemory writes. If fewer are stored, the remaining
    // columns keep theirs.
    for (int i = 0; i < widths.size() && i < 3; ++i) GridAssign->setColumnWidth(i, widths[i].toInt());
  }
  // Created even for an empty history, because ConfirmEMail later puts its entries into the model
  // of this completer.
  auto* completer = new QCompleter(FEMailHistory, eReminderEMail);
  eReminderEMail->LineEdit()->setCompleter(completer);
  if (Mode() != ModeNew) return;
  FLoading = true;
  ITMKernel& kernel = FController.Kernel();
  ITMCategoryManager* categories = kernel.GetCategoryManager();
  ITMFilter* filter = kernel.GetFilter();
  // The first category of the current filter wins, then the one remembered from the last dialog,
  // then the first under the root. The first two are looked up before use, as their category may
  // no longer exist. If nothing fits, the category stays empty and Validate will ask for one.
  if (filter && filter->GetCategoryCount() > 0 && categories->FindByIdentifier(filter->GetCategory(0)))
    SelectCategory(filter->GetCategory(0));
  else if (!remembered.empty() && categories->FindByIdentifier(remembered))
    SelectCategory(remembered);
  else if (categories->GetRoot() && categories->GetRoot()->GetChildCount() > 0)
    SelectCategory(categories->GetRoot()->GetChild(0)->GetIdentifier());
  FLoading = false;
}

void TFrmTask::SaveMemory() {
  const QString file = PlacementFileName();
  if (file.isEmpty()) return;
  TPrivateSettings s(file);
  s.setValue("History/Category", QString::fromStdString(FCategoryId));
  s.setValue("MRU/EH", FEMailHistory.join(','));
  QStringList widths;
  for (int i = 0; i < 3; ++i) widths << QString::number(GridAssign->columnWidth(i));
  s.setValue("Grid/Widths", widths.join(','));
}

void TFrmTask::ConfirmEMail() {
  const QString text = eReminderEMail->Text();
  if (text.isEmpty()) return;
  // New entries go to the end and the oldest leave from the front: an eleventh address pushes out
  // the first.
  FEMailHistory << text;
  while (FEMailHistory.size() > 10) FEMailHistory.removeFirst();
  // Refreshes the suggestions in place. A completer built from a string list holds a
  // QStringListModel; if either is missing, only the history changes.
  if (auto* completer = eReminderEMail->LineEdit()->completer())
    if (auto* model = qobject_cast<QStringListModel*>(completer->model())) model->setStringList(FEMailHistory);
}
