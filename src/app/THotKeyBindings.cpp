/*
 * Grabs the configured keys for the three window commands and remembers how each attempt ended.
 * Apply lets go of the old keys, reads the settings and registers again; StatusText puts the
 * stored results into words. Actions, results and key texts are all indexed by TBinding.
 */
#include "THotKeyBindings.h"

#include <QGuiApplication>

#include "TTMApplicationPropManager.h"

THotKeyBindings::THotKeyBindings(std::array<std::function<void()>, Count> actions,
                                 std::unique_ptr<TGlobalHotKeys> keys)
    : FActions(std::move(actions)), FKeys(std::move(keys)) {
  FResults.fill(TGlobalHotKeys::TResult::Unavailable);
}

THotKeyBindings::~THotKeyBindings() { Release(); }

void THotKeyBindings::Release() {
  if (FKeys) FKeys->UnregisterAll();
}

void THotKeyBindings::Apply(const TTMApplicationPropManager& settings) {
  // The old grabs go first, so a key moved from one binding to another is free again.
  Release();
  FEnabled = settings.GetGlobalHotKeys();
  // The order has to follow TBinding, since the index also selects the action and the result.
  const std::string keys[Count] = {settings.GetHotKeyNewTask(), settings.GetHotKeyMinimize(),
                                   settings.GetHotKeyRestore()};
  for (int i = 0; i < Count; ++i) {
    // Reset first, so that a result from an earlier Apply does not linger while the keys are off.
    FResults[i] = TGlobalHotKeys::TResult::Unavailable;
    if (!FEnabled) continue;
    // The portable form reads "Ctrl" and the like whatever the interface language is. An empty
    // text gives an empty sequence, which Register refuses as Invalid.
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys[i]), QKeySequence::PortableText);
    FResults[i] = FKeys->Register(sequence, FActions[i]);
  }
}

QString THotKeyBindings::Caption(TBinding binding) {
  switch (binding) {
    case NewTask: return tr("New Task");
    case MinimizeToTray: return tr("Minimize to Tray");
    case RestoreFromTray: return tr("Restore from Tray");
    default: return {};
  }
}

QString THotKeyBindings::StatusText(TBinding binding) const {
  if (!FEnabled) return tr("Off");
  switch (FResults[binding]) {
    case TGlobalHotKeys::TResult::Registered: return tr("Works");
    case TGlobalHotKeys::TResult::Taken: return tr("Held by another program");
    case TGlobalHotKeys::TResult::Invalid:
      return tr("Not a key for a hot key (a letter, digit or F-key with Ctrl, Alt or Meta)");
    case TGlobalHotKeys::TResult::Unavailable:
      return QGuiApplication::platformName() == "wayland"
                 ? tr("Not available on Wayland: the desktop gives no program system-wide keys")
                 : tr("Not available on this desktop");
  }
  return {};
}
