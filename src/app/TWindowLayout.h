#pragma once
// The main window's layout between runs: its position (TFrmMain.dsk in the
// Dsk folder), the places of its toolbars and panels (restored only when the
// layout version file names the current version), the sizes of the panels in
// the built-in layout, and the view properties: style sheet, navigation
// group, the grids' options and state, Always Expand.
#include <QString>
#include <functional>

#include "AppPaths.h"

class QAction;
class QDockWidget;
class QMainWindow;
class QToolBox;
class TGridView;

class TWindowLayout {
 public:
  static constexpr int Version = 25;

  struct TParts {
    // The panel with the caption, or none.
    std::function<QDockWidget*(const QString& caption)> Panel;
    QToolBox* Navigation = nullptr;
    TGridView* Tasks = nullptr;
    TGridView* Resources = nullptr;
    // Run before the stored places are restored (the commands' visible states).
    std::function<void()> UpdateCommands;
    std::function<void(const QString& name)> ApplyStyleSheet;
    std::function<void(bool on)> SetAlwaysExpand;
    QAction* AlwaysExpand = nullptr;
    QAction* ShowNotes = nullptr;
  };

  TWindowLayout(QMainWindow& window, const TAppPaths& paths, TParts parts);

  // A file of the Dsk folder.
  QString DskFile(const QString& name) const;

  // Reads the layout version file and writes the current version; restores
  // the position (or fills 90% of the screen) and, when the version read was
  // current, the stored toolbars and panels.
  void Restore();
  bool Restored() const { return FRestored; }
  // Every toolbar of the window docked in a toolbar area, whatever the
  // restored layout held (a floating or unplaced toolbar could cover the
  // menu bar).
  void DockStrayToolBars();
  // Sizes of the panels in the built-in layout, set once the window is shown.
  void SizeBuiltInPanels();
  void Save();

  void SaveProperties();
  void RestoreProperties();

 private:
  QMainWindow& FWindow;
  TAppPaths FPaths;
  TParts FParts;
  bool FRestored = false;
};
