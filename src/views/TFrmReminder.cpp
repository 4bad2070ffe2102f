/*
 * Shows a list of tasks whose reminders came due and lets the user check, delete or snooze the
 * focused one. The rows live in FRows and reach the grid through FSource, so a change to FRows has
 * to be announced to FSource before the focus is set again. Focus changes run through
 * GridTaskViewFocusedRecordChanged, which updates the counter and buttons and reports the id
 * through OnFocusChanged. The form changes no task itself: it passes the focused id to OnCheck,
 * OnDelete or OnSnooze and leaves it to its owner to call RemoveRow and CloseIfEmpty.
 */
#include "TFrmReminder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include "Clock.h"
#include "DateTimeBoxes.h"
#include "InputMark.h"
#include "TTableCheckDataSource.h"

namespace {
// Page Up and Page Down step by 5.
class TLaterSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // Qt passes 10 or -10 for the page keys, and halving gives 5 or -5. Any other step count, such
  // as 1 for an arrow key, goes through unchanged.
  void stepBy(int steps) override {
    if (steps == 10 || steps == -10) steps = steps / 2;
    QSpinBox::stepBy(steps);
  }
};

// Moments are counted in days, so minutes are divided by this before being added: 5 minutes is 5 /
// 1440, about 0.0035 of a day.
constexpr double MinutesInADay = 1440.0;
}  // namespace

