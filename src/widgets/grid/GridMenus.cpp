/*
 * Builds the header and footer menus of a grid view and refills a column sub-menu each time it
 * opens, all through the IGridHost interface. A header entry runs one call on the host and then
 * reports a layout change. Entries are found again by object name, which is the untranslated
 * caption, so the caption literals in the constructors and in Refresh must match exactly. The
 * header menu reads its state anew at every popup, while the footer menu works it out once, when
 * built. The column menu controller keeps the view's widget beside the host pointer to notice when
 * the view has gone.
 */
#include "GridMenus.h"

#include "GridHost.h"

// ---- header menu -------------------------------------------------------------

TGridHeaderMenu::TGridHeaderMenu(IGridHost& grid, int column, QWidget* parent)
    : QMenu(parent), FGrid(grid), FColumn(column) {
  setObjectName(QStringLiteral("GridHeaderMenu"));
  // Wraps an entry's action so that the layout report comes after the change and listeners see the
  // new state. The action is captured by copy, because it runs long after this constructor has
  // returned.
  auto changed = [this](auto f) {
    return [this, f] {
      f();
      FGrid.UserChangedLayout();
    };
  };
  Add(this, QT_TR_NOOP("Sort Ascending"), changed([this] {
        FGrid.SetSortOrder(FColumn, TGridSortOrder::Ascending);
      }));
  Add(this, QT_TR_NOOP("Sort Descending"), changed([this] {
        FGrid.SetSortOrder(FColumn, TGridSortOrder::Descending);
      }));
  Add(this, QT_TR_NOOP("Clear Sorting"), changed([this] {
        FGrid.SetSortOrder(FColumn, TGridSortOrder::None, true);
      }));
  addSeparator();
  Add(this, QT_TR_NOOP("Group By This Field"), changed([this] { FGrid.GroupBy(FColumn); }));
  Add(this, QT_TR_NOOP("Remove from grouping"), changed([this] { FGrid.Ungroup(FColumn); }));
  Add(this, QT_TR_NOOP("Group By Box"),
      changed([this] { FGrid.SetGroupByBoxVisible(!FGrid.GroupByBoxVisible()); }));
  addSeparator();
  Add(this, QT_TR_NOOP("Footer"), changed([this] { FGrid.SetFooterVisible(!FGrid.FooterVisible()); }));
  Add(this, QT_TR_NOOP("Group Footers"),
      changed([this] { FGrid.SetGroupFootersVisible(!FGrid.GroupFootersVisible()); }));
  addSeparator();
  QMenu* align = addMenu(tr("Alignment"));
  // addMenu gives the sub-menu's own action no name. Without this one, Refresh could not find it
  // through Item to enable or disable it.
  align->menuAction()->setObjectName(QStringLiteral("Alignment"));
  Add(align, QT_TR_NOOP("Align Left"), changed([this] { FGrid.SetColumnAlignment(FColumn, Qt::AlignLeft); }));
  Add(align, QT_TR_NOOP("Align Right"), changed([this] { FGrid.SetColumnAlignment(FColumn, Qt::AlignRight); }));
  Add(align, QT_TR_NOOP("Align Center"),
      changed([this] { FGrid.SetColumnAlignment(FColumn, Qt::AlignHCenter); }));
  addSeparator();
  Add(this, QT_TR_NOOP("Remove This Column"), changed([this] { FGrid.SetColumnVisible(FColumn, false); }));
  Add(this, QT_TR_NOOP("Field Chooser"), changed([this] { FGrid.ShowFieldChooser(); }));
  addSeparator();
  Add(this, QT_TR_NOOP("Best Fit"), changed([this] { FGrid.BestFit(FColumn); }));
  Add(this, QT_TR_NOOP("Best Fit (all columns)"), changed([this] { FGrid.BestFitAll(); }));
  // The extra call below makes the states right even before the first popup, for a caller that
  // looks at Item without showing the menu.
  connect(this, &QMenu::aboutToShow, this, &TGridHeaderMenu::Refresh);
  Refresh();
}

