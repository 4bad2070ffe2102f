#pragma once
// The "Filters Bar" panel: completion chooser, due-date condition chooser, a
// box in which the filter's date can be typed, and a month calendar. It edits the kernel's filter; the filter's notification
// rebuilds the grid filter, and Sync shows the filter's state again.
#include <QWidget>

class ITMFilter;
class QCalendarWidget;
class QComboBox;
class TDateBox;

class TFiltersBar : public QWidget {
  Q_OBJECT
 public:
  explicit TFiltersBar(QWidget* parent = nullptr);
  void SetFilter(ITMFilter* filter) { FFilter = filter; }
  // Shows the filter's completion mode, condition and (when set) date.
  void Sync();

  QComboBox* DoneChooser() const { return FDone; }
  QComboBox* ConditionChooser() const { return FCondition; }
  QCalendarWidget* Calendar() const { return FCalendar; }
  TDateBox* DateBox() const { return FDateBox; }

 private:
  void DoneChanged(int index);
  void ConditionChanged(int index);
  void DateChanged();
  void DateTyped();

  ITMFilter* FFilter = nullptr;
  QComboBox* FDone;
  QComboBox* FCondition;
  TDateBox* FDateBox;
  QCalendarWidget* FCalendar;
  bool FSyncing = false;
};
