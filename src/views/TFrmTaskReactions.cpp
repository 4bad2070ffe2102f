// The task editor's reactions: due date and recurrence, reminder kinds,
// status and percent complete, notes, sound, document, category and e-mail
// drop-downs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include "Clock.h"
#include "HyperlinkOpener.h"
#include "DateTimeBoxes.h"
#include "FormatSettings.h"
#include "ITMCategory.h"
#include "ITMCategoryManager.h"
#include "ITMKernel.h"
#include "TFrmTask.h"

#include "TTMCategoryTreeController.h"
#include "TPopupEdit.h"
#include "TSoundPlayer.h"
#include "TTMTaskEditController.h"
#include "TTableCheckController.h"
#include "TTableCheckData.h"
#include "TTableCheckDataSource.h"
#include "TTaskDataObject.h"
#include "UserPrompt.h"
#include "ViewDialogs.h"

namespace {
}

// Most of these are clicked signals, which Qt emits for the user's clicks but not for setChecked,
// so the update methods can set radio buttons freely without re-entering their handlers. The
// status and percent signals also fire on changes made by code, which is why they are guarded by
// FLoading and FStatusReacting.
void TFrmTask::ConnectReactions() {
  connect(eIsDueDate, &QCheckBox::clicked, this, [this] {
    UpdateDueDateControls();
    SetModified(true);
  });
  connect(erOnce, &QRadioButton::clicked, this, &TFrmTask::OnceClicked);
  connect(erReccurence, &QRadioButton::clicked, this, &TFrmTask::RecurrenceClicked);
  connect(bNextDueDateEdit, &QToolButton::clicked, this, &TFrmTask::EditNextDueDate);
  connect(bNextDueDateInfo, &QToolButton::clicked, this, &TFrmTask::ShowRuleInfo);
  connect(eIsReminder, &QCheckBox::clicked, this, &TFrmTask::ReminderSwitched);
  for (QRadioButton* r : {rReminderOnce, rReminderRelative})
    connect(r, &QRadioButton::clicked, this, [this] {
      UpdateReminderControls();
      SetModified(true);
    });
  connect(eStatus, &QComboBox::currentIndexChanged, this, [this] {
    if (!FLoading && !FStatusReacting) StatusChosen();
  });
  connect(eComplete, &QSpinBox::valueChanged, this, [this] {
    if (!FLoading && !FStatusReacting && eComplete->isEnabled()) PercentChangedByUser();
  });
  // Changing the index to 5 fires currentIndexChanged, so StatusChosen then sets 100 percent and
  // locks the box.
  connect(bCheck, &QToolButton::clicked, this, [this] {
    eStatus->setCurrentIndex(5);
    SetModified(true);
  });
  connect(eNote, &QTextEdit::textChanged, this, [this] { MirrorNote(eNote, eNoteSmall); });
  connect(eNoteSmall, &QTextEdit::textChanged, this, [this] { MirrorNote(eNoteSmall, eNote); });
  connect(bReminderFileBrowse, &QToolButton::clicked, this, &TFrmTask::BrowseSound);
  connect(bReminderFilePlay, &QToolButton::clicked, this, &TFrmTask::PlaySound);
  connect(bFileURLBrowse, &QToolButton::clicked, this, &TFrmTask::BrowseDocument);
  connect(bFileURLOpen, &QToolButton::clicked, this, &TFrmTask::OpenDocument);
  eCategory->OnDropDown = [this] { CategoryDropDown(); };
  eCategory->OnCloseUp = [this] { CategoryCloseUp(); };
  // A selection without a category is passed on as an empty identifier, which clears the field.
  FCategoryController->OnSelect = [this](TTMCategoryTreeController& c) {
    ITMCategory* chosen = c.GetSelectedCategory();
    CategoryPicked(chosen ? chosen->GetIdentifier() : std::string());
  };
  eReminderEMail->OnDropDown = [this] { EMailDropDown(); };
  connect(eReminderEMail, &TPopupEdit::TextEdited, this, [this] { SetModified(true); });
  connect(eReminderEMail->LineEdit(), &QLineEdit::returnPressed, this, &TFrmTask::ConfirmEMail);
  FEMailGrid->OnChanged = [this](TTableCheckController&) { EMailRowsChanged(); };
  FEMailGrid->OnSelect = [this](TTableCheckController&) { ConfirmEMail(); };
  FResourceGrid->OnChanged = [this](TTableCheckController&) { SetModified(true); };
}

