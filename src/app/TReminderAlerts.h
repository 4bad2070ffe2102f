#pragma once
// What happens when a task's reminder fires, for the main window: its sound
// is played, its e-mail notice queued, the task joins the reminder window and
// a desktop notification tells about it; at the end of every check the queued
// notices are sent and the reminder window comes up when anything is pending.
#include <QObject>
#include <functional>

#include "TMListeners.h"

class ITMTask;
class TDesktopNotifier;
class TReminderSound;
class TTMDistribution;
class TTMReminderController;

class TReminderAlerts : public IReminderListener {
 public:
  TReminderAlerts(TTMReminderController& controller, TTMDistribution& distribution, TReminderSound& sound,
                  TDesktopNotifier& notifier);

  // The main window while it was started hidden: Restore brings it up for a
  // reminder that asks for it and says whether it did; Minimize hides it again.
  std::function<bool()> Restore;
  std::function<void()> Minimize;
  // How a reminder is shown (TTMApplicationPropManager::TReminderAlert): the
  // reminder window, a desktop notification, or both. A notification that
  // cannot be shown brings the window up instead, so no reminder goes unseen.
  std::function<int()> AlertKind;

  // The subject of a task's e-mail notice.
  static std::string NoticeSubject(const ITMTask& task);
  // Snooze from a desktop notification: this long from now.
  static constexpr double NotificationSnooze = 5.0 / 1440.0;

  // IReminderListener
  void RemindersChecked() override;
  void Remind(ITMTask* task) override;

 private:
  void Notify(ITMTask& task);
  void NotificationAction(const QString& id, const QString& action);
  bool ShowsWindow() const;
  bool ShowsNotification() const;

  TTMReminderController& FController;
  TTMDistribution& FDistribution;
  TReminderSound& FSound;
  TDesktopNotifier& FNotifier;
};
