#pragma once
// The main window's system-wide hot keys as the settings name them: New Task,
// Minimize to Tray and Restore from Tray, each on its own key, all of them on
// or off together. Each key's state after the last Apply can be told in
// words: working, held by another program, or not available on this desktop.
#include <QCoreApplication>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "TGlobalHotKeys.h"

class TTMApplicationPropManager;

class THotKeyBindings {
  Q_DECLARE_TR_FUNCTIONS(THotKeyBindings)

 public:
  enum TBinding { NewTask, MinimizeToTray, RestoreFromTray, Count };
  // What each binding runs.
  explicit THotKeyBindings(std::array<std::function<void()>, Count> actions,
                           std::unique_ptr<TGlobalHotKeys> keys = std::make_unique<TGlobalHotKeys>());
  ~THotKeyBindings();

  // Grabs the keys the settings name (none while they are off), letting go of
  // the ones grabbed before.
  void Apply(const TTMApplicationPropManager& settings);
  void Release();

  TGlobalHotKeys::TResult Result(TBinding binding) const { return FResults[binding]; }
  bool Enabled() const { return FEnabled; }
  // The state of a binding for the Options dialog; empty while it works.
  QString StatusText(TBinding binding) const;
  // The caption of a binding ("New Task", ...).
  static QString Caption(TBinding binding);

 private:
  std::array<std::function<void()>, Count> FActions;
  std::unique_ptr<TGlobalHotKeys> FKeys;
  std::array<TGlobalHotKeys::TResult, Count> FResults{};
  bool FEnabled = false;
};