// ---- due date and recurrence ------------------------------------------------------------

void TFrmTask::UpdateDueDateControls() {
  // FData.RecurrenceKind is the source and the radio buttons follow it, so change the kind first
  // and then call this. Kind 5 means a single due date; other values mean a recurrence.
  const bool due = eIsDueDate->isChecked();
  const bool once = FData.RecurrenceKind == 5;
  erOnce->setEnabled(due);
  erReccurence->setEnabled(due);
  if (once) erOnce->setChecked(true);
  else erReccurence->setChecked(true);
  eDueDate->setEnabled(due && once);
  eDueTime->setEnabled(due && once);
  for (QWidget* w : {static_cast<QWidget*>(eNextDueDate), static_cast<QWidget*>(bNextDueDateEdit),
                     static_cast<QWidget*>(bNextDueDateInfo)})
    w->setEnabled(due && !once);
  // The tooltip doubles as the text ShowRuleInfo displays, so clearing it here leaves nothing to
  // show for a single due date.
  if (once) {
    eNextDueDate->setText("-");
    eNextDueDate->setToolTip(QString());
  } else if (ITMRecurrenceRule* rule = FData.CurrentRule()) {
    eNextDueDate->setToolTip(QString::fromStdString(rule->GetDescription()).replace('\r', '\n'));
    // The search starts one minute before the rule's own start, not at the current time: a rule
    // starting at 09:00 is searched from 08:59.
    const TDateTime next = rule->GetNextOccurrence(rule->GetStartDate() - OneMinute);
    eNextDueDate->setText(QString::fromStdString(Format::ShortDate(next) + " " + Format::LongTime(next)));
  }
  // Has to come last, because it reads the checked and enabled states of the recurrence button set
  // above.
  UpdateReminderControls();
}

// LastRecurrenceKind is left alone, so going back to recurrence restores the earlier choice: kind
// 2 becomes 5 here, and RecurrenceClicked turns it into 2 again.
void TFrmTask::OnceClicked() {
  FData.RecurrenceKind = 5;
  UpdateDueDateControls();
  SetModified(true);
}

void TFrmTask::RecurrenceClicked() {
  if (FData.LastRecurrenceKind == 5) {
    // No recurring kind chosen yet: the wizard decides.
    FData.RecurrenceKind = 0;
    // EditRecurrence works on a local copy of the kind, and the data object takes it over only
    // when the call returns true.
    uint8_t kind = FData.RecurrenceKind;
    if (FController.EditRecurrence(*FData.RecurrenceRules, kind)) {
      FData.RecurrenceKind = kind;
      FData.LastRecurrenceKind = kind;
    } else {
      // When the wizard is not confirmed, this puts kind 5 back and moves the check mark from the
      // recurrence button, which the click had already set, to the single date.
      OnceClicked();
      return;
    }
  } else {
    FData.RecurrenceKind = FData.LastRecurrenceKind;
  }
  UpdateDueDateControls();
  SetModified(true);
}

void TFrmTask::EditNextDueDate() {
  if (!erReccurence->isChecked()) return;
  // As in RecurrenceClicked, a copy is edited, so an unconfirmed edit leaves both kind fields as
  // they were.
  uint8_t kind = FData.RecurrenceKind;
  if (!FController.EditRecurrence(*FData.RecurrenceRules, kind)) return;
  FData.RecurrenceKind = kind;
  FData.LastRecurrenceKind = kind;
  UpdateDueDateControls();
  SetModified(true);
}

void TFrmTask::ShowRuleInfo() {
  const QString hint = eNextDueDate->toolTip();
  if (!hint.isEmpty()) Prompt::Information(hint.toStdString());
}

// ---- reminder -------------------------------------------------------------------------

