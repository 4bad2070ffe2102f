/*
 * Keeps a date or a time only as the text of a line edit and parses it anew whenever the value is
 * asked for, so no stored value can drift from what is shown. Both boxes share one path through
 * WatchInput: leaving the box runs CheckInput, which rewrites a readable text or sets the mark,
 * and later typing can only clear that mark. Calendar picks and arrow steps in the date box go
 * through setDate and SetValue, then emit textEdited by hand, since setText does not.
 */
#include "DateTimeBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "FormatSettings.h"
#include "InputMark.h"

namespace {
std::string Typed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

// The pattern as a user reads it: "MM/dd/yyyy" becomes "mm/dd/yyyy".
QString Placeholder(const std::string& pattern) { return QString::fromStdString(pattern).toLower(); }

// Keeps the mark in step with the text: set when the box is left with an
// unreadable text, cleared as soon as the text reads again.
template <typename Box>
void WatchInput(Box* box) {
  QObject::connect(box, &QLineEdit::editingFinished, box, [box] { box->CheckInput(); });
  QObject::connect(box, &QLineEdit::textChanged, box, [box] {
    // Only clears, so a half-typed date is not marked while typing; testing the mark first spares
    // parsing at each key.
    if (InputMark::IsSet(box) && box->IsValid()) InputMark::Set(box, false);
  });
}
}  // namespace

TDateBox::TDateBox(QWidget* parent) : QLineEdit(parent), FPopup(new QFrame(this, Qt::Popup)) {
  setPlaceholderText(Placeholder(Format::Settings().ShortDateFormat));
  setMaximumWidth(fontMetrics().horizontalAdvance("00/00/00000") + 48);
  FPopup->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(FPopup);
  layout->setContentsMargins(0, 0, 0, 0);
  FCalendar = new QCalendarWidget(FPopup);
  FCalendar->setObjectName("Calendar");
  FCalendar->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(Format::Settings().FirstDayOfWeek));
  layout->addWidget(FCalendar);
  connect(FCalendar, &QCalendarWidget::clicked, this, &TDateBox::Pick);
  connect(FCalendar, &QCalendarWidget::activated, this, &TDateBox::Pick);
  QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  open->setObjectName("OpenCalendar");
  open->setToolTip(tr("Calendar (Alt+Down)"));
  // The box shows the command as an icon button; a screen reader reads its name.
  for (QToolButton* button : findChildren<QToolButton*>()) button->setAccessibleName(tr("Calendar"));

  connect(open, &QAction::triggered, this, &TDateBox::ShowCalendar);
  WatchInput(this);
}

bool TDateBox::IsEmpty() const { return text().trimmed().isEmpty(); }

bool TDateBox::IsValid() const {
  TDateTime value = 0;
  return IsEmpty() || Format::TryParseDate(Typed(this), value);
}

void TDateBox::Clear() { clear(); }

// Empty and unreadable both give 0, so a caller that must tell them apart asks IsValid() too.
TDateTime TDateBox::Value() const {
  TDateTime value = 0;
  if (IsEmpty() || !Format::TryParseDate(Typed(this), value)) return 0;
  return value;
}

// Values below 1 have no day part and empty the box.
void TDateBox::SetValue(TDateTime value) {
  if (value < 1) setText(QString());
  else setText(QString::fromStdString(Format::ShortDate(value)));
  InputMark::Set(this, false);
}

QDate TDateBox::date() const {
  const TDateTime value = Value();
  if (value < 1) return QDate();
  const TDateParts p = DecodeDate(value);
  return QDate(p.Year, p.Month, p.Day);
}

void TDateBox::setDate(const QDate& date) {
  // An invalid QDate becomes 0, which SetValue turns into an empty box.
  SetValue(date.isValid() ? EncodeDate(date.year(), date.month(), date.day()) : 0);
}

