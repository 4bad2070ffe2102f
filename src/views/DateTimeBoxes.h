#pragma once
// Date and time boxes of the editors that can also be empty: a date box shows
// nothing at its least date (Delete on the whole text empties it); a time box
// is a text "H:mm" read in the locale's time form.
#include <QDateEdit>
#include <QLineEdit>

#include "Moment.h"

class TDateBox : public QDateEdit {
  Q_OBJECT
 public:
  explicit TDateBox(QWidget* parent = nullptr);
  bool IsEmpty() const;
  void Clear();
  // Midnight of the date shown; 0 when empty.
  TDateTime Value() const;
  void SetValue(TDateTime value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TTimeBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TTimeBox(QWidget* parent = nullptr);
  // Empty text, or a text that is no time.
  bool IsEmpty() const;
  // The time of day shown (a fraction of a day); 0 when empty.
  TDateTime Value() const;
  void SetValue(TDateTime value);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};
