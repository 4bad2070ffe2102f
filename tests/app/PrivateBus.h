#pragma once
// A D-Bus session bus of the test's own (dbus-daemon on a socket in a
// temporary folder), and a notification service on it that records what it
// is sent and can invoke actions as a user would.
#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "TempDir.h"

class TPrivateBus {
 public:
  TPrivateBus();
  ~TPrivateBus();
  bool Started() const { return !FAddress.isEmpty(); }
  QString Address() const { return FAddress; }
  // A new connection of its own, under a name unique in the process.
  QDBusConnection Connect();

 private:
  TTempDir FDir;
  std::unique_ptr<QProcess> FDaemon;
  QString FAddress;
  QStringList FNames;
};

class TNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct TNote {
    QString Application;
    uint Replaces;
    QString Icon, Summary, Body;
    QStringList Actions;
    uint Id;
    QVariantMap Hints;
  };
  // Owns the service name on the bus; false when it could not.
  bool Register(QDBusConnection bus);
  std::vector<TNote> Notes;
  std::vector<uint> Closed;
  QStringList Caps{"body", "actions"};

  // The user clicks an action of a notification.
  void Invoke(uint id, const QString& action) { emit ActionInvoked(id, action); }

 public slots:
  QStringList GetCapabilities() { return Caps; }
  uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int timeout);
  void CloseNotification(uint id);

 signals:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  uint FNext = 1;
};
