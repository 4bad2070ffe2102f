/*
 * Date and time editors that can stand empty. TDateBox has no separate flag for this: its minimum
 * date, 1899-12-30, means empty, and IsEmpty, Clear, Value and SetValue all rely on that. TTimeBox
 * holds only its text and parses it anew at each query.
 */
#include "DateTimeBoxes.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "FormatSettings.h"

namespace {
const QDate kEmptyDate(1899, 12, 30);
}

TDateBox::TDateBox(QWidget* parent) : QDateEdit(parent) {
  setCalendarPopup(true);
  setMinimumDate(kEmptyDate);
  // Qt shows this text in place of the minimum date. It must be a space, since an empty string
  // switches the feature off.
  setSpecialValueText(" ");
  setDisplayFormat(QString::fromStdString(Format::Settings().ShortDateFormat));
}

bool TDateBox::IsEmpty() const { return date() <= kEmptyDate; }
void TDateBox::Clear() { setDate(kEmptyDate); }

TDateTime TDateBox::Value() const {
  if (IsEmpty()) return 0;
  const QDate d = date();
  return EncodeDate(d.year(), d.month(), d.day());
}

void TDateBox::SetValue(TDateTime value) {
  const TDateParts p = DecodeDate(value);
  const QDate d(p.Year, p.Month, p.Day);
  // Invalid dates and those at or before the empty date all end up as empty.
  if (!d.isValid() || d <= kEmptyDate) Clear();
  else setDate(d);
}

void TDateBox::keyPressEvent(QKeyEvent* event) {
  const bool wipe = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  // With a partial selection or a modifier held, the key keeps its normal editing effect.
  if (wipe && event->modifiers() == Qt::NoModifier && lineEdit()->selectedText() == lineEdit()->text()) {
    Clear();
    return;
  }
  QDateEdit::keyPressEvent(event);
}

TTimeBox::TTimeBox(QWidget* parent) : QLineEdit(parent) {
  setPlaceholderText("hh:mm");
  setMaximumWidth(fontMetrics().horizontalAdvance("00:00 AM") + 24);
}

bool TTimeBox::IsEmpty() const {
  TDateTime value = 0;
  return text().trimmed().isEmpty() || !Format::TryParseTime(text().trimmed().toStdString(), value);
}

TDateTime TTimeBox::Value() const {
  TDateTime value = 0;
  if (!Format::TryParseTime(text().trimmed().toStdString(), value)) return 0;
  return value;
}

void TTimeBox::SetValue(TDateTime value) {
  setText(QString::fromStdString(Format::ShortTime(TimeOf(value))));
}

// Unreadable text stays as typed, although IsEmpty then reports true and Value gives 0.
void TTimeBox::focusOutEvent(QFocusEvent* event) {
  // A readable text is shown in the locale's form.
  if (!IsEmpty()) SetValue(Value());
  QLineEdit::focusOutEvent(event);
}
