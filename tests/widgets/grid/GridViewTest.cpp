// The grid view on real widgets (offscreen): focus and selection across
// re-reads, header clicks, menus, layouts, hit tests, search, hints, options.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "GridHeaderView.h"
#include "GridMenus.h"
#include "GridModel.h"
#include "GridPanels.h"
#include "GridPopups.h"
#include "GridStyleSheets.h"
#include "GridTestSource.h"
#include "GridTreeView.h"
#include "GridView.h"
#include "TempDir.h"
#include "../../views/UserActions.h"

namespace {

// Qt delivers a drop only to the widget that accepted the drag's entry.
bool DropOn(QWidget* widget, const QPoint& pos, const QMimeData* mime, Qt::DropActions actions = Qt::MoveAction) {
  QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  // Qt creates drag and drop events in the ignored state, so a widget that does nothing counts as
  // refusing. A false result can therefore come from the entry or from the drop itself.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted();
}

// Six records, three in Home (0, 2, 4) and three in Work (1, 3, 5), shown in a real window so that
// clicks and rectangles have a layout to work on. Shop has no hours, and the notes differ in their
// number of lines; the summary and preview tests depend on both.
class GridViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Category, Priority, Name, Hours, Note
    Source.Rows = {
        {"Home", 1, "wash", 2.0, "rinse twice"},
        {"Work", 2, "report", 3.5, ""},
        {"Home", 2, "cook", 1.0, "soup\nbread\ncake"},
        {"Work", 1, "mail", 0.5, ""},
        {"Home", 1, "shop", QVariant(), ""},
        {"Work", 2, "plan", 4.0, "quarter"},
    };
    View.AddColumn(0, "Category", TGridValueType::String, "colCategory");
    View.AddColumn(1, "Priority", TGridValueType::Integer, "colPriority");
    View.AddColumn(2, "Name", TGridValueType::String, "colName");
    View.AddColumn(3, "Hours", TGridValueType::Float, "colHours");
    auto* note = View.AddColumn(4, "Note", TGridValueType::String, "colNote");
    // This writes a plain field, so UpdateColumns has to follow for the header and rows to take it
    // over.
    note->Visible = false;
    View.UpdateColumns();
    View.SetDataSource(&Source);
    View.resize(640, 420);
    View.show();
    // Cell rectangles and header positions are only meaningful once the window is laid out, so a
    // window that isn't exposed ends the set-up here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
  }

  // Finds the shown row of a record by its Name cell. The row kind is checked so that group rows
  // can't match. The result is -1 when the record is filtered out or its group is collapsed.
  int RowOfName(const QString& name) {
    for (int r = 0; r < View.RowCount(); ++r)
      if (View.Controller().CellText(r, 2) == name && View.RowKind(r) == TGridRowKind::Data) return r;
    return -1;
  }

  // Despite its name the point lies a third of the way along the section: one starting at 100 with
  // a width of 90 gives x = 130. The position is read on each call, so it stays right after
  // columns have moved.
  QPoint SectionCenter(int column) {
    auto* h = View.Header();
    return {h->sectionViewportPosition(column) + h->sectionSize(column) / 3, h->height() / 2};
  }

  TTableSource Source;
  TGridView View;
};

TEST_F(GridViewTest, FocusAndSelectionStayOnTheirRecordsAcrossReReads) {
  View.GroupBy(0);
  View.ExpandAll();
  QSignalSpy focusSpy(&View, &TGridView::FocusedRecordChanged);
  View.SetFocusedRecordIndex(4);
  EXPECT_EQ(View.FocusedRecordIndex(), 4);
  ASSERT_EQ(focusSpy.count(), 1);
  // takeFirst also empties the spy, so the count of 0 after the re-read below means that no
  // further signal came.
  EXPECT_EQ(focusSpy.takeFirst().at(0).toInt(), 4);
  View.SelectRow(View.RowOfRecord(5));
  View.SelectRow(View.RowOfRecord(2));
  View.SelectRow(0);  // a group row
  EXPECT_EQ(View.SelectedRecords(), (std::vector<int>{5, 2}));  // selection order, group rows left out
  // The row count includes the group row, which SelectedRecords leaves out because it stands for
  // no record.
  EXPECT_EQ(View.SelectedRowCount(), 3);

  // A change that moves rows: a new "Garden" group appears above.
  Source.Rows.push_back({"Garden", 3, "mow", 1.0, ""});
  Source.DataChanged();
  // Garden sorts before Home and pushes the rows below it down. Had the view kept row numbers, the
  // focus and the selection would now sit on other records.
  EXPECT_EQ(View.FocusedRecordIndex(), 4);
  EXPECT_EQ(focusSpy.count(), 0);  // the same record: no focus event
  EXPECT_TRUE(View.IsRowSelected(View.RowOfRecord(5)));
  EXPECT_TRUE(View.IsRowSelected(View.RowOfRecord(2)));
  EXPECT_FALSE(View.IsRowSelected(View.RowOfRecord(0)));
  // The selected group row is followed as well: it is still Home with records 0, 2 and 4, though
  // it is no longer row 0.
  EXPECT_EQ(View.Controller().GroupText(View.Controller().GroupOfRow(View.SelectedRows().front())),
            "Category: Home (3)");

  // Focusing a record in a collapsed group opens the group.
  View.CollapseAll();
  // A record inside a collapsed group has no row, hence -1. Focusing it must open the group first,
  // since focus needs a row to stand on.
  EXPECT_EQ(View.RowOfRecord(1), -1);
  View.SetFocusedRecordIndex(1);
  EXPECT_EQ(View.FocusedRecordIndex(), 1);
  EXPECT_EQ(View.RowKind(View.FocusedRow()), TGridRowKind::Data);
  View.SetFocusedRecordIndex(99);  // ignored
  View.SetFocusedRecordIndex(-1);
  EXPECT_EQ(View.FocusedRecordIndex(), 1);

  View.DeselectRow(View.RowOfRecord(1));
  View.ClearSelection();
  EXPECT_EQ(View.SelectedRowCount(), 0);
  // Minus one means different things to the two setters: as a record index it was ignored above,
  // as a row it removes the focus.
  View.SetFocusedRow(-1);
  EXPECT_EQ(View.FocusedRecordIndex(), -1);
}

