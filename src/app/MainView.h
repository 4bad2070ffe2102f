#pragma once
// What the commands and the window's parts ask of the main window itself:
// which list is shown and its expansion, the status line and caption, hiding
// to the tray and coming back, and showing the items an undo brought back.
// The main window implements it; its parts and the commands see only this.
#include <QString>
#include <string>
#include <vector>

class ITMTask;
class QSystemTrayIcon;
class QWidget;
class TGridView;

class IMainView {
 public:
  virtual ~IMainView() = default;

  // The window as a widget: parent of messages, closed by Exit.
  virtual QWidget* WindowWidget() = 0;

  virtual TGridView* TaskView() const = 0;
  // The grid view of the active tab.
  virtual TGridView* ActiveGridView() const = 0;
  virtual bool IsTaskViewActive() const = 0;
  virtual void ActivateTaskView() = 0;
  virtual void ActivateResourceView() = 0;
  virtual void ExpandAll() = 0;
  virtual void CollapseAll() = 0;
  virtual void SetAlwaysExpand(bool on) = 0;

  virtual void ShowStatus(const QString& text) = 0;
  virtual void RefreshCaption() = 0;
  // The task whose note the note panel shows; none while the window is
  // built or taken down.
  virtual ITMTask* NoteTask() const = 0;
  // After an undo or redo: focuses the first task that came back (or selects
  // the category that did).
  virtual void ShowRestoredItems(const std::vector<std::string>& tasks, const std::vector<std::string>& categories) = 0;

  virtual void MinimizeToTray() = 0;
  virtual void RestoreFromTray() = 0;
  // None where the desktop has no tray.
  virtual QSystemTrayIcon* TrayIcon() const = 0;
};
