/*
 * Leads through the pages that describe a recurrence and writes the answers into a rule of its own
 * rule list. The first page picks the kind, SetupPages marks the pages that kind needs, and Next
 * and Previous step over the others. Reaching the last page saves the controls into the chosen
 * rule and shows its description; Finish validates, saves again and accepts. The page constants
 * double as indexes into the page stack and FVisible, so BuildPages must add pages in that order.
 * Values load once, through Prepare, before the first showing or step.
 */
#include "TFrmRecurrenceWizard.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Clock.h"
#include "DateTimeBoxes.h"
#include "RecurrenceStates.h"
#include "TMultiCheckCombo.h"
#include "TTMRecurrenceRuleAnnually.h"
#include "TTMRecurrenceRuleDaily.h"
#include "TTMRecurrenceRuleHourly.h"
#include "TTMRecurrenceRuleList.h"
#include "TTMRecurrenceRuleMonthly.h"
#include "TTMRecurrenceRuleWeekly.h"
#include "UserPrompt.h"

namespace {
// Looks the texts up when called, under the wizard's context. The callers wrap each literal in
// QT_TRANSLATE_NOOP with the same context, because the translation tools cannot see a text that
// arrives as a variable.
QStringList Translated(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QCoreApplication::translate("TFrmRecurrenceWizard", text);
  return list;
}
QStringList Months() {
  return Translated(
      {QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "January"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "February"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "March"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "April"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "May"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "June"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "July"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "August"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "September"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "October"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "November"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "December")});
}
// Position matters: entry 0 is Monday, and the check states of the list go to RecurrenceStates in
// this order with a count of 7.
QStringList Days() {
  return Translated(
      {QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Monday"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Tuesday"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Wednesday"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Thursday"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Friday"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Saturday"),
       QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Sunday")});
}
// Five entries, matching the count of 5 used when the week set is loaded and saved.
QStringList Weeks() {
  return Translated({QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "1st"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "2nd"),
                     QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "3rd"), QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "4th"),
                     QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "Last")});
}
const char* const kEndDateMessage =
    QT_TRANSLATE_NOOP("TFrmRecurrenceWizard", "You want to select 'Start Date' less than 'End On Date'.");

// The fixed picture on the left of every page.
QLabel* NewPicture(QWidget* parent) {
  QPixmap pixmap(110, 260);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 260);
  g.setColorAt(0, QColor(70, 110, 170));
  g.setColorAt(1, QColor(150, 185, 225));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0, 0, 110, 260), 6, 6);
  // A calendar sheet with a circular arrow.
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(20, 60, 70, 70), 4, 4);
  p.setBrush(QColor(200, 60, 60));
  p.drawRect(QRectF(20, 60, 70, 14));
  p.setPen(QPen(QColor(70, 110, 170), 4));
  p.setBrush(Qt::NoBrush);
  // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: start at 30
  // degrees, sweep 280, which leaves a gap of 80.
  p.drawArc(QRectF(36, 84, 38, 38), 30 * 16, 280 * 16);
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->setAlignment(Qt::AlignTop);
  return label;
}

QSpinBox* NewSpin(QWidget* parent, const char* name, int least, int greatest, int value) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(least, greatest);
  spin->setValue(value);
  spin->setMinimumWidth(110);
  return spin;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& text) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  return radio;
}

// A date box with a "Today" button beside it.
QWidget* WithToday(TDateBox* box, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  auto* today = new QToolButton(holder);
  today->setText(QCoreApplication::translate("TFrmRecurrenceWizard", "Today"));
  // The button does not take the focus, so the keyboard stays where it was.
  today->setFocusPolicy(Qt::NoFocus);
  QObject::connect(today, &QToolButton::clicked, box, [box] { box->SetValue(Clock::Today()); });
  layout->addWidget(today);
  layout->addStretch(1);
  return holder;
}
}  // namespace