TEST_F(GridViewTest, HeaderClickSortsShiftClickAddsCtrlClickRemoves) {
  // A header view is a scroll area, so mouse events have to go to its viewport and not to the
  // header itself.
  auto* header = View.Header()->viewport();
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, SectionCenter(1));
  EXPECT_EQ(View.SortingList(), (std::vector<std::pair<int, TGridSortOrder>>{{1, TGridSortOrder::Ascending}}));
  QTest::mouseClick(header, Qt::LeftButton, Qt::ShiftModifier, SectionCenter(2));
  QTest::mouseClick(header, Qt::LeftButton, Qt::ShiftModifier, SectionCenter(2));
  // The first Shift+click added Name as a second key in ascending order, and the second one
  // reversed it. Priority stayed the first key throughout.
  EXPECT_EQ(View.SortingList(), (std::vector<std::pair<int, TGridSortOrder>>{
                                    {1, TGridSortOrder::Ascending}, {2, TGridSortOrder::Descending}}));
  std::vector<QString> names;
  for (int r = 0; r < View.RowCount(); ++r) names.push_back(View.Controller().CellText(r, 2));
  // Priority 1 comes first with its names from Z to A (wash, shop, mail), followed by priority 2
  // in the same way (report, plan, cook).
  EXPECT_EQ(names, (std::vector<QString>{"wash", "shop", "mail", "report", "plan", "cook"}));
  EXPECT_EQ(View.SortedColumnCount(), 2);
  // Positions follow the shown column order.
  View.MoveColumn(2, 0);
  // The numbers in the list are shown positions, not column numbers. With Name moved to the front,
  // the order is Name, Category, Priority, so Priority reads as 2 and Name as 0, while their rank
  // as sort keys is unchanged.
  EXPECT_EQ(View.SortingList(), (std::vector<std::pair<int, TGridSortOrder>>{
                                    {2, TGridSortOrder::Ascending}, {0, TGridSortOrder::Descending}}));
  QTest::mouseClick(header, Qt::LeftButton, Qt::ControlModifier, SectionCenter(1));
  EXPECT_EQ(View.SortedColumnCount(), 1);
  // A plain click on the only sorted column turns its order round.
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, SectionCenter(2));
  EXPECT_EQ(View.Column(2)->SortOrder, TGridSortOrder::Ascending);
  QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, SectionCenter(2));
  EXPECT_EQ(View.Column(2)->SortOrder, TGridSortOrder::Descending);
}

TEST_F(GridViewTest, CaptureAndApplyRoundTrip) {
  View.MoveColumn(3, 0);
  View.SetColumnWidth(2, 222);
  View.SetColumnVisible(1, false);
  View.GroupBy(0);
  View.SetSortOrder(2, TGridSortOrder::Descending, true);
  // The last argument keeps the sorting already there. Both keys have to survive for the captured
  // list checked below.
  View.SetSortOrder(3, TGridSortOrder::Ascending, true);
  const TGridLayoutState saved = View.CaptureState();
  // Hidden columns are captured too, in shown order: Hours, Category, Priority, Name, Note. The
  // sort keys refer to those places, so Name is 3 and Hours is 0.
  ASSERT_EQ(saved.Columns.size(), 5u);
  EXPECT_EQ(saved.Columns[0].Name, "colHours");
  EXPECT_EQ(saved.Columns[1].GroupIndex, 0);
  EXPECT_EQ(saved.Sorting, (std::vector<std::pair<int, TGridSortOrder>>{
                               {3, TGridSortOrder::Descending}, {0, TGridSortOrder::Ascending}}));

  View.ClearGrouping();
  View.ClearSorting(false);
  View.MoveColumn(0, 4);
  View.SetColumnVisible(1, true);
  View.SetColumnWidth(2, 50);
  View.GroupBy(1);
  // The steps above undo or alter the order, visibility, width, grouping and sorting. This check
  // makes sure the state really differs, since otherwise the round trip would prove nothing.
  ASSERT_NE(View.CaptureState(), saved);
  View.ApplyState(saved);
  EXPECT_EQ(View.CaptureState(), saved);
  EXPECT_EQ(View.GroupLevelCount(), 1);
  // Looks at the header itself as well, because the column objects could hold the restored values
  // without the widget showing them.
  EXPECT_EQ(View.Header()->sectionSize(2), 222);
  EXPECT_TRUE(View.Header()->isSectionHidden(1));

  // Stored names the view lacks are skipped; columns the layout does not name
  // keep their state and follow the named ones.
  TGridLayoutState partial;
  partial.Columns = {{"colGone", 10, true, -1}, {"colName", 90, true, -1}};
  View.ApplyState(partial);
  // The unknown first entry takes up no place, so Name lands at position 0 and not 1.
  EXPECT_EQ(View.ColumnAtPosition(0), 2);
  EXPECT_EQ(View.Column(2)->Width, 90);
  EXPECT_EQ(View.GroupLevelCount(), 1);  // Category keeps its grouping
  // Sorting is treated differently from the column states: the layout's list replaces the old one
  // completely, and an empty list therefore clears it.
  EXPECT_EQ(View.SortedColumnCount(), 0);
}