void TFrmTask::UpdateReminderControls() {
  // A relative reminder needs a due date to count from, and a fixed reminder time is not offered
  // for a recurring due date. The buttons are enabled first, then an impossible choice is moved,
  // and only then are the input fields derived from the result.
  const bool reminder = eIsReminder->isChecked();
  const bool due = eIsDueDate->isChecked();
  const bool recurring = erReccurence->isChecked();
  rReminderRelative->setEnabled(due && reminder);
  rReminderOnce->setEnabled(reminder && !(due && recurring));
  if (recurring && erReccurence->isEnabled()) rReminderRelative->setChecked(true);
  // Covers the opposite case: with a relative reminder chosen and the due date switched off, the
  // relative button is disabled, so the choice falls back to the fixed time and its date and time
  // boxes open up.
  if (rReminderRelative->isChecked() && !rReminderRelative->isEnabled() && reminder) rReminderOnce->setChecked(true);
  const bool before = rReminderRelative->isChecked() && rReminderRelative->isEnabled();
  eRemindRelativeValue->setEnabled(before);
  eRemindRelativeKind->setEnabled(before);
  const bool at = rReminderOnce->isEnabled() && rReminderOnce->isChecked() && reminder;
  eReminderDate->setEnabled(at);
  eReminderTime->setEnabled(at);
  for (QWidget* w : {static_cast<QWidget*>(eReminderEMail), static_cast<QWidget*>(eReminderFile),
                     static_cast<QWidget*>(bReminderFileBrowse), static_cast<QWidget*>(bReminderFilePlay),
                     static_cast<QWidget*>(chReminderMsgBox)})
    w->setEnabled(reminder);
  // The loop above enables this box along with the others, so this line must stay after it.
  chReminderMsgBox->setEnabled(false);  // kept hidden and disabled
}

void TFrmTask::ReminderSwitched() {
  UpdateReminderControls();
  // Tested after the update, which may have moved the choice to the relative reminder. For a
  // single due date, the fixed reminder starts out at the due date and time, replacing what the
  // boxes held; switching the reminder off copies nothing.
  if (eIsDueDate->isChecked() && eIsReminder->isChecked() && rReminderOnce->isChecked()) {
    if (erOnce->isChecked()) {
      eReminderDate->setText(eDueDate->text());
      eReminderTime->setText(eDueTime->text());
    } else if (ITMRecurrenceRule* rule = FData.CurrentRule()) {
      const TDateTime next = rule->GetNextOccurrence(Clock::Now());
      eReminderDate->SetValue(DateOf(next));
      eReminderTime->SetValue(TimeOf(next));
    }
  }
  SetModified(true);
}

// ---- status and percent ---------------------------------------------------------------

void TFrmTask::StatusChosen() {
  // setValue below emits valueChanged at once; the flag keeps that from being handled as a percent
  // typed by the user.
  FStatusReacting = true;
  int percent = eComplete->value();
  bool enabled = true;
  // Brings the percent into line with the chosen status. Index 1 keeps it between 1 and 99, so 100
  // becomes 99 and 0 becomes 1, while 40 stays. Index 2 keeps the value but locks the box, index 3
  // also resets 100 to 0, and 4 and 5 force 100.
  switch (eStatus->currentIndex()) {
    case 0: percent = 0; break;
    case 1:
      if (percent == 100) percent = 99;
      else if (percent == 0) percent = 1;
      break;
    case 2: enabled = false; break;
    case 3:
      if (percent == 100) percent = 0;
      enabled = false;
      break;
    case 4:
    case 5:
      percent = 100;
      enabled = false;
      break;
    default: break;
  }
  eComplete->setValue(percent);
  eComplete->setEnabled(enabled);
  FStatusReacting = false;
}

// The counterpart of StatusChosen: typing 40 under status 0 selects index 1, whose own reaction
// keeps the 40. A percent of 0 leaves the status as it is, and 100 is accepted under both 4 and 5.
void TFrmTask::PercentChangedByUser() {
  const int percent = eComplete->value();
  const int status = eStatus->currentIndex();
  if (percent > 0 && percent < 100 && status != 1) {
    eStatus->setCurrentIndex(1);
  } else if (percent == 100 && status != 5 && status != 4) {
    eStatus->setCurrentIndex(5);
    // Index 5 has just disabled the percent box the user was in, so the focus is put on the status
    // instead.
    eStatus->setFocus();
  }
  SetModified(true);
}