TFrmRecurrenceWizard::TFrmRecurrenceWizard(QWidget* owner)
    : TFrmBase(owner), FRules(std::make_unique<TTMRecurrenceRuleList>()), FVisible(pSummary + 1, true) {
  setObjectName("FrmRecurrenceWizard");
  setWindowTitle(tr("Rule of Recurrence Wizard"));
  // The base's OK and Cancel are not used here.
  OkButton()->setDefault(false);
  OkButton()->setAutoDefault(false);
  OkButton()->setEnabled(false);
  CancelButton()->setEnabled(false);
  Buttons()->hide();
  FPages = new QStackedWidget(this);
  FPages->setObjectName("Pages");
  Body()->addWidget(FPages, 1);
  BuildPages();
  auto* bar = new QHBoxLayout();
  bar->addStretch(1);
  FPrevious = new QPushButton(tr("< &Previous"), this);
  FPrevious->setObjectName("bPrevious");
  FPrevious->setAutoDefault(false);
  FNext = new QPushButton(tr("&Next >"), this);
  FNext->setObjectName("bNext");
  FNext->setDefault(true);
  FCancel = new QPushButton(tr("&Cancel"), this);
  FCancel->setObjectName("bCancel");
  FCancel->setAutoDefault(false);
  bar->addWidget(FPrevious);
  bar->addWidget(FNext);
  bar->addSpacing(12);
  bar->addWidget(FCancel);
  Body()->addLayout(bar);
  connect(FPrevious, &QPushButton::clicked, this, &TFrmRecurrenceWizard::Previous);
  connect(FNext, &QPushButton::clicked, this, &TFrmRecurrenceWizard::Next);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connect after the pages and buttons exist: adding the first page already makes it current, and
  // PageChanged uses FNext and FPrevious.
  connect(FPages, &QStackedWidget::currentChanged, this, &TFrmRecurrenceWizard::PageChanged);
  FPages->setCurrentIndex(pTimeInterval);
  resize(560, 400);
}

TFrmRecurrenceWizard::~TFrmRecurrenceWizard() = default;

// Adds one page and returns its empty content widget, to which the caller gives a layout. The
// page's index is its place in the order of calls.
QWidget* TFrmRecurrenceWizard::NewPage(const QString& heading) {
  auto* page = new QWidget(FPages);
  auto* outer = new QHBoxLayout(page);
  outer->addWidget(NewPicture(page));
  auto* right = new QVBoxLayout();
  auto* title = new QLabel(heading, page);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  title->setFont(f);
  right->addWidget(title);
  auto* content = new QWidget(page);
  content->setObjectName("Content");
  right->addWidget(content);
  right->addStretch(1);
  outer->addLayout(right, 1);
  FPages->addWidget(page);
  return content;
}

// Builds a whole page around one "every N" box and returns that box. The range starts at 1, so an
// interval of 0 cannot be entered.
QSpinBox* TFrmRecurrenceWizard::NewEveryPage(const QString& heading, const char* name, const QString& unit) {
  QWidget* c = NewPage(heading);
  auto* l = new QGridLayout(c);
  QSpinBox* spin = NewSpin(c, name, 1, 1000000, 1);
  auto* every = new QLabel(tr("&Every:"), c);
  every->setBuddy(spin);
  l->addWidget(every, 0, 0);
  l->addWidget(spin, 0, 1);
  l->addWidget(new QLabel(unit, c), 0, 2);
  l->setColumnStretch(3, 1);
  return spin;
}

