// The check-list table: its rows, its data source as the grid sees it, and
// the drop-down behaviour of its controller.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "TFrmSelectResource.h"
#include "TPopupEdit.h"
#include "TTableCheckController.h"
#include "TTableCheckData.h"
#include "TTableCheckDataSource.h"

// Writing to row 5 of an empty table creates rows 0 to 5, all blank apart from the written cell.
// Reading beyond the last row gives an empty string instead of failing.
TEST(CheckListTable, CellsAndRows) {
  TTableCheckData data;
  data.SetCell(5, 3, "x");
  EXPECT_EQ(data.RowCount(), 6);
  EXPECT_EQ(data.Cell(5, 3), "x");
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col)
      if (row != 5 || col != 3) EXPECT_EQ(data.Cell(row, col), "") << row << "," << col;
  EXPECT_FALSE(data.IsChecked(5));
  EXPECT_EQ(data.Cell(9, 0), "");
  // Commas, spaces and quotes read back as written.
  for (const std::string text : {"a,b", "two words", "say \"hi\"", "\"", ",", " lead", "", "\"a\",\"b\""}) {
    data.SetCell(1, 2, text);
    // The later cell in the same row is checked too: a comma or quote that was badly escaped would
    // shift the columns behind it.
    data.SetCell(1, 4, "after");
    EXPECT_EQ(data.Cell(1, 2), text);
    EXPECT_EQ(data.Cell(1, 4), "after");
  }
  // Column 0 holds the tick as text, and the comparison is exact: "True" does not count as
  // checked, while SetChecked writes "true".
  data.SetCell(0, 0, "True");
  EXPECT_FALSE(data.IsChecked(0));
  data.SetChecked(0, true);
  EXPECT_EQ(data.Cell(0, 0), "true");
  EXPECT_TRUE(data.IsChecked(0));
  data.Clear();
  EXPECT_EQ(data.RowCount(), 0);
}

// The controller works on the `data` passed by pointer, so a click in the grid can be read back
// from there directly. `data` and `form` are declared before the controller and therefore outlive
// it.
TEST(CheckListTable, ClicksReachTheRowsAndRaiseOnChanged) {
  TTableCheckData data;
  data.SetChecked(0, false);
  data.SetCell(0, 1, "Ann");
  data.SetChecked(1, true);
  data.SetCell(1, 1, "Bob");
  TFrmSelectResource form;
  TTableCheckController controller;
  int changes = 0;
  controller.OnChanged = [&](TTableCheckController&) { ++changes; };
  controller.DataSource().SetCaptions(TFrmSelectResource::Captions());
  controller.SetData(&data);
  controller.SetGridView(form.GridResourceTableView());
  form.resize(400, 200);
  form.show();
  QTableView* table = form.GridResourceTableView();
  EXPECT_EQ(controller.DataSource().Value(1, 0).toBool(), true);
  EXPECT_EQ(controller.DataSource().Value(1, 1).toString(), "Bob");
  EXPECT_EQ(table->model()->index(1, 1).data().toString(), "Bob");
  // The click goes to the viewport, because an item view receives its mouse events there and
  // visualRect is given in viewport coordinates.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
  EXPECT_TRUE(data.IsChecked(0));
  EXPECT_EQ(changes, 1);
  // Outside drop-down mode Enter and double click change nothing.
  QTest::keyClick(table, Qt::Key_Return);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 1)).center());
  EXPECT_TRUE(data.IsChecked(1));
}

// SetPopupEdit is what switches the controller to drop-down mode. Enter and a double click then
// close the list and raise OnSelect once each, whereas Escape closes it and leaves the count as it
// was.
TEST(CheckListTable, DropDownModeConfirmsWithEnterAndDoubleClick) {
  TTableCheckData data;
  data.SetCell(0, 1, "Ann");
  TPopupEdit edit;
  edit.show();
  auto* form = new TFrmSelectResource();
  edit.SetPopupWidget(form);
  TTableCheckController controller;
  controller.DataSource().SetCaptions(TFrmSelectResource::Captions());
  controller.SetData(&data);
  controller.SetGridView(form->GridResourceTableView());
  controller.SetPopupEdit(&edit);
  int selects = 0;
  controller.OnSelect = [&](TTableCheckController&) { ++selects; };
  QTableView* table = form->GridResourceTableView();
  edit.DropDown();
  ASSERT_TRUE(edit.IsDroppedDown());
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_FALSE(edit.IsDroppedDown());
  EXPECT_EQ(selects, 1);
  edit.DropDown();
  QTest::keyClick(table, Qt::Key_Escape);
  EXPECT_FALSE(edit.IsDroppedDown());
  EXPECT_EQ(selects, 1);
  edit.DropDown();
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
  EXPECT_FALSE(edit.IsDroppedDown());
  EXPECT_EQ(selects, 2);
  // On the check box: its first click ticks the row, the double click confirms.
  edit.DropDown();
  // Row 0 must still be ticked at the end, so the double click may not undo what the single click
  // before it did. It also has to raise OnSelect once, taking the count from 2 to 3.
  const QPoint box = table->visualRect(table->model()->index(0, 0)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, box);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(data.IsChecked(0));
  EXPECT_FALSE(edit.IsDroppedDown());
  EXPECT_EQ(selects, 3);
}