TEST_F(GridViewTest, HeaderMenuOffersTheStandardItems) {
  TGridHeaderMenu menu(View, 2);
  QStringList captions;
  for (QAction* a : menu.actions())
    if (!a->isSeparator()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"Sort Ascending", "Sort Descending", "Clear Sorting", "Group By This Field",
                                   "Remove from grouping", "Group By Box", "Footer", "Group Footers", "Alignment",
                                   "Remove This Column", "Field Chooser", "Best Fit", "Best Fit (all columns)"}));
  QStringList align;
  for (QAction* a : menu.Item("Alignment")->menu()->actions()) align << a->text();
  EXPECT_EQ(align, (QStringList{"Align Left", "Align Right", "Align Center"}));

  QSignalSpy layoutSpy(&View, &TGridView::LayoutChanged);
  EXPECT_FALSE(menu.Item("Remove from grouping")->isEnabled());
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Group By This Field")));
  EXPECT_EQ(View.GroupLevelCount(), 1);
  // The menu works out which items are enabled and checked when it is built, so after the grouping
  // has changed it must be refreshed before its items are looked at again.
  menu.Refresh();
  EXPECT_FALSE(menu.Item("Group By This Field")->isEnabled());
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Remove from grouping")));
  EXPECT_EQ(View.GroupLevelCount(), 0);
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Sort Descending")));
  EXPECT_EQ(View.Column(2)->SortOrder, TGridSortOrder::Descending);
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Align Right")));
  EXPECT_TRUE(View.Column(2)->Alignment & Qt::AlignRight);
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Footer")));
  EXPECT_TRUE(View.FooterVisible());
  menu.Refresh();
  EXPECT_TRUE(menu.Item("Footer")->isChecked());
  // Ten pixels can't hold the caption or the names, so Best Fit has to widen the column for the
  // check below to pass.
  View.SetColumnWidth(2, 10);
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Best Fit")));
  EXPECT_GT(View.Column(2)->Width, 30);
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.Item("Remove This Column")));
  EXPECT_FALSE(View.Column(2)->Visible);
  // One signal for each of the seven menu clicks: group, ungroup, sort, align, footer, best fit
  // and remove. The direct SetColumnWidth call in between adds none.
  EXPECT_EQ(layoutSpy.count(), 7);

  View.Column(0)->HiddenFromCustomization = true;
  TGridHeaderMenu fixed(View, 0);
  EXPECT_FALSE(fixed.Item("Remove This Column")->isEnabled());

  // The last argument selects which summary the menu edits: false is the footer of the whole view
  // (FooterKind), true the footers of the groups (GroupFooterKind).
  TGridFooterMenu footer(View, 3, false);
  QStringList kinds;
  for (QAction* a : footer.actions()) kinds << a->text();
  EXPECT_EQ(kinds, (QStringList{"Sum", "Min", "Max", "Count", "Average", "None"}));
  ASSERT_TRUE(UserActions::ClickMenuItem(footer, footer.Item("Average")));
  EXPECT_EQ(View.Column(3)->FooterKind, TGridSummaryKind::Average);
  TGridFooterMenu text(View, 2, true);
  EXPECT_FALSE(text.Item("Sum")->isEnabled());  // no sums of texts
  ASSERT_TRUE(UserActions::ClickMenuItem(text, text.Item("Count")));
  EXPECT_EQ(View.Column(2)->GroupFooterKind, TGridSummaryKind::Count);
}