void TFrmRecurrenceWizard::BuildPages() {
  {  // 0: time interval
    QWidget* c = NewPage(tr("Enter time interval by:"));
    auto* l = new QVBoxLayout(c);
    eHourly = NewRadio(c, "eHourly", tr("&Hourly"));
    eDaily = NewRadio(c, "eDaily", tr("&Daily"));
    eWeekly = NewRadio(c, "eWeekly", tr("&Weekly"));
    eMonthly = NewRadio(c, "eMonthly", tr("&Monthly"));
    eAnnually = NewRadio(c, "eAnnually", tr("&Annually"));
    for (QRadioButton* r : {eHourly, eDaily, eWeekly, eMonthly, eAnnually}) l->addWidget(r);
    eHourly->setChecked(true);
  }
  {  // 1: start date
    QWidget* c = NewPage(tr("Start Date"));
    auto* l = new QFormLayout(c);
    eStartDate = new TDateBox(c);
    eStartDate->setObjectName("eStartDate");
    eStartTime = new TTimeBox(c);
    eStartTime->setObjectName("eStartTime");
    // The label leads to the date box, not to the row that holds it.
    auto* dateLabel = new QLabel(tr("&Start date:"), c);
    dateLabel->setBuddy(eStartDate);
    l->addRow(dateLabel, WithToday(eStartDate, c));
    l->addRow(tr("Start &time:"), eStartTime);
  }
  {  // 2: hourly
    QWidget* c = NewPage(tr("Hourly"));
    auto* l = new QGridLayout(c);
    // Hours may be 0 because minutes can carry the interval; Validate refuses 0 in both.
    eHours = NewSpin(c, "eHours", 0, 2147483647, 1);
    eMinutes = NewSpin(c, "eMinutes", 0, 100000000, 0);
    auto* every = new QLabel(tr("&Every:"), c);
    every->setBuddy(eHours);
    l->addWidget(every, 0, 0);
    l->addWidget(eHours, 0, 1);
    l->addWidget(new QLabel(tr("Hour(s)"), c), 0, 2);
    l->addWidget(eMinutes, 1, 1);
    auto* minutes = new QLabel(tr("&Minute(s)"), c);
    minutes->setBuddy(eMinutes);
    l->addWidget(minutes, 1, 2);
    l->setColumnStretch(3, 1);
  }
  eDays = NewEveryPage(tr("Daily"), "eDays", tr("Day(s)"));  // 3
  {  // 4: weekly
    QWidget* c = NewPage(tr("Week(s)"));
    auto* l = new QGridLayout(c);
    auto* modes = new QButtonGroup(c);
    eWeeklyEvery = NewRadio(c, "eWeeklyEvery", tr("&Every"));
    eWeeks = NewSpin(c, "eWeeks", 1, 1000000, 1);
    eWeeks->setAccessibleName(tr("Week(s)"));
    eWeeklyEven = NewRadio(c, "eWeeklyEven", tr("Every e&ven week of the year"));
    eWeeklyOdd = NewRadio(c, "eWeeklyOdd", tr("Every o&dd week of the year"));
    eWeeklyWeekOfMonth = NewRadio(c, "eWeeklyWeekOfMonth", tr("&Week of the Month"));
    eWeeksOfMonth = new TMultiCheckCombo(Weeks(), tr("Every Week"), c);
    eWeeksOfMonth->setObjectName("eWeeksOfMonth");
    eWeeksOfMonth->setAccessibleName(tr("Weeks of the month"));
    eWeekMonths = new TMultiCheckCombo(Months(), tr("Every Month"), c);
    eWeekMonths->setObjectName("eWeekMonths");
    eWeekMonths->setAccessibleName(tr("Months"));
    eWeekDays = new TMultiCheckCombo(Days(), tr("Every day"), c);
    eWeekDays->setObjectName("eWeekDays");
    eWeekDays->setMinimumWidth(320);
    for (QRadioButton* r : {eWeeklyEvery, eWeeklyEven, eWeeklyOdd, eWeeklyWeekOfMonth}) {
      modes->addButton(r);
      // clicked follows the user and not setChecked, so code that checks a radio has to call
      // WeeklyEnabling itself.
      connect(r, &QRadioButton::clicked, this, &TFrmRecurrenceWizard::WeeklyEnabling);
    }
    eWeeklyEvery->setChecked(true);
    l->addWidget(eWeeklyEvery, 0, 0);
    l->addWidget(eWeeks, 0, 1);
    l->addWidget(new QLabel(tr("Week(s)"), c), 0, 2);
    l->addWidget(eWeeklyEven, 1, 0, 1, 3);
    l->addWidget(eWeeklyOdd, 2, 0, 1, 3);
    l->addWidget(eWeeklyWeekOfMonth, 3, 0);
    l->addWidget(eWeeksOfMonth, 3, 1);
    l->addWidget(eWeekMonths, 3, 2);
    auto* days = new QLabel(tr("Da&y(s) of Week"), c);
    days->setBuddy(eWeekDays);
    QFont f = days->font();
    f.setBold(true);
    days->setFont(f);
    l->addWidget(days, 4, 0, 1, 3);
    l->addWidget(eWeekDays, 5, 0, 1, 2);
    l->setColumnStretch(3, 1);
  }
  {  // 5: monthly
    QWidget* c = NewPage(tr("Monthly"));
    auto* l = new QGridLayout(c);
    eDayOfMonth = NewSpin(c, "eDayOfMonth", 1, 31, 1);
    eMonthlyMonths = new TMultiCheckCombo(Months(), tr("Every Month"), c);
    eMonthlyMonths->setObjectName("eMonthlyMonths");
    eMonthlyMonths->setMinimumWidth(320);
    auto* day = new QLabel(tr("&Day of the month"), c);
    day->setBuddy(eDayOfMonth);
    l->addWidget(day, 0, 0);
    l->addWidget(eDayOfMonth, 0, 1);
    auto* every = new QLabel(tr("&Every:"), c);
    every->setBuddy(eMonthlyMonths);
    l->addWidget(every, 1, 0);
    l->addWidget(eMonthlyMonths, 1, 1);
    l->setColumnStretch(2, 1);
  }
  eYears = NewEveryPage(tr("Annually"), "eYears", tr("Year(s)"));  // 6
  {  // 7: end of recurrence
    QWidget* c = NewPage(tr("End of recurrence"));
    auto* l = new QGridLayout(c);
    auto* ends = new QButtonGroup(c);
    eEndNotEnd = NewRadio(c, "eEndNotEnd", tr("&Doesn't end"));
    eEndAfter = NewRadio(c, "eEndAfter", tr("End &after"));
    eEndOn = NewRadio(c, "eEndOn", tr("End &on"));
    eEndAfterCount = NewSpin(c, "eEndAfterCount", 1, 100000, 1);
    eEndAfterCount->setAccessibleName(tr("Number of occurrences"));
    eEndOnDate = new TDateBox(c);
    eEndOnDate->setObjectName("eEndOnDate");
    eEndOnDate->setAccessibleName(tr("End date"));
    eEndOnDate->SetValue(Clock::Today());
    for (QRadioButton* r : {eEndNotEnd, eEndAfter, eEndOn}) {
      ends->addButton(r);
      connect(r, &QRadioButton::clicked, this, &TFrmRecurrenceWizard::EndEnabling);
    }
    eEndNotEnd->setChecked(true);
    l->addWidget(eEndNotEnd, 0, 0, 1, 3);
    l->addWidget(eEndAfter, 1, 0);
    l->addWidget(eEndAfterCount, 1, 1);
    l->addWidget(new QLabel(tr("occurrences"), c), 1, 2);
    l->addWidget(eEndOn, 2, 0);
    l->addWidget(WithToday(eEndOnDate, c), 2, 1, 1, 2);
    l->setColumnStretch(3, 1);
  }
  {  // 8: summary
    QWidget* c = NewPage(tr("Summary"));
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    lSummary = new QPlainTextEdit(c);
    lSummary->setObjectName("lSummary");
    lSummary->setAccessibleName(tr("Summary"));
    lSummary->setReadOnly(true);
    lSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lSummary->setMinimumHeight(180);
    l->addWidget(lSummary);
  }
  // Bring the dependent boxes in line with the radios checked above, which sent no clicked signal.
  EndEnabling();
  WeeklyEnabling();
}

