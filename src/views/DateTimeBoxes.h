#pragma once
// Date and time boxes of the editors. Both are plain text boxes: what the user
// types stays as typed until the box is left; a readable text is then shown in
// the locale's form, an unreadable one is kept and the box is marked (see
// InputMark.h). Neither box ever turns a text into another value.
//
// The date box reads the locale's short date form and can be empty; its
// button (and Alt+Down, F4) opens a calendar, Up and Down step a day.
// The time box reads "H:mm[:ss] [AM|PM]" and shows the locale's short time;
// its value is always a whole minute.
#include <QDate>
#include <QLineEdit>

#include "Moment.h"

class QCalendarWidget;
class QFrame;

class TDateBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDateBox(QWidget* parent = nullptr);
  bool IsEmpty() const;
  // Empty or a readable date.
  bool IsValid() const;
  void Clear();
  // Midnight of the date typed; 0 when empty or unreadable.
  TDateTime Value() const;
  void SetValue(TDateTime value);
  // The date typed; an invalid QDate when empty or unreadable.
  QDate date() const;
  void setDate(const QDate& date);
  // Marks the box when its text is no date; true when it is readable or empty.
  bool CheckInput();

  QCalendarWidget* calendarWidget() const { return FCalendar; }
  void ShowCalendar();

 signals:
  // A date was picked in the calendar (also the one already shown).
  void DateChosen(const QDate& date);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Pick(const QDate& date);

  QFrame* FPopup;
  QCalendarWidget* FCalendar;
};

class TTimeBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TTimeBox(QWidget* parent = nullptr);
  bool IsEmpty() const;
  // Empty or a readable time.
  bool IsValid() const;
  // The time of day typed (a fraction of a day, whole minutes); 0 when empty
  // or unreadable.
  TDateTime Value() const;
  void SetValue(TDateTime value);
  bool CheckInput();
};

// The messages that refuse an unreadable text: "'13/45/2027' is not a valid date".
QString NotADate(const QString& text);
QString NotATime(const QString& text);
