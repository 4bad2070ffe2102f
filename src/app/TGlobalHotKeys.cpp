/*
 * Grabs Ctrl+Alt+letter keys on the X11 root window and runs an action when one is pressed.
 * Register turns the letter into a keycode, grabs it and stores it in FKeys; nativeEventFilter
 * then looks up incoming key presses there. Without an X11 connection FConnection stays null and
 * Register returns false.
 */
#include "TGlobalHotKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// Lock and NumLock must not keep a hot key from working.
constexpr uint16_t kExtraMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr uint16_t kModifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// Searches the server's keyboard table, which holds a row of keysyms for each keycode, and returns
// 0 when the keysym is absent; X keycodes start at 8, so 0 is free for that. With min_keycode 8
// and 7 keysyms per keycode, a match at index 210 is row 30, hence keycode 38.
unsigned KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* reply =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr);
  if (!reply) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
  const int per = reply->keysyms_per_keycode;
  unsigned found = 0;
  for (int i = 0; i < count && !found; ++i)
    for (int j = 0; j < per; ++j)
      if (syms[i * per + j] == keysym) {
        found = unsigned(first + i);
        break;
      }
  // xcb replies are allocated with malloc and belong to the caller; syms points into this block,
  // so it is freed only after the search.
  std::free(reply);
  return found;
}
}  // namespace

TGlobalHotKeys::TGlobalHotKeys() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return;
  auto* c = x11->connection();
  FConnection = c;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  if (!it.rem) {
    FConnection = nullptr;
    return;
  }
  FRoot = it.data->root;
}

TGlobalHotKeys::~TGlobalHotKeys() {
  // The grabs are released first, then the filter goes, as Qt would otherwise keep a pointer to a
  // destroyed object.
  UnregisterAll();
  if (FFilterInstalled && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TGlobalHotKeys::Register(char letter, std::function<void()> action) {
  if (!FConnection || letter < 'a' || letter > 'z') return false;
  auto* c = static_cast<xcb_connection_t*>(FConnection);
  const unsigned keycode = KeycodeOf(c, uint32_t(letter));  // Latin letters: keysym = ASCII
  if (!keycode) return false;
  bool taken = false;
  // A grab matches its modifier state exactly, so each letter needs four grabs, one for every
  // combination of the two lock modifiers.
  for (uint16_t extra : kExtraMasks) {
    xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, FRoot, uint16_t(kModifiers | extra), xcb_keycode_t(keycode),
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // The checked request waits for the server's answer, which is how a key held by another client
    // shows up here.
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      std::free(error);
      taken = true;
    }
  }
  if (taken) {
    // All or nothing: one refused combination gives back the others, so a key never works only in
    // some lock states.
    for (uint16_t extra : kExtraMasks) xcb_ungrab_key(c, xcb_keycode_t(keycode), FRoot, uint16_t(kModifiers | extra));
    xcb_flush(c);
    return false;
  }
  xcb_flush(c);
  FKeys.push_back({keycode, std::move(action)});
  if (!FFilterInstalled) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    FFilterInstalled = true;
  }
  return true;
}

// Leaves the event filter installed; FFilterInstalled stays true so that a later Register does not
// install it again.
void TGlobalHotKeys::UnregisterAll() {
  if (FConnection) {
    auto* c = static_cast<xcb_connection_t*>(FConnection);
    for (const TKey& key : FKeys)
      for (uint16_t extra : kExtraMasks) xcb_ungrab_key(c, xcb_keycode_t(key.Keycode), FRoot, uint16_t(kModifiers | extra));
    xcb_flush(c);
  }
  FKeys.clear();
}

bool TGlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  // The mask drops the top bit, which marks events sent by another client.
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
  // Only Ctrl and Alt are compared, so the lock bits let through by the extra grabs do not matter.
  if ((press->state & kModifiers) != kModifiers) return false;
  for (const TKey& key : FKeys)
    if (key.Keycode == press->detail) {
      key.Action();
      // True stops Qt from handling the key press any further.
      return true;
    }
  return false;
}