// Assign may replace the rules FCurrentRule pointed to, so the pointer is dropped. While it is
// null, LoadControls leaves the controls at their defaults.
void TFrmRecurrenceWizard::SetRules(const ITMRecurrenceRuleList& rules) {
  FRules->Assign(rules);
  FCurrentRule = nullptr;
}

int TFrmRecurrenceWizard::ActivePage() const { return FPages->currentIndex(); }
bool TFrmRecurrenceWizard::IsFirstPage() const { return ActivePage() == pTimeInterval; }

// Last means that no later page is visible, so the answer changes with the chosen kind and not
// only with the page number.
bool TFrmRecurrenceWizard::IsLastPage() const {
  for (int page = ActivePage() + 1; page <= pSummary; ++page)
    if (FVisible[page]) return false;
  return true;
}

// Returns the position of the checked radio, 0 for hourly to 4 for annually, which is also used as
// the rule kind; 5 means that none is checked.
int TFrmRecurrenceWizard::ChosenKind() const {
  const QRadioButton* radios[] = {eHourly, eDaily, eWeekly, eMonthly, eAnnually};
  for (int kind = 0; kind < 5; ++kind)
    if (radios[kind]->isChecked()) return kind;
  return 5;
}

// The result matches the order of the radios in LoadStartAndEnd: 0 no end, 1 after a count, 2 on a
// date.
int TFrmRecurrenceWizard::ChosenEndKind() const {
  if (eEndAfter->isChecked()) return 1;
  if (eEndOn->isChecked()) return 2;
  return 0;
}

