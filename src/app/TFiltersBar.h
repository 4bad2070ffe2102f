#pragma once
// The "Filters Bar" panel: completion chooser, due-date condition chooser and
// a month calendar. It edits the kernel's filter; the filter's notification
// rebuilds the grid filter, and Sync shows the filter's state again.
#include <QWidget>

class ITMFilter;
class QCalendarWidget;
class QComboBox;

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

 private:
  void DoneChanged(int index);
  void ConditionChanged(int index);
  void DateChanged();

  ITMFilter* FFilter = nullptr;
  QComboBox* FDone;
  QComboBox* FCondition;
  QCalendarWidget* FCalendar;
  bool FSyncing = false;
};