TFrmReminder::TFrmReminder(QWidget* owner) : TFrmBase(owner) {
  setObjectName("FrmReminder");
  setWindowTitle(tr("Reminder"));
  // On top but not modal: the reminder stays in sight while the program's other windows can still
  // be used.
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(false);

  auto* listLabel = new QLabel(tr("Task &List:"), this);
  Body()->addWidget(listLabel);
  FSource = new TTableCheckDataSource(this);
  FSource->SetCaptions({QString(), tr("Name"), QStringLiteral("id")});
  // The source gets the address of FRows, so rows are changed inside this same object. RemoveRow
  // therefore assigns its rebuilt list to FRows.
  FSource->SetData(&FRows);
  grid = new QTableView(this);
  grid->setObjectName("GridTaskView");
  grid->setModel(FSource);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // The hidden row header would follow every move of the current row by
  // measuring the rows' positions again, all of them after a row was added:
  // with a focus on each added row, a check that fires thousands of
  // reminders would cost the square of their number. It follows a selection
  // of its own instead, which nothing moves.
  grid->verticalHeader()->setSelectionModel(new QItemSelectionModel(FSource, grid));
  // The hidden columns stay in the model: RowId reads the id from there, and RowOf finds tasks by
  // it.
  grid->setColumnHidden(CellCheck, true);
  grid->setColumnHidden(CellId, true);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSortingEnabled(false);
  grid->setShowGrid(false);
  grid->setStyleSheet("QTableView::item { border-bottom: 1px solid palette(midlight); }");
  grid->setMinimumHeight(110);
  listLabel->setBuddy(grid);
  Body()->addWidget(grid, 1);
  // Setting a model gives the view a new selection model, so this connection has to come after
  // setModel or it would listen to the wrong one.
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { GridTaskViewFocusedRecordChanged(); });

  auto* navigation = new QHBoxLayout();
  bPrev = new QToolButton(this);
  bPrev->setObjectName("bPrev");
  bPrev->setArrowType(Qt::UpArrow);
  bPrev->setToolTip(tr("Previous"));
  bPrev->setAccessibleName(bPrev->toolTip());
  bNext = new QToolButton(this);
  bNext->setObjectName("bNext");
  bNext->setArrowType(Qt::DownArrow);
  bNext->setToolTip(tr("Next"));
  bNext->setAccessibleName(bNext->toolTip());
  lNumberInfo = new QLabel(this);
  lNumberInfo->setObjectName("lNumberInfo");
  ActionDeleteTask = new QAction(tr("Delete"), this);
  ActionDeleteTask->setObjectName("ActionDeleteTask");
  ActionDeleteTask->setToolTip(tr("Delete Task"));
  ActionCheckTask = new QAction(tr("Check"), this);
  ActionCheckTask->setObjectName("ActionCheckTask");
  ActionCheckTask->setToolTip(tr("Check Task"));
  bDeleteTask = new QToolButton(this);
  bDeleteTask->setObjectName("bDeleteTask");
  // A tool button takes its text, tooltip and enabled state from its default action, so enabling
  // or disabling the action is enough elsewhere.
  bDeleteTask->setDefaultAction(ActionDeleteTask);
  bCheckTask = new QToolButton(this);
  bCheckTask->setObjectName("bCheckTask");
  bCheckTask->setDefaultAction(ActionCheckTask);
  navigation->addWidget(bPrev);
  navigation->addWidget(bNext);
  navigation->addWidget(lNumberInfo, 1);
  navigation->addWidget(bDeleteTask);
  navigation->addWidget(bCheckTask);
  Body()->addLayout(navigation);
  // FocusRow ignores a row outside the list, so neither button needs a range check. With no
  // focused row, FocusedRow is -1 and "Next" goes to row 0.
  connect(bPrev, &QToolButton::clicked, this, [this] { FocusRow(FocusedRow() - 1); });
  connect(bNext, &QToolButton::clicked, this, [this] { FocusRow(FocusedRow() + 1); });
  connect(ActionCheckTask, &QAction::triggered, this, [this] { ActionCheckTaskExecute(); });
  connect(ActionDeleteTask, &QAction::triggered, this, [this] { ActionDeleteTaskExecute(); });

  gRemindAgain = new QGroupBox(tr("Remind once again:"), this);
  auto* again = new QGridLayout(gRemindAgain);
  erReminderAt = new QRadioButton(tr("&At"), gRemindAgain);
  erReminderAt->setObjectName("erReminderAt");
  eReminderDate = new TDateBox(gRemindAgain);
  eReminderDate->setObjectName("eReminderDate");
  eReminderDate->setAccessibleName(tr("Reminder date"));
  eReminderTime = new TTimeBox(gRemindAgain);
  eReminderTime->setObjectName("eReminderTime");
  eReminderTime->setAccessibleName(tr("Reminder time"));
  erReminderIn = new QRadioButton(tr("&In"), gRemindAgain);
  erReminderIn->setObjectName("erReminderIn");
  eRemindLaterValue = new TLaterSpinBox(gRemindAgain);
  eRemindLaterValue->setObjectName("eRemindLaterValue");
  // The minimum of 1 keeps an "In" snooze from having a zero or negative length.
  eRemindLaterValue->setRange(1, 99999);
  eRemindLaterValue->setAccessibleName(tr("Remind again in"));
  eRemindLaterKind = new QComboBox(gRemindAgain);
  eRemindLaterKind->setObjectName("eRemindLaterKind");
  eRemindLaterKind->setAccessibleName(tr("Unit of the time"));
  eRemindLaterKind->addItems({tr("Minutes"), tr("Hours"), tr("Days"), tr("Weeks")});
  bSnooze = new QPushButton(tr("&Snooze"), gRemindAgain);
  bSnooze->setObjectName("bSnooze");
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
  // then press this one.
  bSnooze->setAutoDefault(false);
  again->addWidget(erReminderAt, 0, 0);
  again->addWidget(eReminderDate, 0, 1);
  again->addWidget(eReminderTime, 0, 2);
  again->addWidget(erReminderIn, 1, 0);
  again->addWidget(eRemindLaterValue, 1, 1);
  again->addWidget(eRemindLaterKind, 1, 2);
  again->addWidget(bSnooze, 0, 3, 2, 1);
  Body()->addWidget(gRemindAgain);
  connect(erReminderAt, &QRadioButton::toggled, this, [this] { UpdateSnoozeEditors(); });
  connect(erReminderIn, &QRadioButton::toggled, this, [this] { UpdateSnoozeEditors(); });
  connect(bSnooze, &QPushButton::clicked, this, [this] { bSnoozeClick(); });

  auto* info = new QGroupBox(tr("Task Info"), this);
  auto* infoLayout = new QGridLayout(info);
  eDueDateTime = new QLineEdit(info);
  eDueDateTime->setObjectName("eDueDateTime");
  eDueDateTime->setReadOnly(true);
  eDueDateTime->setAccessibleName(tr("Due date and time"));
  eNote = new QPlainTextEdit(info);
  eNote->setObjectName("eNote");
  eNote->setReadOnly(true);
  eNote->setMaximumHeight(90);
  auto* dueLabel = new QLabel(tr("Due Date&Time:"), info);  // no buddy: the ampersand shows as it is
  dueLabel->setObjectName("lDueDateTime");
  infoLayout->addWidget(dueLabel, 0, 0);
  infoLayout->addWidget(eDueDateTime, 0, 1);
  auto* noteLabel = new QLabel(tr("&Note:"), info);
  noteLabel->setBuddy(eNote);
  infoLayout->addWidget(noteLabel, 1, 0, Qt::AlignTop);
  infoLayout->addWidget(eNote, 1, 1);
  Body()->addWidget(info);

  // One button: "Close", the cancel button.
  OkButton()->hide();
  OkButton()->setDefault(false);
  cxButton3 = CancelButton();
  cxButton3->setText(tr("&Close"));
  cxButton3->setToolTip(tr("Cancel"));

  cxButton3->setObjectName("cxButton3");
  cxButton3->setAutoDefault(false);

  resize(420, 460);
  // Comes last because it writes to the grid, the labels and the editors, which must all exist by
  // then.
  Reset();
}