QString TFrmRecurrenceWizard::SummaryText() const { return lSummary->toPlainText(); }

void TFrmRecurrenceWizard::showEvent(QShowEvent* event) {
  // Load before the base shows the window, since the base then picks the first field for the
  // focus.
  Prepare();
  TFrmBase::showEvent(event);
}

// Runs once. Next and Previous call it too, so stepping works on a wizard that was not shown, and
// a second showing keeps what was entered.
void TFrmRecurrenceWizard::Prepare() {
  if (FLoaded) return;
  FLoaded = true;
  LoadControls();
  SetupPages();
  UpdateButtons();
}

// Fills the page of each kind from that kind's rule in the list, not just the page of the current
// rule, so switching the kind shows that rule's values. dynamic_cast gives null for a null or
// different rule, and the page then keeps its defaults.
void TFrmRecurrenceWizard::LoadControls() {
  if (!FCurrentRule) return;
  QRadioButton* radios[] = {eHourly, eDaily, eWeekly, eMonthly, eAnnually};
  if (FCurrentRule->GetKind() < 5) radios[FCurrentRule->GetKind()]->setChecked(true);
  LoadStartAndEnd(FCurrentRule);
  if (auto* r = dynamic_cast<TTMRecurrenceRuleHourly*>(FRules->FindByKind(RecurrenceKind::Hourly))) {
    eHours->setValue(r->GetHours());
    eMinutes->setValue(r->GetMinutes());
  }
  if (auto* r = dynamic_cast<TTMRecurrenceRuleDaily*>(FRules->FindByKind(RecurrenceKind::Daily)))
    eDays->setValue(r->GetEveryDays());
  if (auto* r = dynamic_cast<TTMRecurrenceRuleWeekly*>(FRules->FindByKind(RecurrenceKind::Weekly))) {
    switch (r->GetWeekMode()) {
      case WeekMode::EveryNWeeks:
        eWeeklyEvery->setChecked(true);
        eWeeks->setValue(r->GetEveryWeeks());
        break;
      case WeekMode::EvenWeeks: eWeeklyEven->setChecked(true); break;
      case WeekMode::OddWeeks: eWeeklyOdd->setChecked(true); break;
      case WeekMode::WeeksOfMonth:
        eWeeklyWeekOfMonth->setChecked(true);
        // These two sets are loaded for this mode alone; the set of days below belongs to each
        // mode.
        eWeeksOfMonth->SetStates(RecurrenceStates::FromSet(r->GetWeeksOfMonth(), 5));
        eWeekMonths->SetStates(RecurrenceStates::FromSet(r->GetMonths(), 12));
        break;
      default: break;
    }
    eWeekDays->SetStates(RecurrenceStates::FromSet(r->GetDaysOfWeek(), 7));
  }
  if (auto* r = dynamic_cast<TTMRecurrenceRuleMonthly*>(FRules->FindByKind(RecurrenceKind::Monthly))) {
    eDayOfMonth->setValue(r->GetDayOfMonth());
    eMonthlyMonths->SetStates(RecurrenceStates::FromSet(r->GetMonths(), 12));
  }
  if (auto* r = dynamic_cast<TTMRecurrenceRuleAnnually*>(FRules->FindByKind(RecurrenceKind::Annually)))
    eYears->setValue(r->GetEveryYears());
  WeeklyEnabling();
  EndEnabling();
}