TEST_F(GridViewTest, ColumnMenuCtrlListsCustomisableColumns) {
  QMenu menu;
  TGridColumnMenuCtrl ctrl;
  ctrl.SetMenu(&menu);
  ctrl.SetGridView(&View);
  View.Column(1)->HiddenFromCustomization = true;
  View.MoveColumn(3, 0);
  // The controller fills the menu when it is about to show, so emitting the signal is enough to
  // get the entries without opening anything.
  emit menu.aboutToShow();
  QStringList items;
  for (QAction* a : menu.actions()) items << a->text() + (a->isChecked() ? "+" : "-");
  // Priority is left out because it is hidden from customization. The others follow the shown
  // order, with Hours moved to the front, and the check mark tells whether a column is visible.
  EXPECT_EQ(items, (QStringList{"Hours+", "Category+", "Name+", "Note-"}));
  menu.popup(QPoint(10, 10));  // fills it again
  ASSERT_TRUE(UserActions::ClickMenuItem(menu, menu.actions().last()));
  EXPECT_TRUE(View.Column(4)->Visible);
  emit menu.aboutToShow();  // filled afresh
  // Still four entries after several openings: each one clears the old actions before it adds new
  // ones.
  EXPECT_EQ(menu.actions().size(), 4);
  {
    TGridView gone;
    // The view is destroyed at the end of this block while the controller still refers to it. The
    // controller has to notice, report no view and offer an empty menu.
    ctrl.SetGridView(&gone);
  }
  EXPECT_EQ(ctrl.GridView(), nullptr);
  emit menu.aboutToShow();
  EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(GridViewTest, FieldChooserListsHiddenColumnsAndShowsThemAgain) {
  View.ShowFieldChooser();
  auto* list = View.FieldChooser()->List();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "Note");
  // The chooser is already open, so its list must follow changes made elsewhere without being
  // opened again.
  View.SetColumnVisible(2, false);
  ASSERT_EQ(list->count(), 2);
  // Name is column 2 and Note column 4, so Name comes first although it was hidden later. Emitting
  // the signal stands in for the double-click.
  emit list->itemDoubleClicked(list->item(0));  // "Name" (column order)
  EXPECT_TRUE(View.Column(2)->Visible);
  EXPECT_EQ(list->count(), 1);
  // A header dragged onto the chooser is hidden; a fixed column is not.
  QMimeData header;
  // The dragged data names both the view and the column, which lets the target tell its own
  // columns from those of another grid.
  header.setData(GridColumnMime::Type, GridColumnMime::Encode(&View, 3));
  EXPECT_TRUE(DropOn(list->viewport(), QPoint(5, 5), &header));
  EXPECT_FALSE(View.Column(3)->Visible);
  EXPECT_EQ(list->count(), 2);
  View.Column(0)->HiddenFromCustomization = true;
  header.setData(GridColumnMime::Type, GridColumnMime::Encode(&View, 0));
  EXPECT_FALSE(DropOn(list->viewport(), QPoint(5, 5), &header));
  EXPECT_TRUE(View.Column(0)->Visible);
  View.FieldChooser()->close();
}

TEST_F(GridViewTest, HeaderFilterButtonOpensTheValueList) {
  auto* header = View.Header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, header->FilterButtonRect(0).center());
  auto* popup = View.findChild<TGridFilterPopup*>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(View.SortedColumnCount(), 0);  // the button does not sort
  // The list starts with (All), (Blanks) and (NonBlanks), so the first real value has index 3. The
  // false means that the choice is made alone, without adding to a selection.
  popup->Choose(3, false);  // "Home"
  EXPECT_EQ(View.FilterText(), "Category = Home");
}

// Plays the part of a form that decides where a drop is allowed. The view passes a pointer to its
// drag info; the recorder keeps a copy of it and answers by writing Accept into the original.
class DragRecorder : public QObject {
 public:
  std::vector<TGridDragInfo> Seen;
  std::vector<QList<int>> Dropped;
  void Attach(TGridView& view) {
    QObject::connect(&view, &TGridView::DragOver, this, [this](TGridDragInfo* info) {
      Seen.push_back(*info);
      info->Accept = info->Hit.OnDataRow();  // only on a data row, cells or preview
    });
    QObject::connect(&view, &TGridView::Dropped, this, [this](TGridDragInfo* info) {
      Seen.push_back(*info);
      // Records are noted before the answer is given, so refused drops are counted in Dropped as
      // well.
      Dropped.push_back(TGridModel::RecordsOfMime(info->Mime));
      info->Accept = info->Hit.OnDataRow();
    });
  }
};

