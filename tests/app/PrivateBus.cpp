/*
 * Runs a private dbus-daemon and hands out named connections to it, and records the notification
 * calls it receives as a service. Connect uses the address the daemon prints, so a failed start
 * leaves it empty and Started() false.
 */
#include "PrivateBus.h"

#include <QDBusConnectionInterface>

TPrivateBus::TPrivateBus() {
  const QString socket = QString::fromStdString((FDir.Path() / "bus").string());
  FDaemon = std::make_unique<QProcess>();
  FDaemon->setProgram("dbus-daemon");
  // Without forking, the daemon stays the child FDaemon holds, so the destructor can end it.
  FDaemon->setArguments({"--session", "--nofork", "--nopidfile", "--print-address=1",
                         "--address=unix:path=" + socket});
  FDaemon->start();
  if (!FDaemon->waitForStarted(5000)) return;
  // Waits up to 50 times 100 ms, about 5 s, for a whole line.
  for (int i = 0; i < 50 && !FDaemon->canReadLine(); ++i) FDaemon->waitForReadyRead(100);
  FAddress = QString::fromUtf8(FDaemon->readLine()).trimmed();
}

TPrivateBus::~TPrivateBus() {
  for (const QString& name : FNames) QDBusConnection::disconnectFromBus(name);
  if (FDaemon && FDaemon->state() != QProcess::NotRunning) {
    FDaemon->terminate();
    if (!FDaemon->waitForFinished(3000)) FDaemon->kill();
    FDaemon->waitForFinished(3000);
  }
}

QDBusConnection TPrivateBus::Connect() {
  // Static, since Qt returns the existing connection when a name is reused, even from another
  // TPrivateBus.
  static int serial = 0;
  const QString name = QString("plenvar-test-%1").arg(++serial);
  FNames << name;
  return QDBusConnection::connectToBus(FAddress, name);
}

bool TNotificationServer::Register(QDBusConnection bus) {
  return bus.registerService("org.freedesktop.Notifications") &&
         bus.registerObject("/org/freedesktop/Notifications", this,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
}

uint TNotificationServer::Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                                 const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
  // A replacement keeps its id yet is appended: replaces 0, then 1, leaves two notes with id 1.
  const uint id = replaces ? replaces : FNext++;
  Notes.push_back({app, replaces, icon, summary, body, actions, id, hints});
  return id;
}

void TNotificationServer::CloseNotification(uint id) {
  Closed.push_back(id);
  // Reason 3 means closed by a CloseNotification call.
  emit NotificationClosed(id, 3);
}