TFrmReminder::~TFrmReminder() = default;

// Returns the form to an empty list with "At" chosen and 1 minute preset under "In". Refresh runs
// at the end, when the rows are already cleared, so the grid, counter and buttons show the new
// state.
void TFrmReminder::Reset() {
  FRows.Clear();
  eRemindLaterValue->setValue(1);
  eRemindLaterKind->setCurrentIndex(0);
  erReminderAt->setChecked(true);
  ResetRemindAt();
  SetTaskInfo({}, {});
  Refresh();
}

void TFrmReminder::ResetRemindAt() {
  const TDateTime now = Clock::Now();
  eReminderDate->SetValue(DateOf(now));
  eReminderTime->SetValue(TimeOf(now + 5.0 / MinutesInADay));
}

void TFrmReminder::Refresh() {
  FSource->DataChanged();
  GridTaskViewFocusedRecordChanged();
}

// Appends the task unchecked and focuses it, so after several calls the last added row has the
// focus. The cells are written between BeginAppend and EndAppend, and the focus waits until the
// view knows the row. Ids already in the list are not looked for here; a caller that wants no
// duplicates asks RowOf first.
void TFrmReminder::AddRow(const QString& id, const QString& name) {
  const int row = FRows.RowCount();
  // One row more, not a new list: thousands of reminders may come due at once.
  FSource->BeginAppend(1);
  FRows.SetChecked(row, false);
  FRows.SetCell(row, CellName, name.toStdString());
  FRows.SetCell(row, CellId, id.toStdString());
  FSource->EndAppend();
  FocusRow(row);
}

// Searches from the top without regard to case and returns the first match, or -1 when the id is
// not listed.
int TFrmReminder::RowOf(const QString& id) const {
  for (int row = 0; row < FRows.RowCount(); ++row)
    if (RowId(row).compare(id, Qt::CaseInsensitive) == 0) return row;
  return -1;
}

// Rebuilds the list without the task and keeps the focus on the same task where possible; an
// unknown id changes nothing. An emptied list does not close the form, which is left to
// CloseIfEmpty.
void TFrmReminder::RemoveRow(const QString& id) {
  const int row = RowOf(id);
  if (row < 0) return;
  // Read before the rows are replaced, since the target row is worked out from the old positions.
  const int focused = FocusedRow();
  TTableCheckData rest;
  for (int r = 0, out = 0; r < FRows.RowCount(); ++r) {
    if (r == row) continue;
    for (int c = CellCheck; c <= CellId; ++c) rest.SetCell(out, c, FRows.Cell(r, c));
    ++out;
  }
  FRows = rest;
  FSource->DataChanged();
  int target = focused;
  if (focused > row) target = focused - 1;  // the same task, one row up
  // When the focused row itself goes, the next task moves into its place; if it was the last, the
  // one above is taken. With three rows and row 2 both focused and removed, the target is min(2,
  // 1) = 1. Removing the only row gives -1, and then only the counter and buttons are updated.
  target = std::min(target, FRows.RowCount() - 1);
  if (target >= 0) FocusRow(target);
  else GridTaskViewFocusedRecordChanged();
}

// Announces just the one name cell, so the current row and the rest of the grid stay as they are.
// An unknown id or an unchanged name announces nothing.
void TFrmReminder::RenameRow(const QString& id, const QString& name) {
  const int row = RowOf(id);
  if (row < 0 || RowName(row) == name) return;
  FRows.SetCell(row, CellName, name.toStdString());
  const QModelIndex index = FSource->index(row, CellName);
  emit FSource->dataChanged(index, index);
}

// The visibility test keeps a form that is already hidden from being rejected again.
void TFrmReminder::CloseIfEmpty() {
  if (FRows.RowCount() == 0 && isVisible()) reject();
}

