#pragma once
// "Rule of Recurrence Wizard": picks how a task recurs and edits the rule of
// that kind on a private copy of the task's rule list. Pages: time interval,
// start date, the kind's page, end of recurrence, summary; "< Previous",
// "Next >" (reads "Finish" on the last page) and "Cancel".
#include <memory>
#include <vector>

#include "TFrmBase.h"

class ITMRecurrenceRule;
class ITMRecurrenceRuleList;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TDateBox;
class TTimeBox;
class TMultiCheckCombo;

class TFrmRecurrenceWizard : public TFrmBase {
  Q_OBJECT
 public:
  // Page indexes.
  enum TPage { pTimeInterval, pStartDate, pHourly, pDaily, pWeekly, pMonthly, pAnnually, pEndRecurrence, pSummary };

  explicit TFrmRecurrenceWizard(QWidget* owner = nullptr);
  ~TFrmRecurrenceWizard() override;

  // The dialog's list takes copies of the given rules.
  void SetRules(const ITMRecurrenceRuleList& rules);
  ITMRecurrenceRuleList& Rules() const { return *FRules; }
  void SetCurrentRule(ITMRecurrenceRule* rule) { FCurrentRule = rule; }
  ITMRecurrenceRule* CurrentRule() const { return FCurrentRule; }
  // The wizard ended with "Finish".
  bool Finished() const { return FFinished; }

  int ActivePage() const;
  bool IsPageVisible(int page) const { return FVisible[page]; }
  bool IsFirstPage() const;
  bool IsLastPage() const;
  // 0 to 4 from the kind radio buttons, 5 when none is checked.
  int ChosenKind() const;
  int ChosenEndKind() const;
  QPushButton* NextButton() const { return FNext; }
  QPushButton* PreviousButton() const { return FPrevious; }
  QPushButton* WizardCancelButton() const { return FCancel; }
  QString SummaryText() const;

  // What showing does, once: the controls from the rules, the page sequence,
  // the buttons. Runs by itself when the dialog shows.
  void Prepare();
  void Next();
  void Previous();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* NewPage(const QString& heading);
  // A page "Every: <n> <unit>"; returns its spin field.
  QSpinBox* NewEveryPage(const QString& heading, const char* name, const QString& unit);
  void BuildPages();
  void LoadControls();
  void LoadStartAndEnd(ITMRecurrenceRule* rule);
  void SetupPages();
  void SaveRule();
  bool Validate();
  // Refuses to leave a page whose date or time box holds an unreadable text.
  bool PageInputReadable();
  void GoTo(int page);
  void PageChanged();
  void UpdateButtons();
  void WeeklyEnabling();
  void EndEnabling();

  std::unique_ptr<ITMRecurrenceRuleList> FRules;
  ITMRecurrenceRule* FCurrentRule = nullptr;
  bool FFinished = false;
  bool FLoaded = false;
  std::vector<bool> FVisible;
  QStackedWidget* FPages;
  QPushButton* FPrevious;
  QPushButton* FNext;
  QPushButton* FCancel;
  // Page 0.
  QRadioButton* eHourly;
  QRadioButton* eDaily;
  QRadioButton* eWeekly;
  QRadioButton* eMonthly;
  QRadioButton* eAnnually;
  // Start date.
  TDateBox* eStartDate;
  TTimeBox* eStartTime;
  // Kinds.
  QSpinBox* eHours;
  QSpinBox* eMinutes;
  QSpinBox* eDays;
  QRadioButton* eWeeklyEvery;
  QSpinBox* eWeeks;
  QRadioButton* eWeeklyEven;
  QRadioButton* eWeeklyOdd;
  QRadioButton* eWeeklyWeekOfMonth;
  TMultiCheckCombo* eWeeksOfMonth;
  TMultiCheckCombo* eWeekMonths;
  TMultiCheckCombo* eWeekDays;
  QSpinBox* eDayOfMonth;
  TMultiCheckCombo* eMonthlyMonths;
  QSpinBox* eYears;
  // End.
  QRadioButton* eEndNotEnd;
  QRadioButton* eEndAfter;
  QSpinBox* eEndAfterCount;
  QRadioButton* eEndOn;
  TDateBox* eEndOnDate;
  QPlainTextEdit* lSummary;
};
