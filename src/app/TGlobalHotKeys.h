#pragma once
// System-wide hot keys. On X11 they are key grabs on the root window; where
// there is no X server to ask (Wayland, offscreen) nothing is registered and
// the caller is told so, as it is told of a key another program already holds.
#include <QAbstractNativeEventFilter>
#include <QKeySequence>
#include <functional>
#include <vector>

class TGlobalHotKeys : public QAbstractNativeEventFilter {
 public:
  enum class TResult { Registered, Taken, Unavailable, Invalid };

  // On the application's X11 connection, when it has one.
  TGlobalHotKeys();
  // On an X connection of the caller's (an xcb_connection_t; tests), whose
  // events the caller hands to nativeEventFilter.
  explicit TGlobalHotKeys(void* xcbConnection);
  ~TGlobalHotKeys() override;
  TGlobalHotKeys(const TGlobalHotKeys&) = delete;
  TGlobalHotKeys& operator=(const TGlobalHotKeys&) = delete;

  // Whether keys can be grabbed at all here.
  bool Available() const { return FConnection != nullptr; }
  // One key with its modifiers (Ctrl, Alt, Shift, Meta): a letter, a digit or
  // a function key. A key grabbed by another program is left to it.
  TResult Register(const QKeySequence& keys, std::function<void()> action);
  void UnregisterAll();
  int RegisteredCount() const { return int(FKeys.size()); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct TKey {
    unsigned Keycode;
    uint16_t Modifiers;
    std::function<void()> Action;
  };
  void Ungrab(const TKey& key);
  void* FConnection = nullptr;  // xcb_connection_t
  unsigned FRoot = 0;
  std::vector<TKey> FKeys;
  bool FFilterInstalled = false;
  bool FOwnFilter = true;
};
