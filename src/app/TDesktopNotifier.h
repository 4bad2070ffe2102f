#pragma once
// Desktop notifications through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). Every call is
// asynchronous, so a slow or missing service never holds up the window; with
// no bus or no service nothing is shown and nothing fails. Each notification
// has a key of the caller's; a second notification with the same key replaces
// the first, and the actions the user invokes come back with that key.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

class QDBusPendingCallWatcher;

class TDesktopNotifier : public QObject {
  Q_OBJECT
 public:
  struct TAction {
    QString Key;
    QString Text;
  };

  // On the session bus, connected at the first notification.
  explicit TDesktopNotifier(QObject* parent = nullptr);
  // On the given bus (a private one in tests).
  TDesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);
  ~TDesktopNotifier() override;

  // The name and icon the notifications carry, and the desktop entry they
  // belong to (the "desktop-entry" hint: the desktop groups and configures
  // them by it).
  void SetApplication(const QString& name, const QString& icon, const QString& desktopEntry = {});
  // Uses another bus from now on (what was shown on the old one is forgotten).
  void SetBus(const QDBusConnection& bus);
  // Shows (or replaces) the notification of a key. The actions are offered
  // only where the service says it supports actions.
  void Notify(const QString& key, const QString& summary, const QString& body,
              const std::vector<TAction>& actions = {});
  // Withdraws the notification of a key, if one is shown.
  void Close(const QString& key);

  // The service answered the capabilities question (none when it did not).
  std::optional<QStringList> Capabilities() const { return FCapabilities; }
  // Notifications the service has accepted so far.
  int Accepted() const { return FAccepted; }

  // The user invoked an action ("default": the notification itself).
  std::function<void(const QString& key, const QString& action)> OnAction;
  // A notification could not be shown (no bus, no service, a refusal).
  std::function<void(const QString& key)> OnDropped;

 private slots:
  void ActionInvoked(uint id, const QString& action);
  void NotificationClosed(uint id, uint reason);

 private:
  struct TRequest {
    QString Key, Summary, Body;
    std::vector<TAction> Actions;
  };
  bool Connect();
  void AskCapabilities();
  void Send(const TRequest& request);
  QString KeyOf(uint id) const;
  void Dropped(const QString& key);

  std::optional<QDBusConnection> FBus;
  bool FUseSessionBus = false;
  bool FConnected = false;
  bool FAsking = false;
  QString FApplication = "Plenvar";
  QString FIcon;
  QString FDesktopEntry;
  std::optional<QStringList> FCapabilities;
  std::vector<TRequest> FWaiting;  // until the capabilities are known
  std::map<QString, uint> FIds;    // key -> id of the notification shown
  std::set<QString> FInFlight;        // asked for, not answered yet
  std::set<QString> FCloseOnArrival;  // closed before the service gave an id
  int FAccepted = 0;
};