// Splits the start into a date and a time box and loads the end choice. Next calls it on leaving
// the first page, so the pages that follow start from the rule of the kind just chosen.
void TFrmRecurrenceWizard::LoadStartAndEnd(ITMRecurrenceRule* rule) {
  if (!rule) return;
  eStartDate->SetValue(DateOf(rule->GetStartDate()));
  eStartTime->SetValue(TimeOf(rule->GetStartDate()));
  // A rule that happens once has no end to load, and the end controls stay as they are.
  if (rule->GetKind() == RecurrenceKind::Once) return;
  QRadioButton* ends[] = {eEndNotEnd, eEndAfter, eEndOn};
  if (rule->GetEndKind() <= 2) ends[rule->GetEndKind()]->setChecked(true);
  eEndAfterCount->setValue(rule->GetRepeatCount());
  // SaveRule stores the end near the close of the day; DateOf takes it back to the day itself.
  eEndOnDate->SetValue(DateOf(rule->GetEndDate()));
  EndEnabling();
}

void TFrmRecurrenceWizard::WeeklyEnabling() {
  eWeeks->setEnabled(eWeeklyEvery->isChecked());
  eWeeksOfMonth->setEnabled(eWeeklyWeekOfMonth->isChecked());
  eWeekMonths->setEnabled(eWeeklyWeekOfMonth->isChecked());
  // Days of the week apply in each weekly mode.
  eWeekDays->setEnabled(true);
}

void TFrmRecurrenceWizard::EndEnabling() {
  eEndAfterCount->setEnabled(eEndAfter->isChecked());
  eEndOnDate->setEnabled(eEndOn->isChecked());
}

void TFrmRecurrenceWizard::SetupPages() {
  // The path is fixed while the first page is active; on later pages the radios that decide it
  // cannot be reached.
  if (ActivePage() != pTimeInterval) return;
  // Starts at pHourly, so the interval and start pages stay visible. Weekly, kind 2, then shows
  // pHourly + 2, giving the path 0, 1, 4, 7, 8. With no kind chosen nothing after the start page
  // is visible, and that page is the last.
  for (int page = pHourly; page <= pSummary; ++page) FVisible[page] = false;
  const int kind = ChosenKind();
  if (kind < 5) {
    FVisible[pHourly + kind] = true;
    FVisible[pEndRecurrence] = true;
    FVisible[pSummary] = true;
  }
}

void TFrmRecurrenceWizard::UpdateButtons() {
  FNext->setText(IsLastPage() ? tr("&Finish") : tr("&Next >"));
  FPrevious->setEnabled(!IsFirstPage());
}

