#pragma once
// The standard menus of a grid view: the header menu, the footer (and group
// footer) menu, and TGridColumnMenuCtrl, which fills a sub-menu with one check
// item per column each time it opens.
#include <QMenu>
#include <QPointer>

#include "GridTypes.h"

class IGridHost;

// Header menu: "Sort Ascending", "Sort Descending", "Clear Sorting" | "Group
// By This Field", "Remove from grouping", "Group By Box" | "Footer", "Group
// Footers" | "Alignment" ("Align Left", "Align Right", "Align Center") |
// "Remove This Column", "Field Chooser" | "Best Fit", "Best Fit (all columns)".
// Each item's state is refreshed before every popup.
class TGridHeaderMenu : public QMenu {
  Q_OBJECT
 public:
  TGridHeaderMenu(IGridHost& grid, int column, QWidget* parent = nullptr);
  QAction* Item(const QString& caption) const;  // by caption, sub-menus included
  void Refresh();

 private:
  QAction* Add(QMenu* menu, const char* caption, std::function<void()> run);
  IGridHost& FGrid;
  int FColumn;
};

// Footer menu: "Sum", "Min", "Max", "Count", "Average", "None" for a column of
// the footer (group -1) or of the group footers.
class TGridFooterMenu : public QMenu {
  Q_OBJECT
 public:
  TGridFooterMenu(IGridHost& grid, int column, bool groupFooter, QWidget* parent = nullptr);
  QAction* Item(const QString& caption) const;

 private:
  IGridHost& FGrid;
};

class TGridColumnMenuCtrl : public QObject {
  Q_OBJECT
 public:
  explicit TGridColumnMenuCtrl(QObject* parent = nullptr);
  void SetMenu(QMenu* menu);
  QMenu* Menu() const { return FMenu; }
  void SetGridView(IGridHost* view);
  // None once the view is gone.
  IGridHost* GridView() const { return FViewWidget ? FView : nullptr; }
  void Fill();  // what opening the sub-menu does

 private:
  QPointer<QMenu> FMenu;
  IGridHost* FView = nullptr;
  QPointer<QWidget> FViewWidget;  // the view's widget, to know when it is gone
  QMetaObject::Connection FConnection;
};
