#pragma once
// The main window's part in reminders: it owns the reminder controller with
// its window, the sound player, the desktop notifier and the listener the
// task manager tells about fired reminders, and shows in the window's caption
// and the tray icon that reminders are pending while the window is hidden.
#include <QObject>
#include <QString>
#include <memory>

class TDesktopNotifier;
class IMainView;
class QWidget;
class TReminderAlerts;
class TReminderSound;
class TTMReminderController;
class Tdm;

class TFrmMainReminders : public QObject {
  Q_OBJECT
 public:
  // Registers the listener with the kernel's task manager; do this before
  // the database is loaded so that reminders due meanwhile fire at the load.
  TFrmMainReminders(IMainView& view, Tdm& dm);
  ~TFrmMainReminders() override;

  // Unregisters the listener; reminders stop firing.
  void Shutdown();

  TTMReminderController& Controller() { return *FController; }
  TReminderSound& Sound() { return *FSound; }
  TDesktopNotifier& Notifier() { return *FNotifier; }
  TReminderAlerts& Alerts() { return *FAlerts; }

  // "(n reminders) " while reminders are pending and the window is hidden or
  // minimised, else empty: the caption starts with it.
  QString CaptionMark() const;
  // Brings the caption and the tray icon up to date.
  void UpdateIndicator();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool WindowHidden() const;

  IMainView& FView;
  QWidget& FWindow;
  Tdm& FDm;
  std::unique_ptr<TTMReminderController> FController;
  std::unique_ptr<TReminderSound> FSound;
  std::unique_ptr<TDesktopNotifier> FNotifier;
  std::unique_ptr<TReminderAlerts> FAlerts;
  bool FStartedHidden = false;
  bool FShutDown = false;
  bool FMarked = false;  // what the tray shows now
};
