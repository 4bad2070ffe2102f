#pragma once
// The standard menus of a grid view: the header menu, the footer (and group
// footer) menu, and TGridColumnMenuCtrl, which fills a sub-menu with one check
// item per column each time it opens.
#include <QMenu>
#include <QPointer>

#include "GridTypes.h"

class TGridView;

// Header menu: "Sort Ascending", "Sort Descending", "Clear Sorting" | "Group
// By This Field", "Remove from grouping", "Group By Box" | "Footer", "Group
// Footers" | "Alignment" ("Align Left", "Align Right", "Align Center") |
// "Remove This Column", "Field Chooser" | "Best Fit", "Best Fit (all columns)".
// Each item's state is refreshed before every popup.
class TGridHeaderMenu : public QMenu {
  Q_OBJECT
 public:
  TGridHeaderMenu(TGridView& grid, int column, QWidget* parent = nullptr);
  QAction* Item(const QString& caption) const;  // by caption, sub-menus included
  void Refresh();

 private:
  QAction* Add(QMenu* menu, const char* caption, std::function<void()> run);
  TGridView& FGrid;
  int FColumn;
};

// Footer menu: "Sum", "Min", "Max", "Count", "Average", "None" for a column of
// the footer (group -1) or of the group footers.
class TGridFooterMenu : public QMenu {
  Q_OBJECT
 public:
  TGridFooterMenu(TGridView& grid, int column, bool groupFooter, QWidget* parent = nullptr);
  QAction* Item(const QString& caption) const;

 private:
  TGridView& FGrid;
};

class TGridColumnMenuCtrl : public QObject {
  Q_OBJECT
 public:
  explicit TGridColumnMenuCtrl(QObject* parent = nullptr);
  void SetMenu(QMenu* menu);
  QMenu* Menu() const { return FMenu; }
  void SetGridView(TGridView* view);
  TGridView* GridView() const { return FView; }
  void Fill();  // what opening the sub-menu does

 private:
  QPointer<QMenu> FMenu;
  QPointer<TGridView> FView;
  QMetaObject::Connection FConnection;
};