// ---- notes ----------------------------------------------------------------------------

void TFrmTask::MirrorNote(QTextEdit* from, QTextEdit* to) {
  // setHtml makes the target emit textChanged, which calls this method again with the two editors
  // swapped. The shared flag ends that loop after one copy.
  if (FMirroring) return;
  FMirroring = true;
  to->setHtml(from->toHtml());
  FMirroring = false;
}

// ---- sound and document ---------------------------------------------------------------

void TFrmTask::BrowseSound() {
  const QString file = ViewDialogs::OpenFileName(this, tr("Sound"), tr("Media files (*.wav)"), FController.SoundFolder);
  if (file.isEmpty()) return;
  eReminderFile->setText(file);
  SetModified(true);
}

void TFrmTask::PlaySound() {
  // Errors are ignored; nothing starts while a sound plays.
  FPlayer->Play(eReminderFile->text());
}

void TFrmTask::BrowseDocument() {
  const QString file = ViewDialogs::OpenFileName(this, tr("Document"), tr("All files (*)"));

  if (file.isEmpty()) return;
  eFileURL->setText(file);
  SetModified(true);
}

void TFrmTask::OpenDocument() {
  HyperlinkOpener::Open(eFileURL->text().toStdString());
}

// ---- category -------------------------------------------------------------------------

void TFrmTask::SelectCategory(const std::string& identifier) {
  // An identifier the manager cannot find is treated like an empty one, so FCategoryId, the shown
  // name and the tree all change to no category together. The modified flag is left to the
  // callers.
  ITMCategory* category =
      identifier.empty() ? nullptr : FController.Kernel().GetCategoryManager()->FindByIdentifier(identifier);
  FCategoryId = category ? category->GetIdentifier() : std::string();
  eCategory->SetText(category ? QString::fromStdString(category->GetName()) : QString());
  if (category) FCategoryController->SelectCategory(category);
  else CategoryTree->setCurrentItem(nullptr);
}

// Selecting the stored category again looks it up afresh and brings the tree to it before the user
// picks.
void TFrmTask::CategoryDropDown() { SelectCategory(FCategoryId); }

void TFrmTask::CategoryPicked(const std::string& identifier) {
  // Copied before SelectCategory overwrites it, so that picking the same category again does not
  // mark the task as modified.
  const std::string before = FCategoryId;
  SelectCategory(identifier);
  if (FCategoryId != before) SetModified(true);
}

void TFrmTask::CategoryCloseUp() {
  // A category that can no longer be found when the list closes is dropped.
  if (!FCategoryId.empty() && !FController.Kernel().GetCategoryManager()->FindByIdentifier(FCategoryId))
    SelectCategory(std::string());
}

// ---- e-mail ---------------------------------------------------------------------------

void TFrmTask::EMailDropDown() {
  // A copy of the check states of the "Resources" page.
  FEMailRows->Clear();
  // The rows are rebuilt at each opening, up to and including the identifier cell. Ticks made in
  // the drop-down change this copy, not the task's resources.
  for (int row = 0; row < FData.Resources.RowCount(); ++row)
    for (int cell = 0; cell <= ResourceCell::Identifier; ++cell)
      FEMailRows->SetCell(row, cell, FData.Resources.Cell(row, cell));
  FEMailGrid->DataSource().DataChanged();
}

// Only adds addresses: unticking a row leaves its address in the text. With A in the box and B
// ticked, the text becomes "A;B".
void TFrmTask::EMailRowsChanged() {
  QString text = eReminderEMail->Text();
  for (int row = 0; row < FEMailRows->RowCount(); ++row) {
    if (!FEMailRows->IsChecked(row)) continue;
    const QString mail = QString::fromStdString(FEMailRows->Cell(row, ResourceCell::EMail));
    if (mail.isEmpty() || text.contains(mail)) continue;
    if (!text.isEmpty()) text += ';';
    text += mail;
  }
  // Comparing with the current text keeps a tick that adds nothing from marking the task as
  // modified.
  if (!text.isEmpty() && text != eReminderEMail->Text()) {
    eReminderEMail->SetText(text);
    SetModified(true);
  }
}
