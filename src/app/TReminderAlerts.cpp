/*
 * Turns a fired reminder into its sound, e-mail, window entry and notification, and routes the
 * user's answers back to the controller. Remind handles one task and only queues its mail;
 * RemindersChecked then sends the queue and shows the window once for the whole check. AlertKind
 * is asked anew at each decision, so a changed setting applies to the next one.
 */
#include "TReminderAlerts.h"

#include <QCoreApplication>

#include "Clock.h"
#include "ITMTask.h"
#include "TDesktopNotifier.h"
#include "TFrmReminder.h"
#include "TTMApplicationPropManager.h"
#include "TReminderSound.h"
#include "TTMDistribution.h"
#include "TTMReminderController.h"

TReminderAlerts::TReminderAlerts(TTMReminderController& controller, TTMDistribution& distribution,
                                 TReminderSound& sound, TDesktopNotifier& notifier)
    : FController(controller), FDistribution(distribution), FSound(sound), FNotifier(notifier) {
  FNotifier.OnAction = [this](const QString& id, const QString& action) { NotificationAction(id, action); };
  // A reminder dealt with elsewhere, such as in the window, takes its notification down too.
  FController.OnPendingRemoved = [this](const std::string& id) { FNotifier.Close(QString::fromStdString(id)); };
  FNotifier.OnDropped = [this](const QString&) {
    if (!ShowsWindow()) FController.ShowIfPending();
  };
}

bool TReminderAlerts::ShowsWindow() const {
  // With no AlertKind set, the window is used and no notification is sent.
  return !AlertKind || AlertKind() != TTMApplicationPropManager::AlertNotification;
}

bool TReminderAlerts::ShowsNotification() const {
  return AlertKind && AlertKind() != TTMApplicationPropManager::AlertWindow;
}

std::string TReminderAlerts::NoticeSubject(const ITMTask& task) {
  return QCoreApplication::translate("TReminderAlerts", "Task '%1' coming soon")
      .arg(QString::fromStdString(task.GetName()))
      .toStdString();
}

void TReminderAlerts::Remind(ITMTask* task) {
  if (!task) return;
  // Restore is called only for a task that asks for the message box; its result decides whether
  // the window is hidden again below.
  const bool restored = task->GetReminderMsgBox() && Restore && Restore();
  // The sound is queued and plays while everything else goes on.
  if (!task->GetReminderSound().empty()) FSound.Play(QString::fromStdString(task->GetReminderSound()));
  if (!task->GetReminderEMail().empty())
    FDistribution.QueueEMail("", task->GetReminderEMail(), "", task->GetNoteLines(), NoticeSubject(*task));
  FController.AddReminder(task);
  if (ShowsNotification()) Notify(*task);
  if (restored && Minimize) Minimize();
}

void TReminderAlerts::RemindersChecked() {
  if (FDistribution.EMailQueue().Count() > 0) FDistribution.SendQueuedEMails();
  if (ShowsWindow()) FController.ShowIfPending();
}

void TReminderAlerts::Notify(ITMTask& task) {
  const QString due = TTMReminderController::DueDateText(task);
  const QString body = due.isEmpty() ? QString() : QCoreApplication::translate("TReminderAlerts", "Due %1").arg(due);
  // The task's identifier serves as the notification's id, which is how the action and removal
  // handlers find the reminder again.
  FNotifier.Notify(QString::fromStdString(task.GetIdentifier()), QString::fromStdString(task.GetName()), body,
                   {{"snooze", QCoreApplication::translate("TReminderAlerts", "Snooze")},
                    {"done", QCoreApplication::translate("TReminderAlerts", "Done")}});
}

void TReminderAlerts::NotificationAction(const QString& id, const QString& action) {
  if (action == "snooze") {
    // Times count in days, so 5.0 / 1440.0 is five minutes.
    FController.SnoozeUntil(id, Clock::Now() + NotificationSnooze);
  } else if (action == "done") {
    FController.CompleteFromReminder(id);
  } else if (action == "default") {
    TFrmReminder& window = FController.Window();
    FController.ShowIfPending();
    window.raise();
    window.activateWindow();
  }
}
