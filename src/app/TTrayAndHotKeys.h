#pragma once
// The main window's way to the tray and back: the tray icon with its menu,
// hiding the window to the tray (minimised instead where the desktop has no
// tray, so the task bar still reaches it), bringing it back, Ctrl+Alt+A's new
// task, and the system-wide hot keys for these three.
#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;
class IMainView;
class TCommandSet;
class THotKeyBindings;
class TTMApplicationPropManager;

class TTrayAndHotKeys : public QObject {
  Q_OBJECT
 public:
  // saveLayout runs before the window hides.
  TTrayAndHotKeys(QMainWindow& window, IMainView& view, TCommandSet& commands, std::function<void()> saveLayout);
  ~TTrayAndHotKeys() override;

  // The tray menu, and the tray icon where the desktop has a tray.
  void BuildTray();
  // The hot keys as the settings name them; the first call makes them.
  void ApplyHotKeys(const TTMApplicationPropManager& settings);

  // Saves the layout and hides the window to the tray.
  void MinimizeToTray();
  void RestoreFromTray();
  // To the front, the task list active, Create Task.
  void NewTask();
  // The window was minimised: with a tray it goes there.
  void WindowStateChanged();
  // At the window's close: the hot keys let go.
  void ReleaseHotKeys();

  QSystemTrayIcon* Icon() const { return FIcon; }
  THotKeyBindings* HotKeys() const { return FHotKeys.get(); }

 private:
  bool HidesToTray() const;

  QMainWindow& FWindow;
  IMainView& FView;
  TCommandSet& FCommands;
  std::function<void()> FSaveLayout;
  QMenu* FMenu = nullptr;
  QAction* FMinimize = nullptr;
  QAction* FRestore = nullptr;
  QSystemTrayIcon* FIcon = nullptr;
  std::unique_ptr<THotKeyBindings> FHotKeys;
};
