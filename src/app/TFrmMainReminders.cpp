/*
 * Ties the reminder parts to the window and the kernel's task manager. The constructor wires them
 * together and registers the alerts object as the listener. From then on, a change in the pending
 * reminders or in the window's visibility leads to UpdateIndicator, which refreshes caption and
 * tray. Shutdown cuts these ties and needs the task manager to be still alive; the destructor runs
 * it too.
 */
#include "TFrmMainReminders.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "CommandSet.h"
#include "ITMTaskManager.h"
#include "TDesktopNotifier.h"
#include "MainView.h"
#include "TFrmReminder.h"
#include "TReminderAlerts.h"
#include "TReminderSound.h"
#include "TTMApplicationPropManager.h"
#include "TTMFacade.h"
#include "TTMReminderController.h"
#include "Tdm.h"

namespace {
QString PendingText(int count) {
  return count == 1 ? TFrmMainReminders::tr("1 reminder") : TFrmMainReminders::tr("%1 reminders").arg(count);
}

// The application icon with a red dot in its corner.
QIcon MarkedIcon(const QIcon& icon) {
  QPixmap pixmap = icon.pixmap(64, 64);
  // A null pixmap cannot be painted on, so the dot then gets a transparent canvas.
  if (pixmap.isNull()) {
    pixmap = QPixmap(64, 64);
    pixmap.fill(Qt::transparent);
  }
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 3));
  painter.setBrush(QColor(220, 30, 30));
  // The circle spans 34 to 62 across and 2 to 30 down; the pen adds 1.5 on each side, so it stays
  // within 64 by 64.
  painter.drawEllipse(QRectF(34, 2, 28, 28));
  return QIcon(pixmap);
}
}  // namespace

TFrmMainReminders::TFrmMainReminders(IMainView& view, Tdm& dm)
    : FView(view),
      FWindow(*view.WindowWidget()),
      FDm(dm),
      FController(std::make_unique<TTMReminderController>(&FWindow)),
      FSound(std::make_unique<TReminderSound>()),
      FNotifier(std::make_unique<TDesktopNotifier>()),
      FStartedHidden(dm.Settings().GetMinimizeOnStartUp()) {
  // The icon the package installs, and the menu entry the notifications belong to.
  FNotifier->SetApplication(QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle()),
                            QStringLiteral("plenvar"), QStringLiteral("org.plenvar.Plenvar"));
  ITMTaskManager* tasks = FDm.Kernel().GetTaskManager();
  FController->SetTaskManager(tasks);
  FController->SetKernel(&FDm.Kernel());
  FController->OnPendingChanged = [this] { UpdateIndicator(); };
  FAlerts = std::make_unique<TReminderAlerts>(*FController, FDm.Commands().Distribution(), *FSound, *FNotifier);
  // Only while the window was started hidden and still is.
  FAlerts->Restore = [this] {
    if (!FStartedHidden || !WindowHidden()) return false;
    FView.RestoreFromTray();
    return true;
  };
  FAlerts->Minimize = [this] { FView.MinimizeToTray(); };
  FAlerts->AlertKind = [this] { return FDm.Settings().GetReminderAlert(); };
  // Registered last, so a reminder that fires finds the callbacks above already set.
  tasks->SetReminderListener(FAlerts.get());
  FWindow.installEventFilter(this);
}

TFrmMainReminders::~TFrmMainReminders() {
  Shutdown();
  FWindow.removeEventFilter(this);
}

void TFrmMainReminders::Shutdown() {
  // The destructor calls this again after an explicit shutdown; the second call does nothing.
  if (FShutDown) return;
  FShutDown = true;
  ITMTaskManager* tasks = FDm.Kernel().GetTaskManager();
  // A listener that someone else has set since is left in place.
  if (tasks->GetReminderListener() == FAlerts.get()) tasks->SetReminderListener(nullptr);
  // Cleared first, so that detaching the task manager cannot call back into UpdateIndicator.
  FController->OnPendingChanged = nullptr;
  FController->SetTaskManager(nullptr);
  FController->Window().hide();
}

// Qt still reports a minimised window as visible, hence both tests.
bool TFrmMainReminders::WindowHidden() const { return !FWindow.isVisible() || FWindow.isMinimized(); }

QString TFrmMainReminders::CaptionMark() const {
  const int count = FController->Count();
  if (count == 0 || !WindowHidden()) return {};
  return tr("(%1) ").arg(PendingText(count));
}

void TFrmMainReminders::UpdateIndicator() {
  FView.RefreshCaption();
  QSystemTrayIcon* tray = FView.TrayIcon();
  if (!tray) return;
  const int count = FController->Count();
  const bool mark = count > 0 && WindowHidden();
  const QString title = QString::fromStdString(TTMApplicationPropManager::GetApplicationTitle());
  tray->setToolTip(mark ? title + "\n" + tr("%1 pending").arg(PendingText(count)) : title);
  // The tooltip follows the count, but the icon is redrawn only when the mark flips: going from 2
  // to 3 pending leaves it alone.
  if (mark != FMarked) {
    FMarked = mark;
    tray->setIcon(mark ? MarkedIcon(QApplication::windowIcon()) : QApplication::windowIcon());
  }
}

bool TFrmMainReminders::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FWindow && !FShutDown) {
    const QEvent::Type type = event->type();
    // The filter sees the event before the window does, so the update is queued to read the state
    // after it.
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowStateChange)
      QMetaObject::invokeMethod(this, [this] { UpdateIndicator(); }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}
