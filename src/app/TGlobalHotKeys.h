#pragma once
// System-wide hot keys Ctrl+Alt+<letter>. On X11 they are key grabs on the
// root window; elsewhere (Wayland, offscreen) and for keys another program
// holds, registration is skipped silently.
#include <QAbstractNativeEventFilter>
#include <functional>
#include <vector>

class TGlobalHotKeys : public QAbstractNativeEventFilter {
 public:
  TGlobalHotKeys();
  ~TGlobalHotKeys() override;
  TGlobalHotKeys(const TGlobalHotKeys&) = delete;
  TGlobalHotKeys& operator=(const TGlobalHotKeys&) = delete;

  // Ctrl+Alt+letter (a lower-case Latin letter); false when not registered.
  bool Register(char letter, std::function<void()> action);
  void UnregisterAll();
  int RegisteredCount() const { return int(FKeys.size()); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct TKey {
    unsigned Keycode;
    std::function<void()> Action;
  };
  void* FConnection = nullptr;  // xcb_connection_t
  unsigned FRoot = 0;
  std::vector<TKey> FKeys;
  bool FFilterInstalled = false;
};