TEST_F(GridViewTest, DragAndDropReportHitTests) {
  View.SetPreviewColumn(4);
  View.SetPreviewVisible(true);
  View.GroupBy(0);
  View.ExpandAll();
  DragRecorder recorder;
  recorder.Attach(View);
  auto* tree = View.TreeView();
  auto* viewport = tree->viewport();

  // The drag of rows 2 and 5 (records) as the grid makes it.
  std::unique_ptr<QMimeData> mime(View.Model()->mimeData(
      {View.Model()->index(View.RowOfRecord(2), 0), View.Model()->index(View.RowOfRecord(5), 1),
       View.Model()->index(0, 0)}));
  // Three indexes went into the drag, but row 0 is a group row and carries no record, so two
  // remain.
  EXPECT_EQ(TGridModel::RecordsOfMime(mime.get()), (QList<int>{2, 5}));
  // The text form lists the identifiers that the data source gives its records, one on each line.
  EXPECT_EQ(mime->text(), "R2\nR5");

  const int cookRow = View.RowOfRecord(2);
  const QRect cell = View.CellRect(cookRow, 2);
  const QRect preview = tree->PreviewRect(cookRow);
  ASSERT_TRUE(cell.isValid());
  ASSERT_GT(preview.height(), 0);
  // CellRect answers in the view's coordinates and has to be mapped to the viewport. PreviewRect
  // and visualRect already use the viewport's own, so their points go in unchanged.
  const QPoint onCell = viewport->mapFrom(&View, cell.center());
  const QPoint onPreview = preview.center();
  const QPoint onGroup = tree->visualRect(View.Model()->index(0, 0)).center();
  // Three pixels above the lower edge, which lies below the last row as long as the window is
  // taller than its rows.
  const QPoint onEmpty(20, viewport->height() - 3);

  QDragEnterEvent enter(onCell, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  // Cells and the preview beneath them both count as part of a data row, so the recorder accepts
  // them. Over a group row or empty space the hit is still reported, but the move event must come
  // back refused.
  const struct {
    QPoint Pos;
    TGridHitKind Kind;
    bool Accepted;
  } cases[] = {
      {onCell, TGridHitKind::DataCell, true},
      {onPreview, TGridHitKind::Preview, true},
      {onGroup, TGridHitKind::GroupRow, false},
      {onEmpty, TGridHitKind::Empty, false},
  };
  for (const auto& c : cases) {
    QDragMoveEvent move(c.Pos, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    ASSERT_FALSE(recorder.Seen.empty());
    EXPECT_EQ(recorder.Seen.back().Hit.Kind, c.Kind);
    EXPECT_EQ(move.isAccepted(), c.Accepted) << int(c.Kind);
  }
  // Entered marks the first report of a drag, so a handler can set itself up once and ignore the
  // flag afterwards.
  EXPECT_TRUE(recorder.Seen.front().Entered);
  EXPECT_FALSE(recorder.Seen.back().Entered);
  EXPECT_EQ(recorder.Seen.front().Hit.Record, 2);
  EXPECT_EQ(recorder.Seen.front().Hit.Column, 2);
  EXPECT_EQ(recorder.Seen[1].Hit.Record, 2);
  EXPECT_EQ(View.HitTest(View.Header()->mapTo(&View, SectionCenter(3))).Kind, TGridHitKind::Header);
  EXPECT_EQ(View.HitTest(View.Header()->mapTo(&View, SectionCenter(3))).Column, 3);
  EXPECT_EQ(View.HitTest(cell.center()).Kind, TGridHitKind::DataCell);

  EXPECT_TRUE(DropOn(viewport, onCell, mime.get(), Qt::CopyAction | Qt::MoveAction));
  ASSERT_EQ(recorder.Dropped.size(), 1u);
  EXPECT_EQ(recorder.Dropped[0], (QList<int>{2, 5}));
  EXPECT_FALSE(DropOn(viewport, onGroup, mime.get(), Qt::CopyAction | Qt::MoveAction));
  // The refused drop still reached the handler. The view therefore took the entry over the group
  // row too, since DropOn would otherwise have returned before sending the drop. Refusal is
  // decided at each position, not for the whole drag.
  EXPECT_EQ(recorder.Dropped.size(), 2u);
  EXPECT_EQ(recorder.Seen.back().Hit.Kind, TGridHitKind::GroupRow);

  // The grid a drag comes from is known by its rows widget.
  EXPECT_EQ(TGridView::FromDragSource(tree), &View);
  // Only the widget that shows the rows identifies a grid. A drag begun on the header moves a
  // column and must not be taken for one of records.
  EXPECT_EQ(TGridView::FromDragSource(View.Header()), nullptr);
  EXPECT_EQ(TGridView::FromDragSource(nullptr), nullptr);
}

TEST_F(GridViewTest, HitTestsOfFootersBoxesAndEmptySpace) {
  View.GroupBy(0);
  View.ExpandAll();
  View.Column(3)->GroupFooterKind = TGridSummaryKind::Sum;
  View.Column(3)->FooterKind = TGridSummaryKind::Max;
  View.SetGroupFootersVisible(true);
  View.SetFooterVisible(true);
  // Lets pending layout work finish first, because the footers switched on above change the row
  // heights that the rectangles below are taken from.
  QApplication::processEvents();
  auto* tree = View.TreeView();
  // The last row of "Home" carries the group's footer line under its cells.
  const int shop = View.RowOfRecord(4);
  const QRect cell = View.CellRect(shop, 3);
  // The point lies in the middle of the line under the cell: with the cell's bottom at 60 and a
  // footer line of 18 pixels, y is 60 + 9 + 1 = 70. The x comes from the cell, as footers stand
  // under their columns.
  const QPoint footerLine(cell.center().x(), cell.bottom() + tree->FooterLineHeight() / 2 + 1);
  const auto hit = View.HitTest(footerLine);
  EXPECT_EQ(hit.Kind, TGridHitKind::GroupFooter);
  EXPECT_EQ(hit.Column, 3);
  ASSERT_GE(hit.Group, 0);
  // Home adds 2 and 1 hour, and the missing value of shop adds nothing. The group number comes
  // from the hit, so this also checks that the hit names the right group.
  EXPECT_EQ(View.Controller().SummaryText(3, true, hit.Group), "SUM=3");

  auto* footer = View.FooterBar();
  // The x of the cell is used in the footer bar's own coordinates, which works because both start
  // at the view's left edge.
  const auto footerHit = View.HitTest(footer->mapTo(&View, QPoint(cell.center().x(), footer->height() / 2)));
  EXPECT_EQ(footerHit.Kind, TGridHitKind::Footer);
  EXPECT_EQ(footerHit.Column, 3);
  EXPECT_EQ(View.Controller().SummaryText(3, false), "MAX=4");

  auto* box = View.GroupByBox();
  const auto boxHit = View.HitTest(box->mapTo(&View, box->ButtonRect(0).center()));
  EXPECT_EQ(boxHit.Kind, TGridHitKind::GroupByBox);
  EXPECT_EQ(boxHit.Column, 0);

  QSignalSpy doubleClicks(&View, &TGridView::DoubleClicked);
  QSignalSpy ups(&View, &TGridView::MouseUp);
  QSignalSpy clicks(&View, &TGridView::CellClicked);
  const QPoint empty(20, tree->viewport()->height() - 3);
  QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, empty);
  // A right click on empty space reports MouseUp with its position and button, which is enough to
  // open a context menu there. CellClicked stays silent because no cell was hit.
  ASSERT_EQ(ups.count(), 1);
  EXPECT_EQ(ups.at(0).at(0).value<TGridHitInfo>().Kind, TGridHitKind::Empty);
  EXPECT_EQ(ups.at(0).at(1).value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(clicks.count(), 0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->viewport()->mapFrom(&View, cell.center()));
  ASSERT_EQ(clicks.count(), 1);
  // The signal carries the row and the column, not the record: shop holds a row number from
  // RowOfRecord.
  EXPECT_EQ(clicks.at(0).at(0).toInt(), shop);
  EXPECT_EQ(clicks.at(0).at(1).toInt(), 3);
  EXPECT_EQ(View.HitTest(tree->viewport()->mapTo(&View, empty)).Kind, TGridHitKind::Empty);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
  ASSERT_EQ(doubleClicks.count(), 1);
  EXPECT_EQ(doubleClicks.at(0).at(0).value<TGridHitInfo>().Kind, TGridHitKind::Empty);
  // A double-click on a group row opens or closes it.
  const QPoint groupRow = tree->visualRect(View.Model()->index(0, 0)).center();
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, groupRow);
  // ExpandAll had opened the group, so the double-click has to close it.
  EXPECT_FALSE(View.Controller().IsGroupExpanded(View.Controller().GroupOfRow(0)));
}

TEST_F(GridViewTest, GroupByBoxTakesDroppedHeaders) {
  QMimeData mime;
  mime.setData(GridColumnMime::Type, GridColumnMime::Encode(&View, 1));
  auto* box = View.GroupByBox();
  EXPECT_TRUE(DropOn(box, QPoint(20, 10), &mime));
  EXPECT_EQ(View.GroupLevelCount(), 1);
  // A second column dropped before the first becomes the outer level.
  QMimeData second;
  second.setData(GridColumnMime::Type, GridColumnMime::Encode(&View, 0));
  // The drop point is two pixels inside the left corner of the first button. The place of the drop
  // decides the level, so Category goes before Priority and becomes the outer one.
  EXPECT_TRUE(DropOn(box, box->ButtonRect(0).topLeft() + QPoint(2, 2), &second));
  EXPECT_EQ(View.Controller().GroupedColumns(), (std::vector<int>{0, 1}));
  // Another view's column is refused.
  TGridView other;
  QMimeData foreign;
  foreign.setData(GridColumnMime::Type, GridColumnMime::Encode(&other, 2));
  // The position is one that was accepted before, so the refusal can only come from the column
  // belonging to another view.
  EXPECT_FALSE(DropOn(box, QPoint(20, 10), &foreign));
  // Dropped back on the header: no longer grouped.
  EXPECT_TRUE(DropOn(View.Header()->viewport(), SectionCenter(2), &mime));
  // The first mime object still names Priority, so that level goes and Category remains as the
  // only one.
  EXPECT_EQ(View.Controller().GroupedColumns(), (std::vector<int>{0}));
}

TEST_F(GridViewTest, TypingSearchesIncrementallyInTheFocusedColumn) {
  // The search runs in the column of the cell clicked.
  QTest::mouseClick(View.TreeView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    View.TreeView()->viewport()->mapFrom(&View, View.CellRect(0, 2).center()));
  QTest::keyClicks(View.TreeView(), "pl");
  // The letters add up to one search text. "pl" leads to plan, which is record 5, and the row
  // found is selected as well as focused.
  EXPECT_EQ(View.SearchText(), "pl");
  EXPECT_EQ(View.FocusedRecordIndex(), 5);
  EXPECT_TRUE(View.IsRowSelected(View.FocusedRow()));
  QTest::keyClicks(View.TreeView(), "x");  // no match: the focus stays
  EXPECT_EQ(View.FocusedRecordIndex(), 5);
}

TEST_F(GridViewTest, HintsOnlyForCutOffTexts) {
  View.SetColumnWidth(2, 200);
  // An empty hint means the text fits. The same cell is asked at 200 and at 22 pixels, so only the
  // width can make the difference.
  EXPECT_EQ(View.CellHint(RowOfName("report"), 2), "");
  View.SetColumnWidth(2, 22);
  EXPECT_EQ(View.CellHint(RowOfName("report"), 2), "report");
}

TEST_F(GridViewTest, PreviewRowsGrowWithTheirTextAndRowHeightZeroFits) {
  View.SetPreviewColumn(4);
  View.SetPreviewVisible(true);
  auto* tree = View.TreeView();
  QApplication::processEvents();
  const int oneLine = tree->PreviewRect(RowOfName("wash")).height();
  const int threeLines = tree->PreviewRect(RowOfName("cook")).height();
  EXPECT_GT(oneLine, 0);
  // Asks for twice the height, not three times, because any margin around the text is there once
  // however many lines there are. With lines of 15 pixels and a margin of 6 the heights would be
  // 21 and 51, and 51 is more than 42.
  EXPECT_GE(threeLines, 2 * oneLine);
  EXPECT_EQ(tree->PreviewRect(RowOfName("mail")).height(), 0);  // no note, no preview
  View.SetPreviewMaxLines(1);
  QApplication::processEvents();
  // With at most one line allowed, the three-line note shrinks to the height of a one-line note.
  // Two pixels of difference are tolerated.
  EXPECT_NEAR(tree->PreviewRect(RowOfName("cook")).height(), oneLine, 2);
  View.SetRowHeight(40);
  QApplication::processEvents();
  EXPECT_EQ(View.CellRect(RowOfName("mail"), 2).height(), 40);
  View.SetRowHeight(0);
  QApplication::processEvents();
  // Zero is no height of its own but hands the choice back to the view, which uses the height it
  // works out for a cell. The mail row is measured because it has no preview to add to it.
  EXPECT_EQ(View.CellRect(RowOfName("mail"), 2).height(), tree->CellHeight());
}

TEST_F(GridViewTest, FilterDropDownAndFilterBar) {
  auto* popup = new TGridFilterPopup(View, 0);
  QStringList entries;
  for (int i = 0; i < popup->List()->count(); ++i) entries << popup->List()->item(i)->text();
  EXPECT_EQ(entries, (QStringList{"(All)", "(Blanks)", "(NonBlanks)", "Home", "Work"}));
  QSignalSpy filterSpy(&View, &TGridView::FilterChanged);
  popup->Choose(4, false);  // Work
  EXPECT_EQ(View.SelectedRecords().size(), 0u);
  // Without grouping each row is a record, so the three rows are those of Work: 1, 3 and 5.
  EXPECT_EQ(View.RowCount(), 3);
  EXPECT_TRUE(View.FilterBar()->isVisibleTo(&View));
  EXPECT_EQ(View.FilterBar()->TextLabel()->text(), "Category = Work");
  EXPECT_EQ(filterSpy.count(), 1);

  // Ctrl+click adds a value: one group combined with OR.
  auto* multi = new TGridFilterPopup(View, 2);
  for (int i = 0; i < multi->List()->count(); ++i) {
    auto* item = multi->List()->item(i);
    item->setSelected(item->text() == "plan" || item->text() == "mail");
  }
  // With true the entries selected in the list are taken together. That gives one group of two
  // names joined by OR, which AND then connects to the filter on Category.
  multi->Choose(3, true);
  EXPECT_EQ(View.FilterText(), "Category = Work AND (Name = mail OR Name = plan)");
  // Mail and plan both belong to Work, so both conditions hold for exactly these two.
  EXPECT_EQ(View.RowCount(), 2);
  multi->close();

  // The switch turns the filter off and on; the clear button empties it.
  UserActions::Click(View.FilterBar()->Switch());
  EXPECT_FALSE(View.FilterActive());
  EXPECT_EQ(View.RowCount(), 6);
  UserActions::Click(View.FilterBar()->Switch());
  EXPECT_EQ(View.RowCount(), 2);
  UserActions::Click(View.FilterBar()->ClearButton());
  EXPECT_EQ(View.RowCount(), 6);
  EXPECT_FALSE(View.FilterBar()->isVisibleTo(&View));
  // Two choices from the lists, the switch off and on, and the clear button each report one
  // change.
  EXPECT_EQ(filterSpy.count(), 5);

  // Stored bytes restore the conditions; damaged bytes clear them.
  View.AddFilterCondition(1, TGridFilterOperator::Equal, 2, "Normal");
  const QByteArray bytes = View.FilterBytes();
  View.ClearFilter();
  EXPECT_TRUE(View.SetFilterBytes(bytes));
  // The caption travels with the bytes: the text reads Normal, though the value compared is 2.
  EXPECT_EQ(View.FilterText(), "Priority = Normal");
  EXPECT_FALSE(View.SetFilterBytes(bytes.left(bytes.size() - 1)));
  EXPECT_TRUE(View.Filter().IsEmpty());
  // A refused read leaves no filter at all, neither the old one nor half of the new one, so every
  // record shows again.
  EXPECT_EQ(View.RowCount(), 6);
}

TEST_F(GridViewTest, ViewOptionsSaveAndRestore) {
  TTempDir dir;
  const QString file = QString::fromStdString(dir.File("grid.ini").string());
  TGridViewOptions changed;
  changed.FilterActive = false;
  changed.Footer = true;
  changed.GroupByBox = false;
  changed.GroupFooters = true;
  changed.ColumnAutoWidth = true;
  changed.PreviewRow = true;
  View.SetOptions(changed);
  EXPECT_EQ(View.Options(), changed);
  {
    // The inner block matters: QSettings writes its pending changes when it is destroyed, so the
    // file is complete before the next object reads it.
    QSettings settings(file, QSettings::IniFormat);
    View.SaveOptions(settings, "TaskGrid");
  }
  TGridView other;
  QSettings settings(file, QSettings::IniFormat);
  other.RestoreOptions(settings, "TaskGrid");
  EXPECT_EQ(other.Options(), changed);
  // Missing keys keep what the view has.
  TGridView third;
  third.RestoreOptions(settings, "ResourceGrid");
  // Nothing was stored under this name, so each option keeps the value that a new view starts
  // with.
  EXPECT_EQ(third.Options(), TGridViewOptions());
  // Column auto width fills the rows' width.
  QApplication::processEvents();
  int total = 0;
  for (int i = 0; i < View.ColumnCount(); ++i)
    if (View.Column(i)->Visible) total += View.Header()->sectionSize(i);
  // The visible sections have to add up to the viewport's width to the pixel, so whatever is left
  // over from dividing the space must be given to some column.
  EXPECT_EQ(total, View.TreeView()->viewport()->width());
}

TEST_F(GridViewTest, StyleSheetsBySystemAndByName) {
  const QStringList names = GridStyleSheets::Names();
  ASSERT_GE(names.size(), 3);
  EXPECT_EQ(names.front(), "System");
  View.SetStyleSheetName(names[1]);
  EXPECT_EQ(View.StyleSheetName(), names[1]);
  // A named sheet gives an object with colours, whereas System is represented by null. Code that
  // uses the current sheet has to allow for that.
  ASSERT_NE(View.CurrentStyleSheet(), nullptr);
  EXPECT_EQ(View.TreeView()->palette().color(QPalette::Base), View.CurrentStyleSheet()->Content);
  View.SetStyleSheetName("System");
  EXPECT_EQ(View.CurrentStyleSheet(), nullptr);
  View.SetStyleSheetName("No Such Sheet");
  // An unknown name is no error; the view ends up on System, so a stored name that no longer
  // exists does no harm.
  EXPECT_EQ(View.StyleSheetName(), "System");
  EXPECT_FALSE(View.grab().isNull());
}

TEST_F(GridViewTest, CellStyleHookAndCheckBoxes) {
  auto* done = View.AddColumn(5, "Done", TGridValueType::Boolean, "colDone");
  // The fixture's rows hold five values, and the new column reads item 5. Until the values are
  // added the source returns null for it, so the rows are filled first and the view is told
  // afterwards.
  for (auto& row : Source.Rows) row.push_back(false);
  Source.Rows[1][5] = true;
  Source.DataChanged();
  EXPECT_TRUE(done->ShowCheckBox);
  const int row = RowOfName("report");
  EXPECT_EQ(View.Model()->index(row, 5).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // The state is given through the check role alone. A display text as well would put the word
  // beside the box.
  EXPECT_FALSE(View.Model()->index(row, 5).data(Qt::DisplayRole).isValid());
  int calls = 0;
  View.CellStyle = [&](int record, int, TGridCellStyle& style) {
    ++calls;
    // The hook receives a record number, not a row, so it can index the source directly however
    // the view is sorted or grouped.
    style.StrikeOut = Source.Rows[size_t(record)][5].toBool();
    if (record == 3) style.TextColor = Qt::red;
  };
  // Grabbing paints the widget at once into an image, which is what makes the hook run before its
  // calls are counted.
  const QImage image = View.grab().toImage();
  EXPECT_GT(calls, 0);
  // Some pure red text of record 3 is on the screen.
  bool red = false;
  // Looks for one pixel of exactly this red. Smoothed letter edges blend with the background and
  // don't count, but one fully covered pixel is enough, and the loops stop there.
  for (int y = 0; y < image.height() && !red; ++y)
    for (int x = 0; x < image.width() && !red; ++x) red = image.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_TRUE(red);
}

}  // namespace
