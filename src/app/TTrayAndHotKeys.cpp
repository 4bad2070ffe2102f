/*
 * Moves the main window between the desktop and the tray, and offers the same three actions (new
 * task, minimise, restore) from the tray menu and from system-wide hot keys. BuildTray makes the
 * menu and, where there is a tray, the icon; whether that icon exists later decides if minimising
 * hides the window or leaves it on the task bar. ApplyHotKeys can run again whenever the settings
 * change.
 */
#include "TTrayAndHotKeys.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindow>
#include <array>

#include "CommandSet.h"
#include "MainView.h"
#include "THotKeyBindings.h"
#include "TTMApplicationPropManager.h"

TTrayAndHotKeys::TTrayAndHotKeys(QMainWindow& window, IMainView& view, TCommandSet& commands,
                                 std::function<void()> saveLayout)
    : QObject(&window), FWindow(window), FView(view), FCommands(commands), FSaveLayout(std::move(saveLayout)) {}

// Defined here because the unique_ptr needs the complete THotKeyBindings, which the header only
// declares.
TTrayAndHotKeys::~TTrayAndHotKeys() = default;

void TTrayAndHotKeys::BuildTray() {
  TCommandSet& c = FCommands;
  FMenu = new QMenu(&FWindow);
  FMenu->addAction(c.ActionAbout);
  FMenu->addAction(c.ActionHelp);
  QAction* support = FMenu->addAction(tr("Internet Support"));
  connect(support, &QAction::triggered, c.ActionWebPage, &QAction::trigger);
  FMenu->addSeparator();
  FMinimize = FMenu->addAction(tr("Minimize to Tray"));
  FMinimize->setShortcut(QKeySequence("Ctrl+Alt+H"));
  connect(FMinimize, &QAction::triggered, this, &TTrayAndHotKeys::MinimizeToTray);
  FRestore = FMenu->addAction(tr("Restore from Tray"));
  FRestore->setShortcut(QKeySequence("Ctrl+Alt+S"));
  connect(FRestore, &QAction::triggered, this, &TTrayAndHotKeys::RestoreFromTray);
  FMenu->addAction(c.ActionExit);
  // Create Task, first of the window's own entries.
  auto* newTask = new QAction(tr("New Task"), FMenu);
  newTask->setObjectName("TrayNewTask");
  newTask->setShortcut(QKeySequence("Ctrl+Alt+A"));
  connect(newTask, &QAction::triggered, this, &TTrayAndHotKeys::NewTask);
  FMenu->insertAction(FMinimize, newTask);
  // Set at each opening, so that just one of the two entries is enabled, following the window's
  // visibility.
  connect(FMenu, &QMenu::aboutToShow, this, [this] {
    FMinimize->setEnabled(FWindow.isVisible());
    FRestore->setEnabled(!FWindow.isVisible());
  });
  // FIcon stays null here, and HidesToTray() then answers false.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  FIcon = new QSystemTrayIcon(QApplication::windowIcon(), &FWindow);
  FIcon->setToolTip(QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle()));
  FIcon->setContextMenu(FMenu);
  connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) RestoreFromTray();
  });
  FIcon->show();
}

void TTrayAndHotKeys::ApplyHotKeys(const TTMApplicationPropManager& settings) {
  // Made once and reused. The callbacks are told apart by position: new task, minimise, restore.
  if (!FHotKeys)
    FHotKeys = std::make_unique<THotKeyBindings>(std::array<std::function<void()>, THotKeyBindings::Count>{
        [this] { NewTask(); }, [this] { MinimizeToTray(); }, [this] { RestoreFromTray(); }});
  FHotKeys->Apply(settings);
}

bool TTrayAndHotKeys::HidesToTray() const { return FIcon && QSystemTrayIcon::isSystemTrayAvailable(); }

void TTrayAndHotKeys::MinimizeToTray() {
  // Runs first, while the window is still shown as the user arranged it.
  FSaveLayout();
  if (HidesToTray()) FWindow.hide();
  else FWindow.showMinimized();  // no tray: the task bar keeps the window in reach
}

void TTrayAndHotKeys::RestoreFromTray() {
  // Hidden to the tray, minimised, or both: shown in its normal state and
  // brought to the front.
  FWindow.setWindowState((FWindow.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  FWindow.show();
  FWindow.raise();
  FWindow.activateWindow();
  // The native handle is null until the window has been created.
  if (QWindow* window = FWindow.windowHandle()) window->requestActivate();
}

void TTrayAndHotKeys::NewTask() {
  RestoreFromTray();
  FView.ActivateTaskView();
  // Queued, so Create Task starts from the event loop after the window has been shown and the task
  // list made active.
  QMetaObject::invokeMethod(FCommands.ActionNewTask, "trigger", Qt::QueuedConnection);
}

void TTrayAndHotKeys::WindowStateChanged() {
  // Queued so the window is not hidden while its state change is still being handled. Without a
  // tray nothing happens, so the showMinimized() fallback does not call back into itself.
  if (FWindow.isMinimized() && HidesToTray())
    QMetaObject::invokeMethod(this, [this] { MinimizeToTray(); }, Qt::QueuedConnection);
}

void TTrayAndHotKeys::ReleaseHotKeys() {
  // Null if ApplyHotKeys never ran.
  if (FHotKeys) FHotKeys->Release();
}
