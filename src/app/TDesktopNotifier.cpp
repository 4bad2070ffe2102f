/*
 * Sends notifications over D-Bus and keeps the caller's keys matched to the ids the service gives
 * out. Notify connects if needed; the first requests wait in a queue until the capabilities are
 * known, later ones go straight to Send. The reply to Send records the id, which Close,
 * replacement and the incoming signals then use. A request that fails on the way ends in
 * OnDropped.
 */
#include "TDesktopNotifier.h"

#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage Call(const QString& method) { return QDBusMessage::createMethodCall(Service, Path, Interface, method); }
}  // namespace

TDesktopNotifier::TDesktopNotifier(QObject* parent) : QObject(parent), FUseSessionBus(true) {}

// The session bus flag stays false here, so Connect never falls back to the session bus.
TDesktopNotifier::TDesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), FBus(bus) {}

TDesktopNotifier::~TDesktopNotifier() = default;

void TDesktopNotifier::SetApplication(const QString& name, const QString& icon, const QString& desktopEntry) {
  FApplication = name;
  FIcon = icon;
  FDesktopEntry = desktopEntry;
}

void TDesktopNotifier::SetBus(const QDBusConnection& bus) {
  // The signals must be taken off the old bus before FBus is overwritten; after that there is no
  // handle left to disconnect them with.
  if (FConnected) {
    FBus->disconnect(Service, Path, Interface, "ActionInvoked", this, SLOT(ActionInvoked(uint, QString)));
    FBus->disconnect(Service, Path, Interface, "NotificationClosed", this, SLOT(NotificationClosed(uint, uint)));
  }
  FBus = bus;
  FConnected = false;
  // Another bus may have another service, so capabilities are asked again and old ids, which mean
  // nothing there, are dropped.
  FCapabilities.reset();
  FIds.clear();
  FInFlight.clear();
  FCloseOnArrival.clear();
}

// Can be called before each use: it returns at once when connected, and after a failure the next
// call tries again. The signals are hooked up only once per bus.
bool TDesktopNotifier::Connect() {
  if (FConnected) return true;
  if (!FBus) {
    if (!FUseSessionBus) return false;
    FBus = QDBusConnection::sessionBus();
  }
  if (!FBus->isConnected()) return false;
  FBus->connect(Service, Path, Interface, "ActionInvoked", this, SLOT(ActionInvoked(uint, QString)));
  FBus->connect(Service, Path, Interface, "NotificationClosed", this, SLOT(NotificationClosed(uint, uint)));
  FConnected = true;
  return true;
}

void TDesktopNotifier::Notify(const QString& key, const QString& summary, const QString& body,
                              const std::vector<TAction>& actions) {
  if (!Connect()) {
    if (OnDropped) OnDropped(key);
    return;
  }
  // A new request for the key overrides a Close that was still waiting for an earlier one to get
  // its id.
  FCloseOnArrival.erase(key);
  FInFlight.insert(key);
  TRequest request{key, summary, body, actions};
  if (FCapabilities) {
    Send(request);
    return;
  }
  FWaiting.push_back(std::move(request));
  AskCapabilities();
}

// One question serves all waiting requests; FAsking keeps further calls from sending it again
// until the reply is in.
void TDesktopNotifier::AskCapabilities() {
  if (FAsking) return;
  FAsking = true;
  auto* watcher = new QDBusPendingCallWatcher(FBus->asyncCall(Call("GetCapabilities")), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    FAsking = false;
    QDBusPendingReply<QStringList> reply = *w;
    std::vector<TRequest> waiting;
    // The queue is emptied before the loops run, because OnDropped may call Notify again, which
    // would otherwise grow the vector being walked. With FAsking already cleared, such a call can
    // start a new question.
    waiting.swap(FWaiting);
    // No service: the notifications are dropped, and the next one asks again.
    if (reply.isError()) {
      for (const TRequest& request : waiting) Dropped(request.Key);
      return;
    }
    FCapabilities = reply.value();
    for (const TRequest& request : waiting) Send(request);
  });
}

// Needs FCapabilities to be set. Actions go out as a flat list of key and text in turn, so two
// actions make four strings; without action support the list stays empty.
void TDesktopNotifier::Send(const TRequest& request) {
  QStringList actions;
  if (FCapabilities->contains("actions"))
    for (const TAction& action : request.Actions) actions << action.Key << action.Text;
  const auto shown = FIds.find(request.Key);
  // An id of 0 asks for a new notification; a known id makes the service replace the one shown.
  const uint replaces = shown == FIds.end() ? 0 : shown->second;
  QVariantMap hints;
  // A reminder fits none of the standard categories, so it names none.
  if (!FDesktopEntry.isEmpty()) hints.insert("desktop-entry", FDesktopEntry);
  // The hint must travel as a D-Bus byte, hence the explicit uchar; a plain 1 would be sent as an
  // int.
  hints.insert("urgency", QVariant::fromValue<uchar>(1));
  QDBusMessage message = Call("Notify");
  message << FApplication << replaces << FIcon << request.Summary << request.Body << actions << hints << int(-1);
  auto* watcher = new QDBusPendingCallWatcher(FBus->asyncCall(message), this);
  const QString key = request.Key;
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    QDBusPendingReply<uint> reply = *w;
    if (reply.isError()) {
      Dropped(key);
      return;
    }
    FInFlight.erase(key);
    ++FAccepted;
    FIds[key] = reply.value();
    // The id is stored first because Close looks it up; a Close that came while the request was
    // under way is carried out now.
    if (FCloseOnArrival.erase(key)) Close(key);
  });
}

// Without an id there is nothing to withdraw yet: a key in flight is marked for closing on
// arrival, an unknown key is ignored.
void TDesktopNotifier::Close(const QString& key) {
  const auto shown = FIds.find(key);
  if (shown == FIds.end()) {
    if (FInFlight.count(key)) FCloseOnArrival.insert(key);
    return;
  }
  const uint id = shown->second;
  // Forgotten before the call, so the closing signal that follows finds no key and does nothing.
  FIds.erase(shown);
  if (!Connect()) return;
  QDBusMessage message = Call("CloseNotification");
  message << id;
  FBus->asyncCall(message);
}

void TDesktopNotifier::Dropped(const QString& key) {
  FInFlight.erase(key);
  FCloseOnArrival.erase(key);
  if (OnDropped) OnDropped(key);
}

// Searches by value, as the map is ordered by key. An id that is not in the map, such as another
// program's, gives an empty string, which both signal handlers ignore.
QString TDesktopNotifier::KeyOf(uint id) const {
  for (const auto& [key, shown] : FIds)
    if (shown == id) return key;
  return {};
}

void TDesktopNotifier::ActionInvoked(uint id, const QString& action) {
  const QString key = KeyOf(id);
  if (!key.isEmpty() && OnAction) OnAction(key, action);
}

void TDesktopNotifier::NotificationClosed(uint id, uint) {
  const QString key = KeyOf(id);
  if (!key.isEmpty()) FIds.erase(key);
}