void TFrmRecurrenceWizard::GoTo(int page) {
  // The stack sends no currentChanged for the page it already shows, so the refresh is called by
  // hand.
  if (page == ActivePage()) PageChanged();
  else FPages->setCurrentIndex(page);
}

void TFrmRecurrenceWizard::PageChanged() {
  UpdateButtons();
  if (!IsLastPage()) return;
  // Save first, because the description is made from the rule and not from the controls.
  SaveRule();
  // The pair "\r\n" is replaced before the single "\r"; the other way round it would become two
  // line breaks.
  if (ITMRecurrenceRule* rule = FRules->FindByKind(static_cast<uint8_t>(ChosenKind())))
    lSummary->setPlainText(QString::fromStdString(rule->GetDescription()).replace("\r\n", "\n").replace('\r', '\n'));
  else
    lSummary->clear();
}

bool TFrmRecurrenceWizard::PageInputReadable() {
  // Puts the user back in the box with its text selected before the message appears; the false
  // result stops Next.
  auto refuse = [](QLineEdit* box, const QString& message) {
    box->setFocus();
    box->selectAll();
    Prompt::Error(message.toStdString());
    return false;
  };
  // Only the page being left is checked. Emptiness is tested before the format, so that an empty
  // box gets its own message.
  const int page = ActivePage();
  if (page == pStartDate) {
    if (eStartDate->IsEmpty()) return refuse(eStartDate, tr("You must fill 'Start Date'"));
    if (!eStartDate->CheckInput()) return refuse(eStartDate, NotADate(eStartDate->text()));
    if (!eStartTime->CheckInput()) return refuse(eStartTime, NotATime(eStartTime->text()));
  }
  // The end date is read only if it was chosen; a bad text in the disabled box does not hold Next
  // up.
  if (page == pEndRecurrence && ChosenEndKind() == RecurrenceEnd::OnDate) {
    if (eEndOnDate->IsEmpty()) return refuse(eEndOnDate, tr("You must fill 'End On Date'"));
    if (!eEndOnDate->CheckInput()) return refuse(eEndOnDate, NotADate(eEndOnDate->text()));
  }
  return true;
}

void TFrmRecurrenceWizard::Next() {
  Prepare();
  if (!PageInputReadable()) return;
  // The order matters: the kind has to fix the visible pages before IsLastPage and the search for
  // the next page read them.
  SetupPages();
  if (IsFirstPage()) LoadStartAndEnd(FRules->FindByKind(static_cast<uint8_t>(ChosenKind())));
  if (!IsLastPage()) {
    int page = ActivePage() + 1;
    while (page <= pSummary && !FVisible[page]) ++page;
    GoTo(page);
    UpdateButtons();
    return;
  }
  // Validate may move to another page, and Next then has to be chosen again from there. FFinished
  // is set only after it passes.
  if (!Validate()) return;
  SaveRule();
  FFinished = true;
  accept();
}

void TFrmRecurrenceWizard::Previous() {
  Prepare();
  if (IsFirstPage()) return;
  // Stops at the first page at the latest. Input is not checked on the way back.
  int page = ActivePage() - 1;
  while (page > pTimeInterval && !FVisible[page]) --page;
  GoTo(page);
  UpdateButtons();
}

