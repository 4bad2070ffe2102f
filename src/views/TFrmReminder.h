#pragma once
// The reminder window: the tasks whose reminder has fired, one row each (the
// task's name; the check flag and the task's GUID text ride along hidden),
// the focused task's due date and note, and what can be done with it: snooze
// ("At" a moment or "In" an amount of time), check it done, delete it, or
// close the window. It knows no tasks: every action goes to a callback with
// the focused row's GUID text.
#include <QAction>
#include <QString>
#include <functional>

#include "Moment.h"
#include "TFrmBase.h"
#include "TTableCheckData.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QToolButton;
class TDateBox;
class TTableCheckDataSource;
class TTimeBox;

class TFrmReminder : public TFrmBase {
  Q_OBJECT
 public:
  // Cells of a row: the check flag, the name, the GUID text.
  static constexpr int CellCheck = 0;
  static constexpr int CellName = 1;
  static constexpr int CellId = 2;

  explicit TFrmReminder(QWidget* owner = nullptr);
  ~TFrmReminder() override;

  // Callbacks, set by the reminder controller.
  std::function<void(const QString& id)> OnFocusChanged;
  std::function<void(const QString& id, double offset)> OnSnooze;
  std::function<void(const QString& id)> OnCheck;
  std::function<void(const QString& id)> OnDelete;
  std::function<void()> OnClosed;

  // Appends a row and focuses it.
  void AddRow(const QString& id, const QString& name);
  // Removes the row of a GUID text (any case); the focus stays on its task,
  // or moves to the row that took the removed one's place.
  void RemoveRow(const QString& id);
  void RenameRow(const QString& id, const QString& name);
  void CloseIfEmpty();
  // No rows, snooze choices back to their defaults, task info empty.
  void Reset();

  int RowCount() const { return FRows.RowCount(); }
  int FocusedRow() const;
  void FocusRow(int row);
  QString FocusedId() const;
  QString RowId(int row) const;
  QString RowName(int row) const;

  // The snooze choice: "In" chosen, and the "At" moment (date + time).
  bool IsRemindInChosen() const;
  TDateTime RemindAtMoment() const;
  void SetTaskInfo(const QString& dueDateTime, const QString& note);

  // Controls, by their form names.
  QTableView* grid;
  QLabel* lNumberInfo;
  QToolButton* bPrev;
  QToolButton* bNext;
  QAction* ActionDeleteTask;
  QAction* ActionCheckTask;
  QToolButton* bDeleteTask;
  QToolButton* bCheckTask;
  QGroupBox* gRemindAgain;
  QRadioButton* erReminderAt;
  TDateBox* eReminderDate;
  TTimeBox* eReminderTime;
  QRadioButton* erReminderIn;
  QSpinBox* eRemindLaterValue;
  QComboBox* eRemindLaterKind;
  QPushButton* bSnooze;
  QLineEdit* eDueDateTime;
  QPlainTextEdit* eNote;
  QPushButton* cxButton3;

 protected:
  void done(int result) override;

 private:
  void GridTaskViewFocusedRecordChanged();
  void UpdateSnoozeEditors();
  void ActionCheckTaskExecute();
  void ActionDeleteTaskExecute();
  void bSnoozeClick();
  int RowOf(const QString& id) const;
  void Refresh();
  // "At" today, five minutes from now.
  void ResetRemindAt();

  TTableCheckData FRows;
  TTableCheckDataSource* FSource;
};