bool TDateBox::CheckInput() {
  const bool valid = IsValid();
  // A readable text is shown in the locale's form.
  if (valid && !IsEmpty()) {
    // Value() can be used here because the text is known to be readable and not empty; setText
    // would reset the cursor and the undo history, so it runs only when the text differs.
    const QString shown = QString::fromStdString(Format::ShortDate(Value()));
    if (shown != text()) setText(shown);
  }
  InputMark::Set(this, !valid);
  return valid;
}

void TDateBox::ShowCalendar() {
  if (!isEnabled() || isReadOnly()) return;
  const QDate shown = date();
  // Selecting a date in code emits neither clicked nor activated, so this does not run Pick.
  FCalendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
  FPopup->adjustSize();
  QPoint at = mapToGlobal(QPoint(0, height()));
  if (const QScreen* screen = this->screen()) {
    const QRect room = screen->availableGeometry();
    // Opens above the box when there is no room below: with the box top at 1000, its height 24, a
    // popup of 200 and a screen bottom of 1079, 1224 is too low and the popup goes to 800.
    if (at.y() + FPopup->height() > room.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
    // The left edge wins when the popup is wider than the screen.
    at.setX(std::max(room.left(), std::min(at.x(), room.right() - FPopup->width())));
  }
  FPopup->move(at);
  FPopup->show();
  FCalendar->setFocus();
}

void TDateBox::Pick(const QDate& date) {
  FPopup->hide();
  setDate(date);
  setFocus();
  // Picking is an edit of the text like typing.
  emit textEdited(text());
  // Comes last, so a receiver already finds the new date in the box.
  emit DateChosen(date);
}

void TDateBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Down && event->modifiers() == Qt::AltModifier) || key == Qt::Key_F4) {
    ShowCalendar();
    return;
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && event->modifiers() == Qt::NoModifier && !isReadOnly()) {
    // A step from the date typed, or from today when nothing is typed.
    if (!IsValid()) return;
    const TDateTime from = IsEmpty() ? 0 : Value();
    const QDate base = from > 0 ? date() : QDate::currentDate();
    // An empty box first gets today itself without a step; from then on Up adds a day and Down
    // takes one, across month ends too.
    setDate(from > 0 ? base.addDays(key == Qt::Key_Up ? 1 : -1) : base);
    emit textEdited(text());
    return;
  }
  QLineEdit::keyPressEvent(event);
  // Enter in a box that sits in a menu confirms the box; it must not reach
  // the menu, which would run its highlighted item.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QMenu*>(window())) event->accept();
}

TTimeBox::TTimeBox(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText(tr("hh:mm"));
  setMaximumWidth(fontMetrics().horizontalAdvance("00:00 AM") + 24);
  WatchInput(this);
}

bool TTimeBox::IsEmpty() const { return text().trimmed().isEmpty(); }

bool TTimeBox::IsValid() const {
  TDateTime value = 0;
  return IsEmpty() || Format::TryParseTime(Typed(this), value);
}

TDateTime TTimeBox::Value() const {
  TDateTime value = 0;
  if (IsEmpty() || !Format::TryParseTime(Typed(this), value)) return 0;
  // Seconds are dropped, so 9:30:45 counts as 9:30 and CheckInput shows it that way.
  const TTimeParts t = DecodeTime(value);
  return EncodeTime(t.Hour, t.Minute, 0);
}

// Unlike in the date box, 0 does not empty this one: it is midnight and is written as a time.
void TTimeBox::SetValue(TDateTime value) {
  setText(QString::fromStdString(Format::ShortTime(TimeOf(value))));
  InputMark::Set(this, false);
}

bool TTimeBox::CheckInput() {
  const bool valid = IsValid();
  if (valid && !IsEmpty()) {
    const QString shown = QString::fromStdString(Format::ShortTime(Value()));
    if (shown != text()) setText(shown);
  }
  InputMark::Set(this, !valid);
  return valid;
}

QString NotADate(const QString& text) {
  return QCoreApplication::translate("DateTimeBoxes", "'%1' is not a valid date").arg(text.trimmed());
}
QString NotATime(const QString& text) {
  return QCoreApplication::translate("DateTimeBoxes", "'%1' is not a valid time").arg(text.trimmed());
}