// Takes a caption marked with QT_TR_NOOP, translates it for display and keeps the English one as
// the key. It connects to triggered, not toggled, so that setChecked in Refresh never runs an
// action. A click flips the tick by itself, and the next Refresh puts back the real state.
QAction* TGridHeaderMenu::Add(QMenu* menu, const char* caption, std::function<void()> run) {
  // Named by the English caption, which stays the same in every language.
  QAction* action = menu->addAction(tr(caption));
  action->setObjectName(QString::fromLatin1(caption));
  action->setCheckable(true);
  connect(action, &QAction::triggered, this, [run] { run(); });
  return action;
}

// The search is recursive, so the alignment entries inside the sub-menu are found too. An unknown
// caption gives null.
QAction* TGridHeaderMenu::Item(const QString& caption) const {
  return findChild<QAction*>(caption);
}

// With no column behind FColumn, the entries about the column are disabled and the view-wide ones
// stay usable. Each read of c below stands behind a test of has, which must come first.
void TGridHeaderMenu::Refresh() {
  const auto* c = FGrid.Column(FColumn);
  const bool has = c != nullptr;
  auto set = [this](const QString& caption, bool enabled, bool checked, bool visible = true) {
    if (QAction* a = Item(caption)) {
      a->setEnabled(enabled);
      a->setChecked(checked);
      a->setVisible(visible);
    }
  };
  set(QStringLiteral("Sort Ascending"), has, has && c->SortOrder == TGridSortOrder::Ascending);
  set(QStringLiteral("Sort Descending"), has, has && c->SortOrder == TGridSortOrder::Descending);
  set(QStringLiteral("Clear Sorting"), has && c->SortOrder != TGridSortOrder::None, false);
  set(QStringLiteral("Group By This Field"), has && c->GroupIndex < 0, false);
  set(QStringLiteral("Remove from grouping"), has && c->GroupIndex >= 0, false);
  set(QStringLiteral("Group By Box"), true, FGrid.GroupByBoxVisible());
  set(QStringLiteral("Footer"), true, FGrid.FooterVisible());
  set(QStringLiteral("Group Footers"), true, FGrid.GroupFootersVisible());
  if (QAction* a = Item(QStringLiteral("Alignment"))) a->setEnabled(has);
  // Vertical flags are masked off before comparing: AlignRight with AlignVCenter still ticks
  // "Align Right". An alignment without horizontal flags ticks none of the three.
  const auto h = has ? (c->Alignment & Qt::AlignHorizontal_Mask) : Qt::Alignment();
  set(QStringLiteral("Align Left"), has, has && (h == Qt::AlignLeft || h == Qt::AlignLeading));
  set(QStringLiteral("Align Right"), has, has && (h == Qt::AlignRight || h == Qt::AlignTrailing));
  set(QStringLiteral("Align Center"), has, has && h == Qt::AlignHCenter);
  set(QStringLiteral("Remove This Column"), has && c->Visible && !c->HiddenFromCustomization, false);
  set(QStringLiteral("Field Chooser"), true, false);
  set(QStringLiteral("Best Fit"), has && c->Visible, false);
  set(QStringLiteral("Best Fit (all columns)"), true, false);
}

// ---- footer menu ---------------------------------------------------------------

