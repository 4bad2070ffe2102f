/*
 * Turns a Qt key sequence into an X keycode and modifier mask, grabs that on the root window and
 * runs the stored action when the key press arrives. Register adds to FKeys only after all its
 * grabs succeed, and nativeEventFilter searches that list for each press. A null FConnection
 * stands for "no X server" throughout. UnregisterAll gives the grabs back and must run while the
 * connection is still open.
 */
#include "TGlobalHotKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {
// Lock and NumLock must not keep a hot key from working.
constexpr uint16_t kExtraMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// The modifiers that tell hot keys apart. Lock and NumLock are absent, so they drop out when a
// press is compared.
constexpr uint16_t kKnownModifiers =
    XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;

// The X keysym of a Qt key the grab supports (0 for any other).
uint32_t KeysymOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return uint32_t('a' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return uint32_t('0' + (key - Qt::Key_0));
  // The function keysyms are consecutive: F5 gives 0xFFBE + 4 = 0xFFC2.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0xFFBEu + uint32_t(key - Qt::Key_F1);
  return 0;
}

uint16_t ModifiersOf(Qt::KeyboardModifiers modifiers) {
  uint16_t mask = 0;
  if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
  if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & Qt::MetaModifier) mask |= XCB_MOD_MASK_4;
  return mask;
}

// Grabs need a keycode, not a keysym, so the server's keyboard table is searched for the first key
// that carries the keysym in one of its columns. 0 means no such key or no reply; real X keycodes
// start at 8.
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
  // The table is flat, with "per" keysyms for each keycode: row i starts at i * per and belongs to
  // keycode first + i.
  for (int i = 0; i < count && !found; ++i)
    for (int j = 0; j < per; ++j)
      if (syms[i * per + j] == keysym) {
        found = unsigned(first + i);
        break;
      }
  std::free(reply);
  return found;
}
}  // namespace

TGlobalHotKeys::TGlobalHotKeys() {
  // The interface is null when Qt runs on another platform than X11.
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

// The object stays unavailable if the connection is null, broken or without a screen. With
// FOwnFilter off, Register installs no filter in the application.
TGlobalHotKeys::TGlobalHotKeys(void* xcbConnection) : FOwnFilter(false) {
  auto* c = static_cast<xcb_connection_t*>(xcbConnection);
  if (!c || xcb_connection_has_error(c)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  if (!it.rem) return;
  FConnection = c;
  FRoot = it.data->root;
}

TGlobalHotKeys::~TGlobalHotKeys() {
  UnregisterAll();
  // The application may already be gone when this object is destroyed.
  if (FFilterInstalled && QCoreApplication::instance())
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

TGlobalHotKeys::TResult TGlobalHotKeys::Register(const QKeySequence& keys, std::function<void()> action) {
  if (!FConnection) return TResult::Unavailable;
  if (keys.count() != 1) return TResult::Invalid;
  const QKeyCombination combination = keys[0];
  const uint32_t keysym = KeysymOf(combination.key());
  const uint16_t modifiers = ModifiersOf(combination.keyboardModifiers());
  // A key without Ctrl, Alt or Meta would take ordinary typing away.
  if (!keysym || !(modifiers & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4))) return TResult::Invalid;
  auto* c = static_cast<xcb_connection_t*>(FConnection);
  const unsigned keycode = KeycodeOf(c, keysym);
  if (!keycode) return TResult::Invalid;
  bool taken = false;
  // X matches modifiers exactly, so the key is grabbed four times, once for each state of the two
  // locks. The checked request waits for the server's answer, as a refused grab is reported only
  // as an error.
  for (uint16_t extra : kExtraMasks) {
    xcb_void_cookie_t cookie = xcb_grab_key_checked(c, 1, FRoot, uint16_t(modifiers | extra), xcb_keycode_t(keycode),
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      std::free(error);
      taken = true;
    }
  }
  const TKey key{keycode, modifiers, std::move(action)};
  // One refusal is enough to give up the key: the grabs that did succeed are released, so it is
  // never half held.
  if (taken) {
    Ungrab(key);
    return TResult::Taken;
  }
  xcb_flush(c);
  FKeys.push_back(key);
  if (FOwnFilter && !FFilterInstalled) {
    QCoreApplication::instance()->installNativeEventFilter(this);
    FFilterInstalled = true;
  }
  return TResult::Registered;
}

void TGlobalHotKeys::Ungrab(const TKey& key) {
  auto* c = static_cast<xcb_connection_t*>(FConnection);
  for (uint16_t extra : kExtraMasks) xcb_ungrab_key(c, xcb_keycode_t(key.Keycode), FRoot, uint16_t(key.Modifiers | extra));
  xcb_flush(c);
}

void TGlobalHotKeys::UnregisterAll() {
  if (FConnection)
    for (const TKey& key : FKeys) Ungrab(key);
  FKeys.clear();
}

bool TGlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  // The top bit only marks an event sent by another client and is masked off before the type is
  // compared.
  if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
  auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
  // Ctrl with NumLock on arrives as 0x14 and becomes 0x04, the mask stored for Ctrl alone.
  const uint16_t held = press->state & kKnownModifiers;
  for (const TKey& key : FKeys)
    if (key.Keycode == press->detail && key.Modifiers == held) {
      key.Action();
      return true;
    }
  return false;
}