int TFrmReminder::FocusedRow() const {
  const QModelIndex current = grid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TFrmReminder::FocusRow(int row) {
  if (row < 0 || row >= FRows.RowCount()) return;
  grid->setCurrentIndex(FSource->index(row, CellName));
  // Called directly as well because the grid signals nothing when the row number stays the same,
  // as after a removal that moves another task into it. When the row does change, the update runs
  // twice, so an OnFocusChanged handler must bear repeated calls for one id.
  GridTaskViewFocusedRecordChanged();
}

QString TFrmReminder::RowId(int row) const { return QString::fromStdString(FRows.Cell(row, CellId)); }
QString TFrmReminder::RowName(int row) const { return QString::fromStdString(FRows.Cell(row, CellName)); }
QString TFrmReminder::FocusedId() const {
  const int row = FocusedRow();
  return row >= 0 ? RowId(row) : QString();
}

bool TFrmReminder::IsRemindInChosen() const { return erReminderIn->isChecked(); }

// The date is a whole number of days and the time a fraction of one, so 18:00 adds 0.75. The sum
// means something only when both boxes hold a readable value, which bSnoozeClick checks first.
TDateTime TFrmReminder::RemindAtMoment() const { return eReminderDate->Value() + eReminderTime->Value(); }

void TFrmReminder::SetTaskInfo(const QString& dueDateTime, const QString& note) {
  eDueDateTime->setText(dueDateTime);
  eNote->setPlainText(note);
}

// Brings everything that depends on the focused row up to date. With row 1 of 3 focused the label
// reads "2 of 3" and both arrows are enabled; with no row the label is empty, the task actions are
// disabled and OnFocusChanged gets an empty id.
void TFrmReminder::GridTaskViewFocusedRecordChanged() {
  const int row = FocusedRow();
  const int count = FRows.RowCount();
  lNumberInfo->setText(row >= 0 ? tr("%1 of %2").arg(row + 1).arg(count) : QString());
  bPrev->setEnabled(row > 0);
  bNext->setEnabled(count > 0 && row < count - 1);
  ActionDeleteTask->setEnabled(row >= 0);
  ActionCheckTask->setEnabled(row >= 0);
  UpdateSnoozeEditors();
  if (OnFocusChanged) OnFocusChanged(FocusedId());
}

// Only the fields of the chosen mode can be edited. Switching modes toggles both radio buttons, so
// this runs twice with the same result.
void TFrmReminder::UpdateSnoozeEditors() {
  const bool at = erReminderAt->isChecked();
  eReminderDate->setEnabled(at);
  eReminderTime->setEnabled(at);
  eRemindLaterValue->setEnabled(!at);
  eRemindLaterKind->setEnabled(!at);
}

// The id is copied before the call, so the handler may remove the row while it still uses the id.
void TFrmReminder::ActionCheckTaskExecute() {
  const QString id = FocusedId();
  if (!id.isEmpty() && OnCheck) OnCheck(id);
}

void TFrmReminder::ActionDeleteTaskExecute() {
  const QString id = FocusedId();
  if (!id.isEmpty() && OnDelete) OnDelete(id);
}

// Turns the "In" fields into an offset in days and calls OnSnooze if the chosen time lies ahead.
// The offset comes from the "In" fields in both modes; under "At" the handler has to take the
// moment from RemindAtMoment.
void TFrmReminder::bSnoozeClick() {
  const int value = eRemindLaterValue->value();
  const int unit = eRemindLaterKind->currentIndex();
  const QString id = FocusedId();
  if (value <= 0 || unit < 0 || id.isEmpty()) return;
  double offset = value;
  // The result is in days: 90 minutes give 0.0625, 36 hours give 1.5, 3 days stay 3 and 2 weeks
  // give 14.
  switch (unit) {
    case 0: offset = value / MinutesInADay; break;
    case 1: offset = value / 24.0; break;
    case 2: break;
    default: offset = value * 7.0; break;
  }
  const bool in = erReminderIn->isChecked();
  // An unreadable "At" stays as typed, marked, and snoozes nothing.
  if (!in) {
    // Both boxes are tested before either is reported, and an empty box counts as unreadable
    // because it yields no moment. If both fail, the date box gets the mark and the focus.
    const bool dateRead = eReminderDate->CheckInput() && !eReminderDate->IsEmpty();
    const bool timeRead = eReminderTime->CheckInput() && !eReminderTime->IsEmpty();
    if (!dateRead || !timeRead) {
      QLineEdit* box = dateRead ? static_cast<QLineEdit*>(eReminderTime) : eReminderDate;
      InputMark::Set(box, true);
      box->setFocus();
      return;
    }
  }
  // An "At" moment must be strictly later than now; otherwise OnSnooze is not called and the task
  // stays listed.
  if ((in && offset > 0) || (!in && RemindAtMoment() > Clock::Now())) {
    if (OnSnooze) OnSnooze(id, offset);
  }
  // The snooze handler may have removed the last row, and then the form has nothing left to show.
  CloseIfEmpty();
}

// Visibility is read first because the base call hides the form. OnClosed thus runs after the
// closing, and not at all for a form that was already hidden.
void TFrmReminder::done(int result) {
  const bool wasVisible = isVisible();
  TFrmBase::done(result);
  if (wasVisible && OnClosed) OnClosed();
}