TGridFooterMenu::TGridFooterMenu(IGridHost& grid, int column, bool groupFooter, QWidget* parent)
    : QMenu(parent), FGrid(grid) {
  setObjectName(QStringLiteral("GridFooterMenu"));
  const std::pair<const char*, TGridSummaryKind> items[] = {
      {QT_TR_NOOP("Sum"), TGridSummaryKind::Sum},         {QT_TR_NOOP("Min"), TGridSummaryKind::Min},
      {QT_TR_NOOP("Max"), TGridSummaryKind::Max},         {QT_TR_NOOP("Count"), TGridSummaryKind::Count},
      {QT_TR_NOOP("Average"), TGridSummaryKind::Average}, {QT_TR_NOOP("None"), TGridSummaryKind::None}};
  auto* c = grid.Column(column);
  const bool numeric = c && (c->ValueType == TGridValueType::Integer || c->ValueType == TGridValueType::Float);
  for (const auto& [caption, kind] : items) {
    QAction* a = addAction(tr(caption));
    a->setObjectName(QString::fromLatin1(caption));
    a->setCheckable(true);
    // Without a column the entries are still listed, but disabled and without a handler.
    if (!c) {
      a->setEnabled(false);
      continue;
    }
    const auto current = groupFooter ? c->GroupFooterKind : c->FooterKind;
    a->setChecked(current == kind);
    // Sums and averages need numbers; the others work on any value.
    a->setEnabled(numeric || kind == TGridSummaryKind::None || kind == TGridSummaryKind::Count ||
                  kind == TGridSummaryKind::Min || kind == TGridSummaryKind::Max);
    // The handler outlives the local items array, so it gets its own copy of the kind.
    const TGridSummaryKind k = kind;
    connect(a, &QAction::triggered, this, [this, column, groupFooter, k] {
      // The column is looked up again at click time, not captured as a pointer, so a column that
      // is gone by then means no change. The kind is written straight into the column, hence the
      // explicit UpdateColumns before the report.
      if (auto* col = FGrid.Column(column)) {
        (groupFooter ? col->GroupFooterKind : col->FooterKind) = k;
        FGrid.UpdateColumns();
        FGrid.UserChangedLayout();
      }
    });
  }
}

QAction* TGridFooterMenu::Item(const QString& caption) const { return findChild<QAction*>(caption); }

// ---- column menu controller -------------------------------------------------------

TGridColumnMenuCtrl::TGridColumnMenuCtrl(QObject* parent) : QObject(parent) {}

// Only one menu is served at a time: the link to the previous one is cut first, or it would go on
// triggering Fill. Null just detaches. If the old menu was already deleted, FMenu is null and Qt
// has dropped the connection itself.
void TGridColumnMenuCtrl::SetMenu(QMenu* menu) {
  if (FMenu) disconnect(FConnection);
  FMenu = menu;
  if (FMenu) FConnection = connect(FMenu, &QMenu::aboutToShow, this, &TGridColumnMenuCtrl::Fill);
}

void TGridColumnMenuCtrl::SetGridView(IGridHost* view) {
  FView = view;
  FViewWidget = view ? view->HostWidget() : nullptr;
}

// Clearing comes before the view check, so a menu whose view is gone opens empty instead of
// showing old columns. It also deletes the menu's former actions together with their handlers.
void TGridColumnMenuCtrl::Fill() {
  if (!FMenu) return;
  FMenu->clear();
  IGridHost* view = GridView();
  if (!view) return;
  // Each handler holds this guard, since the raw view pointer cannot tell that the view was
  // destroyed while the menu existed.
  QPointer<QWidget> alive = FViewWidget;
  for (int v = 0; v < view->ColumnCount(); ++v) {
    const int column = view->ColumnAtPosition(v);
    const auto* c = view->Column(column);
    if (!c || c->HiddenFromCustomization) continue;
    // A caption is shown as it is: "&" is no access key here.
    QAction* a = FMenu->addAction(QString(c->Caption).replace('&', "&&"));
    a->setCheckable(true);
    // Set before connecting toggled; the other way round, filling the menu would itself call
    // SetColumnVisible.
    a->setChecked(c->Visible);
    connect(a, &QAction::toggled, this, [view, alive, column](bool on) {
      if (!alive) return;
      view->BeginUpdate();
      view->SetColumnVisible(column, on);
      view->EndUpdate();
      view->UserChangedLayout();
    });
  }
}
