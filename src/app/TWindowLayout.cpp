/*
 * Keeps the main window's arrangement between runs in several settings files: geometry, tool bars,
 * docks and view properties. Restore reads what Save wrote, but takes the bars and docks only if
 * the stored layout version equals the current one; FRestored records whether either state was
 * accepted. SaveProperties and RestoreProperties are a separate pair for the views' own options.
 * The panels, views and callbacks come from the caller in FParts.
 */
#include "TWindowLayout.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <QToolBox>

#include "GridView.h"
#include "PrivateSettings.h"

namespace {
QString FromPath(const std::filesystem::path& p) { return QFile::decodeName(QByteArray::fromStdString(p.string())); }
}  // namespace

TWindowLayout::TWindowLayout(QMainWindow& window, const TAppPaths& paths, TParts parts)
    : FWindow(window), FPaths(paths), FParts(std::move(parts)) {}

QString TWindowLayout::DskFile(const QString& name) const { return FromPath(FPaths.DskDir()) + "/" + name; }

void TWindowLayout::Restore() {
  const QString versionFile = FromPath(FPaths.LayoutVersionFileName());
  int version = 0;
  {
    TPrivateSettings store(versionFile);
    // A missing file reads as 0. The current number is written back at once, so a mismatch skips
    // the stored bars and docks on this start only.
    version = store.value("Version/Value", 0).toInt();
    store.setValue("Version/Value", Version);
  }
  TPrivateSettings position(DskFile("TFrmMain.dsk"));
  if (position.contains("Position/Geometry")) {
    FWindow.restoreGeometry(position.value("Position/Geometry").toByteArray());
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Nine tenths of the free screen area, at least 900 x 600: an area of 1920 x 1080 gives 1728 x
    // 972.
    FWindow.resize(std::max(900, area.width() * 9 / 10), std::max(600, area.height() * 9 / 10));
    FWindow.move(area.center() - FWindow.rect().center());
  }
  FParts.UpdateCommands();
  FRestored = false;
  // Done before the saved states are read, so that they override these widths.
  FWindow.resizeDocks({FParts.Panel("Navigation Bar"), FParts.Panel("Filters Bar")}, {170, 230}, Qt::Horizontal);
  if (version != Version) return;
  TPrivateSettings bars(FromPath(FPaths.BarLayoutFileName()));
  // The numbers 1 and 2 must match those in Save(), or restoreState refuses the data and returns
  // false. The docks are applied last and so win where the two states differ.
  if (bars.contains("Bars/State")) FRestored = FWindow.restoreState(bars.value("Bars/State").toByteArray(), 1);
  const QString dockFile = FromPath(FPaths.DockLayoutFileName());
  if (QFile::exists(dockFile)) {
    TPrivateSettings docks(dockFile);
    if (docks.contains("Docks/State"))
      FRestored = FWindow.restoreState(docks.value("Docks/State").toByteArray(), 2) || FRestored;
  }
}

void TWindowLayout::SizeBuiltInPanels() {
  // The built-in layout gives the task list the room: a low note panel, and
  // on the right the category tree first, the filters, then the assignments.
  FWindow.resizeDocks({FParts.Panel("Note")}, {110}, Qt::Vertical);
  // A window 1000 high leaves 740, shared out as 296, 310 and 133. The floor of 300 keeps the
  // shares usable in a low window.
  const int right = std::max(300, FWindow.height() - 260);
  FWindow.resizeDocks(
      {FParts.Panel("Categories Bar"), FParts.Panel("Filters Bar"), FParts.Panel("Resource Assignment Bar")},
      {right * 40 / 100, right * 42 / 100, right * 18 / 100}, Qt::Vertical);
}

void TWindowLayout::DockStrayToolBars() {
  // Direct children only, so tool bars inside the panels are left alone.
  for (QToolBar* bar : FWindow.findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    bar->setFloatable(false);
    if (!bar->isWindow() && FWindow.toolBarArea(bar) != Qt::NoToolBarArea) continue;
    // Read before the removal, because removeToolBar hides the bar.
    const bool shown = !bar->isHidden();
    FWindow.removeToolBar(bar);
    FWindow.addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(shown);
  }
}

void TWindowLayout::Save() {
  {
    TPrivateSettings position(DskFile("TFrmMain.dsk"));
    position.setValue("Position/Geometry", FWindow.saveGeometry());
  }
  TPrivateSettings bars(FromPath(FPaths.BarLayoutFileName()));
  bars.setValue("Bars/State", FWindow.saveState(1));
  TPrivateSettings docks(FromPath(FPaths.DockLayoutFileName()));
  docks.setValue("Docks/State", FWindow.saveState(2));
}

void TWindowLayout::SaveProperties() {
  TPrivateSettings store(FromPath(FPaths.PropertiesStoreFileName()));
  store.setValue("View/StyleSheet", FParts.Tasks->StyleSheetName());
  store.setValue("View/NavigationGroup", FParts.Navigation->currentIndex());
  FParts.Tasks->SaveOptions(store, "TaskView");
  FParts.Tasks->SaveState(store, "TaskView");
  FParts.Resources->SaveOptions(store, "ResourceView");
  store.setValue("TaskView/AlwaysExpand", FParts.Tasks->AlwaysExpanded());
}

void TWindowLayout::RestoreProperties() {
  TPrivateSettings store(FromPath(FPaths.PropertiesStoreFileName()));
  // A key not stored yet leaves the current setting alone.
  if (store.contains("View/StyleSheet")) FParts.ApplyStyleSheet(store.value("View/StyleSheet").toString());
  if (store.contains("View/NavigationGroup"))
    FParts.Navigation->setCurrentIndex(store.value("View/NavigationGroup").toInt());
  FParts.Tasks->RestoreOptions(store, "TaskView");
  FParts.Tasks->RestoreState(store, "TaskView");
  FParts.Resources->RestoreOptions(store, "ResourceView");
  FParts.SetAlwaysExpand(store.value("TaskView/AlwaysExpand", false).toBool());
  // The two actions are ticked from the view's actual state, so this must come after the options
  // are restored and the expansion is set.
  FParts.AlwaysExpand->setChecked(FParts.Tasks->AlwaysExpanded());
  FParts.ShowNotes->setChecked(FParts.Tasks->PreviewVisible());
}
