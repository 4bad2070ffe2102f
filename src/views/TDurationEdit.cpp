/*
 * Holds a duration as the editable text of a combo box and parses it whenever minutes are asked
 * for. TextOf gives the list entries and the normalized text the same form, which is what lets
 * showPopup find the typed value in the list. Normalize runs when the popup opens and when the
 * focus leaves, and it decides the mark.
 */
#include "TDurationEdit.h"

#include <QLineEdit>
#include <QTimer>
#include <cmath>

#include "DurationText.h"
#include "InputMark.h"
#include "TTMTask.h"
#include "UserPrompt.h"

TDurationEdit::TDurationEdit(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // No inline completion: "3" stays 3 minutes and never becomes "30 minutes".
  setCompleter(nullptr);
  // Without this, Enter would add the typed text to the list.
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (InputMark::IsSet(this) && IsReadable()) InputMark::Set(this, false);
  });
  for (long long m : ListMinutes()) addItem(TextOf(m));
  SetMinutes(0);
}

const std::vector<long long>& TDurationEdit::ListMinutes() {
  static const std::vector<long long> minutes = [] {
    std::vector<long long> v = {0, 5, 10, 15, 20, 30};
    for (int h = 1; h <= 12; ++h) v.push_back(h * 60);
    v.insert(v.end(), {18 * 60, 1440, 2 * 1440, 3 * 1440, 4 * 1440, 10080, 2 * 10080});
    return v;
  }();
  return minutes;
}

QString TDurationEdit::TextOf(long long minutes) {
  return QString::fromStdString(TTMTask::DurationText(static_cast<double>(minutes) / 1440.0));
}

bool TDurationEdit::IsReadable() const { return ParseDurationText(currentText().toStdString()).has_value(); }

// Unreadable text gives 0, just as a typed zero does; IsReadable tells them apart.
long long TDurationEdit::GetMinutes() const { return ParseDurationText(currentText().toStdString()).value_or(0); }

void TDurationEdit::SetMinutes(long long minutes) {
  // A negative value leaves the present text untouched.
  if (minutes < 0) return;
  setEditText(TextOf(minutes));
}

// Rounds before the cast, which would cut a product just below 10 down to 9; 0.0625 days give 90
// minutes.
void TDurationEdit::SetDays(double days) { SetMinutes(static_cast<long long>(std::nearbyint(days * 1440.0))); }

bool TDurationEdit::Normalize() {
  const auto minutes = ParseDurationText(currentText().toStdString());
  InputMark::Set(this, !minutes);
  if (!minutes) return false;
  const QString text = TextOf(*minutes);
  if (text != currentText()) setEditText(text);
  return true;
}

void TDurationEdit::showPopup() {
  // Normalizing first lets a typed "60" match the entry for one hour, which is then preselected.
  if (Normalize()) {
    const int index = findText(currentText());
    if (index >= 0) setCurrentIndex(index);
  }
  QComboBox::showPopup();
}

void TDurationEdit::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (Normalize()) return;
  // The text stays as typed and marked. The refusal comes once the focus has
  // settled: not when the dialog's own check has already put the focus back
  // here to say the same.
  QTimer::singleShot(0, this, [this] {
    if (IsReadable() || !isVisible() || window()->focusWidget() == this) return;
    Prompt::Information(tr("You must enter a valid number.").toStdString());

    setFocus();
    lineEdit()->selectAll();
  });
}