// Writes the controls into the rule of the chosen kind and makes it the current one. It also runs
// when the last page opens, so the rule in the list changes before Finish.
void TFrmRecurrenceWizard::SaveRule() {
  FCurrentRule = FRules->FindByKind(static_cast<uint8_t>(ChosenKind()));
  ITMRecurrenceRule* rule = FCurrentRule;
  if (!rule) return;
  // A date counts whole days and a time is a fraction of a day, so 46000 plus 0.5 is noon of day
  // 46000.
  rule->SetStartDate(eStartDate->Value() + eStartTime->Value());
  if (rule->GetKind() != RecurrenceKind::Once) {
    const int end = ChosenEndKind();
    rule->SetEndKind(static_cast<uint8_t>(end));
    if (end == RecurrenceEnd::AfterRepeats) rule->SetRepeatCount(eEndAfterCount->value());
    // Moves the limit from the start of the end day to just before the next one: day 46000 becomes
    // 46001 - OneMinute.
    if (end == RecurrenceEnd::OnDate) rule->SetEndDate(eEndOnDate->Value() + 1 - OneMinute);
  }
  if (auto* r = dynamic_cast<TTMRecurrenceRuleHourly*>(rule)) {
    r->SetHours(eHours->value());
    r->SetMinutes(eMinutes->value());
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleDaily*>(rule)) {
    r->SetEveryDays(eDays->value());
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleMonthly*>(rule)) {
    r->SetDayOfMonth(eDayOfMonth->value());
    r->SetMonths(static_cast<TMonthSet>(RecurrenceStates::ToSet(eMonthlyMonths->States(), 12)));
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleAnnually*>(rule)) {
    r->SetEveryYears(eYears->value());
  } else if (auto* r = dynamic_cast<TTMRecurrenceRuleWeekly*>(rule)) {
    // Values are written just for the checked mode, so the week interval or the week and month
    // sets of another mode stay in the rule.
    if (eWeeklyEvery->isChecked()) {
      r->SetEveryWeeks(eWeeks->value());
      r->SetWeekMode(WeekMode::EveryNWeeks);
    } else if (eWeeklyEven->isChecked()) {
      r->SetWeekMode(WeekMode::EvenWeeks);
    } else if (eWeeklyOdd->isChecked()) {
      r->SetWeekMode(WeekMode::OddWeeks);
    } else if (eWeeklyWeekOfMonth->isChecked()) {
      r->SetWeekMode(WeekMode::WeeksOfMonth);
      r->SetWeeksOfMonth(static_cast<TWeekOfMonthSet>(RecurrenceStates::ToSet(eWeeksOfMonth->States(), 5)));
      r->SetMonths(static_cast<TMonthSet>(RecurrenceStates::ToSet(eWeekMonths->States(), 12)));
    }
    r->SetDaysOfWeek(static_cast<TDaySet>(RecurrenceStates::ToSet(eWeekDays->States(), 7)));
  }
}

bool TFrmRecurrenceWizard::Validate() {
  // Change the page before setting the focus, since a widget on a hidden page cannot take it yet.
  auto fail = [this](int page, QWidget* focus, const QString& message) {
    GoTo(page);
    focus->setFocus();
    Prompt::Error(message.toStdString());
    return false;
  };
  const TDateTime start = eStartDate->Value();
  const TDateTime end = eEndOnDate->Value();
  // Both values are bare dates, so an equal pair is allowed and the time decides. 23:59 is minute
  // 1439 and passes; 23:59:40 is 1439.67, rounds to 1440 and is refused.
  if (ChosenEndKind() == 2) {
    if (end < start) return fail(pEndRecurrence, eEndOnDate, tr(kEndDateMessage));
    // On the same day the start must not be later than 23:59.
    if (end == start && std::lround(eStartTime->Value() * 1440) > 1439)
      return fail(pEndRecurrence, eEndOnDate, tr(kEndDateMessage));
  }
  // Hourly needs one of the two boxes above 0: 0 hours and 30 minutes pass, 0 and 0 do not.
  if (ChosenKind() == 0 && eHours->value() <= 0 && eMinutes->value() <= 0)
    return fail(pHourly, eHours, tr("Invalid value. You want to input values 'Hours' or 'Minutes' more than '0'."));
  // FCurrentRule holds the entered values by now, because PageChanged saved them when the last
  // page opened; the rule itself judges whether it ever occurs.
  if (FCurrentRule && FCurrentRule->NeverOccurs())
    return fail(pEndRecurrence, eEndOnDate, tr("Incorrect ending date. The task will not occur."));

  return true;
}
