/*
 * Shows the kernel's filter in two choosers, a date box and a calendar, and writes the user's
 * changes back to it. The calendar's selection is the one source of the date: a typed date is
 * first put into the calendar, and DateChanged reads it from there. Sync goes the other way, from
 * filter to controls, with FSyncing set so that its own changes are not written back. Until
 * SetFilter has given a filter, nothing is read or written.
 */
#include "TFiltersBar.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DateTimeBoxes.h"
#include "ITMFilter.h"
#include "Moment.h"
#include "TaskGridFilter.h"

namespace {
TDateTime ToMoment(const QDate& date) { return EncodeDate(date.year(), date.month(), date.day()); }
QDate ToDate(TDateTime moment) {
  const TDateParts parts = DecodeDate(moment);
  return QDate(parts.Year, parts.Month, parts.Day);
}
}  // namespace

TFiltersBar::TFiltersBar(QWidget* parent) : QWidget(parent) {
  setObjectName("FiltersBar");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);
  FDone = new QComboBox(this);
  FDone->setObjectName("DoneFilter");
  FDone->setAccessibleName(tr("Filter by completion"));
  // The items are added in mode order, so an item's index is its mode; DoneChanged and Sync rely
  // on this, and the condition chooser below works alike.
  for (int mode = 0; mode < 3; ++mode) FDone->addItem(TaskGridFilter::DoneFilterText(mode), mode);
  layout->addWidget(FDone);
  layout->addWidget(new QLabel(tr("Filter By Due Date:"), this));
  FCondition = new QComboBox(this);
  FCondition->setObjectName("DueDateCondition");
  FCondition->setAccessibleName(tr("Filter By Due Date"));
  for (int kind = 0; kind < DueDateKindCount; ++kind) FCondition->addItem(TaskGridFilter::DueDateConditionText(kind), kind);
  layout->addWidget(FCondition);
  // A date typed and confirmed with Enter is picked as in the calendar; an
  // unreadable one stays marked and changes nothing.
  FDateBox = new TDateBox(this);
  FDateBox->setObjectName("FilterDateBox");
  FDateBox->setAccessibleName(tr("Filter date"));
  FDateBox->setMaximumWidth(QWIDGETSIZE_MAX);
  layout->addWidget(FDateBox);
  FCalendar = new QCalendarWidget(this);
  FCalendar->setObjectName("DueDateCalendar");
  FCalendar->setAccessibleName(tr("Filter date calendar"));
  // The calendar's own parts carry no names of their own.
  if (auto* days = FCalendar->findChild<QWidget*>("qt_calendar_calendarview")) days->setAccessibleName(tr("Days of the month"));
  // These object names are internal to Qt's calendar, so each lookup is checked and a part that is
  // not found is simply left unnamed.
  if (auto* back = FCalendar->findChild<QWidget*>("qt_calendar_prevmonth")) back->setAccessibleName(tr("Previous month"));
  if (auto* next = FCalendar->findChild<QWidget*>("qt_calendar_nextmonth")) next->setAccessibleName(tr("Next month"));
  // Dates are typed into the box above, which keeps every keystroke.
  FCalendar->setDateEditEnabled(false);
  FCalendar->setGridVisible(false);
  FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  layout->addWidget(FCalendar);
  layout->addStretch(1);
  connect(FDone, &QComboBox::currentIndexChanged, this, &TFiltersBar::DoneChanged);
  connect(FCondition, &QComboBox::currentIndexChanged, this, &TFiltersBar::ConditionChanged);
  // Only a click or activation by the user sets the filter. The selectionChanged signal also comes
  // from code, so it just copies the date to the box.
  connect(FCalendar, &QCalendarWidget::clicked, this, &TFiltersBar::DateChanged);
  connect(FCalendar, &QCalendarWidget::activated, this, &TFiltersBar::DateChanged);
  connect(FCalendar, &QCalendarWidget::selectionChanged, this, [this] { FDateBox->setDate(FCalendar->selectedDate()); });
  connect(FDateBox, &QLineEdit::returnPressed, this, &TFiltersBar::DateTyped);
  connect(FDateBox, &TDateBox::DateChosen, this, &TFiltersBar::DateTyped);
}

// Unreadable or empty input stops here. Setting the calendar's date from code emits no click, so
// DateChanged has to be called by hand.
void TFiltersBar::DateTyped() {
  if (!FDateBox->CheckInput() || FDateBox->IsEmpty()) return;
  FCalendar->setSelectedDate(FDateBox->date());
  DateChanged();
}

void TFiltersBar::DoneChanged(int index) {
  // A chooser without a selection reports -1, which the cast to uint8_t would turn into 255.
  if (FSyncing || !FFilter || index < 0) return;
  FFilter->SetDoneFilter(uint8_t(index));
}

void TFiltersBar::ConditionChanged(int index) {
  if (FSyncing || !FFilter || index < 0) return;
  FFilter->SetDueDateFilter(uint8_t(index));
}

void TFiltersBar::DateChanged() {
  if (FSyncing || !FFilter) return;
  FFilter->SetFilterDate(ToMoment(FCalendar->selectedDate()));
  // The date is read back from the filter: if it holds none above 0, a due-date condition has
  // nothing to compare with and is set to 0.
  if (!(FFilter->GetFilterDate() > 0)) FFilter->SetDueDateFilter(0);
}

void TFiltersBar::Sync() {
  if (!FFilter) return;
  // Each setCurrentIndex below may emit a change signal; without the flag the handlers would write
  // to the filter while it is being read.
  FSyncing = true;
  FDone->setCurrentIndex(FFilter->GetDoneFilter());
  FCondition->setCurrentIndex(FFilter->GetDueDateFilter());
  if (FFilter->GetFilterDate() > 0) FCalendar->setSelectedDate(ToDate(FFilter->GetFilterDate()));
  // Needed besides the selectionChanged link, which stays silent when the calendar's date does not
  // change; text left in the box is then replaced too.
  FDateBox->setDate(FCalendar->selectedDate());
  FSyncing = false;
}
